// The main window's pending jobs and the planner's jobs: the pending-job list and the late-job
// shift that its timers run, the refill of the planner from the shown machine's queue, "Renew the
// schedule", a new calendar selection, and a planner job opened in the work order.
#include <cmath>

#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "planner/Appointment.h"
#include "planner/gui/CalendarDemoView.h"
#include "ui/KeptStatusText.h"
#include "workorders/JobOpening.h"
#include "workorders/LateJobs.h"
#include "workorders/PendingJobs.h"
#include "workorders/PlannerRefill.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/SimpleDirViewOPE.h"

namespace tolv {
namespace {

long WholeDay(const COleDateTime& date) { return static_cast<long>(std::floor(date.m_dt)); }

}  // namespace

void CMainFrame::BindPendingJobs() {
  m_timerWork.shiftLateJob = [this](int tab) { return ShiftLateJob(tab); };
  m_timerWork.rebuildPendingList = [this] { return RebuildPendingJobs(); };
  m_timerWork.reloadPlanner = [this] { ReloadPlanner(); };
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRenewSchedule(); }, WxCommandId(cmd::kRenewSchedule));
}

bool CMainFrame::RebuildPendingJobs() {
  if (!CalendarView()) return false;
  std::vector<std::string> folders;
  if (m_wndMachinesBar)
    for (int tab = 0; tab < m_wndMachinesBar->TabCount(); ++tab)
      if (CSimpleDirViewOPE* view = m_wndMachinesBar->ViewAt(tab))
        folders.push_back(MachineQueueFolder(m_app.m_strMachinesDir, view->m_strMachineName));
  m_session.PendingJobs().Rebuild(folders, m_plannerShop->JobFolders());
  return true;
}

bool CMainFrame::ShiftLateJob(int tab) {
  CBCGPCalendarDemoView* view = CalendarView();
  const int machine = m_wndMachinesBar ? m_wndMachinesBar->MachineAt(tab) : 0;
  if (!view || machine <= 0) return false;
  CPlannerModelJobs jobs(view->Planner(), [this](const std::string& text) { SetStatusText(wxString::FromUTF8(text.c_str())); });
  return tolv::ShiftLateJob(m_session.PendingJobs(), machine, COleDateTime::GetCurrentTime(), m_dlgWorkOrder != nullptr,
                            jobs);
}

std::optional<std::string> CMainFrame::RescheduleJob(std::string jobPath, const COleDateTime& start) {
  CBCGPCalendarDemoView* view = CalendarView();
  if (!view) return std::nullopt;
  CPlannerModelJobs jobs(view->Planner(), [this](const std::string& text) { SetStatusText(wxString::FromUTF8(text.c_str())); });
  const JobReschedule done = tolv::RescheduleJob(m_session.PendingJobs(), jobPath, start, m_dlgWorkOrder != nullptr,
                                                 jobs, [this] { RebuildPendingJobs(); });
  if (done.handled) ReloadPlanner();
  if (!done.renamed) return std::nullopt;
  RefillActiveQueue();  // its row carries the file's new name
  return done.newPath;
}

bool CMainFrame::MoveJobBack(const std::string& movedPath, const std::string& oldPath, const COleDateTime& oldStart) {
  CBCGPCalendarDemoView* view = CalendarView();
  if (!view) return false;
  CPlannerModelJobs jobs(view->Planner(), [this](const std::string& text) { SetStatusText(wxString::FromUTF8(text.c_str())); });
  const bool back = tolv::MoveJobBack(movedPath, oldPath, oldStart, jobs);
  RebuildPendingJobs();
  ReloadPlanner();
  return back;
}

std::optional<std::string> CMainFrame::CopyJob(const std::string& jobPath, const COleDateTime& start) {
  const JobRename copy = CopyPendingJob(m_session.PendingJobs(), jobPath, start, m_dlgWorkOrder != nullptr,
                                        [this] { RebuildPendingJobs(); });
  if (!copy.ok) {
    SetStatusText(wxString::FromUTF8(copy.error.c_str()));
    return std::nullopt;
  }
  return copy.newPath;
}

