// The main window on a shop with months of work in its queues: started as the program starts it,
// then many ticks of both timers, each of which must finish and leave the window whole.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <algorithm>
#include <memory>

#include "DrawnJobBorder.h"
#include "FrameCommands.h"
#include "GuiPump.h"
#include "app/EmbroideryManagerCore.h"
#include "app/TimerRules.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WxSettingsStore.h"
#include "planner/PlannerViewDay.h"
#include "planner/gui/CalendarDemoView.h"
#include "platform/OleDateTime.h"
#include "support/PopulatedShop.h"
#include "workorders/JobFileName.h"
#include "workorders/JobQueue.h"
#include "workorders/PendingJobs.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/SimpleDirViewOPE.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

class PopulatedShopFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PopulatedShop::DayEndsSoon()) GTEST_SKIP() << "the day ends within minutes: today's planner has no room";
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(), {}, m_shop.Year());
    m_frame = new CMainFrame(m_app);
    ASSERT_TRUE(m_frame->IsCreated());
    // As the program's start-up does it.
    m_frame->Records().LoadMachines();
    m_frame->Show();
    m_frame->ShowActiveMachine();
    m_frame->PlannerJobs().RebuildPendingJobs();
  }
  void TearDown() override {
    if (!m_frame) return;  // skipped before the window was made
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }
  void Tick(int timerId) {
    wxTimer timer(m_frame, timerId);
    wxTimerEvent event(timer);
    m_frame->ProcessWindowEvent(event);
  }
  size_t PendingOnDisk() const {
    size_t n = 0;
    for (int machine : {PopulatedShop::kSerialMachine, PopulatedShop::kNetworkMachine, PopulatedShop::kOtherMachine})
      for (const std::string& name : m_shop.Jobs(machine))
        if (IsWellFormedJobName(name) && GetJobStatus(name) == "NOP") ++n;
    return n;
  }

  PopulatedShop m_shop;
  CEmbroideryManagerCore m_app;
  CMainFrame* m_frame = nullptr;
};

TEST_F(PopulatedShopFrame, StaysWholeThroughManyRefillsAndMovesOnlyTheShownMachinesLateJobs) {
  CMachinesBar* bar = m_frame->MachinesBar();
  ASSERT_EQ(bar->TabCount(), 3);
  ASSERT_EQ(m_frame->ActiveMachineTab(), 0);
  const size_t pending = PendingOnDisk();
  ASSERT_GT(pending, 80u);
  EXPECT_EQ(m_frame->Session().PendingJobs().Records().size(), pending);

  // Ten minutes of ticks: a 60 s refill for every twelve 5 s shifts.
  for (int i = 0; i < 120; ++i) {
    Tick(i % 12 == 0 ? kTimerPendingList : kTimerLateJobs);
    ASSERT_TRUE(m_frame->IsShown());
  }
  // Every late job of the shown machine was moved to a start just after now; none was lost.
  const COleDateTime now = COleDateTime::GetCurrentTime();
  const std::vector<std::string> jobs = m_shop.Jobs(PopulatedShop::kSerialMachine);
  for (const std::string& late : m_shop.LateJobs())
    EXPECT_EQ(std::find(jobs.begin(), jobs.end(), late), jobs.end()) << late;
  for (const std::string& name : jobs) {
    if (IsWellFormedJobName(name) && GetJobStatus(name) == "NOP") {
      EXPECT_GT(JobNameStart(name).m_dt, now.m_dt - 1.0 / 1440) << name;
    }
  }
  EXPECT_EQ(PendingOnDisk(), pending);
  // The other machines' tabs are not shown: their late job stays.
  if (!m_shop.OtherMachineLateJob().empty()) {
    const std::vector<std::string> other = m_shop.Jobs(PopulatedShop::kOtherMachine);
    EXPECT_NE(std::find(other.begin(), other.end(), m_shop.OtherMachineLateJob()), other.end());
  }
  // The queue of the shown machine lists its files, the names nothing can read among them.
  ASSERT_TRUE(PumpUntil([&] { return bar->ViewAt(0)->ThumbnailsPending() == 0; }, std::chrono::seconds(60)));
  const auto& rows = bar->ViewAt(0)->Rows();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const JobQueueRow& r) { return r.fileName == "pedido viejo.dst"; }));
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const JobQueueRow& r) { return !r.wellFormed; }));
}

