// The one place a view class is chosen for a planner type. Types without a class of their own
// show the base view's grid of their days.
#include "planner/PlannerModel.h"
#include "planner/PlannerViewMonth.h"
#include "planner/PlannerViewWeek.h"

namespace tolv {

std::unique_ptr<CBCGPPlannerView2> MakePlannerView(int type) {
  if (type == kPlannerMonth) return std::make_unique<CBCGPPlannerViewMonth2>();
  if (type == kPlannerWeek) return std::make_unique<CBCGPPlannerViewWeek2>();
  return std::make_unique<CBCGPPlannerView2>(type);
}

}  // namespace tolv
