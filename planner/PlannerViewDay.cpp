/*
 * Runs the day and work-week views: one or more day columns cut into rows of the planner's time
 * scale, with a band above them for long jobs. AdjustLayout sizes the time bar, header, band and
 * cells, sets the scroll values, day columns, selection and caption picture, then calls
 * AdjustAppointments to place timed jobs in their columns and long jobs in band rows and to set
 * the more arrows. GetDateFromPoint turns a pixel into a day and row from the scroll offset and
 * row height that the layout stored, and the hit tests, mouse, key and resize code all build on
 * it. Keys move the selection by rows and days; crossing the edge of the range shifts the range
 * and lays it out again. While the current time lies in the range, a one-minute timer redraws the
 * time marker.
 */
#include "planner/PlannerViewDay.h"

#include <algorithm>
#include <cmath>

#include "planner/DayViewLayout.h"
#include "planner/JobResize.h"
#include "planner/LocaleTime.h"
#include "planner/PlannerModel.h"
#include "planner/PlannerTime.h"
#include "planner/PlannerViewWorkWeek.h"

namespace tolv {
namespace {
// Added to a midnight this gives that day's last second. Selection ends that end in second 59 mark
// the end of a row or day, which lets SetSelection tell an end from a start.
const COleDateTimeSpan kLastSecond(0, 23, 59, 59);
COleDateTimeSpan Days(long n) { return COleDateTimeSpan(n, 0, 0, 0); }
COleDateTimeSpan Minutes(long n) { return COleDateTimeSpan(0, 0, n, 0); }
// Size of the more-above and more-below arrows drawn in the time bar; AddMoreIcon draws none when
// the bar is narrower than this.
constexpr int kIconWidth = 10;
constexpr int kIconHeight = 7;

// A time of a day built from its fields, so equal times compare equal however they were reached.
COleDateTime At(const COleDateTime& day, int hour, int minute, int second) {
  // The total is clamped to one day, so minutes past 59 carry into the hour and negative totals
  // stop at midnight: At(d, 9, 75, 0) is 10:15:00, At(d, 0, -5, 0) is 00:00:00 and At(d, 23, 60,
  // 0) is 23:59:59.
  const int total = std::clamp(hour * 3600 + minute * 60 + second, 0, 86399);
  return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), total / 3600, total / 60 % 60, total % 60);
}
// Seconds are dropped, so 9:29:59 and 9:29:00 both give 569.
int MinuteOfDay(const COleDateTime& t) { return t.GetHour() * 60 + t.GetMinute(); }
}  // namespace

// Week and month types return null here, and the caller must handle that.
std::unique_ptr<CBCGPPlannerView2> MakeDayPlannerView(int type) {
  if (type == kPlannerDay) return std::make_unique<CBCGPPlannerViewDay2>();
  if (type == kPlannerWorkWeek) return std::make_unique<CBCGPPlannerViewWorkWeek2>();
  return nullptr;
}

CBCGPPlannerViewDay2::CBCGPPlannerViewDay2(int type) : CBCGPPlannerView2(type) {}

// The timer is stopped without a redraw, so nothing is drawn by a view that is being destroyed.
CBCGPPlannerViewDay2::~CBCGPPlannerViewDay2() { StopTimeMarkerTimer(false); }

// --- dates and selection ---------------------------------------------------------------------------

int CBCGPPlannerViewDay2::MinutesPerRow() const {
  // Without a planner, scale 0 is used.
  return MinutesPerTimeScale(m_pPlanner ? m_pPlanner->GetTimeScale() : 0);
}

// The start the range moves to when the current day has left it: one day back if that day lies
// before the range, one day on if it lies after, otherwise unchanged.
COleDateTime CBCGPPlannerViewDay2::GetStartDate() const {
  const COleDateTime start = m_dtDateStart.Midnight();
  if (m_dtDate < start) return start - Days(1);
  if (m_dtDate > m_dtDateEnd) return start + Days(1);
  return start;
}
// One day after the range start. OnKeyDownWith subtracts the start from this to get its step when
// a key crosses the edge of the range.
COleDateTime CBCGPPlannerViewDay2::GetNextDate() const { return m_dtDateStart.Midnight() + Days(1); }
COleDateTime CBCGPPlannerViewDay2::GetPrevDate() const { return m_dtDateStart.Midnight() - Days(1); }

// Uses the planner's clock when one is attached, otherwise the system clock.
COleDateTime CBCGPPlannerViewDay2::Now() const {
  return m_pPlanner ? m_pPlanner->Now() : COleDateTime::GetCurrentTime();
}

