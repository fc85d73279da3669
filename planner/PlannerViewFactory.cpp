// The one place a view class is chosen for a planner type: the day and work-week types have their
// own view of time rows, the week and month types their grids of day cells.
#include "planner/PlannerModel.h"
#include "planner/PlannerViewDay.h"
#include "planner/PlannerViewMonth.h"
#include "planner/PlannerViewWeek.h"

namespace tolv {

std::unique_ptr<CBCGPPlannerView2> MakePlannerView(int type) {
  if (auto day = MakeDayPlannerView(type)) return day;
  if (type == kPlannerMonth) return std::make_unique<CBCGPPlannerViewMonth2>();
  if (type == kPlannerWeek) return std::make_unique<CBCGPPlannerViewWeek2>();
  return std::make_unique<CBCGPPlannerView2>(type);
}

}  // namespace tolv
