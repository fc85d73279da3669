#pragma once
// Whatever holds the work order to print now (the work-order window, or the job picked in the
// planner) answers print and print preview through this.
#include <optional>

namespace tolv {

struct WorkOrderPrintJob;

class IWorkOrderPrintSource {
 public:
  virtual ~IWorkOrderPrintSource() = default;
  // The work order to print now; none while there is none.
  virtual std::optional<WorkOrderPrintJob> CurrentWorkOrder() const = 0;
};

}  // namespace tolv
