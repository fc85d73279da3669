#pragma once
// What a drag of jobs may do, decided before anything changes: every dragged job shifts by the same
// span and its file follows, or the whole drag is refused. A copy makes a new file for each job under
// the name for its new start and leaves the original's file alone. The planner drop and the calendar
// drop both ask here, so both refuse the same drags.
#include <optional>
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

class CBCGPAppointment2;

// The dragged jobs as the drag rule sees them, in the given order.
std::vector<DraggedJob> DraggedJobsOf(const std::vector<CBCGPAppointment2*>& selected);

// `shift` is the drop time less the grabbed job's start. Jobs may not land before `now`.
JobDragPlan PlanJobDrag(const std::vector<DraggedJob>& jobs, const COleDateTimeSpan& shift,
                        const COleDateTime& now);

// The message the user sees for a refusal; empty for kNone.
std::string JobDragRefusalText(JobDragRefusal refusal);

// What carrying out a drag does to the job files, given by the shop.
class IJobDragFiles {
 public:
  virtual ~IJobDragFiles() = default;
  // The job's file renamed to carry `start`; its path now, or none when it did not move.
  virtual std::optional<std::string> MoveJob(const std::string& jobPath, const COleDateTime& start) = 0;
  // A new job file copied from `jobPath` under the name for `start`; its path, or none.
  virtual std::optional<std::string> CopyJob(const std::string& jobPath, const COleDateTime& start) = 0;
  // Takes back a move made by MoveJob: the file at `movedPath` returns to its exact old path and
  // start. False when it could not.
  virtual bool MoveBack(const std::string& movedPath, const std::string& oldPath, const COleDateTime& oldStart) = 0;
  // Takes back a copy made by CopyJob.
  virtual bool RemoveCopy(const std::string& copyPath) = 0;
};

enum class JobDragOutcome {
  kDone,          // every job moved or copied
  kUndone,        // one failed, and everything done before it was taken back
  kPartlyUndone,  // one failed, and some of what was done before it could not be taken back
};

// Carries out an accepted plan job by job. Should one job fail, the jobs done before it go back:
// moved files return to their exact old paths and starts, copies are removed. So a drag of several
// jobs moves all of them or, as far as the disk allows, none.
JobDragOutcome CarryOutJobDrag(const std::vector<DraggedJob>& jobs, const JobDragPlan& plan, bool copy,
                               IJobDragFiles& files);

// The message for a drag that failed part way; empty for kDone.
std::string JobDragOutcomeText(JobDragOutcome outcome, bool copy);

}  // namespace tolv
