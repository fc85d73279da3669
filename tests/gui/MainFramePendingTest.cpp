// The main window's planner filled from the shown machine's queue, "Renew the schedule" in a
// one-machine shop, the late-job shift of its 5 s timer, and a planner job opened in the work order.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <optional>

#include "FrameCommands.h"
#include "GuiPump.h"
#include "MessageBoxAnswer.h"
#include "OneMachineFrame.h"
#include "RunningWorkOrder.h"
#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/TimerRules.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WorkOrderRunner.h"
#include "app/gui/WxSettingsStore.h"
#include "planner/Appointment.h"
#include "planner/JobDrag.h"
#include "planner/gui/CalendarCtrl.h"
#include "planner/gui/CalendarDemoView.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"
#include "support/TodayMinutes.h"
#include "workorders/JobFileName.h"
#include "workorders/LateJobs.h"
#include "workorders/PendingJobs.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

std::vector<std::string> JobNames(const std::string& folder);

class MainFramePending : public OneMachineFrame {
 protected:
  void Tick(int timerId) {
    wxTimer timer(m_frame, timerId);
    wxTimerEvent event(timer);
    m_frame->ProcessWindowEvent(event);
  }
};

TEST_F(MainFramePending, RenewingTheScheduleRefillsAOneMachineShop) {
  FileJob(LaterToday(180), "LATER.dst");
  FileJob(EarlierToday(60), "SENT.dst", true);
  EXPECT_TRUE(Shown().empty());
  SendCommand(m_frame, cmd::kRenewSchedule);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"LATER.DST", "SENT.DST"}));
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Schedule was updated");
  wxUpdateUIEvent state = UpdateOf(m_frame, cmd::kRenewSchedule);
  EXPECT_FALSE(state.GetSetEnabled() && !state.GetEnabled());
}

TEST_F(MainFramePending, DeletedUnsentJobsLeaveThePlannerAtOnce) {
  const std::string unsent = FileJob(LaterToday(180), "LATER.dst");
  FileJob(EarlierToday(60), "SENT.dst", true);
  SendCommand(m_frame, cmd::kRenewSchedule);
  ASSERT_EQ(Shown(), (std::vector<std::string>{"LATER.DST", "SENT.DST"}));
  // "Delete unsent work orders", its question answered yes: the pending file goes, and the planner
  // follows without a Renew.
  MessageBoxAnswer yes(GTK_RESPONSE_YES);
  SendCommand(m_frame, cmd::kDeleteUnsentJobs);
  ASSERT_TRUE(yes.Answered());
  EXPECT_NE(yes.Question().find("Se borrarán 1 órdenes"), std::string::npos) << yes.Question();
  EXPECT_FALSE(FileExists(JoinPath(Queue(), unsent)));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SENT.DST"}));
  EXPECT_TRUE(m_frame->Session().PendingJobs().Records().empty());
}

TEST_F(MainFramePending, TheLateJobTimerRenamesTheLateJobOfTheActiveMachine) {
  if (DayBegunJustNow()) GTEST_SKIP() << "the day began a minute ago: no job of today is late yet";
  const std::string late = FileJob(EarlierToday(10), "LATE.dst");
  SendCommand(m_frame, cmd::kRenewSchedule);
  Tick(kTimerPendingList);
  ASSERT_EQ(m_frame->Session().PendingJobs().Records().size(), 1u);
  const COleDateTime before = COleDateTime::GetCurrentTime();
  Tick(kTimerLateJobs);

  EXPECT_FALSE(FileExists(JoinPath(Queue(), late)));
  std::vector<std::string> names = ListDirectory(Queue());
  std::erase_if(names, [](const std::string& n) { return !IsWellFormedJobName(n); });
  ASSERT_EQ(names.size(), 1u);
  // Its start now lies just after now: more than a minute, at most two (and a tick's slack).
  const long long ahead = std::llround((JobNameStart(names[0]).m_dt - before.m_dt) * 1440.0);
  EXPECT_GE(ahead, 1);
  EXPECT_LE(ahead, 2);
  CBCGPAppointment2* job = Planner().FindAppointmentByJobFile(JoinPath(Queue(), names[0]));
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->GetStart(), JobNameStart(names[0]));
  // The queue lists the job under its new name at once, not at the next minute's refill.
  EXPECT_EQ(QueueRows(), names);
}

