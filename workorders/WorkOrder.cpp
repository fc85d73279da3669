#include "workorders/WorkOrder.h"

namespace tolv {

FilingOutcome CFilingNotAvailable::SaveJob(const WorkOrderFields&, CEmbroideryDesign&) {
  return {false, kSaveNotAvailable};
}

FilingOutcome CFilingNotAvailable::SendJob(const WorkOrderFields&, CEmbroideryDesign&) {
  return {false, kSendNotAvailable};
}

FilingOutcome CFilingNotAvailable::CopyToDiskette(const WorkOrderFields&, CEmbroideryDesign&) {
  return {false, kDisketteNotAvailable};
}

}  // namespace tolv