// Both ends are inclusive, and m_dtDateEnd is the last second of the last shown day.
bool CBCGPPlannerViewDay2::IsCurrentTimeInView() const {
  const COleDateTime now = Now();
  return m_dtDateStart <= now && now <= m_dtDateEnd;
}

bool CBCGPPlannerViewDay2::IsDateSelected(const COleDateTime& date) const {
  const COleDateTime first = std::min(m_dtSelectStart, m_dtSelectEnd);
  // The half-second tolerance lets a date equal to the earlier end match, even when floating-point
  // date arithmetic has left it a little off.
  if (std::fabs((date - first).GetTotalSeconds()) < 0.5) return true;
  return IsDateInSelection(date);
}

// Snaps both ends to rows of MinutesPerRow while keeping the order in which they were given, so
// the start stays the anchor. With 30-minute rows, a click giving 9:10 to 9:10 becomes 9:00:00 to
// 9:29:59. An end of 10:29:59 with a start of 9:00 keeps both ends. A pair from 9:29:59 to
// 10:00:00 becomes 9:00:00 to 10:29:59, so whole rows are covered.
void CBCGPPlannerViewDay2::SetSelection(const COleDateTime& start, const COleDateTime& end, bool redraw) {
  const int m = MinutesPerRow();
  COleDateTime s = start, e = end;
  auto rowStart = [m](const COleDateTime& t) { return At(t, t.GetHour(), m * (t.GetMinute() / m), 0); };
  auto rowEnd = [m](const COleDateTime& t) { return At(t, t.GetHour(), m * (t.GetMinute() / m + 1) - 1, 59); };
  // Both ends are rebuilt on their rows, so times reached by different sums compare equal.
  const bool same = s == e;
  s = s.GetSecond() == 59 ? rowEnd(s) : rowStart(s);
  e = e.GetSecond() == 59 ? rowEnd(e) : rowStart(e);
  // early and late are references into s and e, so changing them rewrites s or e in place and
  // leaves the anchor order intact.
  COleDateTime& early = s <= e ? s : e;
  COleDateTime& late = s <= e ? e : s;
  if (early.GetSecond() == 59) early = rowStart(early);
  if (late.GetSecond() == 0) late = rowEnd(same ? early : late);
  CBCGPPlannerView2::SetSelection(s, e, false);
  UpdateFullDays();
  if (redraw && m_pPlanner) m_pPlanner->Redraw();
}

// Flags each shown day that the selection covers from midnight to 23:59:59. A selection from Mon
// 00:00 to Tue 23:59:59 flags both days; one starting Mon 00:30 flags only Tuesday. A count of
// zero or less leaves the list empty.
void CBCGPPlannerViewDay2::UpdateFullDays() {
  const int n = GetVisibleDayCount();
  m_arFullDays.assign(static_cast<size_t>(std::max(0, n)), 0);
  const COleDateTime a = std::min(m_dtSelectStart, m_dtSelectEnd), b = std::max(m_dtSelectStart, m_dtSelectEnd);
  for (int i = 0; i < n; ++i) {
    const COleDateTime day = m_dtDateStart.Midnight() + Days(i);
    m_arFullDays[static_cast<size_t>(i)] = a <= day && day + kLastSecond <= b;
  }
}

COleDateTime CBCGPPlannerViewDay2::GetDateFromPoint(POINT point) const {
  // With no layout yet, or a point outside the view's width, the default date comes back; ResizeTo
  // rejects that date.
  if (m_DayRects.empty() || point.x < m_rectView.left || point.x >= m_rectView.right) return COleDateTime();
  const int x0 = m_rectTimeBar.IsEmpty() ? m_rectCells.left : m_rectTimeBar.right;
  const int dx = point.x - x0, dy = point.y - m_rectCells.top;
  const int n = GetVisibleDayCount();
  COleDateTime result = m_dtDate;
  // The column is dx divided by the rounded column width, capped at the last shown day. Points
  // left of the columns, and single-day views, keep the current day.
  if (n > 1 && dx >= 0) {
    const int width = RoundToInt(static_cast<double>(m_rectCells.right - x0) / n);
    if (width > 0) result = std::min(m_dtDateStart.Midnight() + Days(dx / width), m_dtDateEnd.Midnight());
  }
  // Row = (offset × rowHeight + dy) / rowHeight, clamped to the day. With 20-pixel rows, offset 16
  // and dy 45 this gives 365 / 20 = 18, which is 9:00 with 30-minute rows. When not scrolled, a
  // point above the cells gives the day's midnight.
  if (m_nRowHeight > 0 && (dy >= 0 || m_nScrollOffset > 0)) {
    const int row = std::clamp((m_nScrollOffset * m_nRowHeight + dy) / m_nRowHeight, 0, RowsPerDayNow() - 1);
    return At(result, 0, row * MinutesPerRow(), 0);
  }
  return result.Midnight();
}

