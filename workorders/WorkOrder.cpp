#include "workorders/WorkOrder.h"

namespace tolv {

FilingOutcome CFilingNotAvailable::SaveJob(const WorkOrderFields&, CEmbroideryDesign&) {
  return {false, kSaveNotAvailable, {}, -1};
}

FilingOutcome CFilingNotAvailable::SendJob(const WorkOrderFields&, CEmbroideryDesign&) {
  return {false, kSendNotAvailable, {}, -1};
}

FilingOutcome CFilingNotAvailable::CopyToDiskette(const WorkOrderFields&, CEmbroideryDesign&) {
  return {false, kDisketteNotAvailable, {}, -1};
}

}  // namespace tolv
