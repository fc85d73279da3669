#pragma once
// What the design explorer is handed of the program: the session parts it shows and changes,
// and the few things only the main window can do (its status line, opening a work order, the
// settings the history is saved in, the questions it asks the user).
#include <wx/string.h>

#include <functional>
#include <optional>
#include <string>

#include "browser/DesignCopy.h"

namespace tolv {

struct CDesignState;
struct CExplorerFolders;
struct CShopRecords;
class CThreadStock;

struct ExplorerHooks {
  CDesignState* design = nullptr;      // its current design is what a pick sets
  CExplorerFolders* folders = nullptr; // the explorer folder and the history
  CShopRecords* records = nullptr;     // the active machine, which a tab change lets go
  CThreadStock* stock = nullptr;       // the spools show the nearest stock thread
  std::function<int()> thumbnailSize = [] { return 32; };
  std::function<void(bool)> setDesignQuality = [](bool) {};
  std::function<bool()> commandLineMode = [] { return false; };
  std::function<void(const wxString&)> setStatusText = [](const wxString&) {};
  // "Send to Embroidery" on the current design.
  std::function<void()> sendToEmbroidery = [] {};
  std::function<void()> saveHistory = [] {};
  // A folder the user picks (nothing on cancel).
  std::function<std::optional<std::string>(const std::string& start, const std::string& title)> chooseFolder =
      [](const std::string&, const std::string&) { return std::optional<std::string>(); };
  CopyPrompts prompts;
};

inline constexpr const char* kCopyFolderTitle = "Copia los bordados seleccionados a el Directorio:";

}  // namespace tolv
