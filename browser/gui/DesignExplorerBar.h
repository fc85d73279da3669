#pragma once
// The "Embroideries" pane: the picked design on top (the design list box), the folder history
// under it, and three tabs: the shell explorer, the design folder view and the list of folders
// that hold designs. Picking a design anywhere makes it the current design and shows it on top.
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/gui/ExplorerHooks.h"
#include "designs/gui/DesignThumbnail.h"

class wxEditableListBox;

namespace tolv {

class CDesignListBox;
class CFileShell;
class CSimpleDirView;
class CTabulador;
class CTipComboBox;
class ThumbnailCache;
class ThumbnailWorkers;

// The pane is the host of its design thumbnail control (id 110), which it makes with no size and
// never sizes: when painted, the control shows the folder view's selected design on top.
class CDesignExplorerBar : public wxPanel, private IThumbnailHost {
 public:
  static constexpr int kPathComboId = 109;
  static constexpr int kListBoxHeight = 130;
  static constexpr int kMinSize = 200;

  // `cache` is the program's thumbnail cache (shared with the machines pane).
  CDesignExplorerBar(wxWindow* parent, wxWindowID id, ExplorerHooks hooks, std::shared_ptr<ThumbnailCache> cache);
  ~CDesignExplorerBar() override;

  // Lists a folder in the folder view and puts it into the history (real path, case kept).
  void ShowFolder(const std::string& folder);
  // The history rebuilt from the folder list, then saved.
  void RefreshPathCombo();
  // Opens one design and shows it on top; a file that does not open changes nothing.
  bool ShowDesign(const std::string& path);
  // Fills the history from the session's folder list (at start-up).
  void LoadHistory();
  // The tab change: the explorer folder follows the shell; the folder view lists it when shown.
  void OnTabChanged();
  // A pick in the path combo.
  void OnPathSelChange();
  // Lists the explorer folder again (the thumbnail size changed).
  void ShowExplorerFolder();

  CSimpleDirView& DirView() { return *m_wndDirView; }
  CDesignListBox& DesignList() { return *m_wndDesignList; }
  CTipComboBox& PathCombo() { return *m_wndPathCombo; }
  CFileShell& Shell() { return *m_wndShell; }
  CTabulador& Tabs() { return *m_wndTabs; }
  wxEditableListBox& FolderList() { return *m_wndFolderList; }
  std::vector<std::string> History() const;

 private:
  void RecalcLayout();
  void SetHistory(const std::vector<std::string>& entries);
  void OnDesignPicked(const std::string& path, const std::vector<std::string>& cells);

  // What the thumbnail control asks of the pane.
  bool IsExplorerVisible() const override;
  bool GetSelectedItem(wxString& name, wxString& extension, wxString& format) const override;
  wxString ExplorerFolder() const override;
  wxString CurrentDesignPath() const override;
  void ShowDesignDetails(const wxString& path, const wxString& text) override;

  void OnBrowseFolder();
  std::vector<std::string> FolderListItems() const;

  ExplorerHooks m_hooks;
  std::shared_ptr<ThumbnailCache> m_cache;
  std::unique_ptr<ThumbnailWorkers> m_workers;
  CTabulador* m_wndTabs = nullptr;
  CSimpleDirView* m_wndDirView = nullptr;
  CTipComboBox* m_wndPathCombo = nullptr;
  CDesignThumbnail* m_wndThumbnail = nullptr;
  CDesignListBox* m_wndDesignList = nullptr;
  wxEditableListBox* m_wndFolderList = nullptr;
  CFileShell* m_wndShell = nullptr;
};

}  // namespace tolv