TEST_F(MainFramePending, ACalendarSelectionShowsItsDaysRefilled) {
  FileJob(-60 * 24 * 10, "OLD.dst", true);
  FileJob(-60, "TODAY.dst", true);
  const COleDateTime today = COleDateTime::GetCurrentTime().Midnight();
  m_frame->PlannerJobs().OnCalendarRange(MinutesAfter(today, -3 * 1440), today);
  const CCalendarRange& range = m_frame->Session().Calendar();
  EXPECT_EQ(COleDateTime(range.m_dtCalendarFirst), MinutesAfter(today, -3 * 1440));
  EXPECT_EQ(COleDateTime(range.m_dtCalendarLast), today);
  EXPECT_EQ(Planner().GetDateStart().Midnight(), MinutesAfter(today, -3 * 1440));
  // Whatever day the test runs, the job of an hour ago is on a selected day, and the one of ten
  // days ago is not.
  const std::vector<std::string> shown = Shown();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "TODAY.DST"), 1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "OLD.DST"), 0);
}

TEST_F(MainFramePending, OpeningAPlannerJobFillsTheWorkOrder) {
  const std::string name = FileJob(LaterToday(120), "OPEN.dst");
  SendCommand(m_frame, cmd::kRenewSchedule);
  ASSERT_EQ(Planner().GetQueryedAppointments().size(), 1u);
  Planner().SelectAppointment(Planner().GetQueryedAppointments().front(), true, false);

  std::optional<WorkOrderFields> seen;
  int busyWhileOpen = -1;
  WhenWorkOrderRuns([&](CWorkOrderDlg& dialog) {
    seen = dialog.WorkOrder()->Fields();
    busyWhileOpen = m_frame->Session().Busy();
  });
  m_frame->CalendarView()->OnOpenWorkOrder();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->jobPath, JoinPath(Queue(), name));
  EXPECT_EQ(seen->machineNumber, 1);
  EXPECT_EQ(seen->pieces, 8);
  EXPECT_EQ(seen->fabric, MakeRgb(40, 60, 120));
  EXPECT_EQ(seen->editing, 1);
  EXPECT_EQ(seen->done, 0);
  EXPECT_EQ(busyWhileOpen, 1);
  EXPECT_EQ(m_frame->Session().Busy(), 0);
}

TEST_F(MainFramePending, AJobSavedInANewWorkOrderIsInTheShownQueueOnceTheOrderCloses) {
  ASSERT_TRUE(MakeDirectories(JoinPath(m_app.m_strOperatorsDir, "Juan")));
  ASSERT_TRUE(MakeDirectories(JoinPath(m_app.m_strClientsDir, "Boutique")));
  SendCommand(m_frame, cmd::kRenewSchedule);
  ASSERT_TRUE(QueueRows().empty());
  // A copy: the order writes the colours chosen beside its design.
  const std::string design = m_root / "Star.DST";
  ASSERT_TRUE(CopyFileSafely(SamplePath("star/Star.DST"), design));
  m_frame->Session().Design().m_strCurrentDesign = design;
  std::vector<std::string> listedWhenSaved;
  WhenWorkOrderRuns([&](CWorkOrderDlg& dialog) {
    CWorkOrderBar& pane = *dialog.WorkOrder();
    ASSERT_TRUE(pane.SelectMachineByNumber(1));
    pane.OnMachineChanged();
    pane.OperatorCombo()->SetSelection(pane.OperatorCombo()->FindString("Juan", true));
    pane.ClientCombo()->SetSelection(pane.ClientCombo()->FindString("Boutique", true));
    pane.ChooseRoute();
    pane.SelectHoop(2);
    pane.SetFabricColor(kAutomaticFabricColor);
    pane.OnSaveWorkOrder();
    listedWhenSaved = QueueRows();
  });
  m_frame->OnSendToEmbroidery();
  const std::vector<std::string> names = JobNames(Queue());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(listedWhenSaved, names);
  EXPECT_EQ(QueueRows(), names);
}

// Where on the planner window a point meets `pick`; the window is searched in small steps.
template <class Pick>
std::optional<POINT> FindPoint(CBCGPPlannerManagerCtrl2& ctrl, Pick pick) {
  const wxSize size = ctrl.GetClientSize();
  for (int y = 2; y < size.y; y += 3)
    for (int x = 2; x < size.x - ctrl.ScrollBarWidth(); x += 3)
      if (pick(POINT{x, y})) return POINT{x, y};
  return std::nullopt;
}

