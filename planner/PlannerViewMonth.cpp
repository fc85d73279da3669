/*
 * Lays out and runs a month-style planner page: a grid of whole-day cells, a number of weeks tall,
 * with an optional compressed weekend where Saturday and Sunday share one column in halves. Free
 * helpers compute the cell rectangles, cell captions, week starts and page lengths; the view keeps
 * the page range (m_dtDateStart to m_dtDateEnd), the current date and a whole-day selection in
 * step while dates, scrolling and keys move them. Layout runs AdjustDayRects before jobs are
 * stacked, since StackAppointments needs one cell per shown day. Painting draws cells and grid,
 * then the weekday header, jobs and overflow icons.
 */
#include "planner/PlannerViewMonth.h"

#include <algorithm>
#include <cmath>

#include "planner/AppointmentSort.h"
#include "planner/LocaleTime.h"
#include "planner/PlannerModel.h"
#include "planner/PlannerTime.h"

namespace tolv {
namespace {
// Added to a midnight, gives the last second of that day, so page and selection ends cover their
// whole last day.
const COleDateTimeSpan kLastSecond(0, 23, 59, 59);
COleDateTimeSpan Days(long n) { return COleDateTimeSpan(n, 0, 0, 0); }

// Windows key codes, as the control hands them on.
constexpr int kKeyPageUp = 0x21, kKeyPageDown = 0x22, kKeyEnd = 0x23, kKeyHome = 0x24;
constexpr int kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;
constexpr COLORREF kGridColour = 0x808080;
// The control's overflow icon.
constexpr int kMoreIconWidth = 10, kMoreIconHeight = 7;
}  // namespace

// Returns seven rectangles per week in weekday order, even when compressed, so index i is always
// the page's i-th day. Cells are c by r pixels with a one-pixel gap for grid lines; the last
// column and last week absorb rounding. Example: width 700 and 7 columns gives c = 99, cells at x
// 0..99, 100..199 and so on.
std::vector<RECT> MonthDayRects(const RECT& area, int weeks, bool compress, int saturdayIndex) {
  const int cols = compress ? 6 : 7;
  const int width = area.Width(), height = area.Height();
  // A window too small for the grid gets no cells at all rather than cells of negative size.
  if (weeks <= 0 || width < cols * 3 || height < weeks * 3) return {};
  // Each cell plus its gap takes a rounded share of the width; the -1 leaves the gap.
  const int c = RoundToInt(static_cast<double>(width) / cols) - 1;
  const int r = RoundToInt(static_cast<double>(height) / weeks) - 1;
  std::vector<RECT> rects;
  rects.reserve(static_cast<size_t>(weeks) * 7);
  for (int w = 0; w < weeks; ++w) {
    const int top = area.top + w * (r + 1);
    // The last week runs to the area's bottom so rounding leaves no strip unfilled.
    const int bottom = w == weeks - 1 ? area.bottom : top + r;
    int col = 0;
    RECT saturday{};
    for (int d = 0; d < 7; ++d) {
      const int left = area.left + col * (c + 1);
      const int right = std::max(left, col == cols - 1 ? area.right : left + c);
      // Saturday takes the top half of its column and the column counter is not advanced, so
      // Sunday lands in the same column.
      if (compress && d == saturdayIndex) {
        saturday = {left, top, right, top + (bottom - top) / 2};
        rects.push_back(saturday);
        continue;  // Sunday shares the column
      }
      // Sunday fills the lower half, starting a pixel below Saturday's bottom so a line can
      // separate them.
      if (compress && d == saturdayIndex + 1)
        rects.push_back({left, saturday.bottom + 1, right, bottom});
      else
        rects.push_back({left, top, right, bottom});
      ++col;
    }
  }
  return rects;
}

// Only the page's first cell and the first of each month name the month; other cells show just the
// day number. The first of January also names the year, and a caption wider than the cell less 4
// pixels falls back to abbreviated month and two-digit year.
std::string MonthCellCaption(const COleDateTime& day, bool firstCell, int cellWidth, const IPlannerMetrics& metrics,
                             const LocaleDateNames& names) {
  const bool newYear = day.GetMonth() == 1 && day.GetDay() == 1;
  if (!firstCell && day.GetDay() != 1) return FormatDatePicture(day, "d", names);
  std::string text = FormatDatePicture(day, newYear ? "d MMMM yyyy" : "d MMMM", names);
  if (metrics.TextWidth(text) > cellWidth - 4) text = FormatDatePicture(day, newYear ? "d MMM yy" : "d MMM", names);
  return text;
}

// A compressed weekend cannot start a week on Sunday, since Sunday shares Saturday's column, so a
// Sunday start becomes Monday. The day is passed on one-based.
COleDateTime MonthWeekStart(const COleDateTime& date, int firstDayOfWeek, bool compress) {
  int first = std::clamp(firstDayOfWeek, 0, 6);
  if (compress && first == 0) first = 1;
  return StartOfWeek(date.Midnight(), first + 1);
}

// Rounds the span up to whole weeks, clamped to 2 to 6 weeks. Example: 10.5 days gives n = 7,
// raised to 14; exactly 21 days stays 21.
int MonthIntervalDays(const COleDateTime& first, const COleDateTime& last) {
  const double d = (last - first).GetTotalDays();
  int n = 7 * static_cast<int>(d / 7);
  if (n < d) n += 7;
  return std::clamp(n, 14, 42);
}

// A month page shows 35 days, five weeks.
CBCGPPlannerViewMonth2::CBCGPPlannerViewMonth2() : CBCGPPlannerViewMonth2(kPlannerMonth, 35) {}

CBCGPPlannerViewMonth2::CBCGPPlannerViewMonth2(int type, int days) : CBCGPPlannerView2(type), m_nDuration(days) {
  // The page begins at the week start holding the first of the current month; a date not on it
  // becomes the page's first day.
  m_dtDateStart = GetFirstDayOfPage(m_dtDate);
  m_dtDateEnd = m_dtDateStart + Days(m_nDuration - 1) + kLastSecond;
  if (m_dtDate < m_dtDateStart || m_dtDate > m_dtDateEnd) m_dtDate = m_dtDateStart;
  m_dtSelectStart = m_dtDate;
  m_dtSelectEnd = m_dtDate + kLastSecond;
}

int CBCGPPlannerViewMonth2::FirstDayOfWeek() const { return CPlannerModel::GetFirstDayOfWeek(); }

COleDateTime CBCGPPlannerViewMonth2::WeekStart(const COleDateTime& date) const {
  return MonthWeekStart(date, FirstDayOfWeek(), m_bCompressWeekend);
}

COleDateTime CBCGPPlannerViewMonth2::GetFirstDayOfPage(const COleDateTime& date) const {
  return WeekStart(COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0));
}

