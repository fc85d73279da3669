#pragma once
// Where a job's edge goes while the user pulls it: over the time rows of a day view an edge snaps
// to the row lines, over a day (a day view's band, the week and month views' cells) it moves by
// whole days. The start never goes into the past, and neither end passes the other. No answer
// means the edge stays where it is.
#include <optional>

#include "platform/OleDateTime.h"

namespace tolv {

enum class JobEdge { kStart, kFinish };

struct JobInterval {
  COleDateTime start, finish;
  bool operator==(const JobInterval&) const = default;
};

// The row line a timed job's edge is drawn on, rows being `minutesPerRow` long: the line its
// start's row begins on, or the line its finish's row ends on.
COleDateTime EdgeRowLine(const JobInterval& job, JobEdge edge, int minutesPerRow);

// A timed job's edge pulled to the row line `line` (where a row of `minutesPerRow` begins, or the
// midnight after a day's last row). The job is drawn from the line its start's row begins on to the
// line its finish's row ends on, and the pulled edge goes from that line to `line`: over its own
// line the job is as it was. A finish pulled to or above the start's row ends with that row; a
// start pulled to or below the finish begins the row that holds the finish's last minute; neither
// goes the other way than it is pulled (a job within one row stays as it is).
std::optional<JobInterval> ResizeToRowLine(const JobInterval& job, JobEdge edge, const COleDateTime& line,
                                           int minutesPerRow, const COleDateTime& now);

// An edge over `day`: it moves to that day by whole days, keeping its time of day (an all-day
// job's ends are its first and last days). A finish at midnight belongs to the day before it, the
// last day the job is drawn on.
std::optional<JobInterval> ResizeOverDay(const JobInterval& job, bool allDay, JobEdge edge, const COleDateTime& day,
                                         const COleDateTime& now);

}  // namespace tolv