// A job of the shop pulled by its top edge in the day view: pressed on its drawn border and moved
// down one row, its start goes one row later and its file in the machine's queue takes the new
// start in its name. Selected, the job is drawn 5 pixels taller, and its top edge is pulled from
// that border the same way.
class PulledEdgeFrame : public PopulatedShopFrame {
 protected:
  void SetUp() override {
    // Two hours' room today: the job starts in half an hour and its start moves rows of 5 minutes.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (now.GetHour() >= 22) GTEST_SKIP() << "the day ends within two hours: today's planner has no room";
    m_job = m_shop.FileJob(PopulatedShop::kSerialMachine, 30, "TIRAR.DST", 60);  // some 30 minutes long
    PopulatedShopFrame::SetUp();
  }
  // The job's file in the serial machine's queue now; empty when it is gone.
  std::string JobOnDisk() const {
    std::string found;
    for (const std::string& name : m_shop.Jobs(PopulatedShop::kSerialMachine))
      if (IsWellFormedJobName(name) && GetJobDesign(name) == "TIRAR.DST") found = name;
    return found;
  }
  std::string m_job;
};

TEST_F(PulledEdgeFrame, AStartPulledDownOneRowRenamesTheJobsFile) {
  SendCommand(m_frame, cmd::kViewDay);
  SendCommand(m_frame, cmd::kTimeScale5);
  CBCGPCalendarDemoView* view = m_frame->CalendarView();
  ASSERT_NE(view, nullptr);
  auto* day = dynamic_cast<CBCGPPlannerViewDay2*>(&view->Planner().CurrentView());
  ASSERT_NE(day, nullptr);
  ASSERT_EQ(day->MinutesPerRow(), 5);
  const std::string queue = m_shop.Queue(PopulatedShop::kSerialMachine) + "/";
  CBCGPAppointment2* job = view->Planner().FindAppointmentByJobFile(queue + m_job);
  ASSERT_NE(job, nullptr) << "the planner shows the job filed today";
  const COleDateTime start = job->GetStart();
  ASSERT_GT(job->GetFinish() - start, COleDateTimeSpan(0, 0, 15, 0)) << "the start has two rows to move down";
  const int row = (start.GetHour() * 60 + start.GetMinute()) / 5;
  day->ScrollToRow(row - 3);

  auto mouse = [&](wxEventType type, POINT p) {
    wxMouseEvent event(type);
    event.SetEventObject(&view->PlannerCtrl());
    event.m_x = p.x;
    event.m_y = p.y;
    event.m_leftDown = type != wxEVT_LEFT_UP;
    view->PlannerCtrl().ProcessWindowEvent(event);
  };
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "selected" : "not selected");
    const std::string before = JobOnDisk();
    job = view->Planner().FindAppointmentByJobFile(queue + before);
    ASSERT_NE(job, nullptr) << before;
    view->Planner().SelectAppointment(job, selected);
    const RECT part = job->GetRect(job->GetStart());
    const int x = part.right - 20;
    const int drawnTop =
        tolv::testing::DrawnBorderRows(view->PlannerCtrl(), x, part, selected ? kSelectedJobFrame : kJobFrame).first;
    ASSERT_EQ(drawnTop, part.top - (selected ? 5 : 0));
    const POINT border{x, drawnTop};
    ASSERT_EQ(view->Planner().HitTest(border), kHitTopEdge);

    const POINT below{border.x, border.y + day->GetRowHeight()};
    mouse(wxEVT_LEFT_DOWN, border);
    mouse(wxEVT_MOTION, below);
    mouse(wxEVT_LEFT_UP, below);

    const COleDateTime moved = MinutesAfter(start.Midnight(), (row + (selected ? 2 : 1)) * 5);
    const std::string renamed = JobOnDisk();
    ASSERT_FALSE(renamed.empty()) << "the job's file is gone";
    EXPECT_NE(renamed, before);
    EXPECT_EQ(JobNameStart(renamed).Format("%Y%m%d%H%M"), moved.Format("%Y%m%d%H%M"));
  }
}

}  // namespace
