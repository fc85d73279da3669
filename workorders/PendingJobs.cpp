/*
 * Builds the list of pending job files across machine queue folders and finds a job's file again
 * after a rename. Each directory entry goes through PendingJobRecordOf, which keeps design files
 * whose name reads as pending with a stitches field and works out an end time from the estimated
 * minutes. ScanPendingJobs sorts one folder's records and appends them, and Rebuild clears the
 * list and scans every folder in order. FindCurrentJobFile matches by file identity and, where no
 * birth time is kept, by every name field but the start, via SameJobApartFromStart.
 */
#include "workorders/PendingJobs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"
#include "workorders/JobDurations.h"
#include "workorders/JobFileName.h"
#include "workorders/JobFilingRules.h"
#include "workorders/JobQueue.h"

namespace tolv {
namespace {

// Only ASCII letters are folded, so non-ASCII letters in paths still compare by case.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A string shorter than a window is compared whole: with 20-character names, both the head and the
// tail comparisons cover all 20.
bool SameEnds(const std::string& a, const std::string& b) {
  constexpr size_t kHead = 45, kTail = 28;
  if (a.substr(0, kHead) != b.substr(0, kHead)) return false;
  std::string_view ta(a), tb(b);
  ta = ta.substr(ta.size() > kTail ? ta.size() - kTail : 0);
  tb = tb.substr(tb.size() > kTail ? tb.size() - kTail : 0);
  return ta == tb;
}

}  // namespace

bool SameJobApartFromStart(std::string_view a, std::string_view b) {
  // Both names rewritten at one start: what is left to tell them apart is every other field.
  const COleDateTime oneStart(2001, 1, 1, 0, 0, 0);
  // A name that does not rebuild makes the answer false.
  const std::optional<std::string> ra = RebuildJobFileName(a, oneStart, 0);
  const std::optional<std::string> rb = RebuildJobFileName(b, oneStart, 0);
  if (!ra || !rb) return false;
  return CompareIgnoringCaseAnsi(BaseName(*ra), BaseName(*rb)) == 0;
}

bool IsJobDesignFileName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  // The queue's own test, minus its skipping of done jobs, which the state field settles.
  if (name.substr(0, 4) == "RDY_") return IsQueueCandidate(std::string("NOP_") + std::string(name.substr(4)));
  return IsQueueCandidate(name);
}

// m_dt counts days, so times 1440 gives minutes, rounded to the nearest: half a day gives 720. The
// result is 0 when either date is not valid.
long long CJobRecord::Minutes() const {
  if (job.start.GetStatus() != COleDateTime::valid || m_dtEnd.GetStatus() != COleDateTime::valid) return 0;
  return std::llround((m_dtEnd.m_dt - job.start.m_dt) * 1440.0);
}

COleDateTime MinutesAfter(const COleDateTime& start, long long minutes) {
  const COleDateTime moved = AddMinutes(start, minutes);
  if (moved.GetStatus() != COleDateTime::valid) return moved;
  // Rebuilding from the date's parts drops any fraction of a second left in the double; a date
  // that is not valid is returned unchanged.
  return COleDateTime(moved.GetYear(), moved.GetMonth(), moved.GetDay(), moved.GetHour(), moved.GetMinute(),
                      moved.GetSecond());
}

COleDateTime JobNameStart(std::string_view name) { return ReadJobFileName(name).start; }

std::string MachineQueueFolder(std::string_view machinesFolder, std::string_view label) {
  return JoinPath(machinesFolder, label) + "/";
}

// Copy paths are set only when their records folder is set: operators/operatorName/name. When the
// start does not read, the end is that same start, which is not valid either.
std::optional<CJobRecord> PendingJobRecordOf(const std::string& folder, std::string_view name,
                                             const PlannerJobFolders& records) {
  if (!IsJobDesignFileName(name)) return std::nullopt;
  const JobNameReading read = ReadJobFileName(name);
  if (read.stitchesText.empty() || !read.Pending()) return std::nullopt;

  CJobRecord r;
  r.job = read;
  r.m_strJobPath = JoinPath(folder, name);
  if (!records.operators.empty()) r.m_strOperatorCopy = JoinPath(JoinPath(records.operators, r.job.operatorName), name);
  if (!records.clients.empty()) r.m_strClientCopy = JoinPath(JoinPath(records.clients, r.job.client), name);
  r.m_dtEnd = read.StartReads()
                  ? MinutesAfter(read.start, PendingJobMinutes(read.stitches, read.pieces, read.HeadCount()))
                  : read.start;
  return r;
}

