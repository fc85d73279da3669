/*
 * Copies each chosen design file into one target folder under its own file name and returns how
 * many were copied, skipped or failed. For each source, an existing target is first put to
 * askYesNo; a source that already is the target file is then counted as copied without touching
 * it; only then is the copy made, replacing the target only when the user agreed. A failure is
 * passed to tell, and the loop goes on with the next file.
 */
#include "browser/DesignCopy.h"

#include <filesystem>

#include "platform/Paths.h"

namespace tolv {

std::string ReplaceQuestion(const std::string& shown) {
  return "El archivo " + shown + " ya existe en directorio de destino, Quiere reemplazarlo";
}

std::string CopyFailedMessage(const std::string& shown, const std::string& reason) {
  std::string text = "El archivo " + shown + " no pudo ser copiado";
  return reason.empty() ? text : text + " (" + reason + ")";
}

CopyReport CopyDesignFiles(const std::vector<CopySource>& sources, const std::string& targetFolder,
                           const CopyPrompts& prompts) {
  namespace fs = std::filesystem;
  CopyReport report;
  const fs::path folder(ToLocalPath(targetFolder));
  for (const CopySource& source : sources) {
    const fs::path from(ToLocalPath(source.path));
    const fs::path to = folder / from.filename();
    std::error_code ec;
    // Only a target that is there makes the question: any other failure is said as it is.
    const bool exists = fs::exists(to, ec);
    fs::copy_options how = fs::copy_options::none;
    if (exists) {
      // With no askYesNo set, an existing target is always kept and counted as skipped.
      if (!prompts.askYesNo || !prompts.askYesNo(ReplaceQuestion(source.shown))) {
        ++report.skipped;
        continue;
      }
      how = fs::copy_options::overwrite_existing;
    }
    ec.clear();
    if (fs::equivalent(from, to, ec)) {
      ++report.copied;  // the file is already where it was to go
      continue;
    }
    ec.clear();
    if (fs::copy_file(from, to, how, ec) && !ec) {
      ++report.copied;
    } else {
      ++report.failed;
      if (prompts.tell) prompts.tell(CopyFailedMessage(source.shown, ec ? ec.message() : std::string()));
    }
  }
  return report;
}

}  // namespace tolv