void Mouse(CBCGPPlannerManagerCtrl2& ctrl, wxEventType type, POINT p, bool ctrlDown = false) {
  wxMouseEvent event(type);
  event.SetEventObject(&ctrl);
  event.m_x = p.x;
  event.m_y = p.y;
  event.m_leftDown = type != wxEVT_LEFT_UP;
  event.m_controlDown = ctrlDown;
  ctrl.ProcessWindowEvent(event);
}

// One pending job days ahead, filed and shown in a planner big enough to draw each day's jobs
// in full: the job's file name, a point on the job and an empty point of the day after.
struct DragSetup {
  std::string name;
  POINT from{0, 0}, to{0, 0};
};

DragSetup ShowOneJobToDrag(CMainFrame& frame, const std::string& name) {
  DragSetup setup{name};
  CPlannerModel& planner = frame.CalendarView()->Planner();
  EXPECT_EQ(planner.GetQueryedAppointments().size(), 1u);
  if (planner.GetQueryedAppointments().empty()) return setup;
  CBCGPAppointment2* job = planner.GetQueryedAppointments().front();
  const COleDateTime day = job->GetStart().Midnight();
  CBCGPPlannerManagerCtrl2& ctrl = frame.CalendarView()->PlannerCtrl();
  frame.SetSize(1200, 1000);
  frame.SendSizeEvent();
  ctrl.SetSize(900, 700);
  planner.AdjustLayout(true);
  // On the job's body: its edges resize it.
  const std::optional<POINT> from = FindPoint(ctrl, [&](POINT p) {
    return planner.GetAppointmentFromPoint(p) == job && CBCGPPlannerView2::CanStartDragDrop(planner.HitTest(p));
  });
  const std::optional<POINT> to = FindPoint(ctrl, [&](POINT p) {
    return !planner.GetAppointmentFromPoint(p) && planner.GetDateFromPoint(p) == MinutesAfter(day, 1440);
  });
  EXPECT_TRUE(from && to) << ctrl.GetClientSize().x << "x" << ctrl.GetClientSize().y;
  if (from && to) {
    EXPECT_EQ(planner.GetDateFromPoint(*from), day);
    setup.from = *from;
    setup.to = *to;
  }
  return setup;
}

// Another program's late-job shift renames a job the planner shows: at the minute's refill the
// planner draws it under its new name at its new start, as its file says and as the queue lists
// it, and no longer under the name that is gone (which it drew from a little after now).
TEST_F(MainFramePending, AfterTheMinutesRefillThePlannerDrawsAJobRenamedElsewhereAsItsFileSays) {
  if (DayBegunJustNow()) GTEST_SKIP() << "the day began a minute ago: no job of today is late yet";
  const std::string late = FileJob(EarlierToday(10), "LATE.dst");
  const std::string later = FileJob(LaterToday(180), "LATER.dst");
  SendCommand(m_frame, cmd::kRenewSchedule);
  Tick(kTimerPendingList);
  ASSERT_NE(Planner().FindAppointmentByJobFile(JoinPath(Queue(), late)), nullptr);
  const COleDateTime start = JobNameStart(late);
  const JobRename shifted = RenameJobFile(JoinPath(Queue(), late), start,
                                          LateShiftMinutes(start, COleDateTime::GetCurrentTime()));
  ASSERT_TRUE(shifted.ok) << shifted.error;

  Tick(kTimerPendingList);
  EXPECT_EQ(Planner().FindAppointmentByJobFile(JoinPath(Queue(), late)), nullptr);
  CBCGPAppointment2* job = Planner().FindAppointmentByJobFile(shifted.newPath);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->GetStart(), JobNameStart(BaseName(shifted.newPath)));
  EXPECT_EQ(QueueRows(), JobNames(Queue()));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"LATE.DST", "LATER.DST"}));
  // Nothing renamed since: the next minute keeps the planner's jobs, and the user's selection.
  ASSERT_NE(Planner().FindAppointmentByJobFile(JoinPath(Queue(), later)), nullptr);
  Planner().SelectAppointment(Planner().FindAppointmentByJobFile(JoinPath(Queue(), later)), true, false);
  Tick(kTimerPendingList);
  EXPECT_EQ(Planner().GetSelectedCount(), 1);
}

