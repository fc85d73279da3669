#pragma once
// The thread stock pane ("Inventory"): a small toolbar above a tab window whose one tab is the
// stock list. Its commands edit, delete, clear, reload and save the stock; they reach the pane
// itself, from the toolbar and from the context menu alike.
//
// The stock (CThreadStock) and the sound player belong to the main frame and must outlive the pane.
#include <wx/aui/framemanager.h>
#include <wx/panel.h>

#include <functional>
#include <memory>
#include <string>

#include "colours/ThreadStock.h"
#include "colours/gui/StockPrompts.h"
#include "colours/gui/ThreadListBox.h"

class wxBookCtrlBase;
class wxToolBar;
class wxMenu;

namespace tolv {

// Fields of the thread data dialog; only code and name are written back.
struct ThreadDataFields {
  std::string code, name, maker, material;
};
// Shows the thread data dialog; true on OK.
using ThreadDataEditor = std::function<bool(wxWindow* parent, ThreadDataFields& fields)>;

// The colour and thread data edits every thread pane offers on the selected row of `rows`; the
// stock's palette follows. Only code and name are kept from the thread data dialog, cut to what a
// chart record holds.
void EditSelectedThreadColour(CThreadRowList& rows, IStockPrompts& prompts, CThreadStock& stock);
void EditSelectedThreadData(wxWindow* parent, CThreadRowList& rows, const ThreadDataEditor& editor,
                            std::string maker, std::string material, CThreadStock& stock);

class CStockThreadsBar : public wxPanel {
 public:
  static constexpr int kPaneId = 181;
  static constexpr int kStockListId = 15;
  enum Command {
    ID_THREAD_TO_STOCK = 149,
    ID_DELETE_THREAD = 150,
    ID_OPEN_STOCK = 151,
    ID_SAVE_STOCK = 152,
    ID_CLEAR_STOCK = 153,
    ID_SAVE_AS_CATALOG = 154,
    ID_EDIT_COLOR = 155,
    ID_EDIT_THREAD = 156,
    ID_ALL_TO_STOCK = 157,
    ID_INVENTORY = 158,
  };

  CStockThreadsBar() = default;
  CStockThreadsBar(wxWindow* parent, CThreadStock& stock, CSoundPlayer& sound,
                   wxWindowID id = kPaneId) {
    Create(parent, stock, sound, id);
  }
  ~CStockThreadsBar() override;

  // Builds the toolbar, the tab window and the stock list, and reads "Stock.tdb" into the stock
  // (a missing file is silent; a damaged one is reported once the pane is up).
  bool Create(wxWindow* parent, CThreadStock& stock, CSoundPlayer& sound,
              wxWindowID id = kPaneId);

  // How the frame docks the pane: right edge only, neither closable nor floatable, 200 x 200 at
  // least, 220 x 100 at first.
  static wxAuiPaneInfo PaneInfo();

  // Refills an empty stock with the basic colours and brings the palette up to date.
  bool RebuildStockPalette() { return m_stock->RebuildStockPalette(); }
  // Asks every catalog pane to re-derive its in-stock marks; the frame sets who does it.
  void RefreshCatalogMarks();
  void SetCatalogMarksRefresher(std::function<void()> refresh) { m_refreshCatalogs = std::move(refresh); }
  bool IsInventoryTab() const;
  // Before the program closes: with unsaved changes, offers to save them. False means stay open.
  bool QuerySaveChanges();

  // Questions and dialogs (message boxes unless set); the pane does not own them.
  void SetPrompts(IStockPrompts* prompts) { m_prompts = prompts ? prompts : m_dialogs.get(); }
  // The thread data dialog for command 156; the command is disabled until one is set.
  void SetThreadDataEditor(ThreadDataEditor editor) { m_editThreadData = std::move(editor); }

  CThreadStock& Stock() { return *m_stock; }
  CThreadListBox* m_wndStockList = nullptr;
  wxToolBar* m_wndToolBar = nullptr;
  wxBookCtrlBase* m_wndTabs = nullptr;

  // Commands, callable directly (the toolbar and menu route here).
  void DeleteThread();
  void OpenStock();
  void SaveStock();
  void ClearStock();
  void SaveAsCatalog();
  void EditThreadColor();
  void EditThreadData();
  bool IsCommandEnabled(int id) const;
  // The context menu for the active tab (575 for the stock, 576 otherwise).
  std::unique_ptr<wxMenu> MakeContextMenu() const;

 private:
  void BuildToolBar();
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  bool ConfirmWrite();

  CThreadStock* m_stock = nullptr;
  std::unique_ptr<CDialogStockPrompts> m_dialogs;
  IStockPrompts* m_prompts = nullptr;
  ThreadDataEditor m_editThreadData;
  std::function<void()> m_refreshCatalogs;
};

}  // namespace tolv
