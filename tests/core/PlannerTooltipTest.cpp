// The planner tooltip's timing, lines and place, without its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/PlannerTooltip.h"

using namespace tolv;

TEST(PlannerTooltip, ShowsAfterARestGoesAfterAWhileAndFollowsFromJobToJob) {
  CPlannerTooltipTimer tip;  // 500 ms to show, 100 to show again, 5 s up
  // Two jobs at the same hours with the same design, on two days, give the same text.
  const int jobs[3] = {};
  const TooltipTarget rosa{&jobs[0], "10:00-11:00\r\nROSA"}, lirio{&jobs[1], "12:00-13:00\r\nLIRIO"},
      lirioTuesday{&jobs[2], lirio.text}, none;
  enum Act { kOver, kTick, kPress };
  struct Step {
    long long at;
    Act act;
    const TooltipTarget* over;
    bool shown;
    const std::string& text;
  };
  const Step steps[] = {
      {0, kOver, &rosa, false, rosa.text},
      {300, kOver, &rosa, false, rosa.text},  // moved: the rest starts again
      {700, kTick, nullptr, false, rosa.text},
      {800, kTick, nullptr, true, rosa.text},
      {900, kOver, &lirio, false, lirio.text},  // on to the next job
      {1000, kTick, nullptr, true, lirio.text},  // after the short delay
      {1050, kOver, &lirioTuesday, false, lirio.text},  // the same words, but another job
      {1150, kTick, nullptr, true, lirio.text},
      {6149, kTick, nullptr, true, lirio.text},
      {6150, kTick, nullptr, false, lirio.text},  // up long enough
      {9000, kOver, &lirioTuesday, false, lirio.text},  // not again on the same job
      {9600, kTick, nullptr, false, lirio.text},
      {9700, kOver, &lirio, false, lirio.text},  // off that job onto the next, with the same words
      {10200, kTick, nullptr, true, lirio.text},
      {10300, kPress, nullptr, false, lirio.text},
      {10400, kOver, &lirio, false, lirio.text},  // not again on the job clicked
      {11000, kTick, nullptr, false, lirio.text},
      {11100, kOver, &lirioTuesday, false, lirio.text},  // off it
      {11600, kTick, nullptr, true, lirio.text},
      {11700, kOver, &none, false, none.text},  // off any job
      {11800, kOver, &lirioTuesday, false, lirio.text},  // back on it: a new rest
      {12300, kTick, nullptr, true, lirio.text},
  };
  for (const Step& s : steps) {
    if (s.act == kOver)
      tip.PointerAt(*s.over, s.at);
    else if (s.act == kTick)
      tip.Tick(s.at);
    else
      tip.Dismiss();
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