// The well-formed job names of a queue folder.
std::vector<std::string> JobNames(const std::string& folder) {
  std::vector<std::string> names = ListDirectory(folder);
  std::erase_if(names, [](const std::string& n) { return !IsWellFormedJobName(n); });
  return names;
}

TEST_F(MainFramePending, DraggingAJobToTheNextDayRenamesItsFileToTheNewStart) {
  const std::string name = FileJobAt(MinutesAfter(ShowDaysAhead(2, 2), 10 * 60), "DRAG.dst");
  SendCommand(m_frame, cmd::kRenewSchedule);
  Tick(kTimerPendingList);
  const DragSetup drag = ShowOneJobToDrag(*m_frame, name);
  ASSERT_FALSE(HasFailure());
  CBCGPPlannerManagerCtrl2& ctrl = m_frame->CalendarView()->PlannerCtrl();

  Mouse(ctrl, wxEVT_LEFT_DOWN, drag.from);
  Mouse(ctrl, wxEVT_MOTION, drag.to);
  Mouse(ctrl, wxEVT_LEFT_UP, drag.to);

  EXPECT_FALSE(FileExists(JoinPath(Queue(), name)));
  const std::vector<std::string> names = JobNames(Queue());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(JobNameStart(names[0]), MinutesAfter(JobNameStart(name), 1440));
  EXPECT_EQ(Planner().GetQueryedAppointments().size(), 1u);
  EXPECT_EQ(QueueRows(), names);  // the row opens the renamed file, not the one that is gone
}

