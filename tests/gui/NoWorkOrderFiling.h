#pragma once
// A filing for the work-order tests that file nothing: every save, send and diskette copy keeps
// the order open.
#include "workorders/WorkOrder.h"

namespace tolv::testing {

class NoFiling : public IWorkOrderFiling {
 public:
  FilingOutcome SaveJob(const WorkOrderFields&, CEmbroideryDesign&) override { return FilingOutcome::KeepOpen("no"); }
  FilingOutcome SendJob(const WorkOrderFields&, CEmbroideryDesign&) override { return FilingOutcome::KeepOpen("no"); }
  FilingOutcome CopyToDiskette(const WorkOrderFields&, CEmbroideryDesign&) override {
    return FilingOutcome::KeepOpen("no");
  }
};

}  // namespace tolv::testing
