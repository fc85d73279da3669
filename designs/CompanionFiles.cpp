// The files that travel beside a design: notes, thread codes (.cc0) and colours (.edr). They share
// the design's path and differ only in the extension. A missing companion is normal.
#include <algorithm>

#include "designs/EmbroideryDesign.h"
#include "platform/FileAccess.h"
#include "platform/FolderIndex.h"
#include "platform/Paths.h"

namespace tolv {
namespace {

constexpr size_t kEdrEntries = 255;
constexpr size_t kEdrEndEntry = 254;

// The design's path with its last three characters replaced; empty when the path is shorter.
std::string WithExtension(const std::string& path, const char* ext) {
  if (path.size() < 3) return {};
  return path.substr(0, path.size() - 3) + ext;
}

// Reads a companion file. Files copied from Windows may spell the extension in another case
// (x.nst for x.Nst); Windows would open them all the same, so we do too. The folder is found
// whatever its case; the file is looked up in the folder's listing, read once for all the designs
// of a folder rather than once per missing companion, so a queue of many designs stays fast.
// Fails with `missing` set when no such file is there.
FileResult ReadCompanion(const std::string& storedPath, std::vector<uint8_t>& bytes) {
  FileResult none = FileResult::Fail("no companion file");
  none.missing = true;
  if (storedPath.empty()) return none;
  const size_t cut = storedPath.find_last_of("/\\");
  const std::string name = cut == std::string::npos ? storedPath : storedPath.substr(cut + 1);
  if (name.empty()) return none;
  const std::string folder = cut == std::string::npos ? std::string(".")
                             : cut == 0               ? std::string("/")
                                                      : ToLocalPath(storedPath.substr(0, cut));
  FileResult read = ReadFileBytes(JoinPath(folder, name), bytes, size_t{1} << 20);
  if (read || !read.missing) return read;
  const std::string found = FindEntryIgnoringCaseListed(folder, name);
  if (found.empty() || found == name) return read;
  return ReadFileBytes(JoinPath(folder, found), bytes, size_t{1} << 20);
}

// Copies a companion's text into a fixed buffer, blank-padded; a longer file is cut at the end
// of the buffer (the pane and the network record have no room for more).
template <size_t N>
void FillBlankPadded(std::array<char, N>& buffer, const std::vector<uint8_t>& bytes) {
  const size_t n = std::min(bytes.size(), N);
  std::copy_n(bytes.begin(), n, buffer.begin());
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(n), buffer.end(), ' ');
}

}  // namespace

bool CEmbroideryDesign::NoteCompanion(const FileResult& read) {
  // A missing companion is normal; one that is there but unreadable is worth telling.
  if (!read && !read.missing) m_strCompanionError = read.error;
  return read.ok;
}

bool CEmbroideryDesign::LoadNotesFile(const std::string& path, CDesignBuffers& buffers) {
  // x.dst has the notes x.Nst: the extension's first character becomes 'N'.
  std::string notesPath = path;
  if (notesPath.size() >= 3) notesPath[notesPath.size() - 3] = 'N';
  std::vector<uint8_t> bytes;
  const bool read = path.size() >= 3 && NoteCompanion(ReadCompanion(notesPath, bytes));
  buffers.m_strNotesPath = read ? std::move(notesPath) : std::string(1, ' ');  // " ": not opened
  if (!read) return false;
  // The text stays in the file's code page: the notes pane converts it for display, and the
  // network record sends it as it is.
  FillBlankPadded(buffers.m_szNotes, bytes);
  return true;
}

bool CEmbroideryDesign::LoadColorCodeFile(const std::string& path, CDesignBuffers& buffers) {
  std::string codePath = WithExtension(path, "cc0");
  std::vector<uint8_t> bytes;
  const bool read = NoteCompanion(ReadCompanion(codePath, bytes));
  buffers.m_strColorCodePath = read ? std::move(codePath) : std::string(1, ' ');
  if (!read) return false;  // the codes keep what they held
  FillBlankPadded(buffers.m_szColorCodes, bytes);
  return true;
}

// One entry of 4 bytes per colour block, stop blocks included (their entry is skipped).
bool CEmbroideryDesign::ReadEdrFile(const std::string& path, const CDesignBuffers& buffers) {
  std::vector<uint8_t> bytes;
  if (!NoteCompanion(ReadCompanion(WithExtension(path, "edr"), bytes))) return false;
  const size_t blocks = size_t{m_nColorChanges} + m_nStops;
  size_t next = 0;
  for (size_t b = 0; b <= blocks && 4 * b + 4 <= bytes.size() && next < m_colors.size(); ++b) {
    if (b < buffers.m_abBlockIsStop.size() && buffers.m_abBlockIsStop[b]) continue;
    m_colors[next++] = MakeRgb(bytes[4 * b], bytes[4 * b + 1], bytes[4 * b + 2]);
  }
  return true;
}

bool CEmbroideryDesign::WriteEdrFile(CDesignBuffers& buffers) {
  return WriteEdrFile(std::span<const COLORREF>(m_colors), buffers);
}

bool CEmbroideryDesign::WriteEdrFile(std::span<const COLORREF> jobColors, CDesignBuffers& buffers) {
  auto& image = buffers.m_abEdrImage;
  std::fill(image.begin(), image.end(), 0);
  const unsigned changesBefore = m_nColorChanges;
  MarkStops(buffers);  // after this m_nColorChanges counts the stops too
  const size_t blocks = size_t{changesBefore} + m_nStops + 1;

  size_t entry = 0, zeros = 0;
  auto put = [&](COLORREF c) {
    if (entry >= kEdrEndEntry) return;  // the last entry is the end mark
    image[4 * entry] = static_cast<uint8_t>(RedOf(c));
    image[4 * entry + 1] = static_cast<uint8_t>(GreenOf(c));
    image[4 * entry + 2] = static_cast<uint8_t>(BlueOf(c));
    image[4 * entry + 3] = 0;
    ++entry;
  };
  for (size_t l = 0; l < blocks && l < jobColors.size(); ++l) {
    const size_t b = l + zeros;
    if (b < buffers.m_abBlockIsStop.size() && buffers.m_abBlockIsStop[b]) {
      put(0);
      ++zeros;
    }
    put(jobColors[l]);
  }
  static_assert(4 * kEdrEntries == std::tuple_size_v<std::remove_reference_t<decltype(image)>>);
  image[4 * kEdrEndEntry] = image[4 * kEdrEndEntry + 1] = image[4 * kEdrEndEntry + 2] = 0xFF;
  image[4 * kEdrEndEntry + 3] = 0;

  const std::string edrPath = WithExtension(m_strPath, "edr");
  if (edrPath.empty()) return false;
  return WriteFileAtomic(ToLocalPath(edrPath), std::span<const uint8_t>(image)).ok;
}

}  // namespace tolv
