#include "app/gui/FrameJobPlanner.h"

#include "planner/PlannerModel.h"

namespace tolv {

std::optional<COleDateTime> CFrameJobPlanner::SelectedSlot() const {
  CPlannerModel* planner = m_planner ? m_planner() : nullptr;
  if (!planner) return std::nullopt;
  const COleDateTime start = planner->GetSelectionStart();
  const COleDateTime end = planner->GetSelectionEnd();
  // A selection is a stretch of time; an empty one names no slot.
  if (start.GetStatus() != COleDateTime::valid || !(start < end)) return std::nullopt;
  return start;
}

void CFrameJobPlanner::AddPendingJob(const PendingPlannerJob& job) {
  // The planner shows one machine's queue: reading that queue again shows the new file as the
  // refill builds every job, with its design.
  if (m_refill) m_refill(job.machine);
}

void CFrameJobPlanner::Requery() {
  if (m_reload) m_reload();
}

}  // namespace tolv