// --- dates and selection ---------------------------------------------------------------------------

void CBCGPPlannerViewMonth2::SetSelection(const COleDateTime& start, const COleDateTime& end, bool redraw) {
  // Snaps both ends to whole days while keeping which end was passed first, so the anchor stays
  // the anchor. Example: start the 5th at 14:00 and end the 3rd pass the base (5th 23:59:59, 3rd
  // 00:00).
  const bool startFirst = start.Midnight() <= end.Midnight();
  COleDateTime early = (startFirst ? start : end).Midnight();
  COleDateTime late = (startFirst ? end : start).Midnight() + kLastSecond;
  if (startFirst)
    CBCGPPlannerView2::SetSelection(early, late, redraw);
  else
    CBCGPPlannerView2::SetSelection(late, early, redraw);
}

void CBCGPPlannerViewMonth2::SetDate(const COleDateTime& date) {
  COleDateTime day = date.Midnight();
  // A date off the page moves the page to begin at that date's week, not at its month's first day;
  // a date already shown leaves the page alone.
  if (day < m_dtDateStart || day > m_dtDateEnd) {
    m_dtDateStart = WeekStart(day);
    m_dtDateEnd = m_dtDateStart + Days(m_nDuration - 1) + kLastSecond;
  }
  if (day < m_dtDateStart || day > m_dtDateEnd) day = m_dtDateStart;
  m_dtDate = day;
  Refresh();
  SetSelection(day, day, false);
  AdjustLayout(true);
}

