#include "colours/gui/StockThreadsBar.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "colours/gui/ThreadPaneParts.h"
#include "platform/Paths.h"

namespace tolv {
namespace {

const char* const kAskDelete = "Desea Borrar este Hilo del Stock?";
const char* const kAskReload = "Desea Borrar la configuración actual del Stock?";
const char* const kAskWrite = "Desea salvar los datos del Stock de Hilos?";
const char* const kCancelled = "Operacion Cancela";
const char* const kAskClear = "Desea Borrar todos los Hilos del Stock?";
const char* const kAskSaveOnClose =
    "El Stock de Hilos tiene cambios sin salvar. ¿Desea salvarlos antes de salir?";

std::string SaveFailed(const std::string& why) {
  return "No se pudo salvar el Stock de Hilos: " + why;
}

}  // namespace

CStockThreadsBar::~CStockThreadsBar() = default;

bool CStockThreadsBar::Create(wxWindow* parent, CThreadStock& stock, CSoundPlayer& sound,
                              wxWindowID id) {
  if (!wxPanel::Create(parent, id, wxDefaultPosition, wxSize(220, 100), wxTAB_TRAVERSAL,
                       "Inventory"))
    return false;
  m_stock = &stock;
  m_dialogs = std::make_unique<CDialogStockPrompts>(this);
  m_prompts = m_dialogs.get();

  m_wndTabs = new wxNotebook(this, wxID_ANY);
  BuildToolBar();
  auto list = std::make_unique<CThreadListBox>();
  if (!list->Create(m_wndTabs, kStockListId, &stock.List())) return false;
  m_wndStockList = list.release();  // the tab window owns it from here
  m_wndStockList->SetStockTarget(&stock, &sound);

  ChartReadResult loaded = stock.LoadAtStart();
  if (!loaded.error.empty()) {
    // Told once the frame is up; the stock file stays as it is until a save has put it aside.
    CallAfter([this, message = loaded.error] { m_prompts->ShowMessage(message); });
  }
  m_wndTabs->AddPage(m_wndStockList, "Inventory", true);
  stock.List().m_strBrand = kStockBrand;

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_wndToolBar, 0, wxEXPAND);
  sizer->Add(m_wndTabs, 1, wxEXPAND);
  SetSizer(sizer);

  Bind(wxEVT_MENU, &CStockThreadsBar::OnCommand, this, ID_THREAD_TO_STOCK, ID_INVENTORY);
  Bind(wxEVT_UPDATE_UI, &CStockThreadsBar::OnUpdateCommand, this, ID_THREAD_TO_STOCK,
       ID_INVENTORY);
  Bind(wxEVT_CONTEXT_MENU, &CStockThreadsBar::OnContextMenu, this);
  return true;
}

wxAuiPaneInfo CStockThreadsBar::PaneInfo() {
  return wxAuiPaneInfo()
      .Name("Inventory")
      .Caption("Inventory")
      .Right()
      .Gripper(true)
      .BestSize(220, 100)
      .MinSize(200, 200)
      .CloseButton(false)
      .Floatable(false)
      .TopDockable(false)
      .BottomDockable(false)
      .LeftDockable(false);
}

void CStockThreadsBar::BuildToolBar() {
  m_wndToolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  m_wndToolBar->SetToolBitmapSize(wxSize(16, 16));
  auto add = [this](int id, const wxBitmap& bitmap) {
    const ThreadCommandText& text = ThreadCommandTextOf(id);
    m_wndToolBar->AddTool(id, text.menuItem, bitmap, text.prompt, wxITEM_NORMAL)
        ->SetLongHelp(text.prompt);
  };
  add(ID_DELETE_THREAD, ThreadToolBitmap(wxART_DELETE));
  m_wndToolBar->AddSeparator();
  add(ID_EDIT_COLOR, ThreadSpoolBitmap());
  add(ID_EDIT_THREAD, ThreadToolBitmap(wxART_EDIT));
  m_wndToolBar->AddSeparator();
  add(ID_CLEAR_STOCK, ThreadToolBitmap(wxART_CROSS_MARK));
  m_wndToolBar->AddSeparator();
  add(ID_SAVE_STOCK, ThreadToolBitmap(wxART_FILE_SAVE));
  add(ID_OPEN_STOCK, ThreadToolBitmap(wxART_FILE_OPEN));
  m_wndToolBar->Realize();
}

std::unique_ptr<wxMenu> CStockThreadsBar::MakeContextMenu() const {
  auto menu = std::make_unique<wxMenu>();
  const bool stockMenu = IsInventoryTab();
  const int stockItems[] = {ID_OPEN_STOCK,  ID_SAVE_STOCK,  ID_SAVE_AS_CATALOG, 0,
                            ID_DELETE_THREAD, ID_CLEAR_STOCK, 0,              ID_EDIT_COLOR,
                            ID_EDIT_THREAD, 0,              ID_INVENTORY};
  const int catalogItems[] = {ID_THREAD_TO_STOCK, ID_ALL_TO_STOCK, 0, ID_EDIT_THREAD};
  auto add = [&](int id) {
    if (id == 0) return void(menu->AppendSeparator());
    const ThreadCommandText& text = ThreadCommandTextOf(id, !stockMenu);
    menu->Append(id, text.menuItem, text.prompt);
  };
  if (stockMenu)
    for (int id : stockItems) add(id);
  else
    for (int id : catalogItems) add(id);
  return menu;
}

bool CStockThreadsBar::IsInventoryTab() const {
  const int page = m_wndTabs ? m_wndTabs->GetSelection() : wxNOT_FOUND;
  return page != wxNOT_FOUND && m_wndTabs->GetPageText(static_cast<size_t>(page)).Lower() ==
                                    "inventory";
}

