/*
 * Turns a design's stitch records into the transmission buffer and reshapes that buffer into each
 * machine type's serial form. BuildSendBuffer and CountSendTriplets walk the same records with the
 * same colour-change test, so the count matches the triplets written. The Shape functions take the
 * built buffer, or for Barudan the job file's bytes, and the dispatcher picks one through
 * SerialFormFor. SendDisplayName gives the announced name, which is also the Swf label.
 */
#include "links/SendBuffer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "designs/DstCodec.h"
#include "designs/EmbroideryDesign.h"
#include "platform/Cp1252.h"

namespace tolv {
namespace {

constexpr size_t kDisplayNameLength = 16;

// Bounds every loop below by the shortest of the three counts, so indexing moves and flags stays
// inside both vectors even when the stitch count claims more.
size_t RecordsAvailable(const CEmbroideryDesign& design) {
  return std::min({size_t{design.m_nStitches}, design.m_pMoves.size(), design.m_pFlags.size()});
}

// Every record goes out, as the job file carries them: the same job sends the same stitches
// whichever route and machine type it takes.
size_t RecordsToSend(const CEmbroideryDesign& design) { return RecordsAvailable(design); }

bool IsBareColourChange(int flags, StitchMove m) {
  return (flags & kFlagColorChange) && m.dx == 0 && m.dy == 0;
}

// Rounds the longer axis up to whole pieces: a longest axis of 2.5 times kMaxAxisMove gives 3, and
// anything within the limit, zero included, gives 1.
size_t PiecesOf(StitchMove m) {
  const long long longest = std::max(std::llabs(m.dx), std::llabs(m.dy));
  return longest <= dst::kMaxAxisMove ? 1 : static_cast<size_t>((longest + dst::kMaxAxisMove - 1) / dst::kMaxAxisMove);
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  // Compares against the end of text byte by byte; the unsigned char cast keeps tolower defined
  // for bytes above 127.
  return std::equal(tail.begin(), tail.end(), text.end() - static_cast<long>(tail.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

std::string BeforeLastSeparator(const std::string& path) {
  const size_t at = path.find_last_of("\\/");
  return at == std::string::npos ? std::string{} : path.substr(0, at);
}

}  // namespace

size_t CountSendTriplets(const CEmbroideryDesign& design) {
  size_t triplets = 0;
  const size_t n = RecordsToSend(design);
  for (size_t i = 0; i < n; ++i)
    triplets += IsBareColourChange(design.m_pFlags[i], design.m_pMoves[i]) ? 1 : PiecesOf(design.m_pMoves[i]);
  return triplets;
}

std::vector<uint8_t> BuildSendBuffer(const CEmbroideryDesign& design) {
  const size_t n = RecordsToSend(design);
  std::vector<uint8_t> buffer;
  // One pass and, unless a move needs splitting, one allocation; the trailers of the serial forms
  // fit in the spare.
  buffer.reserve(3 * n + kSendSpare);
  // assign keeps the reserved capacity and fills the header area with zeros before the first
  // triplet.
  buffer.assign(kSendHeaderSize, 0);
  for (size_t i = 0; i < n; ++i) {
    const int flags = design.m_pFlags[i];
    const StitchMove m = design.m_pMoves[i];
    if (IsBareColourChange(flags, m)) {
      dst::AppendBare(buffer, dst::kColourChangeByte);
      continue;
    }
    // Every bit of kFlagJumpRecord must be set, not just one of them.
    const bool jump = (flags & kFlagJumpRecord) == kFlagJumpRecord;
    const bool colourBit = (flags & (kFlagColorChange | kFlagStop)) != 0;
    dst::AppendMove(buffer, m.dx, m.dy, jump, colourBit);
  }
  dst::AppendBare(buffer, dst::kEndByte);
  return buffer;
}

void AppendSendByte(std::vector<uint8_t>& buffer, uint8_t byte) { buffer.push_back(byte); }

SerialForm SerialFormFor(const std::string& machineType) {
  if (machineType == "Tajima" || machineType == "Happy") return SerialForm::Buffer;
  if (machineType == "Barudan" || machineType == "Barudan_DS") return SerialForm::BarudanFile;
  if (machineType == "Swf") return SerialForm::SwfHeader;
  return SerialForm::None;
}

std::string SendDisplayName(const std::string& path) {
  const std::string grandparent = BeforeLastSeparator(BeforeLastSeparator(path));
  size_t cut;
  // A queue-folder file is named by what follows its last underscore: for
  // C:\Maquinas\3\x_y_Rosa.dst the grandparent ends in Maquinas and the name is Rosa.dst.
  if (EndsWithIgnoringCase(grandparent, "maquinas")) cut = path.find_last_of('_');
  else cut = path.find_last_of("\\/");
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  // Sixteen characters as the machine counts them: its code page's bytes.
  const std::string ansi = Utf8ToCp1252(name);
  // Cuts on code-page bytes and converts back, so a character that takes two UTF-8 bytes counts
  // once.
  if (ansi.size() > kDisplayNameLength) name = Cp1252ToUtf8(ansi.substr(0, kDisplayNameLength));
  return name;
}

std::vector<uint8_t> ShapeTajimaForm(std::vector<uint8_t> buffer) {
  buffer.insert(buffer.end(), kSerialTrailerSize, 0);
  return buffer;
}

std::vector<uint8_t> ShapeSwfForm(CEmbroideryDesign& design, std::vector<uint8_t> buffer,
                                  const std::string& label) {
  // Blanks the header area with spaces before the design writes its text header and the label into
  // it.
  std::fill_n(buffer.begin(), kSendHeaderSize, uint8_t{' '});
  design.WriteDstHeaderText(buffer.data(), label);
  return buffer;
}

std::vector<uint8_t> ShapeBarudanForm(const std::vector<uint8_t>& jobFile) {
  if (jobFile.size() < kSendHeaderSize) return {};
  std::vector<uint8_t> bytes;
  bytes.reserve(kSerialTrailerSize + jobFile.size() - kSendHeaderSize + kSerialTrailerSize);
  // The job file's 512-byte header is dropped; its records follow 179 zeros and the lead byte.
  bytes.assign(kSerialTrailerSize - 1, 0);
  bytes.push_back(kBarudanLeadByte);
  bytes.insert(bytes.end(), jobFile.begin() + kSendHeaderSize, jobFile.end());
  bytes.insert(bytes.end(), kSerialTrailerSize, 0);
  return bytes;
}

}  // namespace tolv
