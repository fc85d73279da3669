#include "app/gui/PlannerJobCommands.h"

#include <wx/frame.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/ShopSession.h"
#include "planner/Appointment.h"
#include "planner/gui/CalendarDemoView.h"
#include "platform/Paths.h"
#include "workorders/JobOpening.h"
#include "workorders/LateJobs.h"
#include "workorders/PendingJobs.h"
#include "workorders/PlannerRefill.h"
#include "workorders/WorkOrder.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/SimpleDirViewOPE.h"

namespace tolv {
namespace {

long WholeDay(const COleDateTime& date) { return static_cast<long>(std::floor(date.m_dt)); }

std::pair<long, long> ShownDays(CPlannerModel& planner) {
  return {WholeDay(planner.GetDateStart()), WholeDay(planner.GetDateEnd())};
}

}  // namespace

CPlannerJobCommands::CPlannerJobCommands(wxFrame& frame, CShopSession& session, CEmbroideryManagerCore& app)
    : m_frame(frame), m_session(session), m_app(app) {}

void CPlannerJobCommands::BindCommands() {
  m_frame.Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnRenewSchedule(); }, WxCommandId(cmd::kRenewSchedule));
}

void CPlannerJobCommands::Status(const std::string& text) { m_frame.SetStatusText(wxString::FromUTF8(text.c_str())); }

PlannerJobFolders CPlannerJobCommands::JobFolders() const {
  return {m_app.m_strMachinesDir, m_app.m_strOperatorsDir, m_app.m_strClientsDir};
}

bool CPlannerJobCommands::RebuildPendingJobs() {
  if (!View()) return false;
  std::vector<std::string> folders;
  if (CMachinesBar* machines = Machines())
    for (int tab = 0; tab < machines->TabCount(); ++tab)
      if (CSimpleDirViewOPE* view = machines->ViewAt(tab))
        folders.push_back(MachineQueueFolder(m_app.m_strMachinesDir, view->m_strMachineName));
  m_session.PendingJobs().Rebuild(folders, JobFolders());
  return true;
}

bool CPlannerJobCommands::ShiftLateJob(int tab) {
  CBCGPCalendarDemoView* view = View();
  CMachinesBar* machines = Machines();
  const int machine = machines ? machines->MachineAt(tab) : 0;
  if (!view || machine <= 0) return false;
  CPlannerModelJobs jobs(view->Planner(), [this](const std::string& text) { Status(text); });
  if (!tolv::ShiftLateJob(m_session.PendingJobs(), machine, COleDateTime::GetCurrentTime(), WorkOrderOpen(), jobs))
    return false;
  ReloadPlanner();  // the moved job drawn where its file now says
  return true;
}

std::optional<std::string> CPlannerJobCommands::RescheduleJob(std::string jobPath, const COleDateTime& start) {
  CBCGPCalendarDemoView* view = View();
  if (!view) return std::nullopt;
  CPlannerModelJobs jobs(view->Planner(), [this](const std::string& text) { Status(text); });
  const JobReschedule done = tolv::RescheduleJob(m_session.PendingJobs(), jobPath, start, WorkOrderOpen(), jobs,
                                                 [this] { RebuildPendingJobs(); });
  if (done.handled) ReloadPlanner();
  if (!done.renamed) return std::nullopt;
  // The queue's rows follow once the whole drag is done (the planner shop's RefillQueue).
  return done.newPath;
}

bool CPlannerJobCommands::MoveJobBack(const std::string& movedPath, const std::string& oldPath,
                                      const COleDateTime& oldStart) {
  CBCGPCalendarDemoView* view = View();
  if (!view) return false;
  CPlannerModelJobs jobs(view->Planner(), [this](const std::string& text) { Status(text); });
  const bool back = tolv::MoveJobBack(movedPath, oldPath, oldStart, jobs);
  RebuildPendingJobs();
  ReloadPlanner();
  return back;
}

