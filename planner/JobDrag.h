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
  COleDateTime finish;
  bool allDay = false;
  // The job's length as its file gives it (its days, hours and minutes, which the refill reads
  // from the file name's stitches, pieces and heads); a job made timed again takes it.
  long long sewingMinutes = 0;
};

// Where in the planner jobs were dropped. Only a day view's band of long jobs and its time cells
// change a job's kind; everywhere else (the week and month views, a calendar day) jobs keep it.
enum class DropArea { kDays, kAllDayBand, kTimeCells };

struct JobDrop {
  COleDateTimeSpan shift;  // the drop time less the time the jobs were taken at
  DropArea area = DropArea::kDays;
  COleDateTime date;       // the time under the pointer at the drop
  // A drop that moves the jobs by `shift` and changes no kind.
  static JobDrop Shifted(const COleDateTimeSpan& shift) {
    JobDrop drop;
    drop.shift = shift;
    return drop;
  }
};

// What a job is after a drop or a resize: its interval and whether it is an all-day job.
struct JobShape {
  COleDateTime start, finish;
  bool allDay = false;
  bool operator==(const JobShape&) const = default;
};

// Where a dropped job lands. A timed job shorter than a day dropped over the band becomes an
// all-day job of the day under the pointer; an all-day job, or one a day or more long, dropped over
// the time cells becomes a timed job starting at the time under the pointer, as long as its file
// says (a file that says a day or more leaves it in the band, starting at that time). Any other job
// keeps its kind and length and moves by the drag's shift.
JobShape LandingOf(const DraggedJob& job, const JobDrop& drop);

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
  // What each job becomes; its start is the new start.
  std::vector<JobShape> shapes;
  bool Accepted() const { return refusal == JobDragRefusal::kNone; }
};

class CBCGPAppointment2;

// The dragged jobs as the drag rule sees them, in the given order.
std::vector<DraggedJob> DraggedJobsOf(const std::vector<CBCGPAppointment2*>& selected);

// `shift` is the drop time less the grabbed job's start. Jobs may not land before `now`.
JobDragPlan PlanJobDrag(const std::vector<DraggedJob>& jobs, const COleDateTimeSpan& shift,
                        const COleDateTime& now);
// The same for a drop that may change the jobs' kinds (LandingOf). Nothing changing at all is
// kNoMove.
JobDragPlan PlanJobDrag(const std::vector<DraggedJob>& jobs, const JobDrop& drop, const COleDateTime& now);
// A job's start edge pulled to `start`, its finish staying: a move of its start under the drag's
// rules, its file following the new start.
JobDragPlan PlanStartMove(const DraggedJob& job, const COleDateTime& start, const COleDateTime& now);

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

class CPlannerModel;

// Carries out an accepted plan of moves in the planner. A job's file carries its start alone, so a
// job whose kind or length changes takes its new shape in the planner first; then every file
// follows its job's start as CarryOutJobDrag does. A job whose file stayed where it was (its move
// failed or was taken back) gets its old shape back. `apps` are the planner's jobs of `jobs`.
JobDragOutcome MoveJobsInPlanner(CPlannerModel& planner, const std::vector<CBCGPAppointment2*>& apps,
                                 const std::vector<DraggedJob>& jobs, const JobDragPlan& plan,
                                 IJobDragFiles& files);

}  // namespace tolv