void CBCGPPlannerViewDay2::GetClickedInterval(POINT point, COleDateTime& start, COleDateTime& end) const {
  start = GetDateFromPoint(point);
  // The interval spans the row under the point: 9:00 gives 9:00:00 to 9:29:59 with 30-minute rows.
  end = At(start, start.GetHour(), start.GetMinute() + MinutesPerRow() - 1, 59);
}

// --- layout --------------------------------------------------------------------------------------

std::vector<std::string> CBCGPPlannerViewDay2::GetCaptionFormats() const {
  // AdjustLayout passes these pictures to ChooseCaptionPicture in this order, from the fullest to
  // the shortest, together with the day rectangles and a text-width measure.
  return {"dddd d MMMM", "dddd d MMM", "ddd d MMM", "d.M"};
}

int CBCGPPlannerViewDay2::TimeMarkerYFor(int hour, int minute) const {
  // The y of 00:00: below the header and the long-job band, moved up by the rows scrolled away.
  // TimeMarkerY is given the rows per hour, 60 / MinutesPerRow.
  const int hourZero = m_rectTimeBar.top + m_nHeaderHeight + m_nAllDayHeight - m_nScrollOffset * m_nRowHeight - 1;
  return TimeMarkerY(hourZero, hour, minute, m_nRowHeight, 60 / MinutesPerRow());
}

void CBCGPPlannerViewDay2::AdjustLayout(bool redraw) {
  // Does nothing until the view is active and attached to a planner.
  if (!m_bActive || !m_pPlanner) return;
  const IPlannerMetrics& metrics = m_pPlanner->Metrics();
  const POINT clock = m_pPlanner->ClockIcons().GetIconSize();
  // The base row is tall enough for a line of text, a clock icon and a design thumbnail, whichever
  // of these is tallest.
  const int baseRow = std::max({metrics.TextHeight() + 4, clock.y + 2, kThumbnailSize + 2});
  RECT client = m_pPlanner->GetClientRect();
  // The host's scroll bar width is taken from the client, and the width never goes below zero.
  client.right = std::max(client.left, client.right - m_pPlanner->Host().ScrollBarWidth());
  client.bottom = std::max(client.top, client.bottom);
  m_rectView = client;
  if (IsCurrentTimeInView()) StartTimeMarkerTimer(false);
  else StopTimeMarkerTimer(false);

  const int days = GetVisibleDayCount();
  // Only long jobs are passed to BandRows, which sizes the band above the cells.
  std::vector<BandSpan> spans;
  for (CBCGPAppointment2* app : m_pPlanner->GetQueryedAppointments())
    if (app && app->IsLong()) spans.push_back({app->GetStart(), app->GetFinish(), app->IsAllDay() != 0});
  const int rows = RowsPerDayNow();
  const DayViewAreas areas = LayOutDayView(client, baseRow, BandRows(spans, m_dtDateStart, days), rows);
  m_rectTimeBar = areas.timeBar;
  m_rectCells = areas.cells;
  m_nRowHeight = areas.rowHeight;
  m_nHeaderHeight = areas.headerHeight;
  m_nAllDayHeight = areas.bandHeight;

  // Scrolling counts rows. The page is the number of rows that fit, and the offset is clamped so
  // the last page ends on the day's last row: with 48 rows and a 20-row page the offset stays
  // between 0 and 28.
  m_nScrollPage = m_rectCells.Height() / m_nRowHeight;
  m_nScrollMax = rows;
  m_nScrollTotal = rows;
  m_nScrollOffset = std::clamp(m_nScrollOffset, 0, std::max(0, rows - m_nScrollPage));
  m_pPlanner->Host().SetScrollBar(m_nScrollOffset, m_nScrollMax, m_nScrollPage);

  m_UpArrows.clear();
  m_DownArrows.clear();
  m_DayRects = DayColumns(m_rectCells, days);
  // The selection is snapped again because the time scale, and so the row length, may have
  // changed. There is no redraw here because the method ends with one.
  SetSelection(m_dtSelectStart, m_dtSelectEnd, false);
  std::vector<COleDateTime> dates;
  for (int i = 0; i < days; ++i) dates.push_back(m_dtDateStart.Midnight() + Days(i));
  m_strCaptionFormat = ChooseCaptionPicture(
      GetCaptionFormats(), dates, m_DayRects,
      [](const COleDateTime& d, const std::string& p) { return FormatDatePicture(d, p); },
      [&metrics](const std::string& text) { return metrics.TextWidth(text); });
  // AdjustAppointments runs last: it reads the day rectangles, the row height, the scroll offset
  // and the header and band heights set above.
  AdjustAppointments();
  if (redraw) m_pPlanner->Redraw();
}

