// The one place a view class is chosen for a planner type. The day and work-week types have their
// own view of time rows; a type without a class of its own shows the base view's grid of its days.
#include "planner/PlannerModel.h"
#include "planner/PlannerViewDay.h"

namespace tolv {

std::unique_ptr<CBCGPPlannerView2> MakePlannerView(int type) {
  if (auto day = MakeDayPlannerView(type)) return day;
  return std::make_unique<CBCGPPlannerView2>(type);
}

}  // namespace tolv
