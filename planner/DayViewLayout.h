#pragma once
// The geometry of the day and work-week views as plain functions: rows of a time scale, the day
// columns, where a job's block goes, how overlapping jobs share a column, the rows of the band of
// long jobs, where the current-time marker sits and which caption picture fits. The view calls
// them once per layout; tests call them with made-up sizes.
#include <functional>
#include <string>
#include <vector>

#include "platform/OleDateTime.h"
#include "platform/Rect.h"

namespace tolv {

// Rows of one hour and of one day for a time-scale index (60, 30, 20, 15, 10, 6 or 5 minutes).
int RowsPerHour(int timeScale);
int RowsPerDay(int timeScale);

// Day columns across the cell area: equal widths rounded half away from zero, the last one
// ending exactly at the right edge. No column is narrower than nothing, however narrow the area.
std::vector<RECT> DayColumns(const RECT& cells, int days);

// A long job's stretch of days, as the band counts it.
struct BandSpan {
  COleDateTime start;
  COleDateTime finish;
  bool allDay = false;
};
// Rows the band needs: the most long jobs on any one shown day, at least 1. A job reaching
// before or after the range counts only on the days shown.
int BandRows(const std::vector<BandSpan>& jobs, const COleDateTime& rangeStart, int days);

// The view's areas for a client rectangle.
struct DayViewAreas {
  RECT timeBar;
  RECT cells;  // the time cells, below the captions and the band
  int rowHeight = 0;
  int headerHeight = 0;
  int bandHeight = 0;
};
DayViewAreas LayOutDayView(const RECT& client, int baseRowHeight, int bandRows, int rowsPerDay);

// The block of a timed job in a day column: from the top of the row holding its start to the
// bottom of the row holding its finish, 6 pixels short of the column's right edge. False when
// the job draws nothing on that day (it finishes exactly at its midnight).
bool TimedJobRect(const COleDateTime& start, const COleDateTime& finish, const COleDateTime& day,
                  const RECT& column, int minutesPerRow, int rowHeight, int scrollOffset, RECT& out);

// Overlapping blocks of one day share its column in sub-columns; a block reaches to 3 pixels
// (with shadows) before the first later sub-column that holds a block it overlaps.
void ArrangeSubColumns(std::vector<RECT>& blocks, int columnLeft, int columnRight, bool shadows);

// Long jobs in list order: each moves down by `step` while it meets an earlier one.
void StackBandRows(std::vector<std::vector<RECT>>& jobDays, int step);

// The marker's y for a time of day, from the top of hour 0.
int TimeMarkerY(int hourZeroTop, int hour, int minute, int rowHeight, int rowsPerHour);

// The first picture whose caption of every day is at least 6 pixels narrower than the day's
// column; the last when none fits.
std::string ChooseCaptionPicture(const std::vector<std::string>& pictures, const std::vector<COleDateTime>& days,
                                 const std::vector<RECT>& columns,
                                 const std::function<std::string(const COleDateTime&, const std::string&)>& format,
                                 const std::function<int(const std::string&)>& measure);

// The hour label of the time bar with one row per hour: "%2d:00", or "12 AM"/"12 PM" for
// midnight and noon on a 12-hour clock.
std::string HourLabel(int hour, bool clock24, const std::string& am, const std::string& pm);
// The big hour number with several rows per hour: the hour on the locale's clock.
int DisplayedHour(int hour, bool clock24);

}  // namespace tolv