void CMainFrame::ReloadPlanner() {
  CBCGPCalendarDemoView* view = CalendarView();
  if (!view) return;
  view->Planner().QueryAppointments();
  view->Planner().AdjustLayout(true);
}

void CMainFrame::RefreshMachineTab(int machineNumber) {
  if (m_app.m_bCommandLineMode) return;
  CBCGPCalendarDemoView* view = CalendarView();
  if (!view) return;
  // The machine's folder by its own name, as its queue tab has it.
  std::string label = std::to_string(machineNumber);
  if (m_wndMachinesBar)
    if (CSimpleDirViewOPE* queue = m_wndMachinesBar->ViewAt(m_wndMachinesBar->TabOfMachine(machineNumber)))
      label = queue->m_strMachineName;

  CPlannerModel& planner = view->Planner();
  planner.RemoveAllAppointments(false);
  PlannerRefillRange range;
  range.shownFirst = WholeDay(planner.GetDateStart());
  range.shownLast = WholeDay(planner.GetDateEnd());
  const CCalendarRange& calendar = m_session.Calendar();
  range.calendarFirst = calendar.m_dtCalendarFirst;
  range.calendarLast = calendar.m_dtCalendarLast;
  range.viewType = planner.GetType();
  range.now = COleDateTime::GetCurrentTime();
  for (auto& job : LoadMachineJobs(MachineQueueFolder(m_app.m_strMachinesDir, label), range)) {
    CBCGPAppointmentDemo* raw = job.release();
    if (!planner.AddAppointment(raw, false, false)) delete raw;
  }
  planner.SetBackgroundColor(kRefillPlannerBackground, false);
  planner.QueryAppointments();
  planner.AdjustLayout(true);
}

void CMainFrame::OnRenewSchedule() {
  SetStatusText(m_bEnglish ? "Renew the schedule" : "Actualizando la Agenda");
  NotifyMachinesBar();
  SetStatusText(m_bEnglish ? "Schedule was updated" : wxString::FromUTF8("Agenda fué actualizada"));
}

void CMainFrame::OnCalendarRange(const COleDateTime& first, const COleDateTime& last) {
  CCalendarRange& calendar = m_session.Calendar();
  calendar.m_dtCalendarFirst = first.m_dt;
  calendar.m_dtCalendarLast = last.m_dt;
  CBCGPCalendarDemoView* view = CalendarView();
  if (!view) return;
  view->Planner().SetDateInterval(first, last, true);
  if (m_session.Records().m_strMachineLabel == "Maquina") NotifyMachinesBar();
}

bool CMainFrame::OpenWorkOrder(CBCGPAppointmentDemo& job) {
  if (m_dlgWorkOrder) return false;
  m_session.Busy() = 1;  // the timers wait until the order and its refills are done
  const CWorkOrderInputs inputs = WorkOrderInputsOfJob(job);
  ShowPane(PaneSlot::kMachines, true);
  int chosen = 0;
  // The job may be gone once the dialog closes (its file moved, the planner refilled): it is not
  // touched again.
  const int result = RunWorkOrderFor(inputs, inputs.m_nMachineNumber, &chosen);
  if (result == wxID_OK) ShowFiledMachine(chosen);
  m_session.Busy() = 0;
  return true;
}

void CMainFrame::ShowFiledMachine(int machineNumber) {
  if (machineNumber <= 0 || !m_wndMachinesBar) return;
  const int tab = m_wndMachinesBar->TabOfMachine(machineNumber);
  // A machine without a tab leaves the planner and the caption as they were.
  if (tab < 0) return;
  // The tab's fill would leave its last job's name where the send or the filing said its word.
  CKeptStatusText kept(*this);
  m_wndMachinesBar->OnActiveTabChanged(tab);
  RebuildPendingJobs();
  // The caption names the machine now shown at once, not at the next change of dates.
  if (CBCGPCalendarDemoView* view = CalendarView()) view->ShowCaption();
}

int CMainFrame::ShownMachine() const {
  return m_wndMachinesBar ? m_wndMachinesBar->MachineAt(m_wndMachinesBar->ActiveTab()) : 0;
}

void CMainFrame::OnJobFilesDeleted() {
  RebuildPendingJobs();
  NotifyMachinesBar();
}

}  // namespace tolv
