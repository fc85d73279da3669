#pragma once
// The work-week view: the day view on the five working days of one calendar week, Monday to
// Friday, whatever first day of the week the planner uses elsewhere.
#include "planner/PlannerViewDay.h"

namespace tolv {

class CBCGPPlannerViewWorkWeek2 : public CBCGPPlannerViewDay2 {
 public:
  CBCGPPlannerViewWorkWeek2();

  COleDateTime GetStartDate() const override;
  COleDateTime GetNextDate() const override;
  COleDateTime GetPrevDate() const override;
  COleDateTime GetFirstDayOfPage(const COleDateTime& date) const override;
  int GetPageDays() const override { return 5; }
  // The range is always a work week.
  bool SetDateInterval(const COleDateTime&, const COleDateTime&) override { return false; }
  void OnActivate(CPlannerModel* planner, const CBCGPPlannerView2* previous) override;
};

}  // namespace tolv
