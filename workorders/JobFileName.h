#pragma once
// A job lives on disk as one DST file in its machine's queue folder, and the file's name carries
// every field of the job: 18 fields joined by "_", the state ("NOP" pending, "RDY" done) first and
// the design's file name last. The readers count fields from the end, so they work on a bare name
// and on a whole path alike, whatever folder stands in front.
#include <optional>
#include <string>
#include <string_view>

#include "designs/JobFields.h"
#include "workorders/JobCalendar.h"

namespace tolv {

inline constexpr int kJobNameFieldCount = 18;
inline constexpr std::string_view kPendingState = "NOP";
inline constexpr std::string_view kDoneState = "RDY";
// What a guarded reader answers when the name has run out of fields.
inline constexpr std::string_view kMissingField = " 1";

// Everything the writer puts into a job file name: the job's fields (the machine's number written
// whole, however many digits; only the design path's base name) and its state.
struct JobNameFields : JobFields {
  bool done = false;
};

// The design field: the base name after its last "\" or "/" and then after its last "_", cut just
// after its last "." and ended by "dst" ("C:\x\LOGO_rosa.pes" -> "rosa.dst").
std::string JobDesignPart(std::string_view designPath);

// A text field as the name carries it: "_", "/", "\" and control characters, which would split
// the name or its path, become blanks ("Club_Norte" -> "Club Norte").
std::string JobFieldText(std::string_view text);

// The file name (no folder) of a job. Its text fields go through JobFieldText, so every name
// built here has exactly 18 fields. Empty when the start is not a valid date.
std::string BuildJobFileName(const JobNameFields& job);

// The longest file name the file system takes, in bytes (UTF-8 on disk).
inline constexpr size_t kMaxJobFileNameBytes = 255;
// Empty when `name` (from BuildJobFileName) can be a file's name; otherwise a message for the user
// saying which texts to shorten. Long placement, client, operator and design names add up.
std::string JobFileNameProblem(std::string_view name);

// machinesFolder/<machine>/<name>.
std::string JobFilePath(std::string_view machinesFolder, int machine, std::string_view name);

// Readers. Each takes a job name or a whole job path.
std::string GetJobDesign(std::string_view name);    // upper-cased
std::string GetJobClient(std::string_view name);
std::string GetJobOperator(std::string_view name);
std::string GetJobPieces(std::string_view name);    // upper-cased
std::string GetJobTime(std::string_view name);      // "hh mm", upper-cased
std::string GetJobDate(std::string_view name);      // "Lunes 05 Enero 2009"
std::string GetJobHeads(std::string_view name);     // upper-cased
std::string GetJobMachine(std::string_view name);   // upper-cased
int GetJobFabricBlue(std::string_view name);        // 255 when the field is empty
int GetJobFabricGreen(std::string_view name);
int GetJobFabricRed(std::string_view name);
std::string GetJobHoop(std::string_view name);      // upper-cased
std::string GetJobPlacement(std::string_view name);
std::string GetJobStitches(std::string_view name);
// Guarded readers: " 1" when the name runs out of fields before theirs.
std::string GetJobColorChanges(std::string_view name);
std::string GetJobHeight(std::string_view name);
std::string GetJobWidth(std::string_view name);
std::string GetJobStatus(std::string_view name);  // "NOP", "RDY" (as stored), or " 1"
// The folder in front of the name, with its trailing separator; "" for a bare name; " 1" when the
// name has fewer than 18 fields.
std::string GetJobFolder(std::string_view path);

// The machine field as a number; 0 when it is not one.
int GetJobMachineNumber(std::string_view name);

// A job file name read whole: what every list, the planner, the pending jobs and the work order
// take from a job's name. The job's fields come with the fallbacks they all share:
// - the design field upper-cased, as `designPath` (a base name already);
// - pieces: the field as a number, 1 when it reads 0 or less;
// - stitches: the field's first 6 characters as a number; colour changes its first 2;
// - width, height, hoop: as numbers (a width or height the name runs out of reads " 1", so 1);
// - fabric: each component 255 when its field is empty, held to 0..255;
// - machine: the field as a number when it is digits alone, else 0; heads as the text stored;
// - start: the date and time fields, seconds 0; not valid when they do not make a date (a month
//   word that is no month reads as month 0).
struct JobNameReading : JobFields {
  std::string state;        // "NOP", "RDY" or anything else as stored; " 1" when the fields run out
  bool wellFormed = false;  // 18 fields and a known state: a name the program wrote
  // The fields as the name writes them, for the lists that show them so: the date
  // ("Lunes 05 Enero 2009"), the time ("14 30"), the pieces ("024"), the stitches' first 6
  // characters, the colour changes' first 2, the machine and the hoop.
  std::string dateText, timeText, piecesText, stitchesText, colorChangesText, machineText, hoopText;

  bool Pending() const { return state == kPendingState; }
  bool Done() const { return state == kDoneState; }
  bool StartReads() const { return start.GetStatus() == COleDateTime::valid; }
  // The heads field as a number; 0 when it holds none.
  int HeadCount() const;
};
JobNameReading ReadJobFileName(std::string_view pathOrName);

// Parsers of the date field ("Lunes 05 Enero 2009") and the time field ("14 30").
int ParseJobYear(std::string_view date);
int ParseJobMonth(std::string_view date);  // 1..12, 0 for a word that is no month
int ParseJobDay(std::string_view date);
std::string ParseJobWeekday(std::string_view date);
int ParseJobHour(std::string_view time);
int ParseJobMinute(std::string_view time);

// True when the base name has exactly 18 fields and a "NOP" or "RDY" state: a name the program
// wrote and can rename safely.
bool IsWellFormedJobName(std::string_view pathOrName);

// The same job moved to start + minutes: every field is kept (the design field upper-cased, an
// empty fabric component as 255) and the date and time fields are rewritten. Empty when the old
// name is not well formed or the new start is no valid date, so a caller never renames a file to
// a name it cannot read back.
std::optional<std::string> RebuildJobFileName(std::string_view oldPath, const COleDateTime& start,
                                              long long minutes);

}  // namespace tolv
