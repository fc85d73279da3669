// The wall clock set while the main window's planner shows today: the clock watch's notice, which
// comes on the watch's own thread, reaches the window's thread and moves the day view's
// current-time marker to the new time at once, not at the next minute's tick.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <ctime>
#include <thread>

#include "support/ClockSetStandIn.h"
#include "GuiPump.h"
#include "OneMachineFrame.h"
#include "planner/PlannerViewDay.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

COleDateTime D(int d, int h, int min) { return COleDateTime(2026, 3, d, h, min, 0); }

class MainFrameTimeChange : public OneMachineFrame {
 protected:
  void SetUp() override {
    OneMachineFrame::SetUp();
    // The planner reads this clock: the test sets it where a clock set by the user would land.
    Planner().SetClock([this] { return m_now; });
    m_frame->CalendarView()->SetViewType(kPlannerDay);
    Planner().SetDate(D(4, 0, 0));
    Planner().AdjustLayout(false);
  }
  const CBCGPPlannerViewDay2& Day() { return dynamic_cast<const CBCGPPlannerViewDay2&>(Planner().CurrentView()); }
  // The notice as the watch gives it: from a thread of its own.
  void NoticeFromAnotherThread() { std::thread(m_frame->ClockChangeNotice()).join(); }

  COleDateTime m_now = D(4, 10, 15);
};

}  // namespace

TEST_F(MainFrameTimeChange, TheNoticeMovesTheMarkerOnTheWindowsThread) {
  ASSERT_TRUE(Day().IsTimerRunning());
  ASSERT_EQ(Day().MarkerTime(), D(4, 10, 15));
  m_now = D(4, 16, 40);
  NoticeFromAnotherThread();
  EXPECT_EQ(Day().MarkerTime(), D(4, 10, 15)) << "the watch's thread touches no window";
  EXPECT_TRUE(PumpUntil([&] { return Day().MarkerTime() == D(4, 16, 40); }, 10s));

  // A clock set onto another day takes the marker and its timer away; set back, both return.
  m_now = D(6, 9, 0);
  NoticeFromAnotherThread();
  EXPECT_TRUE(PumpUntil([&] { return !Day().IsTimerRunning(); }, 10s));
  m_now = D(4, 8, 30);
  NoticeFromAnotherThread();
  EXPECT_TRUE(PumpUntil([&] { return Day().IsTimerRunning() && Day().MarkerTime() == D(4, 8, 30); }, 10s));
}

// The window's own watch: the word that the wall clock was set, given by the watch's timer, moves
// the marker to whatever the planner's clock says. A stand-in timer says it, so the run leaves the
// machine's clock alone.
TEST_F(MainFrameTimeChange, TheWindowWatchesTheWallClock) {
  // What the window's showing left to do is done first: it lays the planner out again.
  PumpUntil([] { return !wxTheApp->HasPendingEvents(); }, 10s);
  auto [timer, control] = CClockSetStandIn::Make();
  m_frame->WatchClockThrough(std::move(timer));
  m_now = D(4, 17, 5);
  control->ClockSet();
  EXPECT_TRUE(PumpUntil([&] { return Day().MarkerTime() == D(4, 17, 5); }, 30s));
}

// The same with the machine's own clock, set to the time it reads: it changes the machine, so it
// runs only when asked.
TEST_F(MainFrameTimeChange, TheWindowWatchesTheRealWallClock) {
  const char* asked = std::getenv("TOLVARINE_TEST_SET_CLOCK");
  if (!asked || std::string(asked) != "1")
    GTEST_SKIP() << "sets the machine's wall clock (to the time it reads): run with TOLVARINE_TEST_SET_CLOCK=1";
  PumpUntil([] { return !wxTheApp->HasPendingEvents(); }, 10s);
  m_now = D(4, 17, 5);
  timespec now{};
  ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
  if (clock_settime(CLOCK_REALTIME, &now) != 0) {
    if (errno == EPERM) GTEST_SKIP() << "setting the wall clock needs the right to (root, or CAP_SYS_TIME)";
    FAIL() << "clock_settime failed";
  }
  EXPECT_TRUE(PumpUntil([&] { return Day().MarkerTime() == D(4, 17, 5); }, 30s));
}
