#pragma once
// The pending-job list: one record per pending ("NOP") job file of every machine's queue folder,
// rebuilt from the folders. The late-job shift, the rescheduling of a job moved in the planner and
// the saving of a job (to find its current file) work from it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "designs/JobFields.h"
#include "planner/JobRemoval.h"
#include "platform/FileIdentity.h"
#include "platform/ColorRef.h"
#include "platform/OleDateTime.h"

namespace tolv {

// One pending job, as its file name tells it.
struct CJobRecord {
  // A record made before its name is read stands for one piece, as a name with no pieces field
  // does; every other field keeps the job record's own default.
  static JobFields NewJob() {
    JobFields job;
    job.pieces = 1;
    return job;
  }

  int m_bDone = 0;  // every record is made pending; the shift and the rescheduler skip done ones
  // The name's fields, as ReadJobFileName gives them: `designPath` holds the design field,
  // upper-cased (a base name already).
  JobFields job = NewJob();
  // The job file's full path; a single blank once the late-job shift moved the job, so later ticks
  // pass over it until the next rebuild.
  std::string m_strJobPath;
  std::string m_strOperatorCopy;  // the copy in the operator's folder
  std::string m_strClientCopy;    // the copy in the client's folder
  COleDateTime m_dtEnd;           // start + PendingJobMinutes; start is not valid when the name's date does not read
  std::string m_strNotes = "No hay notas";

  bool IsMoved() const { return m_strJobPath == " "; }
  // Minutes from start to end.
  long long Minutes() const;
};
inline constexpr const char* kMovedJobPath = " ";

// `start` moved by whole minutes, to the whole second: two ways to the same minute give the same
// date value, so jobs compare and sort as their names do.
COleDateTime MinutesAfter(const COleDateTime& start, long long minutes);

// A design file of a queue folder, pending or done: not hidden, an extension the design readers
// know (config.txt and Desktop.ini are none).
bool IsJobDesignFileName(std::string_view name);

// The start a job name carries (its date and time fields, seconds 0); not valid when they do
// not read.
COleDateTime JobNameStart(std::string_view name);

// The record of one directory entry of a queue folder; none for an entry that is no pending job
// (hidden, not a design file, done, no stitches field).
std::optional<CJobRecord> PendingJobRecordOf(const std::string& folder, std::string_view name,
                                             const PlannerJobFolders& records);

// The folder of machine `label`'s queue: "<machines>/<label>/". The refill of the planner and the
// pending list build job paths the same way, so a record finds its planner job by path.
std::string MachineQueueFolder(std::string_view machinesFolder, std::string_view label);

// Two job names are one job under two starts: every field but the date and the time is the same,
// ignoring case (a renamed job has its design field in capitals). False for a name the program
// did not write.
bool SameJobApartFromStart(std::string_view a, std::string_view b);

class CPendingJobList {
 public:
  void Clear();
  // Empties the list and scans each folder in turn (the machine tabs' order).
  void Rebuild(const std::vector<std::string>& queueFolders, const PlannerJobFolders& records);
  // Reads the whole folder, whatever order the file system lists it in, and appends every pending
  // job of it: earliest start first, then by name, so the list is the same on every disk. A folder
  // that does not exist adds nothing. Returns how many were added.
  int ScanPendingJobs(const std::string& folder, const PlannerJobFolders& records);

  // The record of a job path: the one whose path equals it (ignoring case) when there is one;
  // otherwise the first whose path has the same first 45 and last 28 characters, ignoring case
  // (the same job under a name whose middle fields were written again). None when nothing matches.
  // The program itself no longer uses it: saving finds a job's current file with
  // FindCurrentJobFile, which never takes a look-alike for the job.
  CJobRecord* FindPendingJob(std::string_view path);

  std::vector<CJobRecord>& Records() { return m_records; }
  const std::vector<CJobRecord>& Records() const { return m_records; }
  bool Empty() const { return m_records.empty(); }
  // The last record added; none while the list is empty.
  const CJobRecord* LastAdded() const { return m_records.empty() ? nullptr : &m_records.back(); }
  // The folder scanned last, as given.
  const std::string& ScannedFolder() const { return m_strScannedFolder; }

 private:
  std::vector<CJobRecord> m_records;
  std::string m_strScannedFolder;
};

// Whether `found`, the identity of the file at `path` now, is the very job file an order opened at
// `openedPath` (`opened`). Where the file system keeps no birth time a file made since under the
// freed number would pass for it, so there the name must also be the same job's in every field
// but its start and its state.
bool IsOpenedJobFile(const std::optional<FileIdentity>& found, std::string_view path, const FileIdentity& opened,
                     std::string_view openedPath);

// The file a work order's job has now: the pending job file of its machine's folder that is the
// very file the order opened at `jobPath` (`identity`), under whatever name a rename (a late-job
// shift or a drag, in this program or in another one on the same data root) has given it since.
// None when that file is no pending job of the folder any more: done, deleted or moved to another
// machine. A job alike in every field but its start is another job and is never taken for it.
std::optional<std::string> FindCurrentJobFile(const std::string& jobPath, const FileIdentity& identity);

}  // namespace tolv