// Answers every message box with OK while it lives, keeping what each said.
class MessageBoxAnswers : public wxModalDialogHook {
 public:
  MessageBoxAnswers() { Register(); }
  ~MessageBoxAnswers() override { Unregister(); }
  std::vector<std::string> said;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (!box) return wxID_NONE;
    said.push_back(box->GetMessage().utf8_string());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

TEST_F(MainFramePending, ADragOfSeveralJobsThatFailsPartWayLeavesTheQueueRowsNamingTheFilesOnDisk) {
  const COleDateTime day = ShowDaysAhead(2, 2);
  const std::string first = FileJobAt(MinutesAfter(day, 10 * 60), "PRIMERO.dst");
  const std::string second = FileJobAt(MinutesAfter(day, 12 * 60), "SEGUNDO.dst");
  SendCommand(m_frame, cmd::kRenewSchedule);
  Tick(kTimerPendingList);
  ASSERT_EQ(Planner().GetQueryedAppointments().size(), 2u);
  Planner().ClearSelection(false);
  // The first job shown (the earlier one) moves first.
  for (CBCGPAppointment2* job : Planner().GetQueryedAppointments()) Planner().SelectAppointment(job, true, false);
  // The second job's file went meanwhile: its move fails after the first one's, which goes back.
  ASSERT_TRUE(DeleteFile(JoinPath(Queue(), second)));
  MessageBoxAnswers answers;
  EXPECT_FALSE(m_frame->CalendarView()->DropSelectedJobs(COleDateTimeSpan(1, 0, 0, 0), false));
  EXPECT_EQ(answers.said, std::vector<std::string>{JobDragOutcomeText(JobDragOutcome::kUndone, false)});
  EXPECT_EQ(JobNames(Queue()), std::vector<std::string>{first});
  EXPECT_EQ(QueueRows(), JobNames(Queue()));
}

TEST_F(MainFramePending, ACtrlDragMakesASecondJobFileAndLeavesTheFirst) {
  const std::string name = FileJobAt(MinutesAfter(ShowDaysAhead(2, 2), 10 * 60), "TWICE.dst");
  SendCommand(m_frame, cmd::kRenewSchedule);
  Tick(kTimerPendingList);
  const DragSetup drag = ShowOneJobToDrag(*m_frame, name);
  ASSERT_FALSE(HasFailure());
  CBCGPPlannerManagerCtrl2& ctrl = m_frame->CalendarView()->PlannerCtrl();

  Mouse(ctrl, wxEVT_LEFT_DOWN, drag.from, true);
  Mouse(ctrl, wxEVT_MOTION, drag.to, true);
  EXPECT_EQ(m_frame->Session().Busy(), 1) << "the timers leave the planner alone during a drag";
  Mouse(ctrl, wxEVT_LEFT_UP, drag.to, true);
  EXPECT_EQ(m_frame->Session().Busy(), 0);

  EXPECT_TRUE(FileExists(JoinPath(Queue(), name)));
  const std::vector<std::string> names = JobNames(Queue());
  ASSERT_EQ(names.size(), 2u);
  std::vector<COleDateTime> starts{JobNameStart(names[0]), JobNameStart(names[1])};
  std::sort(starts.begin(), starts.end());
  EXPECT_EQ(starts[0], JobNameStart(name));
  EXPECT_EQ(starts[1], MinutesAfter(JobNameStart(name), 1440));
  // The planner is filled again from the folder and shows both.
  EXPECT_EQ(Planner().GetQueryedAppointments().size(), 2u);
  EXPECT_EQ(m_frame->Session().PendingJobs().Records().size(), 2u);
}

CBCGPCalendar2* FindCalendar(wxWindow* root) {
  if (auto* calendar = dynamic_cast<CBCGPCalendar2*>(root)) return calendar;
  for (wxWindow* child : root->GetChildren())
    if (CBCGPCalendar2* found = FindCalendar(child)) return found;
  return nullptr;
}

TEST_F(MainFramePending, DroppingAJobOnACalendarDayRenamesItsFileToThatDay) {
  const std::string name = FileJobAt(MinutesAfter(ShowDaysAhead(2, 2), 10 * 60), "CAL.dst");
  SendCommand(m_frame, cmd::kRenewSchedule);
  Tick(kTimerPendingList);
  ASSERT_EQ(Planner().GetQueryedAppointments().size(), 1u);
  CBCGPAppointment2* job = Planner().GetQueryedAppointments().front();
  const COleDateTime target = MinutesAfter(job->GetStart().Midnight(), 1440);
  CBCGPPlannerManagerCtrl2& ctrl = m_frame->CalendarView()->PlannerCtrl();
  m_frame->SetSize(1200, 1000);
  m_frame->SendSizeEvent();
  ctrl.SetSize(900, 700);
  Planner().AdjustLayout(true);
  CBCGPCalendar2* calendar = FindCalendar(m_frame);
  ASSERT_NE(calendar, nullptr);
  if (!calendar->IsShownOnScreen()) SendCommand(m_frame, cmd::kViewCalendar);
  calendar->RecalcLayout(false);
  calendar->ShowMonthInBlock({target.GetYear(), target.GetMonth()}, 0);
  const std::optional<POINT> from = FindPoint(ctrl, [&](POINT p) {
    return Planner().GetAppointmentFromPoint(p) == job && CBCGPPlannerView2::CanStartDragDrop(Planner().HitTest(p));
  });
  ASSERT_TRUE(from.has_value());
  // The screen point of the target day, once the calendar is on the screen where the mouse finds it.
  std::optional<wxPoint> drop;
  auto findDrop = [&] {
    const wxSize size = calendar->GetClientSize();
    for (int y = 2; y < size.y; y += 2)
      for (int x = 2; x < size.x; x += 2) {
        const wxPoint screen = calendar->ClientToScreen(wxPoint(x, y));
        std::optional<COleDateTime> day = calendar->DayAtScreenPoint(screen);
        if (day && *day == target && wxFindWindowAtPoint(screen) == calendar) {
          drop = screen;
          return true;
        }
      }
    return false;
  };
  ASSERT_TRUE(PumpUntil(findDrop));
  const wxPoint local = ctrl.ScreenToClient(*drop);

  Mouse(ctrl, wxEVT_LEFT_DOWN, *from);
  Mouse(ctrl, wxEVT_MOTION, POINT{local.x, local.y});
  EXPECT_EQ(calendar->DropTarget(), std::optional<COleDateTime>(target)) << "the day under the drag is framed";
  Mouse(ctrl, wxEVT_LEFT_UP, POINT{local.x, local.y});
  EXPECT_FALSE(calendar->DropTarget().has_value());

  EXPECT_FALSE(FileExists(JoinPath(Queue(), name)));
  const std::vector<std::string> names = JobNames(Queue());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(JobNameStart(names[0]), MinutesAfter(JobNameStart(name), 1440));
  // The planner follows the job to its day, and the calendar's bold day moved with it.
  EXPECT_EQ(Planner().GetDate(), target);
  EXPECT_TRUE(calendar->Model().IsDayMarked(target));
  EXPECT_FALSE(calendar->Model().IsDayMarked(MinutesAfter(target, -1440)));
}

}  // namespace
