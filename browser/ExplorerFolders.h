#pragma once
// The folders the design explorer and the design folder view show, as the session keeps them.
#include <string>
#include <vector>

namespace tolv {

// The folders the design explorer and the design folder view show.
struct CExplorerFolders {
  std::string m_strExplorerDir = "c:\\";
  std::vector<std::string> m_astrExplorerFolders;  // the explorer's folder list
};

}  // namespace tolv
