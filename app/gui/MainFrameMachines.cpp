// The main window's machines pane: its queue tabs, one per machine folder, what the pane is
// handed of the program, and the machine the window shows.
#include <cmath>

#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "planner/gui/CalendarDemoView.h"
#include "ui/UserMessages.h"
#include "workorders/gui/MachinesBar.h"

namespace tolv {

MachineQueueHooks CMainFrame::MachineHooks() {
  MachineQueueHooks hooks;
  hooks.machinesFolder = [this] { return m_app.m_strMachinesDir; };
  hooks.thumbnailSize = [this] { return m_app.m_nIconSize; };
  hooks.setDesignQuality = [this](bool on) { SetDesignQuality(on); };
  hooks.plannerRange = [this] {
    const CCalendarRange& calendar = m_session.Calendar();
    return QueueDayRange{static_cast<long>(std::floor(calendar.m_dtCalendarFirst)),
                         static_cast<long>(std::floor(calendar.m_dtCalendarLast))};
  };
  hooks.commandLineMode = [this] { return m_app.m_bCommandLineMode != 0; };
  hooks.setStatusText = [this](const wxString& text) { SetStatusText(text); };
  hooks.jobListed = [this](const wxString& name) { SetListedJobStatusText(name); };
  hooks.setBusy = [this](bool busy) { m_session.Busy() = busy ? 1 : 0; };
  hooks.tellUser = [this](const std::string& text) { TellUser(text, this); };
  // The work order edits the job picked; once it was confirmed, that job's machine is shown.
  hooks.openJob = [this](const QueuedJobOrder& order) {
    int chosen = 0;
    if (RunWorkOrderFor(WorkOrderInputsOf(order), 0, &chosen) != wxID_OK) return std::optional<int>();
    // The machine the order was filed on, which the dialog may have changed.
    return std::optional<int>(chosen > 0 ? chosen : order.machineNumber);
  };
  // A tab chosen names its machine in the caption at once, not at the planner's next change of
  // dates, so the caption never names the machine chosen before.
  hooks.machineShown = [this](int number) {
    ShowMachine(number);
    if (CBCGPCalendarDemoView* view = CalendarView()) view->ShowCaption();
  };
  hooks.rebuildPendingList = [this] {
    if (m_timerWork.rebuildPendingList) m_timerWork.rebuildPendingList();
  };
  return hooks;
}

wxWindow* CMainFrame::CreateMachinesBar(wxWindow* parent, int id) {
  if (!m_thumbnailCache) m_thumbnailCache = std::make_shared<ThumbnailCache>();
  m_wndMachinesBar = new CMachinesBar(parent, id, MachineHooks(), m_thumbnailCache);
  // A job opened from a queue and confirmed shows its machine as every confirmed order does.
  m_wndMachinesBar->SetJobConfirmedHandler([this](int machine) { m_plannerJobs.ShowFiledMachine(machine); });
  m_timerWork.refillQueueView = [this](int tab) { return m_wndMachinesBar->RefillTab(tab); };
  return m_wndMachinesBar;
}

int CMainFrame::CreateMachineTabs() {
  m_records.LoadMachineFolders();
  if (!m_wndMachinesBar) return 0;
  return m_wndMachinesBar->CreateMachineTabs(m_session.Records().m_records.MachineFolderNames());
}

void CMainFrame::NotifyMachinesBar() {
  if (m_wndMachinesBar) m_wndMachinesBar->NotifyMachinesBar();
}

void CMainFrame::ShowMachine(int number) {
  CShopRecords& shop = m_session.Records();
  shop.m_strMachineLabel = "Maquina";
  shop.m_strCurrentMachine = std::to_string(number);
  m_records.GetMachineDescription(number);
  m_plannerJobs.RefreshMachineTab(number);
}

void CMainFrame::ShowActiveMachine(bool nameInCaption) {
  if (!m_wndMachinesBar) return;
  int tab = m_wndMachinesBar->ActiveTab();
  if (!m_wndMachinesBar->RefillTab(tab)) return;
  if (nameInCaption) m_wndMachinesBar->Hooks().machineShown(m_wndMachinesBar->MachineAt(tab));
  else ShowMachine(m_wndMachinesBar->MachineAt(tab));
}

bool CMainFrame::RefillActiveQueue() {
  if (!m_wndMachinesBar) return false;
  return m_wndMachinesBar->RefillTab(m_wndMachinesBar->ActiveTab());
}

int CMainFrame::ActiveMachineTab() const { return m_wndMachinesBar ? m_wndMachinesBar->ActiveTab() : -1; }

}  // namespace tolv
