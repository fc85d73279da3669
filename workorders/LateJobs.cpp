#include "workorders/LateJobs.h"

#include <cmath>

#include "planner/Appointment.h"
#include "planner/PlannerModel.h"
#include "platform/RenameNoReplace.h"
#include "workorders/JobCalendar.h"
#include "workorders/JobDurations.h"
#include "workorders/JobFileName.h"

namespace tolv {
namespace {

// A day of names taken is more than any queue holds; past it the rename gives up and says so.
constexpr long long kMostMinutesTried = 24 * 60;

bool IsValid(const COleDateTime& d) { return d.GetStatus() == COleDateTime::valid; }

long long WholeSeconds(double days) { return std::llround(days * 86400.0); }

}  // namespace

CBCGPAppointment2* CPlannerModelJobs::FindJob(const std::string& jobPath) {
  return m_planner.FindAppointmentByJobFile(jobPath);
}

void CPlannerModelJobs::MoveJob(CBCGPAppointment2& job, const COleDateTime& start, const COleDateTime& finish,
                                const std::string& jobPath) {
  const COleDateTime previous = job.GetStart();
  job.SetInterval(start, finish);
  if (job.GetJobFile() != jobPath) {
    job.SetJobFile(jobPath);
    job.LoadDesign(jobPath);
  }
  // Filed again under its new start; the caller redraws once it is done.
  m_planner.UpdateAppointment(&job, previous, false, false);
}

long long RoundedMinutesBetween(const COleDateTime& from, const COleDateTime& to) {
  return std::llround((to.m_dt - from.m_dt) * 1440.0);
}

long long LateShiftMinutes(const COleDateTime& start, const COleDateTime& now) {
  const long long lateSeconds = WholeSeconds(now.m_dt - start.m_dt);
  return (lateSeconds + 120) / 60;
}

namespace {

// Puts the job under the name for `start` + `minutes` with `place` (a rename or a copy), one
// minute later each time that name is taken, so no job ever replaces another.
template <class Place>
JobRename PlaceJobFile(const std::string& jobPath, const COleDateTime& start, long long minutes, Place place) {
  JobRename result;
  result.newPath = jobPath;
  result.minutes = minutes;
  for (long long tried = 0; tried <= kMostMinutesTried; ++tried, ++result.minutes) {
    if (result.minutes == 0) continue;  // back at the job's own start: its own name is no new one
    std::optional<std::string> target = RebuildJobFileName(jobPath, start, result.minutes);
    if (!target) {
      result.error = "Cannot give a new start to \"" + jobPath + "\": its name is not a job name.";
      break;
    }
    switch (place(jobPath, *target, &result.error)) {
      case RenameResult::kRenamed:
        result.ok = true;
        result.newPath = *target;
        return result;
      case RenameResult::kTargetExists:
        continue;  // another job has that minute: one more
      case RenameResult::kFailed:
        result.minutes = minutes;
        return result;
    }
  }
  result.minutes = minutes;
  if (result.error.empty()) result.error = "No free name for \"" + jobPath + "\".";
  return result;
}

}  // namespace

JobRename RenameJobFile(const std::string& jobPath, const COleDateTime& start, long long minutes) {
  if (minutes == 0) {
    JobRename same;
    same.ok = true;  // the name already carries this start
    same.newPath = jobPath;
    return same;
  }
  return PlaceJobFile(jobPath, start, minutes, RenameNoReplace);
}

JobRename CopyJobFile(const std::string& jobPath, const COleDateTime& start, long long minutes) {
  return PlaceJobFile(jobPath, start, minutes, CopyNoReplace);
}

bool ShiftLateJob(CPendingJobList& list, int machineNumber, const COleDateTime& now, bool workOrderOpen,
                  ILateJobPlanner& planner) {
  if (workOrderOpen || list.Empty()) return false;
  for (CJobRecord& record : list.Records()) {
    if (record.IsMoved() || record.m_bDone || record.job.machineNumber != machineNumber) continue;
    if (!IsValid(record.job.start) || !(record.job.start < now)) continue;
    CBCGPAppointment2* job = planner.FindJob(record.m_strJobPath);
    if (!job) continue;  // not shown: it waits until the planner shows it, and holds back no other

    const long long length = MovedJobMinutes(record.Minutes());
    JobRename rename = RenameJobFile(record.m_strJobPath, record.job.start, LateShiftMinutes(record.job.start, now));
    // Either way this record is done with until the next rebuild: a failed rename is said once,
    // not every 5 seconds.
    record.m_strJobPath = std::string(kMovedJobPath);
    if (!rename.ok) {
      planner.SetStatusText(kJobRenameFailedMessage);
      return false;
    }
    const COleDateTime start = MinutesAfter(record.job.start, rename.minutes);
    planner.MoveJob(*job, start, MinutesAfter(start, length), rename.newPath);
    return true;
  }
  return false;
}

JobReschedule RescheduleJob(CPendingJobList& list, const std::string& jobPath, const COleDateTime& newStart,
                            bool workOrderOpen, ILateJobPlanner& planner, const std::function<void()>& rebuild) {
  JobReschedule result;
  if (workOrderOpen) return result;
  if (rebuild) rebuild();
  for (CJobRecord& record : list.Records()) {
    if (record.m_bDone || record.m_strJobPath != jobPath || !IsValid(record.job.start)) continue;
    CBCGPAppointment2* job = planner.FindJob(record.m_strJobPath);
    if (!job) continue;
    // The job keeps the length the planner gives it (a drag moves it whole).
    const long long length = MovedJobMinutes(RoundedMinutesBetween(job->GetStart(), job->GetFinish()));
    JobRename rename = RenameJobFile(record.m_strJobPath, record.job.start, RoundedMinutesBetween(record.job.start, newStart));
    const long long minutes = rename.ok ? rename.minutes : 0;
    if (!rename.ok) planner.SetStatusText(kJobRenameFailedMessage);
    // The planner shows what the file says, so the next refill undoes nothing.
    const COleDateTime start = MinutesAfter(record.job.start, minutes);
    planner.MoveJob(*job, start, MinutesAfter(start, length), rename.newPath);
    if (rebuild) rebuild();
    result.handled = true;
    result.renamed = rename.ok;
    result.newPath = rename.newPath;
    return result;
  }
  return result;
}

bool MoveJobBack(const std::string& movedPath, const std::string& oldPath, const COleDateTime& oldStart,
                 ILateJobPlanner& planner) {
  if (movedPath != oldPath && RenameNoReplace(movedPath, oldPath) != RenameResult::kRenamed) {
    planner.SetStatusText(kJobRenameFailedMessage);
    return false;
  }
  if (CBCGPAppointment2* job = planner.FindJob(movedPath)) {
    const long long length = MovedJobMinutes(RoundedMinutesBetween(job->GetStart(), job->GetFinish()));
    planner.MoveJob(*job, oldStart, MinutesAfter(oldStart, length), oldPath);
  }
  return true;
}

JobRename CopyPendingJob(CPendingJobList& list, const std::string& jobPath, const COleDateTime& newStart,
                         bool workOrderOpen, const std::function<void()>& rebuild) {
  JobRename result;
  result.newPath = jobPath;
  if (workOrderOpen) {
    result.error = "A work order is open.";
    return result;
  }
  if (rebuild) rebuild();
  for (const CJobRecord& record : list.Records()) {
    if (record.m_bDone || record.m_strJobPath != jobPath || !IsValid(record.job.start)) continue;
    return CopyJobFile(record.m_strJobPath, record.job.start, RoundedMinutesBetween(record.job.start, newStart));
  }
  result.error = "\"" + jobPath + "\" is no pending job.";
  return result;
}

}  // namespace tolv
