#pragma once
// A machine's queue: the pending job files of its numbered folder, one row each with the fields
// its name carries. The folder is read whole whatever order the file system lists it in; the
// rows come out in one order of their own (the next job first), the same on every disk.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "designs/JobFields.h"
#include "platform/ColorRef.h"
#include "workorders/WorkOrder.h"

namespace tolv {

// The columns of a queue row, in the order the view shows them.
enum JobQueueColumn : int {
  kQueueName,
  kQueueDate,
  kQueueTime,
  kQueuePieces,
  kQueueMachine,
  kQueueOperator,
  kQueueClient,
  kQueueStitches,
  kQueueColors,
  kQueueHeads,
  kQueueTotalStitches,
  kQueueFrame,
  kQueueGarment,
  kQueueIdealTime,
  kQueueFullName,
  kQueueColumnCount
};

// How a column sorts when its header is clicked: as text, by its leading number, or by the
// row's own date key.
enum class SortKey : int { kText = 0, kNumber = 1, kDate = 2 };

struct QueueColumnSpec {
  const char* header;
  int width;  // pixels
  SortKey key;
};
const std::array<QueueColumnSpec, kQueueColumnCount>& JobQueueColumns();

struct JobQueueRow {
  std::string fileName;  // the job file's name, as on disk
  std::string path;      // folder + name: what the thumbnail and the work order open
  // The name has the 18 fields and the state the program writes; a name that does not is still
  // listed, with what its readers find, so nothing in the folder goes unseen.
  bool wellFormed = false;
  COLORREF fabric = 0xFFFFFF;  // the thumbnail's background
  long long start = 0;         // yyyymmddhhmm of the start: the date column's sort key
  std::array<std::string, kQueueColumnCount> columns;
};

// The first and last day the planner shows, as whole OLE day numbers; no filter while either is 0.
struct QueueDayRange {
  long first = 0;
  long last = 0;
  bool Filters() const { return first != 0 && last != 0; }
};

// Whether a directory entry is one the queue lists at all: not "." or ".." or a hidden name, not
// a done job ("RDY_", exact case), and an extension the design readers know.
bool IsQueueCandidate(std::string_view name);

// The row of one job file name; false when its start day falls outside the range (a name whose
// date does not read is then outside too).
bool MakeJobQueueRow(std::string_view folder, std::string_view name, const QueueDayRange& range,
                     JobQueueRow& row);

// Ideal minutes of a job: ceil(ceil(pieces / heads) * stitches / 750), with 0 pieces or heads
// counted as 1. Total stitches: stitches * pieces, likewise.
long long JobTotalStitches(long long stitches, long long pieces);
long long JobIdealMinutes(long long stitches, long long pieces, long long heads);

// The rows of a list of names (in any order, "." and ".." among them or not), as the queue shows
// them: by start, then by name whatever its case; names whose start does not read come last.
std::vector<JobQueueRow> BuildJobQueueRows(std::string_view folder, const std::vector<std::string>& names,
                                           const QueueDayRange& range);

struct JobQueueListing {
  bool listed = false;  // the folder could be read
  std::string folder;   // as given
  std::vector<JobQueueRow> rows;
};

// Reads every entry of `folder` (a machine's queue folder, with or without its trailing
// separator); sub-folders are no jobs.
JobQueueListing ReadJobQueue(const std::string& folder, const QueueDayRange& range);

// What a job picked in a queue opens the work order with: the job's fields its file name carries
// (the machine field as a number, 0 when it is none).
struct QueuedJobOrder : JobFields {
  std::string jobPath;
  bool done = false;             // a job opened from the queue is not marked done
  bool fromExistingJob = true;   // the work order works on this job's file
};
QueuedJobOrder QueuedJobOrderOf(const std::string& jobPath);
// The work order's inputs for such a job: it edits that job file, which is also what a send sends.
CWorkOrderInputs WorkOrderInputsOf(const QueuedJobOrder& job);

}  // namespace tolv