std::optional<std::string> CPlannerJobCommands::CopyJob(const std::string& jobPath, const COleDateTime& start) {
  const JobRename copy =
      CopyPendingJob(m_session.PendingJobs(), jobPath, start, WorkOrderOpen(), [this] { RebuildPendingJobs(); });
  if (!copy.ok) {
    Status(copy.error);
    return std::nullopt;
  }
  return copy.newPath;
}

void CPlannerJobCommands::ReloadPlanner() {
  CBCGPCalendarDemoView* view = View();
  if (!view) return;
  view->Planner().QueryAppointments();
  view->Planner().AdjustLayout(true);
}

std::string CPlannerJobCommands::QueueFolderOf(int machineNumber) const {
  // The machine's folder by its own name, as its queue tab has it.
  std::string label = std::to_string(machineNumber);
  if (CMachinesBar* machines = Machines())
    if (CSimpleDirViewOPE* queue = machines->ViewAt(machines->TabOfMachine(machineNumber)))
      label = queue->m_strMachineName;
  return MachineQueueFolder(m_app.m_strMachinesDir, label);
}

PlannerRefillRange CPlannerJobCommands::RangeToRead(CPlannerModel& planner) const {
  PlannerRefillRange range;
  std::tie(range.shownFirst, range.shownLast) = ShownDays(planner);
  const CCalendarRange& calendar = m_session.Calendar();
  range.calendarFirst = calendar.m_dtCalendarFirst;
  range.calendarLast = calendar.m_dtCalendarLast;
  range.viewType = planner.GetType();
  range.now = COleDateTime::GetCurrentTime();
  return range;
}

void CPlannerJobCommands::RefreshMachineTab(int machineNumber) {
  if (m_app.m_bCommandLineMode) return;
  CBCGPCalendarDemoView* view = View();
  if (!view) return;
  CPlannerModel& planner = view->Planner();
  planner.RemoveAllAppointments(false);
  const PlannerRefillRange range = RangeToRead(planner);
  m_readDays = {range.shownFirst, range.shownLast};
  for (auto& job : LoadMachineJobs(QueueFolderOf(machineNumber), range)) {
    CBCGPAppointmentDemo* raw = job.release();
    if (!planner.AddAppointment(raw, false, false)) delete raw;
  }
  planner.SetBackgroundColor(kRefillPlannerBackground, false);
  planner.QueryAppointments();
  planner.AdjustLayout(true);
}

void CPlannerJobCommands::FollowQueueFiles() {
  if (m_app.m_bCommandLineMode) return;
  CBCGPCalendarDemoView* view = View();
  const int machine = ShownMachine();
  if (!view || machine <= 0) return;
  CPlannerModel& planner = view->Planner();
  const std::string folder = QueueFolderOf(machine);
  std::vector<std::string> onDisk;
  for (const std::string& name : MachineJobNames(folder, RangeToRead(planner))) onDisk.push_back(JoinPath(folder, name));
  std::vector<CBCGPAppointment2*> jobs;
  planner.Storage().QueryAll(jobs);
  std::vector<std::string> held;
  for (const CBCGPAppointment2* job : jobs) held.push_back(job->GetJobFile());
  std::sort(onDisk.begin(), onDisk.end());
  std::sort(held.begin(), held.end());
  // The same files: the planner's jobs are what they say, and a refill would only lose the user's
  // selection. Otherwise one was renamed, filed or deleted, here or by another program.
  if (onDisk != held) RefreshMachineTab(machine);
}

void CPlannerJobCommands::OnRenewSchedule() {
  Status(m_bEnglish ? "Renew the schedule" : "Actualizando la Agenda");
  if (notifyMachinesBar) notifyMachinesBar();
  Status(m_bEnglish ? "Schedule was updated" : "Agenda fué actualizada");
}