void CStockThreadsBar::RefreshCatalogMarks() {
  if (m_refreshCatalogs) m_refreshCatalogs();
}

bool CStockThreadsBar::IsCommandEnabled(int id) const {
  const bool selected = m_stock->List().GetCurSel() >= 0;
  switch (id) {
    case ID_DELETE_THREAD:
    case ID_EDIT_COLOR: return selected;
    case ID_EDIT_THREAD: return selected && static_cast<bool>(m_editThreadData);
    case ID_OPEN_STOCK:
    case ID_SAVE_STOCK:
    case ID_CLEAR_STOCK:
    case ID_SAVE_AS_CATALOG: return true;
    default: return false;  // the catalog panes' commands and the unbound "Inventory..."
  }
}

void CStockThreadsBar::OnUpdateCommand(wxUpdateUIEvent& event) {
  event.Enable(IsCommandEnabled(event.GetId()));
}

void CStockThreadsBar::OnCommand(wxCommandEvent& event) {
  if (!IsCommandEnabled(event.GetId())) return;
  switch (event.GetId()) {
    case ID_DELETE_THREAD: DeleteThread(); break;
    case ID_OPEN_STOCK: OpenStock(); break;
    case ID_SAVE_STOCK: SaveStock(); break;
    case ID_CLEAR_STOCK: ClearStock(); break;
    case ID_SAVE_AS_CATALOG: SaveAsCatalog(); break;
    case ID_EDIT_COLOR: EditThreadColor(); break;
    case ID_EDIT_THREAD: EditThreadData(); break;
    default: break;
  }
}

void CStockThreadsBar::OnContextMenu(wxContextMenuEvent& event) {
  std::unique_ptr<wxMenu> menu = MakeContextMenu();
  wxPoint at = event.GetPosition();
  PopupMenu(menu.get(), at == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(at));
}

void CStockThreadsBar::DeleteThread() {
  if (!m_prompts->AskYesNo(kAskDelete)) return;
  const int selected = m_stock->List().GetCurSel();
  if (selected < 0) return;
  m_stock->List().RemoveAt(static_cast<size_t>(selected));
  RebuildStockPalette();
}

void CStockThreadsBar::OpenStock() {
  if (!m_prompts->AskYesNo(kAskReload)) return;
  // A stock file that cannot be read leaves the stock as it is.
  if (ChartReadResult r = m_stock->Reload(); !r) m_prompts->ShowMessage(r.error);
  RebuildStockPalette();
}

bool CStockThreadsBar::ConfirmWrite() {
  if (m_prompts->AskYesNo(kAskWrite)) return true;
  m_prompts->ShowMessage(kCancelled);
  return false;
}

void CStockThreadsBar::SaveStock() {
  if (!ConfirmWrite()) return;
  if (FileResult r = m_stock->Save(); !r) m_prompts->ShowMessage(SaveFailed(r.error));
}

void CStockThreadsBar::ClearStock() {
  if (!m_prompts->AskYesNo(kAskClear)) return;
  m_stock->List().RemoveAll();
  RefreshCatalogMarks();
}

void CStockThreadsBar::SaveAsCatalog() {
  std::optional<std::string> path =
      m_prompts->ChooseCatalogFile(ToLocalPath(m_stock->ThreadsDir()));
  if (!path || !ConfirmWrite()) return;
  if (FileResult r = m_stock->SaveAsCatalog(*path); !r) m_prompts->ShowMessage(SaveFailed(r.error));
}

void EditSelectedThreadColour(CThreadRowList& rows, IStockPrompts& prompts, CThreadStock& stock) {
  const int selected = rows.GetCurSel();
  if (selected < 0) return;
  std::optional<COLORREF> colour = prompts.ChooseColour(rows.GetSelColor());
  if (!colour) return;
  rows.SetColor(static_cast<size_t>(selected), *colour);
  stock.RebuildStockPalette();
}

void EditSelectedThreadData(wxWindow* parent, CThreadRowList& rows, const ThreadDataEditor& editor,
                            std::string maker, std::string material, CThreadStock& stock) {
  const int selected = rows.GetCurSel();
  if (selected < 0 || !editor) return;
  ThreadDataFields fields{rows.GetSelCode(), rows.GetSelName(), std::move(maker),
                          std::move(material)};
  if (!editor(parent, fields)) return;
  // Maker and material typed in the dialog are not kept.
  rows.SetCodeAndName(static_cast<size_t>(selected), FitChartField(fields.code),
                      FitChartField(fields.name));
  stock.RebuildStockPalette();
}

void CStockThreadsBar::EditThreadColor() {
  EditSelectedThreadColour(m_stock->List(), *m_prompts, *m_stock);
}

void CStockThreadsBar::EditThreadData() {
  CThreadRowList& rows = m_stock->List();
  EditSelectedThreadData(this, rows, m_editThreadData, rows.GetSelMaker(), rows.GetSelMaterial(),
                         *m_stock);
}

bool CStockThreadsBar::QuerySaveChanges() {
  if (!m_stock->IsModified()) return true;
  switch (m_prompts->AskSaveChanges(kAskSaveOnClose)) {
    case IStockPrompts::SaveAnswer::Discard: return true;
    case IStockPrompts::SaveAnswer::Cancel: return false;
    case IStockPrompts::SaveAnswer::Save: break;
  }
  FileResult r = m_stock->Save();
  if (!r) m_prompts->ShowMessage(SaveFailed(r.error));
  return static_cast<bool>(r);
}

}  // namespace tolv
