#include "app/TimerRules.h"

namespace tolv {

TimerWork WorkForTick(int timerId, bool receiving, bool busy) {
  if (receiving || busy) return TimerWork::kNone;
  switch (timerId) {
    case kTimerLateJobs:
      return TimerWork::kShiftLateJob;
    case kTimerPendingList:
      return TimerWork::kRebuildPendingList;
    default:
      return TimerWork::kNone;
  }
}

TimerWork CFrameTimerWork::OnTick(int timerId, bool receiving, bool busy, int activeTab) const {
  TimerWork work = WorkForTick(timerId, receiving, busy);
  switch (work) {
    case TimerWork::kShiftLateJob:
      ShiftLateJob(activeTab);
      break;
    case TimerWork::kRebuildPendingList:
      // Without a pending list to rebuild the rebuild counts as done, so the shown queue and the
      // planner still follow their folder.
      if ((!rebuildPendingList || rebuildPendingList()) && activeTab >= 0) {
        if (refillQueueView) refillQueueView(activeTab);
        if (reloadPlanner) reloadPlanner();
      }
      break;
    case TimerWork::kNone:
      break;
  }
  return work;
}

bool CFrameTimerWork::ShiftLateJob(int tabIndex) const {
  if (!shiftLateJob || !shiftLateJob(tabIndex)) return false;
  if (reloadPlanner) reloadPlanner();
  if (refillQueueView && tabIndex >= 0) refillQueueView(tabIndex);
  return true;
}

}  // namespace tolv
