#include "links/KeptDesigns.h"

#include <optional>
#include <set>

#include "links/ComData.h"
#include "links/DesignReception.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/RenameNoReplace.h"
#include "platform/TextCase.h"

namespace tolv {
namespace {

constexpr size_t kMostColourFileBytes = 4096;  // a colour file is 1020 bytes

// "<folder>/<stem>" for a file "<folder>/<stem>.<extension>".
std::string Stem(const std::string& path) {
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(0, dot);
}

// "<folder>/<stem>.edr" for a design file "<folder>/<stem>.dst" (or ".dat").
std::string ColourFileBeside(const std::string& designPath) { return Stem(designPath) + ".edr"; }

// What a held design is kept as, and the extension of its file. A received DAT design is kept as
// the DST conversion its forward sends: its own bytes under a DST name would open as another
// design. Bytes that do not read as a DAT design have no conversion and stay as they came, in a DAT
// file. A forward's DAT design comes converted already.
std::vector<uint8_t> KeptBytes(const HeldDesign& design, std::string& extension) {
  extension = ".dst";
  if (!design.received.empty() || !IsDatDesign(design.bytes)) return design.bytes;
  std::vector<uint8_t> dst;
  if (ConvertReceivedDat(design.bytes, dst)) return dst;
  extension = ".dat";
  return design.bytes;
}

}  // namespace

std::string KeptDesignsFolder(const std::string& programFolder) {
  return JoinPath(programFolder, FindEntryIgnoringCase(programFolder, kKeptDesignsFolderName));
}

bool KeepReceivedDesign(const std::string& programFolder, const std::string& name, const std::string& extension,
                        std::span<const uint8_t> design, std::string& savedPath, std::string& error) {
  // The kept folder is made inside the program folder, never the program folder itself.
  if (!DirectoryExists(programFolder)) {
    savedPath.clear();
    error = "No encontro el directorio " + programFolder;
    return false;
  }
  const std::string folder = KeptDesignsFolder(programFolder);
  if (FileResult made = MakeDirectories(folder); !made) {
    savedPath.clear();
    error = made.error;
    return false;
  }
  // A name is free only when no design file of either kind kept here and no colour file has its
  // stem, in any case: one colour file goes with every design of its stem, and one left behind by a
  // design the user deleted would lend its colours to the one kept now, and keep this one's own from
  // being written.
  std::set<std::string> stems;  // as the shop's systems compare names, whatever their case
  for (const std::string& entry : ListDirectory(folder)) {
    const std::string upper = UpperCaseAnsi(entry);
    for (const char* kind : {".DST", ".DAT", ".EDR"})
      if (upper.ends_with(kind)) stems.insert(Stem(upper));
  }
  const auto taken = [&stems](const std::string& candidate) { return stems.count(UpperCaseAnsi(Stem(candidate))) > 0; };
  return WriteUnderFreeName(folder, name + extension, design, savedPath, error, taken);
}

namespace {

// The colour file of a held design: the one beside its file in the program folder, as long as that
// file still holds the design's own bytes (a later design of its label is saved over it). None
// when it has none.
std::optional<std::vector<uint8_t>> HeldColours(const std::string& programFolder, const HeldDesign& design) {
  const std::string designFile = JoinPath(programFolder, design.name + ".dst");
  std::vector<uint8_t> onDisk, colours;
  if (!ReadFileBytes(designFile, onDisk, kMaxReceivedDesign + 1) || onDisk != design.bytes) return std::nullopt;
  // The program writes the colour file itself; a link put in its place is no colour file of this design.
  const std::string colourFile = ColourFileBeside(designFile);
  if (IsSymbolicLink(colourFile) || !ReadFileBytes(colourFile, colours, kMostColourFileBytes)) return std::nullopt;
  return colours;
}

}  // namespace

std::string KeepHeldDesigns(const std::string& programFolder, const std::vector<HeldDesign>& held) {
  // The designs that surely never reached their box first, then the one the box may have taken
  // when the close cut it, then those whose box took their bytes and never confirmed them: the user
  // checks those at the machine before sending them again.
  std::string surely, cut, unconfirmed;
  bool anyKept = false, anyIncomplete = false;
  for (const HeldDesign& design : held) {
    // A design refused for its length is named as it came: it is not kept at all.
    const bool whole = !design.refused.empty() || IsWholeReceivedDesign(design.Arrived());
    const std::string name = whole ? design.name : design.name + " (" + kTextMayBeIncomplete + ")";
    std::string line = "\n" + name;
    std::string path, error = design.refused;
    const auto keep = [&] {
      std::string extension;
      const std::vector<uint8_t> bytes = KeptBytes(design, extension);
      return KeepReceivedDesign(programFolder, name, extension, bytes, path, error);
    };
    if (error.empty() && keep()) {
      line += ": guardado en " + path;
      anyKept = true;
      anyIncomplete |= !whole;
      if (const auto colours = HeldColours(programFolder, design)) {
        std::string colourError;
        if (WriteNoReplace(ColourFileBeside(path), *colours, &colourError) != RenameResult::kRenamed)
          line += " (sus colores no se guardaron" + (colourError.empty() ? "" : ": " + colourError) + ")";
      }
    } else {
      line += ": no se guardó: " + error;
    }
    if (!design.failure.empty()) line += " (" + design.failure + ")";
    (!design.bMayHaveArrived ? surely : design.failure.empty() ? cut : unconfirmed) += line;
  }
  std::string text;
  const auto say = [&text](const char* heading, const std::string& lines) {
    if (!lines.empty()) text += (text.empty() ? "" : "\n\n") + std::string(heading) + ":" + lines;
  };
  say(kTextNotForwarded, surely);
  say(kTextMayHaveArrived, cut);
  say(kTextSentUnconfirmed, unconfirmed);
  if (anyKept)
    text += "\n\nQuedan en " + KeptDesignsFolder(programFolder) + " hasta que usted los borre.";
  if (anyIncomplete) text += std::string("\n") + kTextCheckIncomplete;
  return text;
}

}  // namespace tolv