// The page is rebuilt from the interval's earlier end; its length is rounded to whole weeks by
// MonthIntervalDays. The current date survives when still on the new page, so SetDate then keeps
// the page as set here.
bool CBCGPPlannerViewMonth2::SetDateInterval(const COleDateTime& start, const COleDateTime& end) {
  const COleDateTime first = std::min(start, end), last = std::max(start, end);
  m_nDuration = MonthIntervalDays(first, last);
  m_dtDateStart = WeekStart(first);
  m_dtDateEnd = m_dtDateStart + Days(m_nDuration - 1) + kLastSecond;
  COleDateTime current = m_dtDate;
  if (current < m_dtDateStart || current > m_dtDateEnd) current = m_dtDateStart;
  SetDate(current);
  return true;
}

// Turning compression on or off changes the week start only when weeks begin on Sunday, since
// MonthWeekStart then moves them to Monday; otherwise only the layout changes.
void CBCGPPlannerViewMonth2::SetCompressWeekend(bool compress) {
  if (compress == m_bCompressWeekend) return;
  m_bCompressWeekend = compress;
  // Only a week starting on Sunday moves: a compressed weekend starts it on Monday.
  if (FirstDayOfWeek() != 0) {
    AdjustLayout(true);
    return;
  }
  // The page start is recomputed under the new rule, then SetDate moves the page again if the
  // current date fell off it.
  m_dtDateStart = WeekStart(m_dtDateStart);
  m_dtDateEnd = m_dtDateStart + Days(m_nDuration - 1) + kLastSecond;
  SetDate(m_dtDate);
}

void CBCGPPlannerViewMonth2::SetDrawTimeFinish(bool on) {
  if (on == m_bDrawTimeFinish) return;
  m_bDrawTimeFinish = on;
  AdjustLayout(true);
}

void CBCGPPlannerViewMonth2::SetDrawTimeAsIcons(bool on) {
  if (on == m_bDrawTimeAsIcons) return;
  m_bDrawTimeAsIcons = on;
  AdjustLayout(true);
}

// --- layout ------------------------------------------------------------------------------------

void CBCGPPlannerViewMonth2::AdjustDayRects() {
  // The header above the cells is one row tall and is taken off the view's top, never past its
  // bottom.
  m_nHeaderHeight = m_nRowHeight;
  m_rectView.top = std::min(m_rectView.top + m_nHeaderHeight, m_rectView.bottom);
  // Saturday is found from the days shown, which keep their old week start until the page moves.
  const int saturdayIndex = (7 - m_dtDateStart.GetDayOfWeek()) % 7;
  m_DayRects = MonthDayRects(m_rectView, m_nDuration / 7, m_bCompressWeekend, saturdayIndex);
}

void CBCGPPlannerViewMonth2::AdjustScrollSizes() {
  // Month pages scroll by kScrollPageWeeks up to kScrollMax; other types use pages of one week up
  // to 50.
  const int page = m_nType == kPlannerMonth ? kScrollPageWeeks : 1;
  const int maximum = m_nType == kPlannerMonth ? kScrollMax : 50;
  // The offset is reset to the middle only when both page and maximum change, which leaves equal
  // room to scroll back and forward from the starting page.
  if (m_nScrollPage != page && m_nScrollMax != maximum) {
    m_nScrollPage = page;
    m_nScrollMax = maximum;
    m_nScrollOffset = maximum / 2;
  }
  if (m_pPlanner) m_pPlanner->Host().SetScrollBar(m_nScrollOffset, m_nScrollMax, m_nScrollPage);
}

std::vector<std::string> CBCGPPlannerViewMonth2::GetCaptionFormats() const { return {"dddd", "ddd"}; }

// Names the seven weekdays from the current date's week start; with a compressed weekend Saturday
// and Sunday are joined as one abbreviated name and Sunday is skipped, giving six names.
std::vector<std::string> CBCGPPlannerViewMonth2::HeaderNames() const {
  std::vector<std::string> names;
  const COleDateTime start = WeekStart(m_dtDate);
  const std::string format = m_strCaptionFormat.empty() ? "ddd" : m_strCaptionFormat;
  for (long i = 0; i < 7; ++i) {
    const COleDateTime day = start + Days(i);
    if (m_bCompressWeekend && day.GetDayOfWeek() == 7) {
      names.push_back(FormatDatePicture(day, "ddd") + "/" + FormatDatePicture(day + Days(1), "ddd"));
      ++i;
      continue;
    }
    names.push_back(FormatDatePicture(day, format));
  }
  return names;
}

