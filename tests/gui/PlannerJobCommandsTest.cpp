// The planner's jobs driven on their own, over a plain frame: what they do without a planner, the
// refill of the planner from a machine's queue, "Renew the schedule", and a planner job opened in
// the work order while the timers wait.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/EmbroideryManagerCore.h"
#include "app/ShopSession.h"
#include "app/gui/PlannerJobCommands.h"
#include "GuiPump.h"
#include "app/gui/WxSettingsStore.h"
#include "planner/Appointment.h"
#include "planner/gui/CalendarDemoView.h"
#include "platform/Paths.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"
#include "workorders/JobFileName.h"
#include "workorders/PendingJobs.h"
#include "workorders/WorkOrder.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

struct QuietShop : IPlannerShop {
  std::string SelectedDesignPath() const override { return " "; }
  CBCGPAppointmentDemo* CurrentWorkOrder() const override { return nullptr; }
  void SetCurrentWorkOrder(CBCGPAppointmentDemo*) override {}
  void ShowMessage(const std::string&) override {}
  bool Confirm(const std::string&) override { return false; }
  void SetCaptionText(const std::string&) override {}
  std::string CaptionPrefix() const override { return ""; }
  PlannerJobFolders JobFolders() const override { return {}; }
  void OnPlannerDatesChanged() override {
    if (datesChanged) datesChanged();
  }
  std::function<void()> datesChanged;
};

struct NoOpener : IWorkOrderOpener {
  bool CanOpen() const override { return false; }
  WorkOrderDialogResult OpenNewWorkOrder(CBCGPAppointmentDemo&, const std::string&, std::string&) override {
    return WorkOrderDialogResult::kCancelled;
  }
  bool OpenJob(CBCGPAppointmentDemo&) override { return false; }
};

class PlannerJobCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(), {}, 2026);
    m_session = std::make_unique<CShopSession>(m_app.m_strDataRoot);
    m_frame = new wxFrame(nullptr, wxID_ANY, "jobs", wxDefaultPosition, wxSize(800, 500));
    m_frame->CreateStatusBar();
    m_jobs = std::make_unique<CPlannerJobCommands>(*m_frame, *m_session, m_app);
    m_jobs->notifyMachinesBar = [this] { ++m_notified; };
  }
  void TearDown() override {
    m_jobs.reset();
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }
  // A planner view in the frame, its month around today.
  CBCGPCalendarDemoView& AddPlanner() {
    m_view = new CBCGPCalendarDemoView(m_app.m_plannerOptions, m_shop, m_opener);
    EXPECT_TRUE(m_view->Create(m_frame));
    m_frame->Show();
    m_view->OnInitialUpdate();
    m_view->SetViewType(kPlannerMonth);
    m_jobs->plannerView = [this] { return m_view; };
    return *m_view;
  }
  std::string StatusLine() const { return m_frame->GetStatusBar()->GetStatusText(0).utf8_string(); }

  TempRoot m_root;
  CEmbroideryManagerCore m_app;
  std::unique_ptr<CShopSession> m_session;
  wxFrame* m_frame = nullptr;
  std::unique_ptr<CPlannerJobCommands> m_jobs;
  QuietShop m_shop;
  NoOpener m_opener;
  CBCGPCalendarDemoView* m_view = nullptr;
  int m_notified = 0;
};

TEST_F(PlannerJobCommandsTest, WithoutAPlannerNothingMovesAndANewRangeIsStillKept) {
  EXPECT_FALSE(m_jobs->RebuildPendingJobs());
  EXPECT_FALSE(m_jobs->ShiftLateJob(0));
  const COleDateTime start(2026, 3, 12, 10, 0, 0);
  EXPECT_FALSE(m_jobs->RescheduleJob("nowhere.job", start));
  EXPECT_FALSE(m_jobs->MoveJobBack("a.job", "b.job", start));
  m_jobs->RefreshMachineTab(1);
  m_jobs->ReloadPlanner();
  m_jobs->ShowFiledMachine(1);
  EXPECT_EQ(m_jobs->ShownMachine(), 0);
  // The calendar's selection is the session's even before the planner stands.
  m_jobs->OnCalendarRange(COleDateTime(2026, 3, 2, 0, 0, 0), COleDateTime(2026, 3, 8, 0, 0, 0));
  EXPECT_EQ(m_session->Calendar().m_dtCalendarFirst, COleDateTime(2026, 3, 2, 0, 0, 0).m_dt);
  EXPECT_EQ(m_session->Calendar().m_dtCalendarLast, COleDateTime(2026, 3, 8, 0, 0, 0).m_dt);
  EXPECT_EQ(m_notified, 0);
}

