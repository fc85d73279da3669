// The one place a view class is chosen for a planner type. Until the day, work-week, week and
// month views have classes of their own, each type shows the base view's grid of its days.
#include "planner/PlannerModel.h"

namespace tolv {

std::unique_ptr<CBCGPPlannerView2> MakePlannerView(int type) {
  return std::make_unique<CBCGPPlannerView2>(type);
}

}  // namespace tolv
