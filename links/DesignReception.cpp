/*
 * Gathers each port's bytes into a buffer capped one byte past the largest design, while its count
 * keeps growing, so Take refuses an oversized design without holding all of it. Take hands over
 * the bytes and always resets the port for the next sender. A complete design is named from its
 * label bytes and recognised as DAT or DST by its header. SaveReceivedDesign writes the received
 * bytes under that name; for a DAT design it also writes the DST conversion as "embird.dst" and
 * points designPath there.
 */
#include "designs/MachineFormats.h"
#include "links/DesignReception.h"

#include <algorithm>

#include "designs/DstFormat.h"
#include "designs/EmbroideryDesign.h"
#include "platform/Cp1252.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"

namespace tolv {
namespace {

// The five bytes Windows-1252 leaves undefined read as control characters.
bool IsUndefinedCp1252(unsigned char u) { return u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D; }

}  // namespace

void CPortReception::Append(std::span<const uint8_t> bytes, ReceiveClock::time_point now) {
  m_lastData = now;
  // Beyond the largest design only the count goes on: the design is dropped when complete.
  const size_t room = m_nGathered < kMaxReceivedDesign + 1 ? kMaxReceivedDesign + 1 - m_nGathered : 0;
  const size_t keep = std::min(room, bytes.size());
  m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.begin() + static_cast<long>(keep));
  m_nGathered += bytes.size();
}

bool CPortReception::Take(std::vector<uint8_t>& bytes) {
  // Only 1 to 399999 bytes pass; anything counted past the limit fails here.
  const bool accepted = m_nGathered >= 1 && m_nGathered <= kMaxReceivedDesign;
  if (accepted) bytes = std::move(m_bytes);
  Reset();
  return accepted;
}

void CPortReception::Reset() {
  m_bytes.clear();
  // Releases the buffer's memory between designs, not just its contents.
  m_bytes.shrink_to_fit();
  m_nGathered = 0;
}

std::string ReceivedDesignName(std::span<const uint8_t> design) {
  std::string name;
  for (size_t i = 3; i <= 20 && i < design.size(); ++i) {
    const char c = static_cast<char>(design[i]);
    if (c == '\0' || c == '\r' || c == '\n') break;
    // A blank ends the label only from the fourth character on, so "AB CDE" stays whole.
    if (c == ' ' && name.size() >= 3) break;
    name += c;
  }
  for (char& c : name) {
    const auto u = static_cast<unsigned char>(c);
    // No separators, no characters a file name cannot hold on the shop's systems.
    if (c == '_' || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
        c == '<' || c == '>' || c == '|' || u < 0x20 || u == 0x7F || IsUndefinedCp1252(u))
      c = '-';
  }
  // Each ".." becomes one "-" and the search repeats: "..." gives "-.".
  for (size_t at; (at = name.find("..")) != std::string::npos;) name.replace(at, 2, 1, '-');
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.size() < 2) return "bordado";
  return Cp1252ToUtf8(name);
}

bool IsDatDesign(std::span<const uint8_t> design) {
  auto at = [&](size_t i) -> uint8_t { return i < design.size() ? design[i] : 0; };
  return at(0) == 0 && at(10) == 0 && at(179) == 0 && at(180) != 0;
}

bool IsWholeReceivedDesign(std::span<const uint8_t> design) {
  return IsDatDesign(design) ? DatReachesItsEnd(design) : DstReachesItsEnd(design);
}

bool ConvertReceivedDat(std::span<const uint8_t> design, std::vector<uint8_t>& dst) {
  CEmbroideryDesign dat;
  if (!ReadDat(dat, design)) return false;
  dst = dat.WriteDst();
  return true;
}

bool SaveReceivedDesign(std::span<const uint8_t> design, int port, const std::string& programFolder,
                        ReceivedDesign& out, std::string& message) {
  out = {};
  out.port = port;
  out.name = ReceivedDesignName(design);
  out.savedPath = JoinPath(programFolder, out.name + ".dst");
  // The same label always gives the same path, so a later design of that label replaces this file.
  if (FileResult written = WriteFileAtomic(out.savedPath, design); !written) {
    message = kTextCannotWrite;
    return false;
  }
  out.designPath = out.savedPath;
  out.received.assign(design.begin(), design.end());
  if (IsDatDesign(design)) {
    // The conversion reads the design just received, whatever name it was saved under.
    if (!ConvertReceivedDat(design, out.converted)) {
      message = kTextCannotWrite;
      return false;
    }
    // savedPath keeps the DAT bytes as they came, and the design opens from the conversion.
    out.designPath = JoinPath(programFolder, "embird.dst");
    if (FileResult written = WriteFileAtomic(out.designPath, out.converted); !written) {
      message = kTextCannotWrite;
      return false;
    }
  }
  return true;
}

}  // namespace tolv
