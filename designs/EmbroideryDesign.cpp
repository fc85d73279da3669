#include "designs/EmbroideryDesign.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "designs/DstFormat.h"
#include "designs/MachineFormats.h"
#include "designs/PecPesFormat.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"

namespace tolv {
namespace {

constexpr std::array<COLORREF, 20> kBasePalette = {
    0xFC8800, 0x3C3CFC, 0xAC5CAC, 0x0070AC, 0x7C7C7C, 0x007800, 0x7878FC, 0x0098B6, 0xAC5CAC, 0x9CE800,
    0x00009C, 0xFCC800, 0x007800, 0x3C3CFC, 0x0070AC, 0xAC5CAC, 0x50B000, 0xFC8800, 0xAC5CAC, 0x7878FC};

bool IsCapitalAtoH(char c) { return c >= 'A' && c <= 'H'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

CEmbroideryDesign::CEmbroideryDesign() { FillDefaultPalette(m_colors); }

CEmbroideryDesign::~CEmbroideryDesign() = default;

void CEmbroideryDesign::FillDefaultPalette(std::array<COLORREF, kMaxColors>& colors) {
  for (int i = 0; i < kMaxColors; ++i) colors[i] = i % 20 == 0 && i > 0 ? 0x000000 : kBasePalette[i % 20];
}

bool CEmbroideryDesign::AllocateRecords(size_t count) {
  m_nStitches = 0;
  if (count > kMaxDesignRecords) return false;
  const size_t length = count + kSpareRecords;
  auto fits = [length](const auto& v) { return v.capacity() >= length && v.capacity() / 2 <= length; };
  try {
    // Reopening a design of about the same size reuses the memory it already has: fresh pages
    // cost more than decoding the file.
    if (fits(m_pMoves) && fits(m_pPositions) && fits(m_pFlags)) {
      m_pMoves.assign(length, StitchMove{});
      m_pPositions.assign(length, StitchPos{});
      m_pFlags.assign(length, 0);
    } else {
      std::vector<StitchMove> moves(length);
      std::vector<StitchPos> positions(length);
      std::vector<int> flags(length);
      m_pMoves.swap(moves);
      m_pPositions.swap(positions);
      m_pFlags.swap(flags);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void CEmbroideryDesign::RecomputePositions() {
  const size_t n = std::min<size_t>(m_pMoves.size(), m_pPositions.size());
  int x = 0, y = 0;
  for (size_t i = 0; i < n; ++i) {
    x += m_pMoves[i].dx;
    y -= m_pMoves[i].dy;
    m_pPositions[i] = {x, y};
  }
}

StitchPos CEmbroideryDesign::GetStitchPos(unsigned i) const {
  return i < m_pPositions.size() ? m_pPositions[i] : StitchPos{};
}

int CEmbroideryDesign::GetStitchFlags(unsigned i) const {
  return i < m_pFlags.size() ? m_pFlags[i] : 1;
}

COLORREF CEmbroideryDesign::GetColor(int i) const {
  return i >= 0 && i < kMaxColors ? m_colors[i] : 0;
}

bool CEmbroideryDesign::HasColorCode(int i) const {
  if (i < 0 || i >= kMaxColorBlocks) return false;
  const std::string& code = m_strColorCodes[i];
  return !code.empty() && IsLetter(code[0]);
}

bool CEmbroideryDesign::HasDstColorCodes() const {
  const size_t n = m_strPath.size();
  if (n < 3) return false;
  const std::string ext = m_strPath.substr(n - 3);
  if (ext != "DST" && ext != "dst") return false;
  const unsigned blocks = std::min<unsigned>(m_nColorChanges, kMaxColorBlocks);
  for (unsigned b = 0; b < blocks; ++b)
    if (HasColorCode(static_cast<int>(b))) return true;
  return false;
}

DesignSize CEmbroideryDesign::CalcExtents() {
  m_nMaxX = m_nMaxY = m_nMinX = m_nMinY = 0;
  m_nEndX = m_nEndY = 0;
  const size_t n = std::min<size_t>(m_nStitches, m_pMoves.size());
  if (n == 0) return {1, 1};
  // Wide sums, clamped after: hostile input must overflow neither the sums nor width and height.
  long long x = 0, y = 0, maxX = 0, maxY = 0, minX = 0, minY = 0;
  for (size_t i = 0; i < n; ++i) {
    const StitchMove m = m_pMoves[i];
    if (m.dx == -32 && m.dy == -128) continue;  // this exact move marks a record, it moves nothing
    x += m.dx;
    y += m.dy;
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    minX = std::min(minX, x);
    minY = std::min(minY, y);
  }
  auto clampInt = [](long long v) {
    return static_cast<int>(std::clamp<long long>(v, -(1LL << 29), 1LL << 29));
  };
  m_nMaxX = clampInt(maxX);
  m_nMaxY = clampInt(maxY);
  m_nMinX = clampInt(minX);
  m_nMinY = clampInt(minY);
  m_nEndX = clampInt(x);
  m_nEndY = clampInt(y);
  m_nWidth = std::abs(m_nMaxX) + std::abs(m_nMinX);
  m_nHeight = std::abs(m_nMaxY) + std::abs(m_nMinY);
  return {m_nWidth, m_nHeight};
}

bool CEmbroideryDesign::OpenFile(const std::string& path, CDesignBuffers& buffers) {
  m_strPath = path;
  m_strError.clear();
  m_strCompanionError.clear();
  const std::string ext = path.size() < 3 ? path : path.substr(path.size() - 3);
  if (path.empty()) {
    m_strError = "No se indicó ningún archivo de diseño";
    return false;
  }
  std::vector<uint8_t> file;
  if (FileResult r = ReadFileBytes(ToLocalPath(path), file, kMaxDesignFileBytes); !r) {
    m_strError = r.error;
    return false;
  }

  FillDefaultPalette(m_colors);
  m_crBackground = kDefaultBackground;
  m_szLabel = "N/D";
  for (int i = 0; i < 60; ++i) m_strColorCodes[i] = "    ";

  // The extension's spelling chooses the reader; a mixed-case one such as "Dst" is no design.
  const std::span<const uint8_t> bytes(file);
  bool read = false;
  if (ext == "DST" || ext == "dst") {
    read = ReadDst(*this, bytes, 0, buffers);
  } else if (ext == "DAT" || ext == "dat") {
    read = ReadDat(*this, bytes);
  } else if (ext == "EXP" || ext == "exp") {
    read = ReadExp(*this, bytes);
  } else if (ext == "KSM" || ext == "ksm") {
    read = ReadKsm(*this, bytes);
  } else if (ext == "10o" || ext == "10O") {
    read = Read10o(*this, bytes);
  } else if (!ext.empty() && (ext[0] == 'U' || ext[0] == 'u')) {
    read = ReadU(*this, bytes);
  } else if (ext == "PEC" || ext == "pec") {
    read = ReadPec(*this, bytes);
  } else if (ext == "HUS" || ext == "hus") {
    read = ReadHus(*this, bytes);
  } else if (ext == "PES" || ext == "pes") {
    read = ReadPes(*this, bytes, 0, buffers);
  } else if (ext == "JPG" || ext == "jpg") {
    read = ReadJpgWrapped(*this, bytes, buffers);
  } else {
    m_strError = "Formato de diseño desconocido: \"" + path + "\"";
  }

  CalcExtents();
  if (read && std::max({std::abs(m_nMaxX), std::abs(m_nMinX), std::abs(m_nMaxY), std::abs(m_nMinY)}) >
                  kMaxDesignReach) {
    read = false;  // every reader alike: such moves are noise, not a design
    m_strError = kDesignTooFarMessage;
  }
  if (m_nColorChanges >= kMaxColorBlocks) m_nColorChanges = kMaxColorBlocks;

  buffers.m_bHasNotes = LoadNotesFile(path, buffers) ? 1 : 0;
  CopyBlockCodes(ext, buffers);

  // Success only for stitches this file gave: a rejected file must not pass for the last design.
  if (read && m_nStitches >= 2) {
    m_strError.clear();
    return true;
  }
  if (m_strError.empty()) m_strError = "El archivo no contiene un diseño que se pueda leer: \"" + path + "\"";
  return false;
}

// Gives each block its thread code from the code text of `buffers`. Stop blocks and the second
// block of a chenille pair carry no thread of their own, so they take no entry.
void CEmbroideryDesign::CopyBlockCodes(const std::string& ext, CDesignBuffers& buffers) {
  auto& codes = buffers.m_szColorCodes;
  const bool codeFileRead = codes[0] != '2' && LoadColorCodeFile(m_strPath, buffers);
  const size_t blocks = static_cast<size_t>(m_nColorChanges) + m_nStops;
  if ((codeFileRead && ext == "dst") || ext == "DST") {
    const size_t lastBlock = std::min(blocks, codes.size() / 5 - 1);
    size_t next = 0;
    for (size_t b = 0; b <= lastBlock && next < m_strColorCodes.size(); ++b) {
      const char* code = &codes[5 * b];
      if (b < buffers.m_abBlockIsStop.size() && buffers.m_abBlockIsStop[b]) continue;
      if (b > 0 && IsCapitalAtoH(code[0]) && code[-5] == code[0] - 'A' + 'a') continue;
      std::string entry(code, 5);
      std::replace(entry.begin(), entry.end(), '-', ' ');
      m_strColorCodes[next++] = std::move(entry);
    }
  } else {
    const size_t n = std::min(codes.size(), 5 * blocks);
    std::fill_n(codes.begin(), n, ' ');
  }
}

void CEmbroideryDesign::CopyFrom(const CEmbroideryDesign& source) {
  m_nStitches = source.m_nStitches;
  std::copy_n(source.m_colors.begin(), 60, m_colors.begin());
  m_pMoves = source.m_pMoves;
  m_pPositions = source.m_pPositions;
  m_pFlags = source.m_pFlags;
  // Every block, the last one too.
  const size_t blocks = static_cast<size_t>(source.m_nColorChanges) + source.m_nStops + 1;
  std::copy_n(source.m_adBlockLength.begin(), std::min(blocks, m_adBlockLength.size()), m_adBlockLength.begin());
  std::copy_n(source.m_anBlockStitches.begin(), std::min(blocks, m_anBlockStitches.size()),
              m_anBlockStitches.begin());
  m_nColorChanges = source.m_nColorChanges;
  m_strPath = source.m_strPath;
  std::vector<uint8_t>().swap(m_pRawBytes);
}

}  // namespace tolv
