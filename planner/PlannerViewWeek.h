#pragma once
// The week view: one week in six cells, two columns of three, Saturday and Sunday sharing the
// cell Saturday falls in. It scrolls a week at a time like the month view and takes its rules
// for whole-day selection from it.
#include <vector>

#include "planner/PlannerViewMonth.h"

namespace tolv {

// The seven day rectangles, in date order, of a week whose Saturday is day `saturdayIndex`.
// Empty when the area has no room for the cells.
std::vector<RECT> WeekDayRects(const RECT& area, int saturdayIndex);

// Where Left (-1) or Right (+1) moves from a selection end in a week starting at `weekStart`:
// three days on, skipping the day that would land in the same column.
COleDateTime WeekViewSideKeyTarget(const COleDateTime& selectionEnd, const COleDateTime& weekStart, int direction);

class CBCGPPlannerViewWeek2 : public CBCGPPlannerViewMonth2 {
 public:
  CBCGPPlannerViewWeek2();

  COleDateTime GetFirstDayOfPage(const COleDateTime& date) const override;
  void SetDate(const COleDateTime& date) override;
  bool SetDateInterval(const COleDateTime&, const COleDateTime&) override { return false; }
  void SetCompressWeekend(bool) override {}
  bool IsCompressWeekend() const override { return false; }

  void AdjustDayRects() override;
  void AdjustAppointments() override { StackAppointments(false); }
  std::vector<std::string> GetCaptionFormats() const override;
  void AdjustCaptionFormat() override;

 protected:
  // Up and Down step a day through a column; Left and Right cross to the other column.
  bool ArrowKeyTarget(int key, COleDateTime& target) const override;
  // Every cell on the plain background: a week has no months to tell apart.
  void DrawCells(IPlannerCanvas& canvas) override;
};

}  // namespace tolv
