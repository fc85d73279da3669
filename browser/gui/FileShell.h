#pragma once
// The shell explorer tab: the current folder written on top, the folder tree on the left and the
// folder's folders and design files on the right. A click on a design shows it in the explorer; a
// double click (or Enter) opens a folder or sends a design to "Send to Embroidery"; dragging
// files out of the list copies them to a folder the user picks.
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/DesignCopy.h"
#include "ui/ListPressTracker.h"

class wxGenericDirCtrl;
class wxListCtrl;
class wxTextCtrl;

namespace tolv {

struct ExplorerHooks;

class CFileShell : public wxPanel {
 public:
  static constexpr int kShellId = 233;
  static constexpr int kBreadcrumbId = 190;
  static constexpr int kListId = 212;
  static constexpr int kTreeId = 1042;

  CFileShell(wxWindow* parent, const ExplorerHooks& hooks);

  // The explorer's ShowDesign for a picked file.
  void SetShowDesign(std::function<void(const std::string& path)> show) { m_showDesign = std::move(show); }
  // The folder view's copy, which asks for the target folder, for files dragged out of the list.
  void SetCopyFiles(std::function<void(const std::vector<CopySource>&)> copy) { m_copyFiles = std::move(copy); }

  // Expands the tree's root and shows the list's folder.
  void Refresh();
  // The tree selects the folder and the list shows it.
  void DisplayFolder(const std::string& folder);
  const std::string& CurrentFolder() const { return m_strFolder; }

  struct Item {
    std::string name;
    std::string path;
    bool folder = false;
  };
  const std::vector<Item>& Items() const { return m_items; }
  void OnClickItem(long item);
  void OnDblClk(long item);
  // The selected files (not folders) go to the copy; the list then shows its folder again.
  void CopySelectedFiles();
  wxListCtrl& List() { return *m_wndList; }

 private:
  void FillItems();

  const ExplorerHooks& m_hooks;
  wxTextCtrl* m_wndBreadcrumb = nullptr;
  wxListCtrl* m_wndList = nullptr;
  wxGenericDirCtrl* m_wndTree = nullptr;
  std::string m_strFolder;
  std::vector<Item> m_items;
  std::function<void(const std::string&)> m_showDesign;
  std::function<void(const std::vector<CopySource>&)> m_copyFiles;
  std::unique_ptr<CListPressTracker> m_press;
  bool m_syncing = false;
};

}  // namespace tolv
