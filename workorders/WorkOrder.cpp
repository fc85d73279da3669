/*
 * Filing that refuses everything: each request keeps the dialog open and tells its own
 * not-available message.
 */
#include "workorders/WorkOrder.h"

namespace tolv {

FilingOutcome CFilingNotAvailable::SaveJob(const WorkOrderFields&, CEmbroideryDesign&) {
  return FilingOutcome::KeepOpen(kSaveNotAvailable);
}

FilingOutcome CFilingNotAvailable::SendJob(const WorkOrderFields&, CEmbroideryDesign&) {
  return FilingOutcome::KeepOpen(kSendNotAvailable);
}

FilingOutcome CFilingNotAvailable::CopyToDiskette(const WorkOrderFields&, CEmbroideryDesign&) {
  return FilingOutcome::KeepOpen(kDisketteNotAvailable);
}

}  // namespace tolv