void CPendingJobList::Clear() { m_records.clear(); }

void CPendingJobList::Rebuild(const std::vector<std::string>& queueFolders, const PlannerJobFolders& records) {
  Clear();
  for (const std::string& folder : queueFolders) ScanPendingJobs(folder, records);
}

// The scanned folder is recorded even when it cannot be opened, and the list is left as it was. An
// empty folder is listed as ".", but the records' paths are still joined with the empty string.
int CPendingJobList::ScanPendingJobs(const std::string& folder, const PlannerJobFolders& records) {
  namespace fs = std::filesystem;
  m_strScannedFolder = folder;
  std::vector<CJobRecord> found;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder.empty() ? "." : folder), ec);
  if (ec) return 0;
  for (fs::directory_iterator end; it != end;) {
    std::error_code typeError;
    // Every entry is looked at: a done job, a sub-folder or an entry gone meanwhile ends nothing.
    if (it->is_regular_file(typeError))
      if (auto record = PendingJobRecordOf(folder, it->path().filename().string(), records))
        found.push_back(std::move(*record));
    it.increment(ec);
    // An error while moving on stops the scan, but the records found so far are still sorted and
    // added.
    if (ec) break;
  }
  // The next job first; a start that does not read after every dated one.
  std::sort(found.begin(), found.end(), [](const CJobRecord& a, const CJobRecord& b) {
    const bool va = a.job.start.GetStatus() == COleDateTime::valid;
    const bool vb = b.job.start.GetStatus() == COleDateTime::valid;
    if (va != vb) return va;
    if (va && a.job.start.m_dt != b.job.start.m_dt) return a.job.start.m_dt < b.job.start.m_dt;
    // The path breaks ties, so the order does not depend on how the directory lists its entries.
    return a.m_strJobPath < b.m_strJobPath;
  });
  // Records go after those of earlier folders, so scanning a folder again without Clear adds its
  // jobs twice.
  m_records.reserve(m_records.size() + found.size());
  for (CJobRecord& r : found) m_records.push_back(std::move(r));
  return static_cast<int>(found.size());
}

// Both passes are linear and fold each record's path on every call. The look-alike pass skips
// moved records, whose path is a single blank.
CJobRecord* CPendingJobList::FindPendingJob(std::string_view path) {
  const std::string key = Lower(path);
  for (CJobRecord& r : m_records)
    if (Lower(r.m_strJobPath) == key) return &r;
  for (CJobRecord& r : m_records)
    if (!r.IsMoved() && SameEnds(Lower(r.m_strJobPath), key)) return &r;
  return nullptr;
}

bool IsOpenedJobFile(const std::optional<FileIdentity>& found, std::string_view path, const FileIdentity& opened,
                     std::string_view openedPath) {
  // Different identities never match. When the file system keeps a birth time, equal identities
  // are enough.
  if (found != opened) return false;
  if (opened.born) return true;
  // A name with no pending form is compared as given.
  auto asPending = [](std::string_view name) {
    std::string pending = PendingPathOf(name);
    return pending.empty() ? std::string(name) : pending;
  };
  return SameJobApartFromStart(asPending(path), asPending(openedPath));
}

// The path itself is tried first, then every entry of its folder, in the order ListDirectory gives
// them; the first that passes is returned. The pending-state check excludes done files.
std::optional<std::string> FindCurrentJobFile(const std::string& jobPath, const FileIdentity& identity) {
  auto isTheJob = [&](const std::string& path) {
    return IsWellFormedJobName(path) && GetJobStatus(BaseName(path)) == kPendingState &&
           IsOpenedJobFile(FileIdentityOf(path), path, identity, jobPath);
  };
  if (isTheJob(jobPath)) return jobPath;
  const std::string folder = DirName(jobPath);
  if (folder.empty()) return std::nullopt;
  for (const std::string& name : ListDirectory(folder))
    if (const std::string path = JoinPath(folder, name); isTheJob(path)) return path;
  return std::nullopt;
}

}  // namespace tolv