// Tries the formats from longest to shortest and keeps the first under which every header name,
// plus 6 pixels of margin, fits the first cell's width. With no planner, no cells or no fit, the
// shortest format is used.
void CBCGPPlannerViewMonth2::AdjustCaptionFormat() {
  const std::vector<std::string> formats = GetCaptionFormats();
  m_strCaptionFormat = formats.back();
  if (!m_pPlanner || m_DayRects.empty()) return;
  const IPlannerMetrics& metrics = m_pPlanner->Metrics();
  const int width = m_DayRects.front().Width();
  for (const std::string& format : formats) {
    m_strCaptionFormat = format;
    bool fits = true;
    for (const std::string& name : HeaderNames()) fits = fits && metrics.TextWidth(name) + 6 <= width;
    if (fits) return;
  }
  m_strCaptionFormat = formats.back();
}

void CBCGPPlannerViewMonth2::AdjustAppointments() { StackAppointments(true); }

// Jobs fill rows below each cell's caption, each in the lowest free row of that day. With
// keepLongJobsInLine the sorted long jobs are placed first and timed jobs after them in query
// order; otherwise all go in query order.
void CBCGPPlannerViewMonth2::StackAppointments(bool keepLongJobsInLine) {
  if (!m_pPlanner) return;
  const auto& shown = m_pPlanner->GetQueryedAppointments();
  for (CBCGPAppointment2* app : shown)
    if (app) app->ResetDraw();
  // Stacking needs one cell per shown day and a row height; otherwise jobs stay reset and nothing
  // is placed.
  if (shown.empty() || m_DayRects.size() != static_cast<size_t>(m_nDuration) || m_nRowHeight <= 0) return;
  std::vector<CBCGPAppointment2*> order;
  for (CBCGPAppointment2* app : shown)
    if (app && (!keepLongJobsInLine || app->IsLong())) order.push_back(app);
  if (keepLongJobsInLine) {
    SortAppointments(order);
    for (CBCGPAppointment2* app : shown)
      if (app && !app->IsLong()) order.push_back(app);
  }
  // Rows are a row height apart plus 2 pixels of gap.
  const int step = m_nRowHeight + 2;
  for (size_t i = 0; i < m_DayRects.size(); ++i) {
    const RECT& cell = m_DayRects[i];
    const COleDateTime day = m_dtDateStart + Days(static_cast<long>(i));
    const int areaTop = cell.top + m_nRowHeight + 1;
    std::vector<bool> used;
    auto isUsed = [&](int row) { return row < static_cast<int>(used.size()) && used[static_cast<size_t>(row)]; };
    for (CBCGPAppointment2* app : order) {
      if (!AppointmentCoversDate(*app, day)) continue;
      int row = 0;
      while (isUsed(row)) ++row;
      // A job over several days stays on its line through the week.
      if (keepLongJobsInLine && app->IsLong() && i > 0 && m_DayRects[i - 1].top == cell.top) {
        const RECT before = app->GetRect(day - Days(1));
        if (!before.IsEmpty() && before.top >= areaTop) {
          const int kept = (before.top - areaTop) / step;
          if (!isUsed(kept)) row = kept;
        }
      }
      const int top = areaTop + row * step;
      const RECT rect{cell.left + 1, top, cell.right - 1, top + m_nRowHeight};
      app->SetRect(rect, day);
      if (static_cast<int>(used.size()) <= row) used.resize(static_cast<size_t>(row) + 1, false);
      used[static_cast<size_t>(row)] = true;
      // A job is visible on a day only if it ends above the cell's bottom and has width; hidden
      // ones are left for CheckVisibleAppointments to handle.
      app->SetVisible(rect.bottom < cell.bottom && rect.right > rect.left, day);
    }
  }
  CheckVisibleAppointments();
}

void CBCGPPlannerViewMonth2::AddArrow(int flags, const RECT& cell) {
  if (flags == 0 || cell.IsEmpty()) return;
  // A cell shorter or narrower than the icon gets the icon cut to the cell, so a click on it
  // still opens the day it stands for and not its neighbour.
  const int left = std::max<int>(cell.left, cell.right - kMoreIconWidth);
  const int top = std::max<int>(cell.top, cell.bottom - kMoreIconHeight);
  // Icons are collected in m_DownArrows and painted by DrawArrows at the end of OnPaint.
  m_DownArrows.push_back({left, top, cell.right, cell.bottom});
}

// --- hit tests -----------------------------------------------------------------------------------