void CBCGPPlannerViewDay2::AdjustAppointments() {
  if (!m_pPlanner) return;
  const auto& apps = m_pPlanner->GetQueryedAppointments();
  const int days = GetVisibleDayCount();
  // Without jobs, or with day rectangles that do not match the shown day count, only the arrows
  // are cleared; the return comes before any job's ResetDraw.
  if (apps.empty() || static_cast<int>(m_DayRects.size()) != days) {
    m_UpArrows.clear();
    m_DownArrows.clear();
    return;
  }
  for (CBCGPAppointment2* app : apps)
    if (app) app->ResetDraw();
  const int m = MinutesPerRow();
  // The pixels scrolled away above the first shown row.
  const int offset = m_nScrollOffset * m_nRowHeight;
  std::vector<CBCGPAppointment2*> longJobs;
  for (int i = 0; i < days; ++i) {
    const RECT& column = m_DayRects[static_cast<size_t>(i)];
    const COleDateTime day = m_dtDateStart.Midnight() + Days(i);
    std::vector<CBCGPAppointment2*> timed;
    std::vector<RECT> blocks;
    for (CBCGPAppointment2* app : apps) {
      // A long job is collected once, however many days it covers, and is placed in the band after
      // the loop.
      if (!app || !AppointmentCoversDate(*app, day)) continue;
      if (app->IsLong()) {
        if (std::find(longJobs.begin(), longJobs.end(), app) == longJobs.end()) longJobs.push_back(app);
        continue;
      }
      RECT block;
      // A job for which TimedJobRect finds no block on this day gets no rectangle for that day.
      if (!TimedJobRect(app->GetStart(), app->GetFinish(), day, column, m, m_nRowHeight, offset, block)) continue;
      timed.push_back(app);
      blocks.push_back(block);
    }
    // timed and blocks are filled in step, so index k pairs a job with its block when the
    // rectangles are stored below.
    ArrangeSubColumns(blocks, column.left, column.right, true);
    for (size_t k = 0; k < timed.size(); ++k) timed[k]->SetRect(blocks[k], day);
  }
  // Long jobs: one band row each, the first free one.
  const int bandTop = m_rectView.top + m_nHeaderHeight + 1;
  // For each long job, rects[j] and dates[j] run in parallel, with one entry for each shown day
  // the job covers, all starting at the band top.
  std::vector<std::vector<RECT>> rects(longJobs.size());
  std::vector<std::vector<COleDateTime>> dates(longJobs.size());
  for (size_t j = 0; j < longJobs.size(); ++j)
    for (int i = 0; i < days; ++i) {
      const COleDateTime day = m_dtDateStart.Midnight() + Days(i);
      if (!AppointmentCoversDate(*longJobs[j], day)) continue;
      const RECT& column = m_DayRects[static_cast<size_t>(i)];
      rects[j].push_back({column.left, bandTop, column.right, bandTop + m_nRowHeight});
      dates[j].push_back(day);
    }
  StackBandRows(rects, m_nRowHeight + 2);
  for (size_t j = 0; j < longJobs.size(); ++j)
    for (size_t k = 0; k < rects[j].size(); ++k) longJobs[j]->SetRect(rects[j][k], dates[j][k]);

  // Visible flags: a job shows when more than a pixel of it lies in its area.
  const RECT band{m_rectCells.left, m_rectCells.top - m_nAllDayHeight, m_rectCells.right, m_rectCells.top};
  // Bit 1: a hidden timed job lies above the cells (its bottom is at or above their top). Bit 2: a
  // hidden timed job lies elsewhere. A block from 60 to 100 against a cells top of 120 has a
  // visible height of −20, so it sets bit 1. Hidden long jobs set no bit.
  int flags = 0;
  for (int i = 0; i < days; ++i) {
    const COleDateTime day = m_dtDateStart.Midnight() + Days(i);
    for (CBCGPAppointment2* app : apps) {
      if (!app || !AppointmentCoversDate(*app, day)) continue;
      const RECT& area = app->IsLong() ? band : m_rectCells;
      const RECT r = app->GetRect(day);
      if (r.IsEmpty()) continue;
      const int top = std::max(r.top, area.top), bottom = std::min(r.bottom, area.bottom);
      const bool visible = bottom - top > 1;
      app->SetVisible(visible, day);
      if (!visible && !app->IsLong()) flags |= r.bottom <= area.top ? 1 : 2;
    }
  }
  AddMoreIcon(flags);
}

