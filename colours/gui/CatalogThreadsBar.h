#pragma once
// The maker catalog panes: a small toolbar above a tab window, one thread list per chart of the
// maker. From them threads go into the shop's stock: one ("Thread to Stock", or a double-click),
// or the whole tab in place of the stock ("All to Stock", asked first). Their in-stock marks
// follow the stock: they are derived again after every change of it.
//
// The stock and the sound player belong to the main frame and must outlive the pane.
#include <wx/aui/framemanager.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

#include "colours/CatalogTable.h"
#include "colours/ThreadStock.h"
#include "colours/gui/StockPrompts.h"
#include "colours/gui/StockThreadsBar.h"
#include "colours/gui/ThreadListBox.h"

class wxBookCtrlBase;
class wxToolBar;
class wxMenu;

namespace tolv {

class CCatalogThreadsBar : public wxPanel {
 public:
  static constexpr int kToolBarId = 600;
  explicit CCatalogThreadsBar(CatalogKind kind) : m_kind(kind) {}
  ~CCatalogThreadsBar() override;

  // Builds the toolbar, the tab window and one list per chart, read from the stock's thread
  // charts folder. A missing chart gives an empty tab (Prime: no tab).
  bool Create(wxWindow* parent, CThreadStock& stock, CSoundPlayer& sound, wxWindowID id);

  // How the frame docks the pane: right edge only, neither closable nor floatable.
  wxAuiPaneInfo PaneInfo() const;

  const std::string& Brand() const { return m_strBrand; }
  size_t TabCount() const { return m_lists.size(); }
  CThreadListBox* TabList(size_t index) const { return m_lists.at(index); }
  std::string TabLabel(size_t index) const;
  // The list of the active tab; null when the pane has no tab.
  CThreadListBox* ActiveList() const;
  void SelectTab(size_t index);

  // Re-derives the in-stock marks of every tab from the stock.
  void RefreshStockMarks();

  void SetPrompts(IStockPrompts* prompts) { m_prompts = prompts ? prompts : m_dialogs.get(); }
  void SetThreadDataEditor(ThreadDataEditor editor) { m_editThreadData = std::move(editor); }

  // Commands, callable directly (the toolbar and menu route here).
  void ThreadToStock();
  void AllToStock();
  void EditThreadData();
  void EditThreadColor();
  bool IsCommandEnabled(int id) const;
  std::unique_ptr<wxMenu> MakeContextMenu() const;

  wxToolBar* m_wndToolBar = nullptr;
  wxBookCtrlBase* m_wndTabs = nullptr;

 private:
  void AddTab(CThreadListBox* list, const std::string& label);
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);

  CatalogKind m_kind;
  std::string m_strBrand;
  CThreadStock* m_stock = nullptr;
  CSoundPlayer* m_sound = nullptr;
  std::vector<CThreadListBox*> m_lists;  // owned by the tab window
  std::unique_ptr<CDialogStockPrompts> m_dialogs;
  IStockPrompts* m_prompts = nullptr;
  ThreadDataEditor m_editThreadData;
  int m_stockToken = 0;
};

// The seven panes by the names the rest of the program knows them by.
#define TOLV_CATALOG_PANE(Name, Kind)                                   \
  class Name : public CCatalogThreadsBar {                              \
   public:                                                              \
    Name() : CCatalogThreadsBar(CatalogKind::Kind) {}                   \
  };
TOLV_CATALOG_PANE(CBrotherThreadsBar, Brother)
TOLV_CATALOG_PANE(CCoatsThreadsBar, Coats)
TOLV_CATALOG_PANE(CGunoldThreadsBar, Gunold)
TOLV_CATALOG_PANE(CMadeiraThreadsBar, Madeira)
TOLV_CATALOG_PANE(CMarathonThreadsBar, Marathon)
TOLV_CATALOG_PANE(CPrimeThreadsBar, Prime)
TOLV_CATALOG_PANE(CHouseThreadsBar, House)
#undef TOLV_CATALOG_PANE

// The pane of one maker, not created yet.
std::unique_ptr<CCatalogThreadsBar> NewCatalogThreadsBar(CatalogKind kind);

}  // namespace tolv
