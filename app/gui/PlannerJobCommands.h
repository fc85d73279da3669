#pragma once
// The planner's jobs in the main window: the pending-job list and the late-job shift that the
// timers run, a job moved, taken back or copied in the planner, the refill of the planner from a
// machine's queue, "Renew the schedule", a new calendar selection, and a planner job opened in the
// work order with its machine shown afterwards. The window's panes come and go, so they are asked
// for each time; what the window itself does (its work-order dialog, the machines pane) is plugged
// in as calls.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "planner/JobRemoval.h"
#include "platform/OleDateTime.h"

class wxFrame;

namespace tolv {

class CEmbroideryManagerCore;
class CShopSession;
class CBCGPCalendarDemoView;
class CBCGPAppointmentDemo;
class CMachinesBar;
class CPlannerModel;
struct CWorkOrderInputs;
struct PlannerRefillRange;

class CPlannerJobCommands {
 public:
  // `frame` shows the status line; `session` holds the pending-job list and the calendar range.
  CPlannerJobCommands(wxFrame& frame, CShopSession& session, CEmbroideryManagerCore& app);

  void BindCommands();

  // The folders the planner's jobs live in.
  PlannerJobFolders JobFolders() const;
  // Rebuilds the pending-job list from every machine's queue; false (nothing changed) without a
  // planner view.
  bool RebuildPendingJobs();
  // One tick of the late-job shift for the machine of tab `tab`; true when the planner changed
  // (its moved job is drawn where its file now says).
  bool ShiftLateJob(int tab);
  // A job moved in the planner to `start`: its file follows. The file's path once it carries the
  // new start; none when it did not move (the planner then shows it where its file says).
  std::optional<std::string> RescheduleJob(std::string jobPath, const COleDateTime& start);
  // Takes a RescheduleJob back: the job's file at its exact old path, the job at its old start.
  bool MoveJobBack(const std::string& movedPath, const std::string& oldPath, const COleDateTime& oldStart);
  // A Ctrl-dragged pending job: a new job file copied under the name for `start`; its path, or
  // none (the reason in the status line).
  std::optional<std::string> CopyJob(const std::string& jobPath, const COleDateTime& start);
  // Empties the planner and fills it again from machine `machineNumber`'s queue folder.
  void RefreshMachineTab(int machineNumber);
  // The planner shows its jobs again after they moved.
  void ReloadPlanner();
  // The planner's jobs are copies of what the files said when they were read: after a late-job
  // shift and at the minute's refill the shown machine is read again when its queue no longer
  // names the jobs the planner holds (renamed, filed or deleted meanwhile, here or by another
  // program); otherwise the planner is left as it is, its selection kept.
  void FollowQueueFiles();
  // "Renew the schedule": the active machine's queue and the planner are refilled.
  void OnRenewSchedule();
  // Job files were deleted from the queues ("Delete unsent work orders"): the pending-job list,
  // the active queue and the planner show what is left.
  void OnJobFilesDeleted();
  // A new calendar selection: the planner shows those days, refilled.
  void OnCalendarRange(const COleDateTime& first, const COleDateTime& last);
  // The planner's shown days changed (Today, "Go to this date ...", a view button, the keys, the
  // calendar): once days were picked in the calendar, the days kept for the queue and the refills
  // are the days shown; and the shown machine's queue and the planner are read again for them,
  // once the command that moved the planner is over, unless a refill has read them meanwhile.
  void OnShownDaysChanged();
  // Opens a planner job in the work order; once confirmed, its machine is shown. False when the
  // dialog could not run (one is open already).
  bool OpenWorkOrder(CBCGPAppointmentDemo& job);
  // A confirmed work order (opened from the planner, a queue or "Send to Embroidery") was filed
  // on `machineNumber`: its tab becomes the active one, so the tab, the caption and the planner
  // all name the machine the job went to. Nothing changes for a machine without a tab.
  void ShowFiledMachine(int machineNumber);
  // The machine of the active tab, whose jobs the planner shows; 0 without one.
  int ShownMachine() const;

  // The window's parts, asked for each time (none while they are not made).
  std::function<CBCGPCalendarDemoView*()> plannerView;
  std::function<CMachinesBar*()> machinesBar;
  // Whether a work-order dialog is open: the job it holds is neither shifted nor moved under it.
  std::function<bool()> workOrderOpen;
  // The active tab chosen again.
  std::function<void()> notifyMachinesBar;
  // The machines pane shown, and a work order run on `machineNumber`; `chosenMachine` gets the
  // machine the confirmed order holds.
  std::function<void()> showMachinesPane;
  std::function<int(const CWorkOrderInputs& inputs, int machineNumber, int* chosenMachine)> runWorkOrder;
  int m_bEnglish = 1;  // the language of the schedule's messages

 private:
  CBCGPCalendarDemoView* View() const { return plannerView ? plannerView() : nullptr; }
  CMachinesBar* Machines() const { return machinesBar ? machinesBar() : nullptr; }
  bool WorkOrderOpen() const { return workOrderOpen && workOrderOpen(); }
  void Status(const std::string& text);
  // Reads the shown machine again when the planner shows other days than its jobs were read for.
  void ReadShownDaysAgain();
  // A machine's queue folder, by the name its tab has.
  std::string QueueFolderOf(int machineNumber) const;
  // What a refill of the planner takes: its shown days, the calendar's range, its view, now.
  PlannerRefillRange RangeToRead(CPlannerModel& planner) const;

  wxFrame& m_frame;
  CShopSession& m_session;
  CEmbroideryManagerCore& m_app;
  // The first and last day (whole day numbers) the planner's jobs were last read for.
  std::pair<long, long> m_readDays{0, 0};
  bool m_readPending = false;  // a read of the shown days is queued
  // A read queued on the window finds this gone when it outlived it.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace tolv