// Adds at most one arrow of each kind at the right edge of the time bar, because HitTestArea only
// tests a list holding exactly one arrow. The up arrow sits just below the header and band, the
// down arrow at the bottom of the bar.
void CBCGPPlannerViewDay2::AddMoreIcon(int flags) {
  const RECT& bar = m_rectTimeBar;
  if (bar.Width() < kIconWidth) return;
  if ((flags & 1) && m_UpArrows.empty()) {
    const int top = m_nHeaderHeight + m_nAllDayHeight + bar.top + 1;
    m_UpArrows.push_back({bar.right - kIconWidth, top, bar.right, top + kIconHeight});
  }
  if ((flags & 2) && m_DownArrows.empty())
    m_DownArrows.push_back({bar.right - kIconWidth, bar.bottom - kIconHeight - 1, bar.right, bar.bottom - 1});
}

// --- hit tests -------------------------------------------------------------------------------------

int CBCGPPlannerViewDay2::HitTestArea(POINT p) const {
  // Arrows are tested first, so they take precedence over the time bar they lie in.
  if (m_UpArrows.size() == 1 && m_UpArrows[0].Contains(p)) return kHitUpArrow;
  if (m_DownArrows.size() == 1 && m_DownArrows[0].Contains(p)) return kHitDownArrow;
  const int top = m_rectView.top;
  // Inside the columns' x range the rows are, from the top down: caption, long-job band, cells.
  // Below the cells counts as outside.
  if (p.x >= m_rectCells.left && p.x < m_rectCells.right) {
    if (p.y >= top && p.y < top + m_nHeaderHeight) return kHitCaption;
    if (p.y >= top + m_nHeaderHeight && p.y < m_rectCells.top) return kHitBand;
    if (p.y >= m_rectCells.top && p.y < m_rectCells.bottom) return kHitClient;
    return kHitOutside;
  }
  // Left of the columns, only the time bar level with or below the cells counts.
  if (m_rectTimeBar.Contains(p) && p.y >= m_rectCells.top) return kHitTimeBar;
  return kHitOutside;
}

int CBCGPPlannerViewDay2::HitTest(POINT p) const {
  const int area = HitTestArea(p);
  // Only the band and the cells hold jobs. A job's own code replaces the area code, and 0 means no
  // job was found.
  if (area != kHitBand && area != kHitClient) return area;
  const int code = HitTestAppointment(p);
  return code == 0 ? area : code;
}

// --- mouse -----------------------------------------------------------------------------------------

bool CBCGPPlannerViewDay2::OnLButtonDown(int flags, POINT point) {
  if (!m_pPlanner) return false;
  const int hit = HitTest(point);
  // Presses on a caption or the band select days; every other press goes to the base view.
  if (hit != kHitCaption && hit != kHitBand) return CBCGPPlannerView2::OnLButtonDown(flags, point);
  const bool hadJobs = m_pPlanner->GetSelectedCount() > 0;
  // Selected jobs are cleared without a redraw, because the method redraws once at its end.
  if (hadJobs) m_pPlanner->ClearSelection(false);
  const COleDateTime p = GetDateFromPoint(point);
  m_dtDate = p.Midnight();
  // Shift extends by whole days from the anchor. A plain press selects a span starting at the date
  // under the point and ending 23:59:59 later.
  if (flags & kMouseShift)
    SelectWholeDaysTo(p);
  else
    SetSelection(p, p + kLastSecond, true);
  m_pPlanner->Redraw();
  return true;
}

void CBCGPPlannerViewDay2::SelectWholeDaysTo(const COleDateTime& p) {
  // The selection's start is its anchor: it may be the later end after a backward extension.
  const COleDateTime from = m_dtSelectStart;
  // Forward: from the anchor day's midnight to the last second of the target. Backward: from the
  // anchor day's last second down to the target. With a Wednesday anchor and a Monday target, the
  // result is Wed 23:59:59 to Mon 00:00. The next extension still starts from Wednesday, because
  // the start's midnight is taken.
  if (p > from)
    SetSelection(from.Midnight(), p + kLastSecond, true);
  else
    SetSelection(from.Midnight() + kLastSecond, p, true);
}

bool CBCGPPlannerViewDay2::OnMouseMove(int flags, POINT point) {
  // Only an active capture is followed, and a resize takes precedence over selecting.
  if (!m_pPlanner || !IsCaptured()) return false;
  if (IsResizing()) return ResizeTo(point);
  const int area = HitTestArea(point);
  if (area != kHitCaption && area != kHitBand) return CBCGPPlannerView2::OnMouseMove(flags, point);
  const COleDateTime p = GetDateFromPoint(point);
  // An unchanged date and area returns false, so the control does not redraw while the pointer
  // stays on the same day.
  if (p == m_dtCaptureCurrent && area == m_nCaptureArea) return false;
  m_dtCaptureCurrent = p;
  m_nCaptureArea = area;
  SelectWholeDaysTo(p);
  return true;
}

