// Filing's view of the main window's planner: the selected slot, and the filed job's machine read
// into the planner again.
#include <gtest/gtest.h>

#include "app/gui/FrameJobPlanner.h"
#include "planner/PlannerModel.h"

using namespace tolv;

TEST(FrameJobPlanner, SlotIsTheSelectionAndANewJobRefillsItsMachine) {
  CPlannerModel planner;
  bool shown = true;
  std::vector<int> refilled;
  int reloads = 0;
  CFrameJobPlanner hook([&]() -> CPlannerModel* { return shown ? &planner : nullptr; },
                        [&](int machine) { refilled.push_back(machine); }, [&] { ++reloads; });
  const COleDateTime start(2026, 12, 14, 10, 0, 0), end(2026, 12, 14, 10, 30, 0);
  planner.SetDate(start, false);
  planner.SetSelection(start, end, false);
  ASSERT_LT(planner.GetSelectionStart(), planner.GetSelectionEnd());
  ASSERT_TRUE(hook.SelectedSlot());
  EXPECT_EQ(*hook.SelectedSlot(), planner.GetSelectionStart());
  planner.SetSelection(start, start, false);  // one instant: the day view selects its whole row
  ASSERT_TRUE(hook.SelectedSlot());
  EXPECT_EQ(*hook.SelectedSlot(), start);
  planner.SetType(kPlannerMonth, false);
  planner.SetSelection(start, start, false);  // the month view selects whole days
  ASSERT_TRUE(hook.SelectedSlot());
  EXPECT_EQ(*hook.SelectedSlot(), COleDateTime(2026, 12, 14, 0, 0, 0));
  shown = false;
  EXPECT_FALSE(hook.SelectedSlot());

  PendingPlannerJob job;
  job.machine = 12;
  hook.AddPendingJob(job);
  hook.Requery();
  EXPECT_EQ(refilled, std::vector<int>{12});
  EXPECT_EQ(reloads, 1);
}
