#pragma once
// The explorer's folder history (the path combo's entries). Entries are real paths, opened as
// they are written; only the look-up that decides whether a folder is new ignores case.
#include <string>
#include <vector>

namespace tolv {

inline constexpr size_t kFolderHistoryKept = 101;

// Adds a shown folder at the top unless an entry already begins with it (whatever the case);
// then keeps the first 101 entries. Answers whether the history changed. A blank or empty folder
// changes nothing.
bool AddShownFolder(std::vector<std::string>& history, const std::string& folder);

// The history rebuilt from the folder list: its entries that are not blank, sorted whatever the
// case.
std::vector<std::string> HistoryFromFolderList(const std::vector<std::string>& folders);

// True for " " and "", the folder list's empty entries.
bool IsBlankFolder(const std::string& folder);

}  // namespace tolv
