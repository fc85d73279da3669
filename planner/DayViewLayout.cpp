/*
 * Works out the day view's geometry from plain numbers, without drawing anything. LayOutDayView
 * splits the client rectangle into the time bar, the caption row, the band and the time cells,
 * taking its band height from the row count that BandRows returns. DayColumns then cuts the cells
 * into one column per day. TimedJobRect, ArrangeSubColumns, StackBandRows and TimeMarkerY place
 * jobs and the current-time marker inside those columns, and ChooseCaptionPicture, HourLabel and
 * DisplayedHour pick texts. Every function works only on its arguments and keeps no state between
 * calls.
 */
#include "planner/DayViewLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "planner/PlannerTime.h"

namespace tolv {

// A scale whose rows are 15 minutes long gives 60 / 15 = 4 rows per hour and 1440 / 15 = 96 rows
// per day.
int RowsPerHour(int timeScale) { return 60 / MinutesPerTimeScale(timeScale); }
int RowsPerDay(int timeScale) { return 1440 / MinutesPerTimeScale(timeScale); }

std::vector<RECT> DayColumns(const RECT& cells, int days) {
  std::vector<RECT> columns;
  const int width = cells.right - cells.left;
  // A window too narrow or too low for a pixel per day lays out no day at all.
  if (days <= 0 || width < days || cells.bottom <= cells.top) return columns;
  // Each column except the last is w wide, and the last one takes whatever is left. With 100
  // pixels and 3 days the widths are 33, 33 and 34. With 10 pixels and 6 days w is 2, so the lefts
  // run 0, 2, 4, 6, 8 and 10; the min clamps hold the last left at the right edge, and that column
  // ends up zero wide.
  const int w = RoundToInt(static_cast<double>(width) / days);
  columns.reserve(static_cast<size_t>(days));
  for (int i = 0; i < days; ++i) {
    RECT r = cells;
    r.left = std::min(cells.left + i * w, cells.left + width);
    r.right = i == days - 1 ? cells.left + width : std::min(cells.left + (i + 1) * w, cells.left + width);
    columns.push_back(r);
  }
  return columns;
}

int BandRows(const std::vector<BandSpan>& jobs, const COleDateTime& rangeStart, int days) {
  if (days <= 0) return 1;
  std::vector<int> counters(static_cast<size_t>(days), 0);
  const COleDateTime first = rangeStart.Midnight();
  for (const BandSpan& job : jobs) {
    if (days < 2) {
      ++counters[0];
      continue;
    }
    COleDateTime a = job.start.Midnight();
    COleDateTime b = job.finish.Midnight();
    // A timed job that finishes exactly at midnight does not reach into that day, so b stays
    // there. Any other job also counts its finishing day. So 10:00 Monday to 00:00 Wednesday
    // covers Monday and Tuesday, while an all-day job with the same times covers Wednesday too.
    const bool endsAtMidnight = !job.allDay && job.finish == b;
    if (!endsAtMidnight) b = b + COleDateTimeSpan(1, 0, 0, 0);
    // Clamping the start to the range's first day keeps from at 0 or above. A job that ends before
    // the range gets a negative count and adds nothing. lround absorbs the fractions left in day
    // differences that are held as doubles.
    a = std::max(a, first);
    long from = std::lround((a - first).GetTotalDays());
    long count = std::lround((b - a).GetTotalDays());
    // Only the counters of shown days exist: a job starting after the range adds nothing.
    for (long i = std::max(0L, from); i < from + count && i < days; ++i) ++counters[static_cast<size_t>(i)];
  }
  const int most = *std::max_element(counters.begin(), counters.end());
  return most > 0 ? most : 1;
}

DayViewAreas LayOutDayView(const RECT& client, int baseRowHeight, int bandRows, int rowsPerDay) {
  DayViewAreas a;
  bandRows = std::max(1, bandRows);
  rowsPerDay = std::max(1, rowsPerDay);
  baseRowHeight = std::max(1, baseRowHeight);
  const int clientHeight = std::max(0, client.Height());
  // The inputs were clamped to 1 above, so no division below sees zero. This first guess shares
  // the height among the caption row, the band rows and a whole day of rows, but never goes below
  // the base height.
  a.rowHeight = std::max(baseRowHeight, clientHeight / (1 + bandRows + rowsPerDay));
  a.timeBar = client;
  a.timeBar.right = std::min(client.right, client.left + 3 * a.rowHeight + 5);
  a.cells = client;
  a.cells.left = a.timeBar.right;
  a.headerHeight = a.rowHeight;
  a.cells.top = std::min(client.bottom, client.top + a.headerHeight);
  a.bandHeight = (a.rowHeight + 2) * bandRows;
  const int cellHeight = a.cells.Height();
  if ((cellHeight - a.bandHeight) / rowsPerDay > a.rowHeight) a.rowHeight = (cellHeight - a.bandHeight) / rowsPerDay;
  // The band takes the leftover after whole rows, so the time cells end on a row boundary.
  // Example: height 600, base 18, one band row and 48 rows a day give rows of 18, a caption row of
  // 18, cells of 582 and a band of 20. The 562 pixels left hold 31 rows with 4 over, so the band
  // grows to 24 and the cells keep 558 = 31 x 18. A band with no room takes the whole cell height
  // and leaves the cells empty.
  const int remaining = cellHeight - a.bandHeight;
  if (remaining < 0) {
    a.bandHeight = cellHeight;
  } else {
    const int k = remaining / a.rowHeight;
    if (k >= rowsPerDay)
      a.bandHeight = cellHeight - rowsPerDay * a.rowHeight;
    else
      a.bandHeight += remaining - k * a.rowHeight;
  }
  a.cells.top += a.bandHeight;
  return a;
}

bool TimedJobRect(const COleDateTime& start, const COleDateTime& finish, const COleDateTime& day,
                  const RECT& column, int minutesPerRow, int rowHeight, int scrollOffset, RECT& out) {
  const int m = std::max(1, minutesPerRow);
  const COleDateTime d = day.Midnight();
  const int origin = column.top - scrollOffset - 1;
  out = column;
  out.right = std::max(column.left, column.right - 6);
  // Integer division floors the start to its row. With 30-minute rows 20 pixels high and origin
  // 99, a 9:10 start lands in row 18 at 459. A 10:05 finish rounds up to row 21 at 519, so the
  // block covers 9:00 to 10:30.
  out.top = (start.GetHour() * 60 + start.GetMinute()) / m * rowHeight + origin;
  if (start == finish) {
    out.bottom = out.top + rowHeight;
    return true;
  }
  int endMinutes = finish.GetHour() * 60 + finish.GetMinute();
  if (finish.Midnight() > d) endMinutes = 1440;  // runs on past this day's end
  // A job carried over from an earlier day starts at the day's top row.
  if (start.Midnight() < d) {
    if (finish == d) return false;  // ends exactly at this midnight: nothing on this day
    out.top = origin;
  }
  out.bottom = (endMinutes + m - 1) / m * rowHeight + origin;
  return true;
}

namespace {
// Edges that only touch do not count as overlap, so back-to-back jobs can share a sub-column.
bool Intersect(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
}  // namespace

void ArrangeSubColumns(std::vector<RECT>& blocks, int columnLeft, int columnRight, bool shadows) {
  if (blocks.size() < 2) return;
  std::vector<int> sub(blocks.size(), -1);
  std::vector<size_t> left;
  for (size_t i = 0; i < blocks.size(); ++i) left.push_back(i);
  int columns = 0;
  // Each pass walks the blocks still left, in order. A block stays in the current sub-column when
  // it does not overlap the block last kept there; the others wait for the next pass. Every pass
  // keeps at least its first block, so the loop ends.
  while (!left.empty()) {
    std::vector<size_t> next;
    const RECT* last = nullptr;
    for (size_t i : left) {
      if (last && Intersect(*last, blocks[i])) {
        next.push_back(i);
      } else {
        sub[i] = columns;
        last = &blocks[i];
      }
    }
    ++columns;
    left.swap(next);
  }
  if (columns < 2) return;
  const int q = (columnRight - columnLeft) / columns;
  const std::vector<RECT> placed = blocks;  // overlaps are judged on the rows, before moving
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i].left = columnLeft + sub[i] * q;
  for (size_t i = 0; i < blocks.size(); ++i) {
    // Example: in a column 90 wide, A at 9-11, B at 10-12 and C at 11:30-13 put A and C in
    // sub-column 0 and B in sub-column 1, so q is 45. A and C end at 45 (42 with shadows) because
    // B overlaps both, and B keeps the column's right edge.
    int nearest = columns;
    for (size_t j = 0; j < blocks.size(); ++j)
      if (sub[j] > sub[i] && sub[j] < nearest && placed[i].top < placed[j].bottom && placed[j].top < placed[i].bottom)
        nearest = sub[j];
    if (nearest < columns) blocks[i].right = columnLeft + nearest * q - (shadows ? 3 : 0);
  }
}

void StackBandRows(std::vector<std::vector<RECT>>& jobDays, int step) {
  // All rectangles of a job move together, so the job stays on one band row. Earlier jobs never
  // move again, so list order decides which jobs keep the upper rows.
  for (size_t i = 1; i < jobDays.size(); ++i) {
    bool moved = true;
    // Each move goes one band row lower; a job meets at most i earlier ones.
    for (size_t guard = 0; moved && guard <= i; ++guard) {
      moved = false;
      for (size_t j = 0; j < i && !moved; ++j)
        for (const RECT& a : jobDays[i])
          for (const RECT& b : jobDays[j])
            if (!moved && Intersect(a, b)) moved = true;
      if (moved)
        for (RECT& a : jobDays[i]) {
          a.top += step;
          a.bottom += step;
        }
    }
  }
}

int TimeMarkerY(int hourZeroTop, int hour, int minute, int rowHeight, int rowsPerHour) {
  // Fractional hours times the pixels in an hour: 14:30 with 20-pixel rows and 2 rows an hour lies
  // 14.5 x 40 = 580 pixels below hour 0.
  return hourZeroTop + RoundToInt((hour + minute / 60.0) * rowHeight * rowsPerHour);
}

std::string ChooseCaptionPicture(const std::vector<std::string>& pictures, const std::vector<COleDateTime>& days,
                                 const std::vector<RECT>& columns,
                                 const std::function<std::string(const COleDateTime&, const std::string&)>& format,
                                 const std::function<int(const std::string&)>& measure) {
  // With no pictures the caption is empty; with no days or no columns to check, the first picture
  // fits.
  if (pictures.empty()) return {};
  const size_t n = std::min(days.size(), columns.size());
  for (const std::string& picture : pictures) {
    bool fits = true;
    for (size_t i = 0; i < n && fits; ++i) fits = measure(format(days[i], picture)) + 6 <= columns[i].Width();
    if (fits) return picture;
  }
  return pictures.back();
}

int DisplayedHour(int hour, bool clock24) {
  if (clock24) return hour;
  if (hour == 0 || hour == 12) return 12;
  return hour > 12 ? hour - 12 : hour;
}

std::string HourLabel(int hour, bool clock24, const std::string& am, const std::string& pm) {
  char text[32];
  // Midnight takes the morning text and noon the afternoon text. Every other hour is padded to two
  // characters, so 13 on a 12-hour clock reads " 1:00". The 32-byte buffer cuts off longer texts.
  if (!clock24 && (hour == 0 || hour == 12)) {
    std::snprintf(text, sizeof text, "12 %s", (hour < 12 ? am : pm).c_str());
    return text;
  }
  std::snprintf(text, sizeof text, "%2d:00", DisplayedHour(hour, clock24));
  return text;
}

}  // namespace tolv
