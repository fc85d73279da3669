// Any bytes as the notes, thread-code (.cc0) and colour (.edr) files beside a design: the design
// still opens, the notes and codes fill their buffers within bounds, and the colours read.
// The input is split in three: two length bytes, then the notes, the codes and the .edr.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "designs/EmbroideryDesign.h"
#include "platform/FileAccess.h"

using namespace tolv;

namespace {

// A DST of forty stitches (the reader takes nothing shorter than 600 bytes): a blank header with its label, then the records and the end mark.
std::vector<uint8_t> SmallDst() {
  std::vector<uint8_t> file(512, ' ');
  const std::string label = "LA:fuzz";
  std::copy(label.begin(), label.end(), file.begin());
  for (int i = 0; i < 20; ++i) file.insert(file.end(), {0x01, 0x00, 0x03});
  file.insert(file.end(), {0x00, 0x00, 0xC3});  // colour change
  for (int i = 0; i < 20; ++i) file.insert(file.end(), {0x00, 0x01, 0x03});
  file.insert(file.end(), {0x00, 0x00, 0xF3});
  return file;
}

const std::string& Folder() {
  // Kept for the whole run (the clean-up at exit still needs it), so never destroyed.
  static const std::string* folder = [] {
    auto* made = new std::string("/tmp/fuzz_companion_files_" + std::to_string(::getpid()));
    MakeDirectories(*made);
    WriteFileAtomic(*made + "/x.dst", SmallDst());
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return made;
  }();
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::span<const uint8_t> rest(data + 2, size - 2);
  const size_t notesEnd = std::min<size_t>(data[0] * 16u, rest.size());
  const size_t codesEnd = std::min<size_t>(notesEnd + data[1] * 8u, rest.size());
  const std::string& folder = Folder();
  WriteFileAtomic(folder + "/x.Nst", rest.subspan(0, notesEnd));
  WriteFileAtomic(folder + "/x.cc0", rest.subspan(notesEnd, codesEnd - notesEnd));
  WriteFileAtomic(folder + "/x.edr", rest.subspan(codesEnd));

  {
    CDesignBuffers buffers;
    CEmbroideryDesign design;
    if (!design.OpenFile(folder + "/x.dst", buffers)) std::abort();  // companions never cost the design
    if (buffers.m_bHasNotes != 1 || !design.CompanionError().empty()) std::abort();
    // The notes fill the buffer from the file, blank-padded to its end.
    const size_t copied = std::min(notesEnd, buffers.m_szNotes.size());
    for (size_t i = 0; i < copied; ++i)
      if (static_cast<uint8_t>(buffers.m_szNotes[i]) != rest[i]) std::abort();
    for (size_t i = copied; i < buffers.m_szNotes.size(); ++i)
      if (buffers.m_szNotes[i] != ' ') std::abort();
    for (int b = 0; b < 60; ++b) design.HasColorCode(b), design.GetColor(b);
    design.ReadEdrFile(folder + "/x.dst", buffers);
  }
  // What a job writes back beside the design reads again.
  CDesignBuffers buffers;
  CEmbroideryDesign design;
  if (!design.OpenFile(folder + "/x.dst", buffers) || !design.WriteEdrFile(buffers) ||
      !design.ReadEdrFile(folder + "/x.dst", buffers))
    std::abort();
  return 0;
}
