// The one place where the main window makes its panes. Each pane slot gets its window here,
// handed the part of the session it needs (as the stock pane's is); the window is kept in the pane
// table, and a typed accessor like StockBar() finds it there. A slot with no pane class of its own,
// like a planner view that could not be made, gets an empty panel under the pane's name.
// `parent` is the thread panes' tab group for the eight thread panes, the frame for the others.
// Its caption, size, docking side and View toggle come from FramePaneSpecs() and stay as they are.
// A pane that cannot be made fails the frame's creation.
#include <wx/aui/auibook.h>
#include <wx/panel.h>
#include <wx/splitter.h>

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/gui/MainFrame.h"
#include "colours/gui/CatalogThreadsBar.h"
#include "colours/gui/StockThreadsBar.h"
#include "workorders/gui/MachinesBar.h"
#include "colours/gui/ThreadDataDlg.h"
#include "planner/gui/CalendarPaneBar.h"
#include "workorders/gui/PreviewPane.h"

namespace tolv {
namespace {

wxWindow* Placeholder(wxWindow* parent, int id, const std::string& name) {
  auto* panel = new wxPanel(parent, id == wxID_ANY ? id : WxCommandId(id), wxDefaultPosition,
                            wxDefaultSize, wxTAB_TRAVERSAL);
  panel->SetName(wxString::FromUTF8(name.c_str()));
  return panel;
}

wxWindow* Placeholder(wxWindow* parent, const PaneSpec& spec) {
  return Placeholder(parent, spec.id, spec.name);
}

wxAuiPaneInfo DockedPane(const PaneSpec& spec) {
  wxAuiPaneInfo info;
  info.Name(spec.name)
      .Caption(wxString::FromUTF8(spec.caption.c_str()))
      .BestSize(spec.width, spec.height)
      .MinSize(60, 40)
      // Closed only when its View command can show it again.
      .CloseButton(spec.toggleCommand != 0 && IsCommandAvailable(spec.toggleCommand))
      .Gripper(false);
  switch (spec.dock) {
    case PaneDock::kLeft:
      info.Left();
      break;
    case PaneDock::kRight:
      info.Right();
      break;
    case PaneDock::kBottom:
      info.Bottom();
      break;
    case PaneDock::kTop:
      info.Top();
      break;
  }
  return info;
}

// The maker catalog pane of a slot; null for a slot that holds none.
std::unique_ptr<CCatalogThreadsBar> NewCatalogPane(PaneSlot slot) {
  switch (slot) {
    case PaneSlot::kBrother: return NewCatalogThreadsBar(CatalogKind::Brother);
    case PaneSlot::kMadeira: return NewCatalogThreadsBar(CatalogKind::Madeira);
    case PaneSlot::kCoats: return NewCatalogThreadsBar(CatalogKind::Coats);
    case PaneSlot::kGunold: return NewCatalogThreadsBar(CatalogKind::Gunold);
    case PaneSlot::kHouse: return NewCatalogThreadsBar(CatalogKind::House);
    case PaneSlot::kPrime: return NewCatalogThreadsBar(CatalogKind::Prime);
    case PaneSlot::kMarathon: return NewCatalogThreadsBar(CatalogKind::Marathon);
    default: return nullptr;
  }
}

}  // namespace

wxWindow* CMainFrame::CreatePaneWindow(const PaneSpec& spec, wxWindow* parent) {
  if (spec.slot == PaneSlot::kStock) {
    auto* pane = new CStockThreadsBar;
    if (!pane->Create(parent, m_session.Stock(), m_session.Sound(), WxCommandId(spec.id))) {
      pane->Destroy();
      return nullptr;
    }
    pane->SetThreadDataEditor(&CThreadDataDlg::EditThread);
    return pane;
  }
  if (spec.slot == PaneSlot::kMachines) {
    wxWindow* pane = CreateMachinesBar(parent, WxCommandId(spec.id));
    pane->SetName(wxString::FromUTF8(spec.name.c_str()));
    return pane;
  }
  if (std::unique_ptr<CCatalogThreadsBar> catalog = NewCatalogPane(spec.slot)) {
    if (!catalog->Create(parent, m_session.Stock(), m_session.Sound(), WxCommandId(spec.id))) {
      catalog.release()->Destroy();
      return nullptr;
    }
    catalog->SetThreadDataEditor(&CThreadDataDlg::EditThread);
    return catalog.release();
  }
  if (spec.slot == PaneSlot::kExplorer) {
    wxWindow* pane = CreateExplorerBar(parent, WxCommandId(spec.id));
    pane->SetName(wxString::FromUTF8(spec.name.c_str()));
    return pane;
  }
  if (spec.slot == PaneSlot::kCalendar) {
    auto* pane = new CCalendarPaneBar;
    if (!pane->Create(parent, WxCommandId(spec.id))) {
      pane->Destroy();
      return nullptr;
    }
    pane->SetRangeHandler([this](const COleDateTime& first, const COleDateTime& last) { m_plannerJobs.OnCalendarRange(first, last); });
    return pane;
  }
  return Placeholder(parent, spec);
}

bool CMainFrame::CreatePanes() {
  // The thread panes dock as one tabbed group on the right.
  m_pThreadTabbedBar = new wxAuiNotebook(
      this, wxID_ANY, wxDefaultPosition, wxSize(220, 100),
      wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
  m_pThreadTabbedBar->SetName(kThreadGroupName);
  for (const PaneSpec& spec : FramePaneSpecs()) {
    if (spec.threadGroup) {
      wxWindow* pane = CreatePaneWindow(spec, m_pThreadTabbedBar);
      if (!pane) return false;
      m_panes[spec.slot] = pane;
      continue;
    }
    wxWindow* pane = CreatePaneWindow(spec, this);
    if (!pane) return false;
    m_panes[spec.slot] = pane;
    wxAuiPaneInfo info = DockedPane(spec);
    if (spec.slot == PaneSlot::kExplorer)
      info.TopDockable(false).BottomDockable(false).Floatable(false).CloseButton(false).MinSize(200, 200);
    if (spec.slot == PaneSlot::kCalendar) info.MinSize(200, 160);  // room for one whole month
    if (spec.slot == PaneSlot::kMachines)
      info.TopDockable(false).LeftDockable(false).RightDockable(false).Floatable(false).MinSize(
          CMachinesBar::kMinSize, CMachinesBar::kMinSize);
    info.Show(spec.shownAtStart);
    m_mgr.AddPane(pane, info);
  }
  // Made in the order of the table, tabbed in the group's own order.
  for (PaneSlot slot : ThreadTabOrder())
    m_pThreadTabbedBar->AddPage(PaneWindow(slot),
                                wxString::FromUTF8(PaneSpecFor(slot).caption.c_str()),
                                slot == kActiveThreadTab);
  m_mgr.AddPane(m_pThreadTabbedBar, wxAuiPaneInfo()
                                        .Name(kThreadGroupName)
                                        .Caption("Threads")
                                        .Right()
                                        .BestSize(220, 300)
                                        .MinSize(120, 80)
                                        .CloseButton(false)  // shown and hidden by View > Threads
                                        .Floatable(false)
                                        .LeftDockable(false)
                                        .TopDockable(false)
                                        .BottomDockable(false));
  return true;
}

void CMainFrame::CreateClientArea() {
  // The planner above, the preview pane below: the preview starts 200 high and can shrink to 16.
  m_wndSplitter = new wxSplitterWindow(this, WxCommandId(kSplitterId), wxDefaultPosition,
                                       wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
  m_wndSplitter->SetName("splitter");
  m_wndPlannerView = CreatePlannerView(m_wndSplitter);
  if (!m_wndPlannerView) m_wndPlannerView = Placeholder(m_wndSplitter, wxID_ANY, "planner view");
  auto* preview = new CPreviewPane(m_wndSplitter, [this] { return PreviewValuesNow(); });
  preview->SetSelectionSource([this] { return SelectedPlannerJob(); });
  m_wndPreviewPane = preview;
  m_wndSplitter->SetMinimumPaneSize(kPreviewMinHeight);
  m_wndSplitter->SetSashGravity(1.0);  // the planner takes what the window gains
  m_wndSplitter->SplitHorizontally(m_wndPlannerView, m_wndPreviewPane, -kPreviewHeight);
  m_mgr.AddPane(m_wndSplitter, wxAuiPaneInfo().Name("client").CenterPane().PaneBorder(false));
}

wxWindow* CMainFrame::PaneWindow(PaneSlot slot) const {
  auto it = m_panes.find(slot);
  return it == m_panes.end() ? nullptr : it->second;
}

CPreviewPane* CMainFrame::Preview() const { return static_cast<CPreviewPane*>(m_wndPreviewPane); }

CStockThreadsBar* CMainFrame::StockBar() const {
  return static_cast<CStockThreadsBar*>(PaneWindow(PaneSlot::kStock));
}

CCatalogThreadsBar* CMainFrame::CatalogBar(PaneSlot slot) const {
  return dynamic_cast<CCatalogThreadsBar*>(PaneWindow(slot));
}

bool CMainFrame::IsPaneVisible(PaneSlot slot) const {
  const PaneSpec& spec = PaneSpecFor(slot);
  auto& mgr = const_cast<wxAuiManager&>(m_mgr);
  if (!spec.threadGroup) return mgr.GetPane(spec.name).IsShown();
  return mgr.GetPane(kThreadGroupName).IsShown() &&
         m_pThreadTabbedBar->GetPageIndex(PaneWindow(slot)) != wxNOT_FOUND;
}

void CMainFrame::ShowPane(PaneSlot slot, bool show) {
  const PaneSpec& spec = PaneSpecFor(slot);
  if (!spec.threadGroup) {
    m_mgr.GetPane(spec.name).Show(show);
    m_mgr.Update();
    return;
  }
  wxWindow* pane = PaneWindow(slot);
  int index = m_pThreadTabbedBar->GetPageIndex(pane);
  wxAuiPaneInfo& group = m_mgr.GetPane(kThreadGroupName);
  if (show) {
    if (index == wxNOT_FOUND) {
      // Back in its place among the panes still shown.
      size_t at = 0;
      for (PaneSlot other : ThreadTabOrder()) {
        if (other == slot) break;
        if (m_pThreadTabbedBar->GetPageIndex(PaneWindow(other)) != wxNOT_FOUND) ++at;
      }
      m_pThreadTabbedBar->InsertPage(at, pane, wxString::FromUTF8(spec.caption.c_str()), true);
    } else {
      m_pThreadTabbedBar->SetSelection(static_cast<size_t>(index));
    }
    group.Show(true);
  } else if (index != wxNOT_FOUND) {
    m_pThreadTabbedBar->RemovePage(static_cast<size_t>(index));
    pane->Hide();
    if (m_pThreadTabbedBar->GetPageCount() == 0) group.Show(false);
  } else {
    return;  // already hidden
  }
  m_mgr.Update();
}

}  // namespace tolv
