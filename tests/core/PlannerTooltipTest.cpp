// The planner tooltip's timing, lines and place, without its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/PlannerTooltip.h"

using namespace tolv;

TEST(PlannerTooltip, ShowsAfterARestGoesAfterAWhileAndFollowsFromJobToJob) {
  CPlannerTooltipTimer tip;  // 500 ms to show, 100 to show again, 5 s up
  struct Step {
    long long at;
    const char* over;  // the job's tip under the pointer; nullptr: only time passes
    bool shown;
    const char* text;
  };
  const Step steps[] = {
      {0, "10:00-11:00\r\nROSA", false, "10:00-11:00\r\nROSA"},
      {300, "10:00-11:00\r\nROSA", false, "10:00-11:00\r\nROSA"},  // moved: the rest starts again
      {700, nullptr, false, "10:00-11:00\r\nROSA"},
      {800, nullptr, true, "10:00-11:00\r\nROSA"},
      {900, "12:00-13:00\r\nLIRIO", false, "12:00-13:00\r\nLIRIO"},  // on to the next job
      {1000, nullptr, true, "12:00-13:00\r\nLIRIO"},                 // after the short delay
      {5999, nullptr, true, "12:00-13:00\r\nLIRIO"},
      {6000, nullptr, false, "12:00-13:00\r\nLIRIO"},  // up long enough
      {9000, "12:00-13:00\r\nLIRIO", false, "12:00-13:00\r\nLIRIO"},  // not again on the same job
      {9600, nullptr, false, "12:00-13:00\r\nLIRIO"},
      {9700, "", false, ""},                    // off the job
      {9800, "12:00-13:00\r\nLIRIO", false, "12:00-13:00\r\nLIRIO"},  // back on it: a new rest
      {10300, nullptr, true, "12:00-13:00\r\nLIRIO"},
  };
  for (const Step& s : steps) {
    if (s.over)
      tip.PointerAt(s.over, s.at);
    else
      tip.Tick(s.at);
    EXPECT_EQ(tip.IsShown(), s.shown) << s.at;
    EXPECT_EQ(tip.Text(), s.text) << s.at;
  }
  tip.Dismiss();  // a press
  EXPECT_FALSE(tip.IsShown());
  EXPECT_EQ(tip.NextTickMs(), -1);
  tip.Tick(20000);
  EXPECT_FALSE(tip.IsShown());
}

TEST(PlannerTooltip, LinesKeepTheTextsBreaksAndWrapAtTheWidth) {
  auto measure = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
  EXPECT_EQ(WrapTooltipLines("10:00-11:00\r\nROSA ROJA GRANDE", 100, measure),
            (std::vector<std::string>{"10:00-11:00", "ROSA ROJA", "GRANDE"}));
  EXPECT_EQ(WrapTooltipLines("PALABRALARGUISIMA corta", 100, measure),
            (std::vector<std::string>{"PALABRALARGUISIMA", "corta"}));
  EXPECT_EQ(WrapTooltipLines("", 100, measure), (std::vector<std::string>{""}));
}

TEST(PlannerTooltip, GoesBelowThePointerAndStaysOnTheScreen) {
  const RECT screen{0, 0, 1280, 1024};
  EXPECT_EQ(TooltipPlacement({100, 100}, 150, 40, 20, screen), (RECT{100, 120, 250, 160}));
  EXPECT_EQ(TooltipPlacement({1200, 100}, 150, 40, 20, screen), (RECT{1130, 120, 1280, 160}));
  EXPECT_EQ(TooltipPlacement({100, 1000}, 150, 40, 20, screen), (RECT{100, 960, 250, 1000}));
}
