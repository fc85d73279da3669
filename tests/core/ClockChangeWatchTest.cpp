// The watch on the wall clock: setting the clock (here to the time it already reads, which needs
// the right to set it) brings its notice on the watch's thread; a watch that is let go ends its
// thread and says nothing more.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/ClockChangeWatch.h"
#include "platform/Event.h"

using namespace tolv;
using namespace std::chrono_literals;

TEST(ClockChangeWatch, SettingTheClockBringsTheNotice) {
  CEvent noticed;
  std::atomic<int> notices{0};
  CClockChangeWatch watch([&] {
    ++notices;
    noticed.Signal();
  });
  ASSERT_TRUE(watch.IsWatching());
  timespec now{};
  ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
  if (clock_settime(CLOCK_REALTIME, &now) != 0) {
    if (errno == EPERM) GTEST_SKIP() << "setting the wall clock needs the right to (root, or CAP_SYS_TIME)";
    FAIL() << "clock_settime: " << std::strerror(errno);
  }
  ASSERT_TRUE(noticed.WaitFor(30s)) << "the watch said nothing of the clock being set";
  // Set again: the watch was set up again after its first word, and says it again.
  noticed.Reset();
  ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
  ASSERT_EQ(clock_settime(CLOCK_REALTIME, &now), 0);
  ASSERT_TRUE(noticed.WaitFor(30s));
  EXPECT_GE(notices.load(), 2);
}

TEST(ClockChangeWatch, LettingItGoEndsItsThread) {
  for (int i = 0; i < 20; ++i) {
    std::atomic<bool> gone{false};
    {
      CClockChangeWatch watch([&] { EXPECT_FALSE(gone.load()) << "a notice after the watch was let go"; });
      EXPECT_TRUE(watch.IsWatching());
    }
    gone = true;
  }
}
