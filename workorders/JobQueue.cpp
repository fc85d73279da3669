#include "workorders/JobQueue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/LenientNumber.h"
#include "platform/OleDateTime.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"
#include "workorders/JobFileName.h"

namespace tolv {
namespace {

bool EndsWithSeparator(std::string_view folder) {
  return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

std::string Joined(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !EndsWithSeparator(path)) path += '/';
  path += name;
  return path;
}

long long Positive(long long value) { return value <= 0 ? 1 : value; }

// The start day of a job as a whole OLE day number, whatever its time field says; 0 when its
// date does not read.
long StartDay(const JobNameReading& job) {
  const std::string& date = job.dateText;
  COleDateTime day(ParseJobYear(date), ParseJobMonth(date), ParseJobDay(date), 0, 0, 0);
  if (day.GetStatus() != COleDateTime::valid) return 0;
  return static_cast<long>(std::floor(day.m_dt));
}

}  // namespace

// Each column sorts as it reads: numbers as numbers, the start date in time order, names as text.
const std::array<QueueColumnSpec, kQueueColumnCount>& JobQueueColumns() {
  static const std::array<QueueColumnSpec, kQueueColumnCount> columns{{
      {"Name", 130, SortKey::kText},
      {"Date", 170, SortKey::kDate},
      {"Time", 45, SortKey::kText},
      {"#Pieces", 40, SortKey::kNumber},
      {"Machine", 50, SortKey::kNumber},
      {"Operator", 70, SortKey::kText},
      {"Client", 70, SortKey::kText},
      {"Stitches", 55, SortKey::kNumber},
      {"Colors", 50, SortKey::kNumber},
      {"Heads", 55, SortKey::kNumber},
      {"Total Stitches", 90, SortKey::kNumber},
      {"Frame", 90, SortKey::kNumber},
      {"Garment", 100, SortKey::kText},
      {"Ideal Time (min)", 100, SortKey::kNumber},
      {"Full Name", 140, SortKey::kText},
  }};
  return columns;
}

bool IsQueueCandidate(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;  // ".", ".." and hidden files
  // A done job stays in the folder for the planner; the queue shows what is still to sew. The
  // test is on the exact prefix the program writes, and it only skips: later entries are still
  // read, whatever order the folder lists them in.
  if (name.substr(0, 4) == "RDY_") return false;
  if (name.size() < 3) return false;
  std::string ext(name.substr(name.size() - 3));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext[0] == 'u') return true;
  static const char* const kExtensions[] = {"pec", "dst", "dat", "10o", "ksm", "exp", "hus", "pes"};
  return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                     [&](const char* e) { return ext == e; });
}

long long JobTotalStitches(long long stitches, long long pieces) { return stitches * Positive(pieces); }

long long JobIdealMinutes(long long stitches, long long pieces, long long heads) {
  double rounds = std::ceil(static_cast<double>(Positive(pieces)) / static_cast<double>(Positive(heads)));
  return static_cast<long long>(std::ceil(rounds * static_cast<double>(stitches) / 750.0));
}

bool MakeJobQueueRow(std::string_view folder, std::string_view name, const QueueDayRange& range,
                     JobQueueRow& row) {
  const JobNameReading job = ReadJobFileName(name);
  if (range.Filters()) {
    long day = StartDay(job);
    if (day < range.first || day > range.last) return false;
  }
  row = {};
  row.fileName = std::string(name);
  row.path = Joined(folder, name);
  row.wellFormed = job.wellFormed;
  row.fabric = job.fabric;

  // A name the program did not write has no fields to speak of: it shows under its own name, and
  // the numbers its readers would make up stay blank.
  if (!row.wellFormed) {
    row.columns[kQueueName] = UpperCaseAnsi(name);
    row.columns[kQueueFullName] = std::string(name);
    return true;
  }
  const std::string& date = job.dateText;
  const std::string& time = job.timeText;
  row.start = ((ParseJobYear(date) * 100LL + ParseJobMonth(date)) * 100 + ParseJobDay(date)) * 10000LL +
              ParseJobHour(time) * 100LL + ParseJobMinute(time);
  auto& c = row.columns;
  c[kQueueName] = job.designPath;
  c[kQueueDate] = date;
  c[kQueueTime] = time;
  c[kQueuePieces] = job.piecesText;
  c[kQueueMachine] = job.machineText;
  c[kQueueOperator] = job.operatorName;
  c[kQueueClient] = job.client;
  c[kQueueStitches] = job.stitchesText;
  c[kQueueColors] = job.colorChangesText;
  c[kQueueHeads] = job.heads;
  c[kQueueTotalStitches] = std::to_string(JobTotalStitches(job.stitches, job.pieces));
  c[kQueueFrame] = job.hoopText;
  c[kQueueGarment] = job.placement;
  c[kQueueIdealTime] = std::to_string(JobIdealMinutes(job.stitches, job.pieces, job.HeadCount()));
  c[kQueueFullName] = std::string(name);
  return true;
}

std::vector<JobQueueRow> BuildJobQueueRows(std::string_view folder, const std::vector<std::string>& names,
                                           const QueueDayRange& range) {
  std::vector<JobQueueRow> rows;
  rows.reserve(names.size());
  for (const std::string& name : names) {
    if (!IsQueueCandidate(name)) continue;
    JobQueueRow row;
    if (MakeJobQueueRow(folder, name, range, row)) rows.push_back(std::move(row));
  }
  // The next job to sew first; names with no start to read after every dated one.
  std::stable_sort(rows.begin(), rows.end(), [](const JobQueueRow& a, const JobQueueRow& b) {
    if ((a.start == 0) != (b.start == 0)) return a.start != 0;
    if (a.start != b.start) return a.start < b.start;
    int order = CompareIgnoringCaseAnsi(a.fileName, b.fileName);
    return order != 0 ? order < 0 : a.fileName < b.fileName;
  });
  return rows;
}

JobQueueListing ReadJobQueue(const std::string& folder, const QueueDayRange& range) {
  namespace fs = std::filesystem;
  JobQueueListing listing;
  listing.folder = folder;
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder.empty() ? "." : folder), ec);
  if (ec) return listing;
  for (fs::directory_iterator end; it != end;) {
    std::error_code typeError;
    // An entry that cannot be looked at (gone meanwhile, a broken link) is no job; the rest of
    // the folder is still read.
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    it.increment(ec);
    if (ec) break;
  }
  listing.listed = !ec;
  listing.rows = BuildJobQueueRows(folder, names, range);
  return listing;
}

QueuedJobOrder QueuedJobOrderOf(const std::string& jobPath) {
  QueuedJobOrder order;
  static_cast<JobFields&>(order) = ReadJobFileName(jobPath);
  order.jobPath = jobPath;
  return order;
}

CWorkOrderInputs WorkOrderInputsOf(const QueuedJobOrder& job) {
  CWorkOrderInputs in;
  in.m_strJobPath = job.jobPath;
  in.m_strSendPath = job.jobPath;
  in.job = job;
  // An empty text field is "none given", as the work order takes a blank.
  if (in.job.operatorName.empty()) in.job.operatorName = ' ';
  if (in.job.client.empty()) in.job.client = ' ';
  if (in.job.placement.empty()) in.job.placement = ' ';
  in.m_bDone = job.done ? 1 : 0;
  in.m_bEditing = job.fromExistingJob ? 1 : 0;
  return in;
}

}  // namespace tolv
