/*
 * Keeps the month calendar's layout, selection and drag state without a window. Layout sizes cells
 * from the widest digit and fits as many month blocks as the client holds, and UpdateVisible turns
 * the first month and the block count into the visible range that selecting, scrolling and marking
 * compare against. HitTest maps a point through the arrow, caption, week-number and day rectangles
 * to a CalendarHit. OnButtonDown, OnMouseMove and OnButtonUp turn hits into a drag held in
 * m_dtAnchor and m_dtDragEnd. Changes gathered in m_bChanged during an action reach the owner
 * through one Notify, which also clears the flag.
 */
#include "planner/MonthCalendar.h"

#include <algorithm>

#include "planner/Appointment.h"
#include "planner/AppointmentStorage.h"
#include "planner/PlannerCanvas.h"

namespace tolv {
namespace {
COleDateTimeSpan Days(long n) { return COleDateTimeSpan(n, 0, 0, 0); }
// Rounds the difference between the two midnights to the nearest whole day, halves away from zero,
// so a count held as 2.9999 gives 3 and -2.9999 gives -3.
long DaysBetween(const COleDateTime& a, const COleDateTime& b) {
  const double d = (b.Midnight() - a.Midnight()).GetTotalDays();
  return static_cast<long>(d < 0 ? d - 0.5 : d + 0.5);
}
// A default-constructed date counts as unset, the same test IsDragging applies to the anchor.
bool IsSet(const COleDateTime& d) { return d.GetStatus() == COleDateTime::valid && d != COleDateTime(); }
}  // namespace

CalendarMonth CalendarMonth::Plus(int months) const {
  // Counts months from year 0, so stepping is one addition: 2024 month 12 plus 1 gives index
  // 24300, which is year 2025, month 1.
  const int index = year * 12 + (month - 1) + months;
  return {index / 12, index % 12 + 1};
}

int CalendarMonth::Days() const {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

int CalendarFirstWeekNumber(int year, int month, int firstDayOfWeek) {
  const COleDateTime first(year, month, 1, 0, 0, 0);
  const COleDateTime january(year, 1, 1, 0, 0, 0);
  // lead is how many cells of the first row come before the 1st; janLead is the same for 1
  // January.
  const int lead = (first.GetDayOfWeek() - 1 - firstDayOfWeek + 7) % 7;
  const int janLead = (january.GetDayOfWeek() - 1 - firstDayOfWeek + 7) % 7;
  // Days from the start of week 1's row to this month's first row, in whole weeks. With Sunday
  // first, 1 January on a Monday (janLead 1) and 1 March on a Friday (lead 5, day of year 61): (60
  // + 1 - 5) / 7 + 1 = 9.
  return (first.GetDayOfYear() - 1 + janLead - lead) / 7 + 1;
}

std::vector<COleDateTime> DaysWithJobs(std::span<CBCGPAppointment2* const> apps) {
  // The set merges days shared by several jobs and returns them sorted.
  std::set<COleDateTime> days;
  for (const CBCGPAppointment2* app : apps) {
    // Null entries and all-day jobs are not marked.
    if (!app || app->IsAllDay()) continue;
    const COleDateTime start = app->GetStart().Midnight();
    COleDateTime last = app->GetFinish().Midnight();
    // A finish exactly at midnight ends the run on the day before: 22:00 Monday to 00:00 Tuesday
    // marks only Monday. A job starting and finishing at the same midnight keeps its one day.
    if (last > start && app->GetFinish() == last) last = last - Days(1);
    // A job lasting years is still marked only over the days a calendar can show at once.
    const long span = std::min<long>(std::max<long>(DaysBetween(start, last), 0), 400);
    for (long i = 0; i <= span; ++i) days.insert(start + Days(i));
  }
  return {days.begin(), days.end()};
}

std::vector<COleDateTime> DaysWithJobs(CBCGPAppointmentBaseStorage2& storage, const COleDateTime& from,
                                       const COleDateTime& to) {
  std::vector<CBCGPAppointment2*> apps;
  storage.Query(apps, from, to);
  std::vector<COleDateTime> days = DaysWithJobs(apps);
  // Recurrence clones from the query are deleted here; other jobs are left with the storage.
  for (CBCGPAppointment2* app : apps)
    if (app && app->IsRecurrenceClone()) delete app;
  return days;
}

std::vector<COleDateTime> PlannerRangeDays(const COleDateTime& first, int count) {
  std::vector<COleDateTime> days;
  // count is clamped to 0..42, so a negative count gives no days.
  for (int i = 0; i < std::clamp(count, 0, CMonthCalendarModel::kMaxSelectedDays); ++i)
    days.push_back(first.Midnight() + Days(i));
  return days;
}

CMonthCalendarModel::CMonthCalendarModel(const COleDateTime& today) {
  // Today's month is the first block and today the selection. UpdateVisible runs with one block
  // until Layout gives the real count.
  m_first = {today.GetYear(), today.GetMonth()};
  UpdateVisible();
  m_selected.insert(today.Midnight());
}

void CMonthCalendarModel::SetMultipleSelection(bool multiple, int maximum) {
  m_bMultiple = multiple;
  // The planner shows at most six weeks; a larger selection would have no view to show it.
  m_nMaxSelection = maximum > 0 ? std::min(maximum, kMaxSelectedDays) : kMaxSelectedDays;
  // Going to single selection drops a multi-day selection without telling the owner.
  if (!multiple && m_selected.size() > 1) m_selected.clear();
}

// --- layout --------------------------------------------------------------------------------------

void CMonthCalendarModel::Layout(const RECT& client, const IPlannerMetrics& metrics) {
  m_rectClient = client;
  int digit = 1;
  for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, metrics.TextWidth(std::string(1, c)));
  const int height = std::max(1, metrics.TextHeight());
  const int w99 = metrics.TextWidth("99");
  // With CFixedPlannerMetrics(7, 13): cells 19 by 15, week column 21, margin 16, block 170 wide
  // and 8 * 15 + 5 = 125 high. Eight rows are the caption, the weekday row and six weeks.
  m_nCellWidth = 2 * digit + 5;
  m_nCellHeight = height + 2;
  m_nWeekColumn = digit + w99;
  m_nRightMargin = 2 * digit + 2;
  m_nBlockWidth = m_nWeekColumn + 7 * m_nCellWidth + m_nRightMargin;
  m_nBlockHeight = 8 * m_nCellHeight + 5;
  // At least one column and row, even when the client is smaller than one block.
  m_nColumns = std::max(1, client.Width() / m_nBlockWidth);
  m_nRows = std::max(1, client.Height() / m_nBlockHeight);
  const RECT first = MonthRect(0);
  // The back arrow sits at the left of the first block's caption, and the forward arrow at the
  // right of the last block in the top row.
  m_rectPrev = {first.left, first.top, first.left + m_nCellWidth, first.top + m_nCellHeight + 2};
  const RECT last = MonthRect(m_nColumns - 1);
  m_rectNext = {last.right - m_nCellWidth, last.top, last.right, last.top + m_nCellHeight + 2};
  // The number of months shown may have changed, so the visible range is recomputed.
  UpdateVisible();
}

void CMonthCalendarModel::UpdateVisible() {
  m_dtFirstVisible = m_first.First();
  const CalendarMonth last = m_first.Plus(MonthsShown() - 1);
  // Ends at 23:59:59 so a date with a time of day on the last day still counts as visible.
  m_dtLastVisible = COleDateTime(last.year, last.month, last.Days(), 23, 59, 59);
}

void CMonthCalendarModel::SetFirstMonth(CalendarMonth month) {
  m_first = month;
  UpdateVisible();
}

RECT CMonthCalendarModel::MonthRect(int block) const {
  const int column = block % m_nColumns, row = block / m_nColumns;
  // Blocks fill row by row, and the grid is centred horizontally. When the client is narrower than
  // the grid, it starts at the left edge.
  const int x = m_rectClient.left + std::max(0, (m_rectClient.Width() - m_nColumns * m_nBlockWidth) / 2) +
                column * m_nBlockWidth;
  const int y = m_rectClient.top + row * m_nBlockHeight;
  return {x, y, x + m_nBlockWidth, y + m_nBlockHeight};
}

RECT CMonthCalendarModel::CaptionRect(int block) const {
  const RECT r = MonthRect(block);
  return {r.left, r.top, r.right, r.top + m_nCellHeight + 2};
}

RECT CMonthCalendarModel::WeekdayRowRect(int block) const {
  const RECT r = CaptionRect(block);
  return {r.left + m_nWeekColumn, r.bottom, r.right - m_nRightMargin, r.bottom + m_nCellHeight + 1};
}

COleDateTime CMonthCalendarModel::CellDate(int block, int cell, int* monthOffset) const {
  const COleDateTime first = MonthOf(block).First();
  // Cell 0 falls lead days before the 1st, so with lead 5 it is the 1st minus 5 days, in the month
  // before.
  const int lead = (first.GetDayOfWeek() - 1 - m_nFirstDayOfWeek + 7) % 7;
  const COleDateTime day = first + Days(cell - lead);
  if (monthOffset) {
    const CalendarMonth m = MonthOf(block);
    *monthOffset = day < first ? -1 : day.GetMonth() != m.month ? 1 : 0;
  }
  return day;
}

std::vector<RECT> CMonthCalendarModel::DayRects(int block) const {
  const RECT r = MonthRect(block);
  // The caption (h + 2) and the weekday row (h + 1) end at 2h + 3. The day grid starts one pixel
  // lower, as WeekNumberRect does.
  const int left = r.left + m_nWeekColumn, top = r.top + 2 * m_nCellHeight + 4;
  std::vector<RECT> cells(42);
  for (int i = 0; i < 42; ++i) {
    int offset = 0;
    // Only the month offset is needed; the date itself is discarded.
    CellDate(block, i, &offset);
    // Days of the neighbouring months show only at the ends of the shown run of months.
    if ((offset < 0 && block != 0) || (offset > 0 && block != MonthsShown() - 1)) continue;
    const int x = left + (i % 7) * m_nCellWidth, y = top + (i / 7) * m_nCellHeight;
    cells[static_cast<size_t>(i)] = {x, y, x + m_nCellWidth, y + m_nCellHeight};
  }
  return cells;
}

RECT CMonthCalendarModel::WeekNumberRect(int block, int row) const {
  const RECT r = MonthRect(block);
  const int top = r.top + 2 * m_nCellHeight + 4 + row * m_nCellHeight;
  return {r.left, top, r.left + m_nWeekColumn, top + m_nCellHeight};
}

int CMonthCalendarModel::WeekNumber(int block, int row) const {
  const CalendarMonth m = MonthOf(block);
  const int n = CalendarFirstWeekNumber(m.year, m.month, m_nFirstDayOfWeek) + row;
  // A row counted as 54 or more is shown as week 1.
  return n >= 54 ? 1 : n;
}

CalendarHit CMonthCalendarModel::HitTest(POINT point) const {
  CalendarHit hit;
  // Arrows are tested first because they lie inside the captions.
  if (m_rectPrev.Contains(point)) return {CalendarHit::kPrevArrow, 0, COleDateTime(), 0};
  if (m_rectNext.Contains(point)) return {CalendarHit::kNextArrow, m_nColumns - 1, COleDateTime(), 0};
  for (int block = 0; block < MonthsShown(); ++block) {
    if (!MonthRect(block).Contains(point)) continue;
    hit.block = block;
    if (CaptionRect(block).Contains(point)) {
      hit.kind = CalendarHit::kCaption;
      return hit;
    }
    const std::vector<RECT> cells = DayRects(block);
    for (int row = 0; row < 6; ++row) {
      if (!m_bWeekNumbers || !WeekNumberRect(block, row).Contains(point)) continue;
      // A week that starts in the month after belongs to that month's block.
      int offset = 0;
      const COleDateTime start = CellDate(block, row * 7, &offset);
      // The week-number column of such a row gives kNone with the block set.
      if (offset > 0) return hit;
      hit.kind = CalendarHit::kWeekNumber;
      hit.date = start;
      return hit;
    }
    for (int i = 0; i < 42; ++i) {
      if (!cells[static_cast<size_t>(i)].Contains(point)) continue;
      hit.kind = CalendarHit::kDay;
      hit.date = CellDate(block, i, &hit.monthOffset);
      return hit;
    }
    // A point in the block but on no cell, such as the weekday row or an empty cell, gives kNone
    // with the block set.
    return hit;
  }
  return hit;
}

// --- selection -----------------------------------------------------------------------------------

void CMonthCalendarModel::Notify() {
  // Cleared before the callback, so a later OnButtonUp does not report the same change again.
  m_bChanged = false;
  if (m_notify) m_notify();
}

bool CMonthCalendarModel::SelectOnly(const COleDateTime& day) {
  // Reselecting the only selected day is no change, so nothing is reported.
  if (m_selected.size() == 1 && *m_selected.begin() == day.Midnight()) return false;
  m_selected.clear();
  m_selected.insert(day.Midnight());
  if (day < m_dtFirstVisible || day > m_dtLastVisible) SetFirstMonth({day.GetYear(), day.GetMonth()});
  return true;
}

void CMonthCalendarModel::SetDate(const COleDateTime& date) {
  if (SelectOnly(date)) Notify();
}

bool CMonthCalendarModel::SetSelectedDays(const std::vector<COleDateTime>& days) {
  if (!m_bMultiple) return false;
  m_selected.clear();
  for (const COleDateTime& d : days) {
    // The limit counts distinct days, since duplicates collapse in the set.
    if (static_cast<int>(m_selected.size()) >= m_nMaxSelection) break;
    m_selected.insert(d.Midnight());
  }
  if (!days.empty() && (days.front() < m_dtFirstVisible || days.front() > m_dtLastVisible))
    SetFirstMonth({days.front().GetYear(), days.front().GetMonth()});
  // Returns true without calling Notify, unlike SetDate.
  return true;
}

void CMonthCalendarModel::MarkDates(const std::vector<COleDateTime>& days) {
  m_marked.clear();
  // Days outside the visible range at the time of the call are dropped.
  for (const COleDateTime& d : days)
    if (d >= m_dtFirstVisible && d <= m_dtLastVisible) m_marked.insert(d.Midnight());
}

std::vector<COleDateTime> CMonthCalendarModel::DragRun() const {
  std::vector<COleDateTime> run;
  // Returns no days before the first button down of a drag, and after OnButtonUp resets it.
  if (!IsDragging() || !IsSet(m_dtDragEnd)) return run;
  COleDateTime from = std::min(m_dtAnchor, m_dtDragEnd), to = std::max(m_dtAnchor, m_dtDragEnd);
  // A week drag holds row starts, so the run reaches to the end of the later week.
  if (m_bWeekDrag) to = to + Days(6);
  // A run longer than the limit keeps the days nearest the anchor.
  const long days = std::min<long>(DaysBetween(from, to) + 1, m_nMaxSelection);
  // Dragged backwards, the run counts back from the anchor (or the end of its week). With a limit
  // of 42, an anchor of 20 March and an end on 1 January give the 42 days up to 20 March.
  if (m_dtDragEnd < m_dtAnchor) {
    const COleDateTime last = m_bWeekDrag ? m_dtAnchor + Days(6) : m_dtAnchor;
    for (long i = days - 1; i >= 0; --i) run.push_back(last - Days(i));
  } else {
    for (long i = 0; i < days; ++i) run.push_back(from + Days(i));
  }
  return run;
}

bool CMonthCalendarModel::IsDayHighlighted(const COleDateTime& date) const {
  const COleDateTime day = date.Midnight();
  const bool selected = IsDaySelected(day);
  const std::vector<COleDateTime> run = DragRun();
  // Days outside the run show their selection. A Ctrl drag shows run days inverted, as OnButtonUp
  // will toggle them.
  if (std::find(run.begin(), run.end(), day) == run.end()) return selected;
  return m_bControlDrag ? !selected : true;
}

// --- mouse ---------------------------------------------------------------------------------------

void CMonthCalendarModel::Scroll(int months) {
  SetFirstMonth(m_first.Plus(months));
  if (m_selected.empty()) return;
  // The selection follows the months, keeping its day of the month where the month has it.
  COleDateTime first = *m_selected.begin();
  COleDateTime moved = first;
  // Steps one month at a time toward the visible range, using the earliest selected day.
  while (moved < m_dtFirstVisible || moved > m_dtLastVisible) {
    const CalendarMonth m = CalendarMonth{moved.GetYear(), moved.GetMonth()}.Plus(moved < m_dtFirstVisible ? 1 : -1);
    // Clamps from the original day of the month, so 31 January goes to 29 February and then to 31
    // March, not 29 March.
    moved = COleDateTime(m.year, m.month, std::min(first.GetDay(), m.Days()), 0, 0, 0);
  }
  if (moved == first) return;
  const long shift = DaysBetween(first, moved);
  std::set<COleDateTime> shifted;
  // Every selected day moves by the same number of days, so the shape of a run or weeks is kept.
  for (const COleDateTime& d : m_selected) shifted.insert(shift >= 0 ? d + Days(shift) : d - Days(-shift));
  m_selected = std::move(shifted);
  Notify();
}

bool CMonthCalendarModel::OnButtonDown(POINT point, bool control) {
  // Starts every action with no pending change; the arrows report through Scroll's own Notify.
  m_bChanged = false;
  m_bControlDrag = control;
  m_bWeekDrag = false;
  const CalendarHit hit = HitTest(point);
  switch (hit.kind) {
    case CalendarHit::kPrevArrow: ScrollBack(); return true;
    case CalendarHit::kNextArrow: ScrollForward(); return true;
    case CalendarHit::kWeekNumber:
      // Week numbers start a week drag only in multiple selection. Without Ctrl, the selection is
      // cleared and the change waits for OnButtonUp.
      if (!m_bMultiple) return false;
      m_dtAnchor = m_dtDragEnd = hit.date;
      m_bWeekDrag = true;
      if (!control) {
        m_selected.clear();
        m_bChanged = true;
      }
      return true;
    case CalendarHit::kDay:
      if (m_bMultiple && hit.monthOffset == 0) {
        m_dtAnchor = m_dtDragEnd = hit.date;
        if (!control) {
          m_selected.clear();
          m_bChanged = true;
        }
        return true;
      }
      // A day of a neighbouring month brings its month in and becomes the selection: one change.
      if (hit.monthOffset != 0) SetFirstMonth(m_first.Plus(hit.monthOffset));
      // The neighbour month is brought in first, so the day is visible and SelectOnly does not
      // scroll again.
      m_bChanged = SelectOnly(hit.date) || m_bChanged;
      if (m_bChanged) Notify();
      return true;
    default:
      return false;
  }
}

bool CMonthCalendarModel::OnMouseMove(POINT point) {
  if (!IsDragging() || !m_bMultiple) return false;
  const CalendarHit hit = HitTest(point);
  COleDateTime end;
  // A week drag snaps its end to the start of the row under the point. Hitting a day subtracts the
  // day's column, as CellDate counts it.
  if (m_bWeekDrag && (hit.kind == CalendarHit::kWeekNumber || hit.kind == CalendarHit::kDay)) {
    end = hit.kind == CalendarHit::kWeekNumber ? hit.date : hit.date - Days((hit.date.GetDayOfWeek() - 1 - m_nFirstDayOfWeek + 7) % 7);
  } else if (!m_bWeekDrag && hit.kind == CalendarHit::kDay && hit.monthOffset == 0) {
    end = hit.date;
  } else {
    return false;
  }
  // Returns true only when the end moved, so a repaint is asked for only then.
  if (end == m_dtDragEnd) return false;
  m_dtDragEnd = end;
  return true;
}

bool CMonthCalendarModel::OnButtonUp() {
  if (!IsDragging()) {
    if (m_bChanged) Notify();
    return false;
  }
  for (const COleDateTime& day : DragRun()) {
    // Under Ctrl, selected run days are removed and the others added. Days are added only while
    // the selection is below the limit, yet any run day counts as a change.
    if (m_bControlDrag && m_selected.count(day)) {
      m_selected.erase(day);
    } else if (static_cast<int>(m_selected.size()) < m_nMaxSelection) {
      m_selected.insert(day);
    }
    m_bChanged = true;
  }
  // Resetting the anchor ends the drag, which IsDragging and DragRun test.
  m_dtAnchor = m_dtDragEnd = COleDateTime();
  m_bWeekDrag = false;
  if (m_bChanged) Notify();
  return true;
}

}  // namespace tolv
