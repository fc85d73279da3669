#include "links/KeptDesigns.h"

#include "links/ComData.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"

namespace tolv {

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
  return WriteUnderFreeName(folder, name + ".dst", design, savedPath, error);
}

std::string KeepHeldDesigns(const std::string& programFolder, const std::vector<HeldDesign>& held) {
  // The designs that surely never reached their box first, then the one the box may have taken:
  // the user checks that one at the machine before sending it again.
  std::string surely, maybe;
  bool anyKept = false;
  for (const HeldDesign& design : held) {
    std::string line = "\n" + design.name;
    std::string path, error = design.refused;
    if (error.empty() && KeepReceivedDesign(programFolder, design.name, design.bytes, path, error)) {
      line += ": guardado en " + path;
      anyKept = true;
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
  return text;
}

}  // namespace tolv
