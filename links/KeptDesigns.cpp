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

// "<folder>/<stem>.edr" for a design file "<folder>/<stem>.dst".
std::string ColourFileBeside(const std::string& designPath) {
  const size_t dot = designPath.rfind('.');
  return (dot == std::string::npos ? designPath : designPath.substr(0, dot)) + ".edr";
}

}  // namespace

std::string KeptDesignsFolder(const std::string& programFolder) {
  return JoinPath(programFolder, FindEntryIgnoringCase(programFolder, kKeptDesignsFolderName));
}

bool KeepReceivedDesign(const std::string& programFolder, const std::string& name, std::span<const uint8_t> design,
                        std::string& savedPath, std::string& error) {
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
  // A name is free only when neither a design nor a colour file has it, in any case: a colour file
  // left behind by a design the user deleted would lend its colours to the one kept now, and keep
  // this one's own from being written.
  std::set<std::string> there;  // as the shop's systems compare names, whatever their case
  for (const std::string& entry : ListDirectory(folder)) there.insert(UpperCaseAnsi(entry));
  const auto taken = [&there](const std::string& candidate) {
    return there.count(UpperCaseAnsi(candidate)) > 0 || there.count(UpperCaseAnsi(ColourFileBeside(candidate))) > 0;
  };
  return WriteUnderFreeName(folder, name + ".dst", design, savedPath, error, taken);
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
  // The designs that surely never reached their box first, then the one the box may have taken:
  // the user checks that one at the machine before sending it again.
  std::string surely, maybe;
  bool anyKept = false, anyIncomplete = false;
  for (const HeldDesign& design : held) {
    // A design refused for its length is named as it came: it is not kept at all.
    const bool whole = !design.refused.empty() || IsWholeReceivedDesign(design.Arrived());
    const std::string name = whole ? design.name : design.name + " (" + kTextMayBeIncomplete + ")";
    std::string line = "\n" + name;
    std::string path, error = design.refused;
    if (error.empty() && KeepReceivedDesign(programFolder, name, design.bytes, path, error)) {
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
    (design.bMayHaveArrived ? maybe : surely) += line;
  }
  std::string text;
  if (!surely.empty()) text = std::string(kTextNotForwarded) + ":" + surely;
  if (!maybe.empty()) text += (text.empty() ? "" : "\n\n") + std::string(kTextMayHaveArrived) + ":" + maybe;
  if (anyKept)
    text += "\n\nQuedan en " + KeptDesignsFolder(programFolder) + " hasta que usted los borre.";
  if (anyIncomplete) text += std::string("\n") + kTextCheckIncomplete;
  return text;
}

}  // namespace tolv
