// The watch on the wall clock. Its reaction is tried through a stand-in timer that says the clock
// was set, so no run of the suite touches the machine's clock: each word of a set clock brings a
// notice on the watch's thread, a timer that only ran out is set again without a word, and a watch
// that is let go ends its thread and says nothing more. The check against the real clock sets it
// (to the time it already reads) only when TOLVARINE_TEST_SET_CLOCK=1 asks for it.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "support/ClockSetStandIn.h"
#include "platform/ClockChangeWatch.h"
#include "platform/Event.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

TEST(ClockChangeWatch, EachSetClockBringsANoticeAndATimerThatRanOutNone) {
  auto [timer, control] = CClockSetStandIn::Make();
  CEvent noticed;
  std::atomic<int> notices{0};
  std::atomic<std::thread::id> noticeThread{};
  CClockChangeWatch watch(
      [&] {
        noticeThread = std::this_thread::get_id();
        ++notices;
        noticed.Signal();
      },
      std::move(timer));
  ASSERT_TRUE(watch.IsWatching());
  EXPECT_EQ(control->arms.load(), 1) << "the timer is set before the watch waits on it";

  control->ClockSet();
  ASSERT_TRUE(noticed.WaitFor(10s)) << "the watch said nothing of the clock being set";
  EXPECT_NE(noticeThread.load(), std::this_thread::get_id()) << "the notice comes on the watch's own thread";

  // A timer that ran out is set again and says nothing; the next set clock is told all the same.
  noticed.Reset();
  control->RanOut();
  control->ClockSet();
  ASSERT_TRUE(noticed.WaitFor(10s));
  EXPECT_EQ(notices.load(), 2);
  EXPECT_EQ(control->arms.load(), 4) << "set at first, and again after each of the three words";
}

TEST(ClockChangeWatch, WithoutATimerNothingIsWatched) {
  std::atomic<int> notices{0};
  CClockChangeWatch watch([&] { ++notices; }, nullptr);
  EXPECT_FALSE(watch.IsWatching());
  EXPECT_EQ(notices.load(), 0);
}

TEST(ClockChangeWatch, LettingItGoEndsItsThread) {
  for (int i = 0; i < 20; ++i) {
    std::atomic<bool> gone{false};
    auto [timer, control] = CClockSetStandIn::Make();
    {
      CClockChangeWatch watch([&] { EXPECT_FALSE(gone.load()) << "a notice after the watch was let go"; },
                              std::move(timer));
      EXPECT_TRUE(watch.IsWatching());
      if (i % 2 == 0) control->ClockSet();  // a word on its way as the watch goes
    }
    gone = true;
    control->ClockSet();  // nobody is waiting any more
  }
  // The real timer is given and let go as well.
  CClockChangeWatch real([] {});
  EXPECT_TRUE(real.IsWatching());
}

// The kernel's own word: setting the wall clock changes the machine, so it runs only when asked.
TEST(ClockChangeWatch, SettingTheRealClockBringsTheNotice) {
  const char* asked = std::getenv("TOLVARINE_TEST_SET_CLOCK");
  if (!asked || std::string(asked) != "1")
    GTEST_SKIP() << "sets the machine's wall clock (to the time it reads): run with TOLVARINE_TEST_SET_CLOCK=1";
  CEvent noticed;
  CClockChangeWatch watch([&] { noticed.Signal(); });
  ASSERT_TRUE(watch.IsWatching());
  timespec now{};
  ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
  if (clock_settime(CLOCK_REALTIME, &now) != 0) {
    if (errno == EPERM) GTEST_SKIP() << "setting the wall clock needs the right to (root, or CAP_SYS_TIME)";
    FAIL() << "clock_settime: " << std::strerror(errno);
  }
  EXPECT_TRUE(noticed.WaitFor(30s)) << "the watch said nothing of the clock being set";
}
