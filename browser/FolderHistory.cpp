/*
 * Keeps the path combo's folder history. AddShownFolder puts a new folder first and trims to
 * kFolderHistoryKept; HistoryFromFolderList rebuilds the history from the folder list without
 * blanks.
 */
#include "browser/FolderHistory.h"

#include <algorithm>

#include "platform/TextCase.h"

namespace tolv {

bool IsBlankFolder(const std::string& folder) { return folder.empty() || folder == " "; }

bool AddShownFolder(std::vector<std::string>& history, const std::string& folder) {
  if (IsBlankFolder(folder)) return false;
  const std::string key = UpperCaseAnsi(folder);
  for (const std::string& entry : history)
    if (UpperCaseAnsi(entry).rfind(key, 0) == 0) return false;
  history.insert(history.begin(), folder);
  if (history.size() > kFolderHistoryKept) history.resize(kFolderHistoryKept);
  return true;
}

std::vector<std::string> HistoryFromFolderList(const std::vector<std::string>& folders) {
  std::vector<std::string> history;
  for (const std::string& folder : folders)
    if (!IsBlankFolder(folder)) history.push_back(folder);
  // stable_sort keeps folders that differ only in case in their folder-list order.
  std::stable_sort(history.begin(), history.end(), [](const std::string& a, const std::string& b) {
    return CompareIgnoringCaseAnsi(a, b) < 0;
  });
  return history;
}

}  // namespace tolv