// --- scrolling and keys ----------------------------------------------------------------------------

bool CBCGPPlannerViewDay2::ScrollToRow(int row) {
  // The row is clamped to the scrollable range, so with 48 rows and a 20-row page, row 40 becomes
  // 28. A false result tells callers the view was already at that end.
  const int last = std::max(0, RowsPerDayNow() - m_nScrollPage);
  const int pos = std::clamp(row, 0, last);
  if (pos == m_nScrollOffset) return false;
  m_nScrollOffset = pos;
  AdjustLayout(true);
  return true;
}

bool CBCGPPlannerViewDay2::OnKeyDown(int key) { return OnKeyDownWith(key, m_pPlanner ? m_pPlanner->GetKeyFlags() : 0); }

// Keeps the shown day count: five days starting on a Monday give Monday 00:00 to Friday 23:59:59.
void CBCGPPlannerViewDay2::MoveRangeTo(const COleDateTime& start) {
  const int n = GetVisibleDayCount();
  m_dtDateStart = start.Midnight();
  m_dtDateEnd = m_dtDateStart + Days(n - 1) + kLastSecond;
}

bool CBCGPPlannerViewDay2::OnKeyDownWith(int key, int flags) {
  // Only keys from kKeyPageUp to kKeyDown are handled. Shift keeps the start s as the anchor and
  // moves only e.
  if (key < kKeyPageUp || key > kKeyDown || !m_pPlanner) return false;
  const bool shift = flags & kMouseShift;
  const int m = MinutesPerRow();
  const int n = GetVisibleDayCount();
  // The start of the day's last row: 23:30 with 30-minute rows.
  const COleDateTime lastRow = At(m_dtDate, 23, 60 - m, 0);
  COleDateTime s = m_dtSelectStart, e = m_dtSelectEnd;
  auto toRowStart = [m](COleDateTime& t) {
    // An end at 9:29:59 with 30-minute rows becomes 9:00:00. Arithmetic then runs on row starts,
    // and SetSelection widens the ends back out to rows.
    if (t.GetSecond() == 59) t = At(t, t.GetHour(), t.GetMinute() - m + 1, 0);
  };
  toRowStart(s);
  toRowStart(e);
  if (key == kKeyPageUp || key == kKeyPageDown) {
    const bool down = key == kKeyPageDown;
    // When the view can scroll, the end moves by a page of rows (20 rows × 30 minutes = 600
    // minutes). When it cannot, the end goes to the day's last row or to its midnight.
    if (!ScrollToRow(m_nScrollOffset + (down ? m_nScrollPage : -m_nScrollPage)))
      e = down ? lastRow : m_dtDate.Midnight();
    else
      e = e + Minutes((down ? 1 : -1) * m_nScrollPage * m);
    if (!shift) s = e;
    SetSelection(s, e, true);
    return true;
  }
  if (key == kKeyHome || key == kKeyEnd) {
    if (key == kKeyHome) {
      // Home goes to the first working time, floored to a row: 8:45 with 30-minute rows gives
      // 8:30.
      e = At(m_dtDate, m_pPlanner->GetFirstWorkingHour(), m * (m_pPlanner->GetFirstWorkingMinute() / m), 0);
    } else {
      int hour = m_pPlanner->GetLastWorkingHour();
      int minute = m * (WorkingMinuteOf(m_pPlanner->GetLastWorkingHourEx()) / m);
      // End goes to the row ending at the last working time. For 17:00 with 30-minute rows the
      // minute floors to 0, which is below 30, so hour 16 and minute 60 give 16:30. For 17:45, the
      // floored 30 gives 17:00.
      if (minute < m) {
        if (hour > 0) --hour;
        minute = 60;
      }
      e = At(m_dtDate, 0, hour * 60 + minute - m, 0);
    }
    if (!shift) s = e;
    const int row = MinuteOfDay(e) / m;
    // A row outside the shown page is scrolled in: Home puts it at the top, End at the bottom.
    if (row < m_nScrollOffset || row > m_nScrollOffset + m_nScrollPage - 1)
      ScrollToRow(key == kKeyHome ? row : row - m_nScrollPage + 1);
    SetSelection(s, e, true);
    return true;
  }
  bool moved = false;
  const COleDateTime first = m_dtDateStart.Midnight(), last = m_dtDateEnd.Midnight();
  if (key == kKeyLeft || key == kKeyRight) {
    const bool right = key == kKeyRight;
    COleDateTimeSpan step = Days(right ? 1 : -1);
    // Without Shift, the edge tested is the later end for Right and the earlier end for Left. When
    // that edge is on the last or first shown day, the step becomes the distance to the next or
    // previous range start, and both ends move even with Shift.
    const COleDateTime edge = right ? (shift ? e : std::max(s, e)) : (shift ? e : std::min(s, e));
    if (edge.Midnight() == (right ? last : first)) {
      step = (right ? GetNextDate() : GetPrevDate()) - first;
      moved = true;
    }
    if (!shift || moved) s = s + step;
    e = e + step;
  } else {
    const bool down = key == kKeyDown;
    const COleDateTime before = e;
    e = e + Minutes(down ? m : -m);
    // Crossing midnight from the last or first shown day keeps the same time and jumps to the next
    // or previous range start in a multi-day view. A single day view instead stops at its last row
    // or at its midnight.
    if (e.Midnight() != before.Midnight() && before.Midnight() == (down ? last : first)) {
      if (n > 1) {
        e = before + ((down ? GetNextDate() : GetPrevDate()) - first);
        moved = true;
      } else {
        e = down ? At(before, 23, 60 - m, 0) : before.Midnight();
      }
    }
    if (!shift || moved) s = e;
  }
  if (e.Midnight() != m_dtDate) {
    m_dtDate = e.Midnight();
    // A day outside the range moves the range: to the next or previous start after a jump,
    // otherwise to GetStartDate.
    if (m_dtDate < first || m_dtDate > m_dtDateEnd) {
      MoveRangeTo(moved ? (m_dtDate < first ? GetPrevDate() : GetNextDate()) : GetStartDate());
      // A jump by a whole page (the work week) keeps the selection inside the new range.
      if (m_dtDate < m_dtDateStart || m_dtDate > m_dtDateEnd) MoveRangeTo(m_dtDate);
      moved = true;
    }
  }
  // The redraw is skipped after a move, because Refresh and AdjustLayout follow and the planner is
  // then told that the date changed.
  SetSelection(s, e, !moved);
  if (moved) {
    Refresh();
    AdjustLayout(true);
    m_pPlanner->OnDateChanged();
  } else if (m_nRowHeight > 0) {
    // The times of the first and last shown rows. The view scrolls one row once the selection's
    // end reaches the last shown row, or its start goes above the first one.
    const COleDateTime top = GetDateFromPoint({m_rectCells.left, m_rectCells.top});
    const COleDateTime bottom = GetDateFromPoint({m_rectCells.left, m_rectCells.bottom - 1});
    auto timeOf = [](const COleDateTime& t) { return t - t.Midnight(); };
    if (key != kKeyUp && timeOf(e) >= timeOf(bottom)) ScrollToRow(m_nScrollOffset + 1);
    if (key == kKeyUp && timeOf(s) < timeOf(top)) ScrollToRow(m_nScrollOffset - 1);
  }
  return true;
}