TEST_F(PlannerJobCommandsTest, RenewingTheScheduleChoosesTheTabAgainAndSaysSo) {
  m_jobs->OnRenewSchedule();
  EXPECT_EQ(m_notified, 1);
  EXPECT_EQ(StatusLine(), "Schedule was updated");
  m_jobs->m_bEnglish = 0;
  m_jobs->OnRenewSchedule();
  EXPECT_EQ(StatusLine(), "Agenda fué actualizada");
  m_jobs->OnJobFilesDeleted();
  EXPECT_EQ(m_notified, 3);
}

TEST_F(PlannerJobCommandsTest, AMachinesQueueFillsThePlanner) {
  CBCGPCalendarDemoView& view = AddPlanner();
  const COleDateTime now = COleDateTime::GetCurrentTime();
  m_jobs->OnCalendarRange(MinutesAfter(now, -3 * 1440), MinutesAfter(now, 3 * 1440));
  const COleDateTime start = MinutesAfter(now, 180);
  WriteQueueFiles(JoinPath(m_app.m_strMachinesDir, "1"),
                  {BuildJobFileName(QueueJob(1, start.GetYear(), start.GetMonth(), start.GetDay(), start.GetHour(),
                                             start.GetMinute(), "LATER.dst"))});
  m_jobs->RefreshMachineTab(1);
  std::vector<std::string> shown;
  for (CBCGPAppointment2* job : view.Planner().GetQueryedAppointments()) shown.push_back(job->GetDescription());
  EXPECT_EQ(shown, std::vector<std::string>{"LATER.DST"});
  // The pending-job list is rebuilt once there is a planner.
  EXPECT_TRUE(m_jobs->RebuildPendingJobs());
}

// Days picked in the calendar, then Today: the range kept for the queue and the refills becomes
// the days shown at once, and the shown machine is read again for them once, after the command;
// not while a drag or a print holds the planner, and not when a refill has read them already.
// Before any days are picked the range stays unset (the queue lists every pending job).
TEST_F(PlannerJobCommandsTest, OncePickedTheRangeFollowsTheShownDaysWhichAreReadOnce) {
  CBCGPCalendarDemoView& view = AddPlanner();
  CPlannerModel& planner = view.Planner();
  m_shop.datesChanged = [this] { m_jobs->OnShownDaysChanged(); };
  m_session->Records().m_strMachineLabel = "Maquina";
  m_jobs->notifyMachinesBar = [this] {
    ++m_notified;
    m_jobs->RefreshMachineTab(1);
  };
  auto settle = [] { PumpUntil([] { return false; }, std::chrono::milliseconds(50)); };
  const COleDateTime today = COleDateTime::GetCurrentTime().Midnight();
  const CCalendarRange& range = m_session->Calendar();
  m_jobs->RefreshMachineTab(1);

  planner.SetDate(today + COleDateTimeSpan(40, 0, 0, 0));
  EXPECT_EQ(range.m_dtCalendarFirst, 0);
  settle();
  EXPECT_EQ(m_notified, 1);

  const COleDateTime later = today + COleDateTimeSpan(3, 0, 0, 0);
  m_jobs->OnCalendarRange(later, later);  // reads the picked day itself
  settle();
  EXPECT_EQ(m_notified, 2);

  view.OnToday();
  EXPECT_EQ(COleDateTime(range.m_dtCalendarFirst), today);
  EXPECT_EQ(COleDateTime(range.m_dtCalendarLast), today);
  settle();
  EXPECT_EQ(m_notified, 3);

  planner.SetDate(later);
  m_session->Busy() = 1;
  settle();
  EXPECT_EQ(m_notified, 3);
  m_session->Busy() = 0;
  EXPECT_EQ(COleDateTime(range.m_dtCalendarFirst), later);
}

TEST_F(PlannerJobCommandsTest, APlannerJobOpensInTheWorkOrderOnItsMachineWhileTheTimersWait) {
  CBCGPAppointmentDemo job(COleDateTime(2026, 3, 12, 10, 0, 0), COleDateTime(2026, 3, 12, 11, 0, 0), "FLOR.DST");
  job.SetMachine(3);
  bool orderOpen = true;
  m_jobs->workOrderOpen = [&] { return orderOpen; };
  int shownPane = 0;
  m_jobs->showMachinesPane = [&] { ++shownPane; };
  std::vector<int> machines;
  long busyDuring = -1;
  m_jobs->runWorkOrder = [&](const CWorkOrderInputs&, int machine, int*) {
    machines.push_back(machine);
    busyDuring = m_session->Busy().load();
    return wxID_CANCEL;
  };
  // An order open already keeps the user there.
  EXPECT_FALSE(m_jobs->OpenWorkOrder(job));
  EXPECT_TRUE(machines.empty());
  orderOpen = false;
  EXPECT_TRUE(m_jobs->OpenWorkOrder(job));
  EXPECT_EQ(machines, std::vector<int>{3});
  EXPECT_EQ(shownPane, 1);
  EXPECT_EQ(busyDuring, 1);
  EXPECT_EQ(m_session->Busy().load(), 0);
}

}  // namespace