void CPlannerJobCommands::OnCalendarRange(const COleDateTime& first, const COleDateTime& last) {
  CCalendarRange& calendar = m_session.Calendar();
  calendar.m_dtCalendarFirst = first.m_dt;
  calendar.m_dtCalendarLast = last.m_dt;
  CBCGPCalendarDemoView* view = View();
  if (!view) return;
  view->Planner().SetDateInterval(first, last, true);
  if (m_session.Records().m_strMachineLabel == "Maquina" && notifyMachinesBar) notifyMachinesBar();
}

void CPlannerJobCommands::OnShownDaysChanged() {
  CBCGPCalendarDemoView* view = View();
  if (!view) return;
  CPlannerModel& planner = view->Planner();
  // The days picked in the calendar were the days to show; the planner shows others now (Today
  // after a day was picked), and a range left on the picked days would keep today's jobs out of
  // the queue and the planner's refills.
  CCalendarRange& calendar = m_session.Calendar();
  if (calendar.m_dtCalendarFirst != 0 && calendar.m_dtCalendarLast != 0) {
    calendar.m_dtCalendarFirst = planner.GetDateStart().Midnight().m_dt;
    calendar.m_dtCalendarLast = planner.GetDateEnd().Midnight().m_dt;
  }
  if (ShownDays(planner) == m_readDays || m_readPending) return;
  // Read after the command that moved the planner: a click or a key may still hold one of the jobs
  // a refill would replace.
  m_readPending = true;
  m_frame.CallAfter([this, alive = std::weak_ptr<int>(m_alive)] {
    if (alive.expired()) return;  // gone before the window
    m_readPending = false;
    ReadShownDaysAgain();
  });
}

void CPlannerJobCommands::ReadShownDaysAgain() {
  CBCGPCalendarDemoView* view = View();
  // While a drag or a print holds the planner, the minute's refill reads the shown days later.
  if (!view || m_session.Busy() || ShownDays(view->Planner()) == m_readDays) return;
  if (m_session.Records().m_strMachineLabel == "Maquina" && notifyMachinesBar) notifyMachinesBar();
}

bool CPlannerJobCommands::OpenWorkOrder(CBCGPAppointmentDemo& job) {
  if (WorkOrderOpen() || !runWorkOrder) return false;
  m_session.Busy() = 1;  // the timers wait until the order and its refills are done
  const CWorkOrderInputs inputs = WorkOrderInputsOfJob(job);
  if (showMachinesPane) showMachinesPane();
  int chosen = 0;
  // The job may be gone once the dialog closes (its file moved, the planner refilled): it is not
  // touched again.
  const int result = runWorkOrder(inputs, inputs.job.machineNumber, &chosen);
  if (result == wxID_OK) ShowFiledMachine(chosen);
  m_session.Busy() = 0;
  return true;
}

void CPlannerJobCommands::ShowFiledMachine(int machineNumber) {
  CMachinesBar* machines = Machines();
  if (machineNumber <= 0 || !machines) return;
  const int tab = machines->TabOfMachine(machineNumber);
  // A machine without a tab leaves the planner and the caption as they were.
  if (tab < 0) return;
  // The filing built the pending list again and refilled the active queue. Another machine's tab
  // is chosen, which refills its queue and the planner; the machine shown already is shown again
  // without its queue, as the filing reads the planner only for a new pending job (an edited or
  // sent job's file has a new name).
  // Either way the caption names the machine now shown at once.
  if (tab != machines->ActiveTab()) machines->OnActiveTabChanged(tab);
  else machines->Hooks().machineShown(machineNumber);
}

int CPlannerJobCommands::ShownMachine() const {
  CMachinesBar* machines = Machines();
  return machines ? machines->MachineAt(machines->ActiveTab()) : 0;
}

void CPlannerJobCommands::OnJobFilesDeleted() {
  RebuildPendingJobs();
  if (notifyMachinesBar) notifyMachinesBar();
}

}  // namespace tolv