// --- drag and resize -------------------------------------------------------------------------------

COleDateTime CBCGPPlannerViewDay2::DragOver(POINT point, const COleDateTime& now) {
  const COleDateTime date = GetDateFromPoint(point);
  // Jobs cannot be dropped into the past: the drop date stays at the last later time reached.
  if (date > now) m_dtDrop = date;
  return m_dtDrop;
}

// Rounds the pointer to the nearest row boundary. With 20-pixel rows and offset 16, a y of 49 into
// the cells gives (369 + 10) / 20 = 18, which is 9:00 with 30-minute rows. A boundary count equal
// to the row count gives the next midnight.
COleDateTime CBCGPPlannerViewDay2::RowLineNearest(POINT point) const {
  const COleDateTime day = GetDateFromPoint(point).Midnight();
  const int rows = RowsPerDayNow();
  if (m_nRowHeight <= 0) return day;
  const int y = m_nScrollOffset * m_nRowHeight + point.y - m_rectCells.top;
  const int line = std::clamp((y + m_nRowHeight / 2) / m_nRowHeight, 0, rows);
  if (line == rows) return (day + Days(1)).Midnight();
  return At(day, 0, line * MinutesPerRow(), 0);
}

int CBCGPPlannerViewDay2::RowLineY(const COleDateTime& line, const COleDateTime& day) const {
  // Minutes are rounded because date differences are floating point. Example: 9:00 with 30-minute
  // rows and offset 16 lies 18 − 16 = 2 rows below the cells top.
  const int minutes = static_cast<int>(std::lround((line - day.Midnight()).GetTotalMinutes()));
  return m_rectCells.top + (minutes / MinutesPerRow() - m_nScrollOffset) * m_nRowHeight;
}

