#pragma once
// What a drag of jobs may do, decided before anything changes: every dragged job shifts by the same
// span and its file follows, or the whole drag is refused. A copy makes a new file for each job under
// the name for its new start and leaves the original's file alone. The planner drop and the calendar
// drop both ask here, so both refuse the same drags.
#include <string>
#include <vector>

#include "platform/OleDateTime.h"

namespace tolv {

struct DraggedJob {
  std::string jobFile;
  COleDateTime start;
  bool sent = false;
};

enum class JobDragRefusal {
  kNone,
  kNothingDragged,
  kNoMove,       // dropped where it was taken: nothing would move
  kSentJob,      // a sent job's file is on the machine: it stays where it was sent
  kNoJobFile,    // without a file there is nothing to reschedule
  kSameFile,     // two dragged entries for one file would leave two entries after the move
  kIntoPast,
};

struct JobDragPlan {
  JobDragRefusal refusal = JobDragRefusal::kNone;
  // One new start for each dragged job, in the dragged order; empty when refused.
  std::vector<COleDateTime> newStarts;
  bool Accepted() const { return refusal == JobDragRefusal::kNone; }
};

// `shift` is the drop time less the grabbed job's start. Jobs may not land before `now`.
JobDragPlan PlanJobDrag(const std::vector<DraggedJob>& jobs, const COleDateTimeSpan& shift,
                        const COleDateTime& now);

// The message the user sees for a refusal; empty for kNone.
std::string JobDragRefusalText(JobDragRefusal refusal);

}  // namespace tolv
