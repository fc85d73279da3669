#pragma once
// The late-job shift and the rescheduling of a job moved in the planner. Both move a pending job's
// start by whole minutes and rename its job file to carry the new start. The file is the job's
// only store, so the planner's job follows the file: it takes its new interval and path only once
// the rename succeeded, and a rename that fails is said in the status line.
#include <functional>
#include <string>

#include "platform/OleDateTime.h"
#include "workorders/PendingJobs.h"

namespace tolv {

class CBCGPAppointment2;
class CPlannerModel;

inline constexpr const char* kJobRenameFailedMessage = "No pudo cambiarle de fecha frame maquina";

// What a shift or a reschedule needs of the planner and the user.
class ILateJobPlanner {
 public:
  virtual ~ILateJobPlanner() = default;
  // The planner's shown job of a job file; none when the planner does not show it.
  virtual CBCGPAppointment2* FindJob(const std::string& jobPath) = 0;
  // Gives the job a new interval and job file (and the design read from it).
  virtual void MoveJob(CBCGPAppointment2& job, const COleDateTime& start, const COleDateTime& finish,
                       const std::string& jobPath) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
};

// The planner model as a shift sees it: its shown jobs, moved through the model so its storage and
// its shown list stay in order.
class CPlannerModelJobs : public ILateJobPlanner {
 public:
  CPlannerModelJobs(CPlannerModel& planner, std::function<void(const std::string&)> status)
      : m_planner(planner), m_status(std::move(status)) {}
  CBCGPAppointment2* FindJob(const std::string& jobPath) override;
  void MoveJob(CBCGPAppointment2& job, const COleDateTime& start, const COleDateTime& finish,
               const std::string& jobPath) override;
  void SetStatusText(const std::string& text) override {
    if (m_status) m_status(text);
  }

 private:
  CPlannerModel& m_planner;
  std::function<void(const std::string&)> m_status;
};

// Whole minutes from `from` to `to`, rounded to the nearest minute (dates are day fractions, and
// 90 minutes must not come out as 89).
long long RoundedMinutesBetween(const COleDateTime& from, const COleDateTime& to);

// How far a late job moves: its lateness in whole seconds plus 2 minutes, in whole minutes, so
// its new start lies more than 1 and at most 2 minutes after now (20 s or 59 s late: 2 minutes;
// 61 s late: 3).
long long LateShiftMinutes(const COleDateTime& start, const COleDateTime& now);

struct JobRename {
  bool ok = false;
  std::string newPath;     // the job's path now (the old one when nothing changed)
  long long minutes = 0;   // the shift the new name carries
  std::string error;
};

// Renames a job file to the name of the same job starting `minutes` after `start`. A name already
// taken by another job moves the start one more minute, until the name is free, so no job ever
// replaces another. A name the program cannot rebuild (not one it wrote) is refused.
JobRename RenameJobFile(const std::string& jobPath, const COleDateTime& start, long long minutes);
// Copies a job file to the name of the same job starting `minutes` after `start`, taken names
// skipped the same way; the original file is left as it is. A copy at the job's own start is
// one minute later, as its own name is taken.
JobRename CopyJobFile(const std::string& jobPath, const COleDateTime& start, long long minutes);

// One tick of the late-job shift for machine `machineNumber`: the first pending job of that
// machine, in list order, that started before now and that the planner shows, moves to start
// just after now; a late job the planner does not show is passed over (never moved, and it holds
// back no other). True when the planner's job moved.
bool ShiftLateJob(CPendingJobList& list, int machineNumber, const COleDateTime& now, bool workOrderOpen,
                  ILateJobPlanner& planner);

struct JobReschedule {
  bool handled = false;  // a pending job of that path was found and the planner shows it
  bool renamed = false;  // its file carries the new start now
  std::string newPath;   // the job's file now
};

// After the user moved a job in the planner to `newStart`: its file is renamed to carry the new
// start, earlier or later alike. When the rename fails, the planner's job goes back to the start
// its file carries. `rebuild` builds the pending list again (before and after).
JobReschedule RescheduleJob(CPendingJobList& list, const std::string& jobPath, const COleDateTime& newStart,
                            bool workOrderOpen, ILateJobPlanner& planner, const std::function<void()>& rebuild);

// Takes a reschedule back (a drag of several jobs that failed part way): the job file at
// `movedPath` gets its exact old path again, never replacing a file there, and the planner's job
// its old start with its length kept. A new name built from the old start would not do: it has
// the design field in capitals, another file on this system, and whatever holds the old path
// would lose the job. False, with the file left where it is, when it could not go back.
bool MoveJobBack(const std::string& movedPath, const std::string& oldPath, const COleDateTime& oldStart,
                 ILateJobPlanner& planner);

// A copy of a pending job dragged to `newStart`: a new job file under the name for the new start
// (the next free minute), the original untouched. Refused, with nothing written, when a work order
// is open or the path is no pending job. `rebuild` builds the pending list first; the list and the
// planner take the copy in when the caller rebuilds and refills them, once for all of a drag's copies.
JobRename CopyPendingJob(CPendingJobList& list, const std::string& jobPath, const COleDateTime& newStart,
                         bool workOrderOpen, const std::function<void()>& rebuild);

}  // namespace tolv
