// Filing's view of the main window's planner: the selected slot, and the filed job's machine read
// into the planner again when the planner shows that machine.
#include <gtest/gtest.h>

#include "app/gui/FrameJobPlanner.h"
#include "planner/PlannerModel.h"
#include "planner/PlannerView.h"

using namespace tolv;

TEST(FrameJobPlanner, SlotIsTheSelectionAndANewJobRefillsTheShownMachineOnly) {
  CPlannerModel planner;
  bool shown = true;
  int shownMachine = 12;
  std::vector<int> refilled;
  CFrameJobPlanner hook([&]() -> CPlannerModel* { return shown ? &planner : nullptr; },
                        [&] { return shownMachine; }, [&](int machine) { refilled.push_back(machine); });
  const COleDateTime start(2026, 12, 14, 10, 0, 0), end(2026, 12, 14, 10, 30, 0);
  planner.SetDate(start, false);
  planner.SetSelection(start, end, false);
  ASSERT_LT(planner.GetSelectionStart(), planner.GetSelectionEnd());
  ASSERT_TRUE(hook.SelectedSlot());
  EXPECT_EQ(*hook.SelectedSlot(), planner.GetSelectionStart());
  planner.SetSelection(start, start, false);  // one instant: the day view selects its whole row
  ASSERT_TRUE(hook.SelectedSlot());
  EXPECT_EQ(*hook.SelectedSlot(), start);
  // A day picked in the week or month view gives the new order the first working hour, as the
  // planner's new-order command does; several days keep their first day's start.
  planner.SetWorkingHoursEx(9.5, 18, false);
  for (int type : {kPlannerWeek, kPlannerMonth}) {
    planner.SetType(type, false);
    planner.SetSelection(start, start, false);  // these views select whole days
    ASSERT_TRUE(hook.SelectedSlot()) << type;
    EXPECT_EQ(*hook.SelectedSlot(), COleDateTime(2026, 12, 14, 9, 0, 0)) << type;
    planner.SetSelection(start, start + COleDateTimeSpan(2, 0, 0, 0), false);
    ASSERT_TRUE(hook.SelectedSlot()) << type;
    EXPECT_EQ(*hook.SelectedSlot(), COleDateTime(2026, 12, 14, 0, 0, 0)) << type;
  }
  shown = false;
  EXPECT_FALSE(hook.SelectedSlot());

  hook.JobFiled(12);
  EXPECT_EQ(refilled, std::vector<int>{12});
  // A send or a give-back renamed a job: the shown machine is read again from its files.
  hook.Requery();
  EXPECT_EQ(refilled, (std::vector<int>{12, 12}));
  // Filed for another machine than the shown one: the planner keeps showing the active tab's
  // machine, never the other's jobs under its name.
  shownMachine = 2;
  hook.JobFiled(12);
  EXPECT_EQ(refilled, (std::vector<int>{12, 12}));
  hook.Requery();
  EXPECT_EQ(refilled, (std::vector<int>{12, 12, 2}));
  shownMachine = 0;  // no machine shown: nothing to read
  hook.Requery();
  EXPECT_EQ(refilled, (std::vector<int>{12, 12, 2}));
}