void CBCGPPlannerViewDay2::NoteEdgeGrabbed(POINT point) {
  // Reset first so no offset is left over from an earlier grab. Long jobs resize by whole days and
  // keep zero.
  m_nPullOffset = 0;
  const CBCGPAppointment2* app = ResizedJob();
  if (!app || app->IsLong()) return;
  const COleDateTime line = EdgeRowLine({m_dtResizedStart, m_dtResizedFinish},
                                        ResizesStart() ? JobEdge::kStart : JobEdge::kFinish, MinutesPerRow());
  // The gap between the press and the pulled edge's row line; ResizeTo takes it off every later
  // pointer y.
  m_nPullOffset = point.y - RowLineY(line, GetDateFromPoint(point));
}

bool CBCGPPlannerViewDay2::ResizeTo(POINT point) {
  CBCGPAppointment2* app = ResizedJob();
  if (!app) return false;
  const int area = HitTestArea(point);
  const COleDateTime at = GetDateFromPoint(point);
  // A default or invalid date, from a pointer off the view, leaves the job as it is.
  if (at.GetStatus() != COleDateTime::valid || at == COleDateTime()) return false;
  const bool overDays = area == kHitBand || area == kHitCaption;
  if (!overDays && area != kHitClient) return false;
  const JobInterval job{app->GetStart(), app->GetFinish()};
  const JobEdge edge = ResizesStart() ? JobEdge::kStart : JobEdge::kFinish;
  const COleDateTime now = COleDateTime::GetCurrentTime();
  std::optional<JobInterval> to;
  // Long jobs resize by whole days over the band, the captions or the cells. Timed jobs resize
  // only over the cells, and start from the interval they had at the press.
  if (app->IsLong()) {
    to = ResizeOverDay(job, app->IsAllDay() != 0, edge, at, now);
  } else if (area == kHitClient) {
    // The edge goes to the row line nearest the pointer, less the offset it was grabbed at: it
    // follows the pointer row by row from any pixel of its grip, on a job selected or not, and
    // is as it was while the pointer stays near where it was pressed.
    const POINT line{point.x, point.y - m_nPullOffset};
    to = ResizeToRowLine({m_dtResizedStart, m_dtResizedFinish}, edge, RowLineNearest(line), MinutesPerRow(), now);
  }
  // ShowResized runs only when the computed interval differs from the job's current one. This
  // method returns false on every path.
  if (to && *to != job) ShowResized(*app, to->start, to->finish);
  return false;
}

// --- time marker ---------------------------------------------------------------------------------

void CBCGPPlannerViewDay2::StartTimeMarkerTimer(bool redraw) {
  // Needs a host window. A nonzero m_nTimerID means the one-minute timer already runs, so it is
  // set only once.
  if (!m_pPlanner || !m_pPlanner->Host().HasWindow()) return;
  m_CurrentTime = Now();
  if (m_nTimerID == 0) {
    m_pPlanner->Host().SetTimer(kTimeMarkerTimer, 60000);
    m_nTimerID = kTimeMarkerTimer;
  }
  if (redraw) OnTimer(kTimeMarkerTimer);
}

void CBCGPPlannerViewDay2::StopTimeMarkerTimer(bool redraw) {
  if (!m_pPlanner || !m_pPlanner->Host().HasWindow()) return;
  // The timer is killed only if it runs. A redraw still goes through OnTimer, which updates the
  // noted time.
  if (m_nTimerID != 0) {
    m_pPlanner->Host().KillTimer(m_nTimerID);
    m_nTimerID = 0;
  }
  if (redraw) OnTimer(kTimeMarkerTimer);
}

bool CBCGPPlannerViewDay2::OnTimer(int id) {
  // Other timer ids go to the base.
  if (id != kTimeMarkerTimer) return CBCGPPlannerView2::OnTimer(id);
  if (!m_pPlanner || !m_pPlanner->Host().HasWindow()) return true;
  // Once the current time has left the range the timer stops, but this tick still notes the time
  // and redraws.
  if (!IsCurrentTimeInView()) StopTimeMarkerTimer(false);
  m_CurrentTime = Now();
  m_pPlanner->Redraw();
  return true;
}

void CBCGPPlannerViewDay2::OnTimeChange() {
  // After the wall clock is set, the timer is started or stopped to match the new time, and both
  // paths redraw.
  if (IsCurrentTimeInView()) StartTimeMarkerTimer(true);
  else StopTimeMarkerTimer(true);
}

void CBCGPPlannerViewDay2::OnDeactivate() {
  // The timer is stopped before the base deactivation runs.
  StopTimeMarkerTimer(false);
  CBCGPPlannerView2::OnDeactivate();
}

}  // namespace tolv
