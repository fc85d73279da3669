#pragma once
// Copying the selected designs to a folder the user picked. A file already in the target folder
// is replaced only when the user says so; every failure says which file and why, and the next
// file is still tried.
#include <functional>
#include <string>
#include <vector>

namespace tolv {

struct CopyPrompts {
  std::function<bool(const std::string& question)> askYesNo;
  std::function<void(const std::string& message)> tell;
};

struct CopySource {
  std::string path;  // the file as on disk
  std::string shown; // the name the user sees for it in the list
};

struct CopyReport {
  int copied = 0;
  int skipped = 0;  // targets kept because the user said no
  int failed = 0;
};

CopyReport CopyDesignFiles(const std::vector<CopySource>& sources, const std::string& targetFolder,
                           const CopyPrompts& prompts);

std::string ReplaceQuestion(const std::string& shown);
std::string CopyFailedMessage(const std::string& shown, const std::string& reason);

}  // namespace tolv