int CBCGPPlannerViewMonth2::HitTestArea(POINT point) const {
  const int area = CBCGPPlannerView2::HitTestArea(point);
  if (area != kHitClient) {
    // The header strip above the cells, which the base reports as outside, answers 2.
    if (area == kHitOutside && point.x >= m_rectView.left && point.x < m_rectView.right &&
        point.y >= m_rectView.top - m_nHeaderHeight && point.y < m_rectView.top)
      return 2;
    return area;
  }
  for (const RECT& day : m_DayRects) {
    // Each cell is grown a pixel right and down so a point on the grid line after it still hits
    // it.
    RECT r{day.left, day.top, day.right + 1, day.bottom + 1};
    // The top row of a cell, its caption, answers 5; the rest of it is client.
    if (r.Contains(point)) return point.y < day.top + m_nRowHeight ? 5 : kHitClient;
  }
  return kHitClient;
}

int CBCGPPlannerViewMonth2::GetDropEffect(int flags, POINT point) const {
  const int area = HitTestArea(point);
  // Nothing can be dropped outside or on the header; with Control held the effect is 1, else 2,
  // the copy and move values of Windows drop effects.
  if (area == kHitOutside || area == 2) return 0;
  return (flags & kMouseControl) ? 1 : 2;
}

// --- scrolling and keys --------------------------------------------------------------------------

void CBCGPPlannerViewMonth2::ShiftWeeks(int weeks) {
  // Date, page and selection move together by whole weeks; both branches give the same result.
  const COleDateTimeSpan span = Days(7L * weeks);
  if (weeks < 0) {
    const COleDateTimeSpan back = Days(-7L * weeks);
    m_dtDate = m_dtDate - back;
    m_dtDateStart = m_dtDateStart - back;
    m_dtDateEnd = m_dtDateEnd - back;
    m_dtSelectStart = m_dtSelectStart - back;
    m_dtSelectEnd = m_dtSelectEnd - back;
    return;
  }
  m_dtDate = m_dtDate + span;
  m_dtDateStart = m_dtDateStart + span;
  m_dtDateEnd = m_dtDateEnd + span;
  m_dtSelectStart = m_dtSelectStart + span;
  m_dtSelectEnd = m_dtSelectEnd + span;
}

void CBCGPPlannerViewMonth2::OnVScroll(int position) {
  // The position is clamped to the scroll range; each unit is one week.
  const int pos = std::clamp(position, 0, std::max(0, m_nScrollMax));
  if (pos == m_nScrollOffset) return;
  ShiftWeeks(pos - m_nScrollOffset);
  m_nScrollOffset = pos;
  // The saved ends are passed back through SetSelection so the shifted selection is set anew as
  // whole days.
  const COleDateTime s = m_dtSelectStart, e = m_dtSelectEnd;
  m_dtSelectStart = m_dtSelectEnd = COleDateTime();
  SetSelection(s, e, false);
  Refresh();
  AdjustLayout(true);
  if (m_pPlanner) m_pPlanner->OnDateChanged();
}

bool CBCGPPlannerViewMonth2::OnMouseWheel(int delta) {
  // One wheel notch is 120 units and scrolls one week; less than a notch does nothing and returns
  // false. Example: delta 240 moves the offset back 2, the page two weeks earlier.
  const int lines = delta / 120;
  if (lines == 0) return false;
  OnVScroll(m_nScrollOffset - lines);
  return true;
}

bool CBCGPPlannerViewMonth2::MoveSelectionTo(COleDateTime target, bool extend) {
  target = target.Midnight();
  const COleDateTime first = m_dtDateStart.Midnight();
  bool scrolled = false;
  // A target off the page scrolls a single week towards it, which reaches any arrow-key target,
  // those being at most a week away.
  if (target < first) {
    OnVScroll(m_nScrollOffset - 1);
    scrolled = true;
  } else if (target >= first + Days(GetPageDays())) {
    OnVScroll(m_nScrollOffset + 1);
    scrolled = true;
  }
  // At either end of the scroll range the page cannot follow: the selection stays on the page
  // rather than leaving the current date where nothing shows it.
  if (target < m_dtDateStart.Midnight() || target > m_dtDateEnd) return true;
  // Extending keeps the selection's anchor and moves only the end; the current date follows only
  // towards earlier days. After a scroll the extension is dropped and just the target day is
  // selected.
  if (extend && !scrolled) {
    if (target <= m_dtDate) m_dtDate = target;
    SetSelection(m_dtSelectStart, target, true);
    return true;
  }
  m_dtDate = target;
  SetSelection(target, target, true);
  return true;
}

