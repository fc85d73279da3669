#include "app/gui/FrameJobPlanner.h"

#include "planner/PlannerHostRules.h"
#include "planner/PlannerModel.h"

namespace tolv {

std::optional<COleDateTime> CFrameJobPlanner::SelectedSlot() const {
  CPlannerModel* planner = m_planner ? m_planner() : nullptr;
  if (!planner) return std::nullopt;
  const COleDateTime start = planner->GetSelectionStart();
  const COleDateTime end = planner->GetSelectionEnd();
  // A selection is a stretch of time; an empty one names no slot.
  if (start.GetStatus() != COleDateTime::valid || end.GetStatus() != COleDateTime::valid || start == end)
    return std::nullopt;
  // The slot a new order takes is the one the planner's own new-order command would give it: a
  // day picked in the week or month view starts at the first working hour, not at midnight.
  return WorkOrderInterval(planner->GetType(), start, end, planner->GetFirstWorkingHour()).first;
}

void CFrameJobPlanner::JobFiled(int machineNumber) {
  // The planner shows the active tab's machine and nothing else: a job filed for another machine
  // shows once that machine's tab does. Reading the shown queue again shows the new file as the
  // refill builds every job, with its design.
  const int shown = m_shownMachine ? m_shownMachine() : 0;
  if (m_refill && machineNumber == shown) m_refill(machineNumber);
}

void CFrameJobPlanner::Requery() {
  // The planner's jobs are copies of what the files said when they were read: a job marked done
  // or given back has another name now, so the shown machine is read again rather than the
  // copies laid out again (which would keep a job given back drawn as sent, at the send's minute).
  const int shown = m_shownMachine ? m_shownMachine() : 0;
  if (m_refill && shown > 0) m_refill(shown);
}

}  // namespace tolv
