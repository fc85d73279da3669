#include "workorders/gui/MachinesBar.h"

#include <wx/sizer.h>

#include "platform/LenientNumber.h"
#include "platform/Paths.h"
#include "ui/Tabulador.h"
#include "workorders/JobFileName.h"
#include "workorders/gui/SimpleDirViewOPE.h"

namespace tolv {

CMachinesBar::CMachinesBar(wxWindow* parent, wxWindowID id, MachineQueueHooks hooks,
                           std::shared_ptr<ThumbnailCache> cache, unsigned threads)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(200, 200), wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      m_hooks(std::move(hooks)),
      m_cache(cache ? std::move(cache) : std::make_shared<ThumbnailCache>()),
      m_workers(std::make_unique<ThumbnailWorkers>(*m_cache, threads)) {
  SetMinSize(wxSize(kMinSize, kMinSize));
  m_tabs = new CTabulador(this, kTabWindowId, wxDefaultPosition, wxDefaultSize,
                          wxAUI_NB_BOTTOM | wxAUI_NB_SCROLL_BUTTONS);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_tabs, 1, wxEXPAND);
  SetSizer(sizer);
  m_tabs->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMachinesBar::OnPageChanged, this);
}

CMachinesBar::~CMachinesBar() {
  // The threads end before the views they deliver to.
  m_workers->Stop();
}

CSimpleDirViewOPE* CMachinesBar::MakeView(const std::string& name, int number) {
  auto* view = new CSimpleDirViewOPE(m_tabs, m_hooks, *m_workers, number);
  view->m_strQueueKind = "maquinas\\";
  view->SetupColumns();
  view->m_strMachineName = name;
  view->SetJobConfirmedHandler([this](int machine) {
    if (m_jobConfirmed) m_jobConfirmed(machine);
    else RefillMachine(machine);
  });
  return view;
}

int CMachinesBar::CreateMachineTabs(const std::vector<std::string>& machineFolders) {
  std::vector<std::string> wanted;
  for (const std::string& name : machineFolders) {
    if (name.empty()) continue;  // no gap: the next machine takes the next tab
    if (static_cast<int>(wanted.size()) >= kMaxTabs) break;
    wanted.push_back(name);
  }
  m_building = true;
  const int shownMachine = MachineAt(ActiveTab());
  // A machine that stays keeps its queue view: a work order opened from one of its rows may be
  // running from that very view (the order's machines button comes here).
  size_t tab = 0;
  for (; tab < wanted.size(); ++tab) {
    const std::string& name = wanted[tab];
    int at = -1;
    for (size_t t = tab; t < m_tabs->GetPageCount(); ++t)
      if (CSimpleDirViewOPE* view = ViewAt(static_cast<int>(t)); view && view->m_strMachineName == name) {
        at = static_cast<int>(t);
        break;
      }
    if (at == static_cast<int>(tab)) continue;
    wxWindow* page = nullptr;
    if (at >= 0) {
      page = m_tabs->GetPage(static_cast<size_t>(at));
      m_tabs->RemovePage(static_cast<size_t>(at));
    } else {
      page = MakeView(name, LenientDecimal(name));
    }
    if (!m_tabs->InsertPage(tab, page, wxString::FromUTF8(name), false)) {
      page->Destroy();
      break;
    }
  }
  // Machines that are gone lose their tabs.
  while (m_tabs->GetPageCount() > tab) m_tabs->DeletePage(m_tabs->GetPageCount() - 1);
  m_machines.clear();
  for (size_t t = 0; t < m_tabs->GetPageCount(); ++t) m_machines.push_back(LenientDecimal(wanted[t]));
  // The machine shown before stays shown when it is still there.
  const int keep = TabOfMachine(shownMachine);
  if (m_tabs->GetPageCount() > 0) {
    m_tabs->SetSelection(static_cast<size_t>(keep >= 0 ? keep : 0));
    // Pages moved or inserted beside the selection keep the notebook's idea of which one shows.
    const int selected = m_tabs->GetSelection();
    for (size_t t = 0; t < m_tabs->GetPageCount(); ++t) m_tabs->GetPage(t)->Show(static_cast<int>(t) == selected);
  }
  m_building = false;
  return TabCount();
}

int CMachinesBar::TabCount() const { return static_cast<int>(m_tabs->GetPageCount()); }

int CMachinesBar::ActiveTab() const { return m_tabs->GetPageCount() ? m_tabs->GetSelection() : -1; }

CSimpleDirViewOPE* CMachinesBar::ViewAt(int tab) const {
  if (tab < 0 || tab >= TabCount()) return nullptr;
  return dynamic_cast<CSimpleDirViewOPE*>(m_tabs->GetPage(static_cast<size_t>(tab)));
}

int CMachinesBar::TabOfMachine(int number) const {
  for (size_t t = 0; t < m_machines.size(); ++t)
    if (m_machines[t] == number) return static_cast<int>(t);
  return -1;
}

int CMachinesBar::MachineAt(int tab) const {
  return tab >= 0 && tab < static_cast<int>(m_machines.size()) ? m_machines[tab] : 0;
}

std::string CMachinesBar::FolderOf(int tab) const {
  CSimpleDirViewOPE* view = ViewAt(tab);
  if (!view) return {};
  return JoinPath(m_hooks.machinesFolder(), view->m_strMachineName) + "/";
}

bool CMachinesBar::RefillTab(int tab) {
  CSimpleDirViewOPE* view = ViewAt(tab);
  if (!view) return false;
  view->FillJobList(FolderOf(tab));
  return true;
}

bool CMachinesBar::OnActiveTabChanged(int tab) {
  // A shop with one machine is refreshed like any other.
  if (tab < 0 || tab >= TabCount()) return false;
  if (ActiveTab() != tab) {
    m_building = true;  // the change below is this call's own
    m_tabs->SetSelection(static_cast<size_t>(tab));
    m_building = false;
  }
  if (!RefillTab(tab)) return false;
  m_hooks.machineShown(MachineAt(tab));
  return true;
}

void CMachinesBar::NotifyMachinesBar() { OnActiveTabChanged(ActiveTab()); }

bool CMachinesBar::RefillMachine(int number) {
  if (!OnActiveTabChanged(TabOfMachine(number))) return false;
  m_hooks.rebuildPendingList();
  return true;
}

void CMachinesBar::OnPageChanged(wxAuiNotebookEvent& event) {
  event.Skip();
  if (m_building || event.GetEventObject() != m_tabs) return;
  OnActiveTabChanged(event.GetSelection());
}

}  // namespace tolv
