#include "colours/gui/CatalogThreadsBar.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "colours/CatalogStock.h"
#include "colours/gui/ThreadPaneParts.h"

namespace tolv {
namespace {

using Cmd = CStockThreadsBar::Command;

const char* const kAskAllToStock =
    "Desea reemplazar todos los Hilos del Stock por los hilos de esta carta?";

}  // namespace

std::unique_ptr<CCatalogThreadsBar> NewCatalogThreadsBar(CatalogKind kind) {
  switch (kind) {
    case CatalogKind::Brother: return std::make_unique<CBrotherThreadsBar>();
    case CatalogKind::Coats: return std::make_unique<CCoatsThreadsBar>();
    case CatalogKind::Gunold: return std::make_unique<CGunoldThreadsBar>();
    case CatalogKind::Madeira: return std::make_unique<CMadeiraThreadsBar>();
    case CatalogKind::Marathon: return std::make_unique<CMarathonThreadsBar>();
    case CatalogKind::Prime: return std::make_unique<CPrimeThreadsBar>();
    case CatalogKind::House: return std::make_unique<CHouseThreadsBar>();
  }
  return nullptr;
}

CCatalogThreadsBar::~CCatalogThreadsBar() {
  if (m_stock) m_stock->List().Unsubscribe(m_stockToken);
}

bool CCatalogThreadsBar::Create(wxWindow* parent, CThreadStock& stock, CSoundPlayer& sound,
                                wxWindowID id) {
  const CatalogSpec& spec = CatalogSpecFor(m_kind);
  if (!wxPanel::Create(parent, id, wxDefaultPosition, wxSize(220, 100), wxTAB_TRAVERSAL,
                       spec.brand))
    return false;
  m_strBrand = spec.brand;
  m_stock = &stock;
  m_sound = &sound;
  m_dialogs = std::make_unique<CDialogStockPrompts>(this);
  m_prompts = m_dialogs.get();

  m_wndTabs = new wxNotebook(this, wxID_ANY);
  m_wndToolBar = new wxToolBar(this, kToolBarId, wxDefaultPosition, wxDefaultSize,
                               wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
  m_wndToolBar->SetToolBitmapSize(wxSize(16, 16));
  for (auto [command, bitmap] : {std::pair{Cmd::ID_THREAD_TO_STOCK, ThreadSpoolBitmap()},
                                 std::pair{Cmd::ID_ALL_TO_STOCK, ThreadToolBitmap(wxART_PASTE)}}) {
    const ThreadCommandText& text = ThreadCommandTextOf(command);
    m_wndToolBar->AddTool(command, text.menuItem, bitmap, text.prompt)->SetLongHelp(text.prompt);
  }
  m_wndToolBar->Realize();

  int listId = 1;
  for (const CatalogChart& chart : spec.charts) {
    auto list = std::make_unique<CThreadListBox>();
    if (!list->Create(m_wndTabs, listId++)) return false;
    list->SetStockTarget(&stock, &sound);
    if (!*chart.file) {
      list->Rows().ReplaceAll(HouseChartRows());
    } else {
      // A chart that cannot be read leaves its tab empty; the stock is what the shop relies on.
      ChartReadResult read = list->LoadChart(stock.ThreadsDir(), chart.file);
      if (!read && spec.tabOnlyWhenRead) {
        list.release()->Destroy();
        continue;
      }
    }
    list->Rows().m_strBrand = m_strBrand;
    AddTab(list.release(), chart.label);
  }

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_wndToolBar, 0, wxEXPAND);
  sizer->Add(m_wndTabs, 1, wxEXPAND);
  SetSizer(sizer);

  Bind(wxEVT_MENU, &CCatalogThreadsBar::OnCommand, this, Cmd::ID_THREAD_TO_STOCK,
       Cmd::ID_ALL_TO_STOCK);
  Bind(wxEVT_UPDATE_UI, &CCatalogThreadsBar::OnUpdateCommand, this, Cmd::ID_THREAD_TO_STOCK,
       Cmd::ID_ALL_TO_STOCK);
  Bind(wxEVT_CONTEXT_MENU, &CCatalogThreadsBar::OnContextMenu, this);

  // The marks show what the stock holds, from the start and after every change of it.
  m_stockToken = stock.List().Subscribe([this](RowChange change) {
    if (change == RowChange::Rows) RefreshStockMarks();
  });
  RefreshStockMarks();
  return true;
}

void CCatalogThreadsBar::AddTab(CThreadListBox* list, const std::string& label) {
  m_lists.push_back(list);
  m_wndTabs->AddPage(list, wxString::FromUTF8(label.c_str()), m_lists.size() == 1);
}

wxAuiPaneInfo CCatalogThreadsBar::PaneInfo() const {
  const int least = m_kind == CatalogKind::Prime ? 150 : 200;
  return wxAuiPaneInfo()
      .Name(m_strBrand)
      .Caption(wxString::FromUTF8(m_strBrand.c_str()))
      .Right()
      .Gripper(true)
      .BestSize(220, 100)
      .MinSize(least, least)
      .CloseButton(false)
      .Floatable(false)
      .TopDockable(false)
      .BottomDockable(false)
      .LeftDockable(false);
}

std::string CCatalogThreadsBar::TabLabel(size_t index) const {
  return m_wndTabs->GetPageText(index).utf8_string();
}

CThreadListBox* CCatalogThreadsBar::ActiveList() const {
  const int page = m_wndTabs ? m_wndTabs->GetSelection() : wxNOT_FOUND;
  if (page == wxNOT_FOUND || static_cast<size_t>(page) >= m_lists.size()) return nullptr;
  return m_lists[static_cast<size_t>(page)];
}

void CCatalogThreadsBar::SelectTab(size_t index) {
  if (index < m_lists.size()) m_wndTabs->SetSelection(index);
}

void CCatalogThreadsBar::RefreshStockMarks() {
  std::vector<CThreadRowList*> tabs;
  for (CThreadListBox* list : m_lists) tabs.push_back(&list->Rows());
  tolv::RefreshStockMarks(tabs, m_stock->List());
}

bool CCatalogThreadsBar::IsCommandEnabled(int id) const {
  const CThreadListBox* list = ActiveList();
  if (!list) return false;
  const CThreadItem* row = list->Rows().Selected();
  switch (id) {
    case Cmd::ID_THREAD_TO_STOCK: return row && !row->m_bInStock;
    case Cmd::ID_ALL_TO_STOCK: return true;
    case Cmd::ID_EDIT_THREAD: return row && static_cast<bool>(m_editThreadData);
    case Cmd::ID_EDIT_COLOR: return row != nullptr;
    default: return false;
  }
}

void CCatalogThreadsBar::OnUpdateCommand(wxUpdateUIEvent& event) {
  event.Enable(IsCommandEnabled(event.GetId()));
}

void CCatalogThreadsBar::OnCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case Cmd::ID_THREAD_TO_STOCK: ThreadToStock(); break;
    case Cmd::ID_ALL_TO_STOCK: AllToStock(); break;
    case Cmd::ID_EDIT_THREAD: EditThreadData(); break;
    case Cmd::ID_EDIT_COLOR: EditThreadColor(); break;
    default: break;
  }
}