bool CBCGPPlannerViewMonth2::ArrowKeyTarget(int key, COleDateTime& target) const {
  // Arrows move from the selection's end day: a day sideways, a week up or down.
  const COleDateTime end = m_dtSelectEnd.Midnight();
  switch (key) {
    case kKeyLeft: target = end - Days(1); return true;
    case kKeyRight: target = end + Days(1); return true;
    case kKeyUp: target = end - Days(7); return true;
    case kKeyDown: target = end + Days(7); return true;
    default: return false;
  }
}

bool CBCGPPlannerViewMonth2::OnKeyDown(int key) {
  return OnKeyDownWith(key, m_pPlanner && (m_pPlanner->GetKeyFlags() & kMouseShift));
}

bool CBCGPPlannerViewMonth2::OnKeyDownWith(int key, bool shift) {
  switch (key) {
    case kKeyPageUp:
    case kKeyPageDown:
      // Paging moves the current date with the page, and the selection collapses to that date.
      OnVScroll(m_nScrollOffset + (key == kKeyPageUp ? -m_nScrollPage : m_nScrollPage));
      SetSelection(m_dtDate, m_dtDate, true);
      return true;
    case kKeyHome: {
      // Home goes to the current week's start; with Shift the selection runs from there to the
      // former current date, the week start becoming its anchor.
      const COleDateTime target = WeekStart(m_dtDate), former = m_dtDate;
      m_dtDate = target;
      SetSelection(target, shift ? former : target, true);
      return true;
    }
    case kKeyEnd: {
      const COleDateTime target = WeekStart(m_dtDate) + Days(6);
      if (!shift) {
        m_dtDate = target;
        SetSelection(target, target, true);
        return true;
      }
      // The days run from where the selection ended to the week's end; the current date stays
      // on that former end, so a second End with Shift keeps extending from it.
      const COleDateTime formerEnd = m_dtSelectEnd;
      m_dtDate = formerEnd.Midnight();
      SetSelection(formerEnd, target, true);
      return true;
    }
    default: {
      COleDateTime target;
      if (!ArrowKeyTarget(key, target)) return false;
      return MoveSelectionTo(target, shift);
    }
  }
}

// --- drawing -------------------------------------------------------------------------------------

void CBCGPPlannerViewMonth2::DrawGrid(IPlannerCanvas& canvas) {
  // At least one week of cells is needed to place the lines.
  if (m_DayRects.size() < 7) return;
  const RECT& area = m_rectView;
  // The lines run in the one-pixel gaps between the cells, so they stand even where a cell is
  // too small to be filled: the weekend halves of a short planner stay apart.
  for (size_t i = 1; i < 7; ++i) {
    // Vertical lines come from the first week's cells, one pixel left of each cell after the
    // first.
    const int x = m_DayRects[i].left - 1;
    canvas.Line(x, area.top, x, area.bottom, kGridColour);
  }
  // Saturday is the day whose column the next day shares; a week starting on Saturday has it first.
  int saturday = -1;
  // The compressed Saturday is the cell whose right edge the next cell shares; without compression
  // none match and saturday stays -1.
  for (size_t i = 1; i < 7 && saturday < 0; ++i)
    if (m_DayRects[i].right == m_DayRects[i - 1].right) saturday = static_cast<int>(i) - 1;
  for (size_t week = 0; week + 7 <= m_DayRects.size(); week += 7) {
    // Each week's line is drawn at the bottom of its last cell.
    const int y = m_DayRects[week + 6].bottom;
    canvas.Line(area.left, y, area.right, y, kGridColour);
    if (m_bCompressWeekend && saturday >= 0) {
      const RECT& part = m_DayRects[week + static_cast<size_t>(saturday)];
      // The line under Saturday's half separates it from Sunday in the shared column.
      canvas.Line(part.left, part.bottom, part.right, part.bottom, kGridColour);
    }
  }
}