std::unique_ptr<wxMenu> CCatalogThreadsBar::MakeContextMenu() const {
  auto menu = std::make_unique<wxMenu>();
  for (int id : {int(Cmd::ID_THREAD_TO_STOCK), int(Cmd::ID_ALL_TO_STOCK), 0,
                 int(Cmd::ID_EDIT_THREAD)}) {
    if (id == 0) {
      menu->AppendSeparator();
      continue;
    }
    const ThreadCommandText& text = ThreadCommandTextOf(id, true);
    menu->Append(id, text.menuItem, text.prompt);
  }
  return menu;
}

void CCatalogThreadsBar::OnContextMenu(wxContextMenuEvent& event) {
  std::unique_ptr<wxMenu> menu = MakeContextMenu();
  // Its commands come to the pane; its items are enabled as the commands are.
  for (wxMenuItem* item : menu->GetMenuItems())
    if (!item->IsSeparator()) item->Enable(IsCommandEnabled(item->GetId()));
  wxPoint at = event.GetPosition();
  PopupMenu(menu.get(), at == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(at));
}

void CCatalogThreadsBar::ThreadToStock() {
  if (CThreadListBox* list = ActiveList()) list->PutSelectionIntoStock();
}

void CCatalogThreadsBar::AllToStock() {
  CThreadListBox* list = ActiveList();
  if (!list || !m_prompts->AskYesNo(kAskAllToStock)) return;
  PutAllIntoStock(list->Rows(), m_strBrand, *m_stock);
}

void CCatalogThreadsBar::EditThreadData() {
  CThreadListBox* list = ActiveList();
  if (!list) return;
  // The maker is the pane's brand and the material the tab's label.
  EditSelectedThreadData(this, list->Rows(), m_editThreadData, m_strBrand,
                         TabLabel(static_cast<size_t>(m_wndTabs->GetSelection())), *m_stock);
}

void CCatalogThreadsBar::EditThreadColor() {
  if (CThreadListBox* list = ActiveList()) EditSelectedThreadColour(list->Rows(), *m_prompts, *m_stock);
}

}  // namespace tolv