void CBCGPPlannerViewMonth2::DrawCells(IPlannerCanvas& canvas) {
  DrawGrid(canvas);
  const COleDateTime today = COleDateTime::GetCurrentTime().Midnight();
  const IPlannerMetrics& metrics = m_pPlanner->Metrics();
  for (size_t i = 0; i < m_DayRects.size(); ++i) {
    const RECT& cell = m_DayRects[i];
    // Cells too short for a caption row are skipped, but the grid drawn above still shows.
    if (cell.Height() + 2 < m_nRowHeight) continue;  // no room for a caption
    const COleDateTime day = m_dtDateStart + Days(static_cast<long>(i));
    // Alternate months get different backgrounds, so month boundaries can be seen across the page.
    canvas.FillRect(cell, GetBackColor(day.GetMonth() % 2 == 1));
    const bool isToday = day == today;
    // Noon of the day is tested, so a day counts as selected when the whole-day selection covers
    // it.
    const bool selected = IsDateInSelection(day + COleDateTimeSpan(0, 12, 0, 0));
    const RECT caption{cell.left, cell.top, cell.right, cell.top + m_nRowHeight + (isToday ? 0 : 1)};
    DrawCellCaption(canvas, caption, MonthCellCaption(day, i == 0, cell.Width(), metrics), isToday, selected, false);
  }
}

void CBCGPPlannerViewMonth2::DrawCellCaption(IPlannerCanvas& canvas, const RECT& caption, const std::string& text,
                                             bool isToday, bool selected, bool underline) {
  canvas.FillRect(caption, selected ? kHighlightColour : kFaceColour);
  if (isToday) canvas.FrameRect(caption, 0x0080FF);
  if (underline) canvas.Line(caption.left, caption.bottom - 1, caption.right, caption.bottom - 1, kGridColour);
  // The last argument is true only for a selected today.
  DrawCaptionText(canvas, caption, text, selected ? kHighlightTextColour : kTextColour, TextAlign::kRight,
                  isToday && selected);
}

void CBCGPPlannerViewMonth2::OnPaint(IPlannerCanvas& canvas) {
  if (!m_pPlanner) return;
  canvas.FillRect(m_rectView, GetBackColor(false));
  DrawCells(canvas);
  // The header spans from the view's left edge to the client's right, above the cells.
  if (m_nHeaderHeight > 0 && !m_DayRects.empty()) {
    const RECT client = m_pPlanner->GetClientRect();
    const RECT header{m_rectView.left, m_rectView.top - m_nHeaderHeight, client.right, m_rectView.top};
    canvas.FillRect(header, kFaceColour);
    const int width = m_DayRects.front().Width();
    int x = header.left;
    for (const std::string& name : HeaderNames()) {
      // Header columns take the first cell's width and step by it plus the one-pixel gap, matching
      // the cell layout; the last is clipped to the header.
      RECT column{x, header.top, std::min(x + width, static_cast<int>(header.right)), header.bottom};
      canvas.Line(column.left, column.bottom - 1, column.right, column.bottom - 1, kGridColour);
      canvas.DrawText(column, name, kTextColour, TextAlign::kCentre);
      x += width + 1;
      if (x < header.right) canvas.Line(x - 1, header.top + 2, x - 1, header.bottom - 2, kGridColour);
    }
  }
  DrawAppointments(canvas, m_rectView, COleDateTime());
  DrawArrows(canvas);
}

// --- activation ----------------------------------------------------------------------------------

void CBCGPPlannerViewMonth2::OnActivate(CPlannerModel* planner, const CBCGPPlannerView2* previous) {
  // The date comes from the view being left, if any, so switching views keeps the same day in
  // sight.
  COleDateTime date = previous ? previous->GetDate() : m_dtDate;
  // A month page is reset to five weeks on activation, undoing any interval set by
  // SetDateInterval.
  if (m_nType == kPlannerMonth) m_nDuration = 35;
  m_dtDateStart = GetFirstDayOfPage(date);
  m_dtDateEnd = m_dtDateStart + Days(m_nDuration - 1) + kLastSecond;
  if (date < m_dtDateStart || date > m_dtDateEnd) date = m_dtDateStart;
  m_dtDate = date.Midnight();
  // The previous view's selection is kept but snapped to whole days by SetSelection.
  if (previous)
    SetSelection(previous->GetSelectionStart(), previous->GetSelectionEnd(), false);
  else
    SetSelection(m_dtDate, m_dtDate, false);
  CBCGPPlannerView2::OnActivate(planner, previous);
}

}  // namespace tolv
