/*
 * Lays out, draws and handles the mouse for a page of whole days: a single day or a few days, a
 * work week, a week, or a six-week month grid. The page dates come from m_dtDate and the view
 * type. AdjustLayout then rebuilds the shared state in a fixed order: first the day cells, then
 * the scroll range, then the caption format, then each job's row in each day it covers, then the
 * arrows for jobs that do not fit. OnPaint draws from that state, and the jobs call back into
 * DrawAppointment for their parts. A resize drag runs StartCapture, then OnMouseMove previews,
 * then FinishResize commits or RestoreCapture reverts. Everything that touches the planner needs
 * OnActivate to have set it.
 */
#include "planner/PlannerView.h"

#include <algorithm>

#include "planner/JobResize.h"
#include "planner/PlannerModel.h"
#include "planner/PlannerTime.h"

namespace tolv {
namespace {
const COleDateTimeSpan kOneDay(1, 0, 0, 0);
const COleDateTimeSpan kLastSecond(0, 23, 59, 59);
// Size in pixels of the more-above and more-below arrows drawn in a day cell.
constexpr int kArrowWidth = 10;
constexpr int kArrowHeight = 7;
constexpr COLORREF kPlannerBackground = 0xECD5DD;

// A default-constructed date means "no date": GetDateFromPoint returns it for points outside every
// cell.
bool IsZero(const COleDateTime& d) { return d == COleDateTime(); }
}  // namespace

// A new view opens on the page holding today, with today alone selected.
CBCGPPlannerView2::CBCGPPlannerView2(int type) : m_nType(type) {
  m_dtDate = COleDateTime::GetCurrentTime().Midnight();
  m_dtDateStart = GetFirstDayOfPage(m_dtDate);
  m_dtDateEnd = m_dtDateStart + COleDateTimeSpan(GetPageDays() - 1, 23, 59, 59);
  m_dtSelectStart = m_dtSelectEnd = m_dtDate;
}

// --- dates ---------------------------------------------------------------------------------------

COleDateTime CBCGPPlannerView2::GetFirstDayOfPage(const COleDateTime& date) const {
  const COleDateTime day = date.Midnight();
  // The + 1 turns the model's weekday into StartOfWeek's count, which runs from 1 Sunday to 7
  // Saturday.
  const int firstWeekday = CPlannerModel::GetFirstDayOfWeek() + 1;
  switch (m_nType) {
    case kPlannerWorkWeek:
      return StartOfWeek(day, 2);  // Monday to Friday
    case kPlannerWeek:
      return StartOfWeek(day, 2);  // a week page always starts on a Monday
    case kPlannerMonth:
      // A month page starts with the week that holds the 1st; its 42 days (six weeks) always cover
      // the whole month.
      return StartOfWeek(COleDateTime(day.GetYear(), day.GetMonth(), 1, 0, 0, 0), firstWeekday);
    default:
      return day;
  }
}

int CBCGPPlannerView2::GetPageDays() const {
  switch (m_nType) {
    case kPlannerWorkWeek: return 5;
    case kPlannerWeek: return 7;
    case kPlannerMonth: return 42;
    // The day view shows as many days as SetDateInterval chose, and never fewer than one.
    default: return std::max(1, m_nShownDays);
  }
}

int CBCGPPlannerView2::GetVisibleDayCount() const {
  // The + 0.5 rounds away any inexactness in the span before truncation, and the + 1 counts both
  // ends: a Monday to Sunday page gives 6 + 1 = 7 days.
  return static_cast<int>((m_dtDateEnd.Midnight() - m_dtDateStart.Midnight()).GetTotalDays() + 0.5) + 1;
}

bool CBCGPPlannerView2::IsDateInSelection(const COleDateTime& date) const {
  // The ends may be in either order (a Shift-click backwards), so they are sorted before
  // comparing.
  COleDateTime a = std::min(m_dtSelectStart, m_dtSelectEnd), b = std::max(m_dtSelectStart, m_dtSelectEnd);
  return a <= date && date <= b;
}

void CBCGPPlannerView2::SetSelection(const COleDateTime& start, const COleDateTime& end, bool redraw) {
  // Both ends are clamped to the page, and an unchanged selection returns early, before any
  // redraw.
  auto clamp = [&](const COleDateTime& d) { return std::clamp(d, m_dtDateStart, m_dtDateEnd); };
  COleDateTime s = clamp(start), e = clamp(end);
  if (s == m_dtSelectStart && e == m_dtSelectEnd) return;
  m_dtSelectStart = s;
  m_dtSelectEnd = e;
  if (redraw && m_pPlanner) m_pPlanner->Redraw();
}

COleDateTime CBCGPPlannerView2::GetDateFromPoint(POINT point) const {
  for (size_t i = 0; i < m_DayRects.size(); ++i) {
    RECT r = m_DayRects[i];
    // Each cell is widened by one pixel on the right and bottom so points on a shared border still
    // land in a day. The first match wins, so a border point goes to the earlier day.
    r.right += 1;
    r.bottom += 1;
    // Cell i is day i of the page, counted from m_dtDateStart.
    if (r.Contains(point)) return m_dtDateStart + COleDateTimeSpan(static_cast<long>(i), 0, 0, 0);
  }
  return COleDateTime();
}

CBCGPAppointment2* CBCGPPlannerView2::FindAppointmentByJobFile(const std::string& path) const {
  if (!m_pPlanner) return nullptr;
  // The first shown job with that job file is returned; jobs the planner did not query are never
  // found.
  for (CBCGPAppointment2* app : m_pPlanner->GetQueryedAppointments())
    if (app && app->GetJobFile() == path) return app;
  return nullptr;
}

CBCGPAppointment2* CBCGPPlannerView2::GetAppointmentFromPoint(POINT point) const { return JobAt(point).first; }

std::pair<CBCGPAppointment2*, int> CBCGPPlannerView2::JobAt(POINT point) const {
  if (!m_pPlanner) return {nullptr, 0};
  // A selected job lies over the jobs it overlaps (it is drawn last, and a day view grows it over
  // its neighbours' borders), so it is found first where they meet.
  for (bool selected : {true, false})
    for (CBCGPAppointment2* app : m_pPlanner->GetQueryedAppointments())
      if (app && app->IsSelected() == selected)
        if (const int code = app->HitTest(point, *this)) return {app, code};
  return {nullptr, 0};
}

void CBCGPPlannerView2::SetDate(const COleDateTime& date) {
  m_dtDate = date.Midnight();
  m_dtDateStart = GetFirstDayOfPage(m_dtDate);
  m_dtDateEnd = m_dtDateStart + COleDateTimeSpan(GetPageDays() - 1, 23, 59, 59);
  // The scroll position stays: a user looking at the afternoon who picks another day sees that
  // day's afternoon. Only activating a view starts it at the top.
  Refresh();
  SetSelection(m_dtDate, m_dtDate + kLastSecond, false);
  AdjustLayout(true);
}

bool CBCGPPlannerView2::SetDateInterval(const COleDateTime& start, const COleDateTime& end) {
  // Only the day view takes an interval. Its length is clamped to 1..6 days: Monday to Wednesday
  // shows 3 days, and a fortnight shows 6 days starting from the earlier date.
  if (m_nType != kPlannerDay) return false;
  COleDateTime a = std::min(start, end).Midnight(), b = std::max(start, end).Midnight();
  int days = static_cast<int>((b - a).GetTotalDays() + 0.5) + 1;
  m_nShownDays = std::clamp(days, 1, 6);
  m_dtDate = a;
  m_dtDateStart = a;
  m_dtDateEnd = a + COleDateTimeSpan(m_nShownDays - 1, 23, 59, 59);
  Refresh();
  AdjustLayout(false);
  return true;
}

void CBCGPPlannerView2::GetClickedInterval(POINT point, COleDateTime& start, COleDateTime& end) const {
  COleDateTime day = GetDateFromPoint(point);
  // A point outside every cell falls back to the current day.
  if (IsZero(day)) day = m_dtDate;
  int minutes = 0, hour = 9;
  if (m_pPlanner) {
    hour = m_pPlanner->GetFirstWorkingHour();
    int step = MinutesPerTimeScale(m_pPlanner->GetTimeScale());
    // The first working minute is rounded down to a whole row of the time scale: minute 45 stays
    // 45 with 15-minute rows and becomes 30 with 30-minute rows. The interval ends one second
    // before the next row, so a row starting at 9:30 ends at 9:59:59.
    minutes = m_pPlanner->GetFirstWorkingMinute() / step * step;
    start = day + COleDateTimeSpan(0, hour, minutes, 0);
    end = start + COleDateTimeSpan(0, 0, step, 0) - COleDateTimeSpan(0, 0, 0, 1);
    return;
  }
  // Without a planner the interval is 9:00 to 9:59:59 on that day.
  start = day + COleDateTimeSpan(0, hour, 0, 0);
  end = start + COleDateTimeSpan(0, 0, 59, 59);
}

// --- layout --------------------------------------------------------------------------------------

void CBCGPPlannerView2::Refresh() {
  if (m_pPlanner) m_pPlanner->QueryAppointments();
}

// Seven columns at most: a month's 42 days become 7 columns by 6 rows.
int CBCGPPlannerView2::Columns() const { return std::min(GetVisibleDayCount(), 7); }

void CBCGPPlannerView2::AdjustLayout(bool redraw) {
  // Inactive views and views with no planner skip layout entirely; activation runs it again.
  if (!m_bActive || !m_pPlanner) return;
  const IPlannerMetrics& metrics = m_pPlanner->Metrics();
  POINT clock = m_pPlanner->ClockIcons().GetIconSize();
  // A row must fit the text, a clock icon and a design thumbnail, each with a little margin.
  m_nRowHeight = std::max({metrics.TextHeight() + 4, clock.y + 2, kThumbnailSize + 2});
  m_rectView = m_pPlanner->GetClientRect();
  m_rectView.right -= m_pPlanner->Host().ScrollBarWidth();
  if (m_rectView.right < m_rectView.left) m_rectView.right = m_rectView.left;
  // The arrow lists are emptied here and refilled by CheckVisibleAppointments at the end of
  // AdjustAppointments.
  m_DayRects.clear();
  m_UpArrows.clear();
  m_DownArrows.clear();
  AdjustDayRects();
  // Scroll sizes come before AdjustAppointments because the job rows are placed by the clamped
  // m_nScrollOffset.
  AdjustScrollSizes();
  AdjustCaptionFormat();
  AdjustAppointments();
  if (redraw) m_pPlanner->Redraw();
}

void CBCGPPlannerView2::AdjustDayRects() {
  const int days = GetVisibleDayCount();
  const int cols = Columns();
  const int rows = (days + cols - 1) / cols;
  const int width = m_rectView.Width(), height = m_rectView.Height();
  // A narrow or minimised window has no room for any day: no rectangles, nothing divided.
  if (cols <= 0 || rows <= 0 || width < cols || height < rows) return;
  m_DayRects.reserve(static_cast<size_t>(days));
  for (int i = 0; i < days; ++i) {
    int c = i % cols, r = i / cols;
    RECT rect;
    // Edges come from integer division of the whole width, so cells share edges with no gaps: 703
    // pixels over 7 columns puts edges at 0, 100, 200, 301 and so on.
    rect.left = m_rectView.left + width * c / cols;
    rect.right = m_rectView.left + width * (c + 1) / cols;
    rect.top = m_rectView.top + height * r / rows;
    rect.bottom = m_rectView.top + height * (r + 1) / rows;
    m_DayRects.push_back(rect);
  }
}

void CBCGPPlannerView2::AdjustScrollSizes() {
  // Only a single row of days scrolls; in a grid of weeks a full day shows its more-below arrow.
  m_nScrollTotal = 0;
  m_nScrollPage = 0;
  if (m_DayRects.empty() || m_nRowHeight <= 0 || !m_pPlanner) {
    m_nScrollMax = 0;
    m_nScrollOffset = 0;
    m_pPlanner ? m_pPlanner->Host().SetScrollBar(0, 0, 0) : void();
    return;
  }
  const bool singleRow = GetVisibleDayCount() <= 7;
  for (size_t i = 0; i < m_DayRects.size(); ++i) {
    COleDateTime day = m_dtDateStart + COleDateTimeSpan(static_cast<long>(i), 0, 0, 0);
    int n = 0;
    // m_nScrollTotal ends as the largest number of jobs covering any one day of the page.
    for (CBCGPAppointment2* app : m_pPlanner->GetQueryedAppointments())
      if (app && AppointmentCoversDate(*app, day)) ++n;
    m_nScrollTotal = std::max(m_nScrollTotal, n);
  }
  // The page size is the number of rows that fit under the first cell's caption: a 300-pixel cell
  // with a 20-pixel caption and 28-pixel rows holds 10 rows.
  m_nScrollPage = std::max(0, (m_DayRects.front().Height() - CaptionHeight()) / m_nRowHeight);
  m_nScrollMax = singleRow ? m_nScrollTotal : 0;
  int last = std::max(0, m_nScrollMax - m_nScrollPage);
  // The offset is clamped so the last page still fills: 14 jobs with a 10-row page allow offsets
  // 0..4. Grids of weeks always sit at 0.
  m_nScrollOffset = singleRow ? std::clamp(m_nScrollOffset, 0, last) : 0;
  m_pPlanner->Host().SetScrollBar(m_nScrollOffset, singleRow ? m_nScrollMax : 0, m_nScrollPage);
}

std::vector<std::string> CBCGPPlannerView2::GetCaptionFormats() const {
  // The formats run from longest to shortest; AdjustCaptionFormat takes the first one that fits.
  return {"%A %d %B", "%a %d %b", "%d %b", "%d"};
}

void CBCGPPlannerView2::AdjustCaptionFormat() {
  std::vector<std::string> formats = GetCaptionFormats();
  if (formats.empty()) return;
  // The shortest format is the fallback when none fits. m_pPlanner is used unchecked, so this
  // needs a planner, as AdjustLayout ensures before calling it.
  m_strCaptionFormat = formats.back();
  const IPlannerMetrics& metrics = m_pPlanner->Metrics();
  for (const std::string& format : formats) {
    bool fits = true;
    for (size_t i = 0; i < m_DayRects.size() && fits; ++i) {
      COleDateTime day = m_dtDateStart + COleDateTimeSpan(static_cast<long>(i), 0, 0, 0);
      // A format fits only when every visible day's caption is at most its cell width minus 6
      // pixels.
      fits = metrics.TextWidth(day.Format(format)) <= m_DayRects[i].Width() - 6;
    }
    if (fits) {
      m_strCaptionFormat = format;
      return;
    }
  }
}

void CBCGPPlannerView2::AdjustAppointments() {
  if (!m_pPlanner) return;
  const auto& apps = m_pPlanner->GetQueryedAppointments();
  for (CBCGPAppointment2* app : apps)
    if (app) app->ResetDraw();
  if (m_DayRects.empty() || m_nRowHeight <= 0) return;
  for (size_t i = 0; i < m_DayRects.size(); ++i) {
    const RECT& cell = m_DayRects[i];
    const COleDateTime day = m_dtDateStart + COleDateTimeSpan(static_cast<long>(i), 0, 0, 0);
    const int top = cell.top + CaptionHeight();
    int slot = 0;
    for (CBCGPAppointment2* app : apps) {
      if (!app || !AppointmentCoversDate(*app, day)) continue;
      // Slots count every covering job, including the ones scrolled off. With offset 2, slot 0
      // sits two rows above the top, ends at or above the caption, and so asks for an up arrow.
      int y = top + (slot - m_nScrollOffset) * m_nRowHeight;
      ++slot;
      RECT rect{cell.left + 1, y, cell.right - 1, y + m_nRowHeight - 1};
      // A job spanning several days gets a rectangle per day, each in that day's own slot, so it
      // may sit at different heights on different days.
      app->SetRect(rect, day);
      // Only a row wholly inside the cell, below its caption and with some width, counts as
      // visible.
      bool visible = y >= top && rect.bottom <= cell.bottom && rect.right > rect.left;
      app->SetVisible(visible, day);
    }
  }
  CheckVisibleAppointments();
}

void CBCGPPlannerView2::CheckVisibleAppointments() {
  if (!m_pPlanner) return;
  const auto& apps = m_pPlanner->GetQueryedAppointments();
  for (size_t i = 0; i < m_DayRects.size(); ++i) {
    const RECT& cell = m_DayRects[i];
    const COleDateTime day = m_dtDateStart + COleDateTimeSpan(static_cast<long>(i), 0, 0, 0);
    int flags = 0;
    for (CBCGPAppointment2* app : apps) {
      if (!app || !AppointmentCoversDate(*app, day) || app->IsVisible(day)) continue;
      // Flag 1 marks a hidden job above the rows (ending at or above the caption's bottom); flag 2
      // marks one below.
      flags |= app->GetRect(day).bottom <= cell.top + CaptionHeight() ? 1 : 2;
    }
    if (flags) AddArrow(flags, cell);
  }
}

void CBCGPPlannerView2::AddArrow(int flags, const RECT& cell) {
  // Cells too small to hold an arrow beside the caption get none, even with jobs hidden.
  if (cell.Width() < kArrowWidth + 4 || cell.Height() < kArrowHeight * 2 + CaptionHeight()) return;
  if (flags & 1) {
    int top = cell.top + CaptionHeight() + 2;
    m_UpArrows.push_back({cell.right - kArrowWidth - 2, top, cell.right - 2, top + kArrowHeight});
  }
  if (flags & 2)
    m_DownArrows.push_back(
        {cell.right - kArrowWidth - 2, cell.bottom - kArrowHeight - 2, cell.right - 2, cell.bottom - 2});
}

// --- hit tests -----------------------------------------------------------------------------------

int CBCGPPlannerView2::HitTestArea(POINT point) const {
  // Arrows take precedence over the client area: a press on an arrow is never a press on the day
  // under it.
  if (!m_rectView.Contains(point)) return kHitOutside;
  for (const RECT& r : m_UpArrows)
    if (r.Contains(point)) return kHitUpArrow;
  for (const RECT& r : m_DownArrows)
    if (r.Contains(point)) return kHitDownArrow;
  return kHitClient;
}

int CBCGPPlannerView2::HitTestAppointment(POINT point) const {
  const int code = JobAt(point).second;
  // Job hit codes 1, 2 and so on map onto kHitAppointment, kHitAppointment + 1 and so on.
  return code == 0 ? 0 : kHitAppointment - 1 + code;
}

int CBCGPPlannerView2::HitTest(POINT point) const {
  int area = HitTestArea(point);
  // A job under the point overrides the client and outside areas, but not the arrows drawn over
  // it.
  if (area == kHitClient || area == kHitOutside)
    if (int app = HitTestAppointment(point)) return app;
  return area;
}

// --- mouse and scrolling -------------------------------------------------------------------------

bool CBCGPPlannerView2::OnLButtonDown(int flags, POINT point) {
  if (!m_pPlanner) return false;
  const int hit = HitTest(point);
  // Presses on any other area return false and are left to the caller.
  if (hit != 1 && hit != kHitClient && hit != 5 && hit < kHitAppointment) return false;
  const bool modifier = flags & (kMouseShift | kMouseControl);
  const int selectedBefore = m_pPlanner->GetSelectedCount();
  // The job under the press is found before the selection changes: a selected job is drawn, and
  // grabbed, grown out of its rows.
  CBCGPAppointment2* app = hit >= kHitAppointment ? GetAppointmentFromPoint(point) : nullptr;
  // Without Shift or Ctrl the selection is cleared and the pressed job is then toggled on; with
  // them the job toggles within the existing selection.
  if (!modifier) m_pPlanner->ClearSelection(false);
  // changed records a selection change so a redraw happens even when the clicked interval stays
  // the same.
  bool changed = selectedBefore != m_pPlanner->GetSelectedCount();
  if (app) {
    m_pPlanner->SelectAppointment(app, !m_pPlanner->IsSelected(app), false);
    m_pPlanner->Host().InvalidatePreview();
    changed = true;
  }
  COleDateTime start, end;
  GetClickedInterval(point, start, end);
  if (start.Midnight() != m_dtDate || start != m_dtSelectStart || end != m_dtSelectEnd) {
    m_dtDate = start.Midnight();
    // Shift on empty space extends from the selection's start: from 10 March 9:00 to a Shift-click
    // on 12 March, the selection becomes 10 March 9:00 to 12 March 9:59:59.
    if ((flags & kMouseShift) && !app)
      SetSelection(std::min(m_dtSelectStart, start), std::max(m_dtSelectStart, end), false);
    else
      SetSelection(start, end, false);
    m_pPlanner->Redraw();
  } else if (changed) {
    m_pPlanner->Redraw();
  }
  return true;
}

bool CBCGPPlannerView2::PressResizesHit(int flags, int hit) const {
  // Resizing needs no Shift or Ctrl, a planner that is not read-only, and one of the resize hit
  // codes.
  return (flags & (kMouseShift | kMouseControl)) == 0 && m_pPlanner && !m_pPlanner->IsReadOnly() &&
         IsResizeHit(hit);
}

PlannerCursor CBCGPPlannerView2::OnSetCursor(POINT point) const {
  if (!m_pPlanner || m_pPlanner->IsReadOnly()) return PlannerCursor::kDefault;
  const int hit = HitTest(point);
  if (hit == kHitMoveHandle) return PlannerCursor::kMove;
  if (!IsResizeHit(hit)) return PlannerCursor::kDefault;
  return hit == kHitLeftEdge || hit == kHitRightEdge ? PlannerCursor::kResizeHorizontal
                                                     : PlannerCursor::kResizeVertical;
}

void CBCGPPlannerView2::StartCapture(int flags, POINT point, int hit) {
  m_bCaptured = true;
  m_dtCaptureStart = m_dtCaptureCurrent = GetDateFromPoint(point);
  m_nCaptureArea = HitTestArea(point);
  m_pResized = nullptr;
  m_nResizeHit = 0;
  // The original interval is kept so FinishResize can commit the change from it and RestoreCapture
  // can put it back.
  if (PressResizesHit(flags, hit)) {
    m_nResizeHit = hit;
    m_pResized = GetAppointmentFromPoint(point);
    if (m_pResized) {
      m_dtResizedStart = m_pResized->GetStart();
      m_dtResizedFinish = m_pResized->GetFinish();
      NoteEdgeGrabbed(point);
    }
  }
}

CBCGPAppointment2* CBCGPPlannerView2::ResizedJob() const {
  if (!m_pResized || !m_pPlanner) return nullptr;
  // A job the planner no longer shows may be gone: it is never touched.
  const auto& shown = m_pPlanner->GetQueryedAppointments();
  // The stored pointer is only compared against the shown list and is never dereferenced before it
  // is found there.
  return std::find(shown.begin(), shown.end(), m_pResized) != shown.end() ? m_pResized : nullptr;
}

RECT CBCGPPlannerView2::OutlineOf(const CBCGPAppointment2& app, const CAppointmentPartEx2& part) const {
  // Long jobs are inset 3 pixels horizontally from their part's rectangle, others 2 pixels.
  const int inset = app.IsLong() ? 3 : 2;
  return {part.m_rect.left + inset, part.m_rect.top, part.m_rect.right - inset, part.m_rect.bottom};
}

void CBCGPPlannerView2::ShowResized(CBCGPAppointment2& app, const COleDateTime& start, const COleDateTime& finish) {
  // Only the shown job changes, and it is redrawn at once; nothing is stored until FinishResize.
  app.SetInterval(start, finish);
  AdjustLayout(true);
}

bool CBCGPPlannerView2::ResizeOverDayAt(POINT point) {
  CBCGPAppointment2* app = ResizedJob();
  if (!app) return false;
  const int area = HitTestArea(point);
  const COleDateTime day = GetDateFromPoint(point);
  // Points outside the view, or off every day, leave the preview as it was.
  if (area == kHitOutside || day.GetStatus() != COleDateTime::valid || day == COleDateTime()) return false;
  const auto to = ResizeOverDay({app->GetStart(), app->GetFinish()}, app->IsAllDay() != 0,
                                ResizesStart() ? JobEdge::kStart : JobEdge::kFinish, day,
                                COleDateTime::GetCurrentTime());
  if (to) ShowResized(*app, to->start, to->finish);
  // The preview never claims the move event: it always returns false.
  return false;
}

bool CBCGPPlannerView2::ResizeFinish(CBCGPAppointment2& app, const COleDateTime& finish) {
  // A finish before the start is refused, and an unchanged finish succeeds without an update.
  if (!m_pPlanner || finish < app.GetStart()) return false;
  const COleDateTime oldStart = app.GetStart(), oldFinish = app.GetFinish();
  if (finish == oldFinish) return true;
  app.SetInterval(oldStart, finish);
  if (m_pPlanner->UpdateAppointment(&app, oldStart)) return true;
  // When the planner refuses the update, the old interval is restored and redrawn.
  app.SetInterval(oldStart, oldFinish);
  AdjustLayout(true);
  return false;
}

void CBCGPPlannerView2::FinishResize() {
  CBCGPAppointment2* app = ResizedJob();
  // The resize ends here whatever follows, so later moves and releases see no resize under way.
  m_pResized = nullptr;
  if (!app || !m_pPlanner) return;
  const COleDateTime start = app->GetStart(), finish = app->GetFinish();
  // The job gets its stored interval back before committing, so the host or the planner starts
  // from the job as stored. A changed start goes through MoveJobStart alone, even if the finish
  // changed too.
  app->SetInterval(m_dtResizedStart, m_dtResizedFinish);
  bool kept = false;
  if (start != m_dtResizedStart)
    kept = m_pPlanner->Host().MoveJobStart(*app, start);
  else if (finish != m_dtResizedFinish)
    kept = ResizeFinish(*app, finish);
  else
    return;
  if (!kept) {
    AdjustLayout(true);
    return;
  }
  // The update (or the move of the start) fetched the jobs again, which clears the selection: the
  // job resized stays the selected one, as it was under the pointer.
  const auto& shown = m_pPlanner->GetQueryedAppointments();
  if (std::find(shown.begin(), shown.end(), app) != shown.end()) m_pPlanner->SelectAppointment(app, true, true);
  m_pPlanner->Host().InvalidatePreview();
}

void CBCGPPlannerView2::RestoreCapture() {
  CBCGPAppointment2* app = ResizedJob();
  m_pResized = nullptr;
  // Nothing is redrawn when the preview never moved either edge.
  if (!app || (app->GetStart() == m_dtResizedStart && app->GetFinish() == m_dtResizedFinish)) return;
  app->SetInterval(m_dtResizedStart, m_dtResizedFinish);
  AdjustLayout(true);
}

bool CBCGPPlannerView2::OnMouseMove(int, POINT point) {
  // Only a capture reacts to moves, and the handler always returns false.
  if (!m_bCaptured) return false;
  if (IsResizing()) return ResizeOverDayAt(point);
  const int area = HitTestArea(point);
  // Outside the days and over a caption the capture stays where it was.
  if (area != 0 && area != 2) {
    const COleDateTime date = GetDateFromPoint(point);
    if (date.GetStatus() == COleDateTime::valid) m_dtCaptureCurrent = date;
  }
  m_nCaptureArea = area;
  return false;
}

bool CBCGPPlannerView2::OnRButtonDown(int flags, POINT point) {
  if (!m_pPlanner) return false;
  CBCGPAppointment2* app = GetAppointmentFromPoint(point);
  // A right press on empty space or on an already-selected job keeps the selection as it is.
  if (!app || m_pPlanner->IsSelected(app)) return false;
  m_pPlanner->ClearSelection(false);
  m_pPlanner->SelectAppointment(app, true, false);
  // The left-press path runs without modifiers so the clicked day and interval follow; the right
  // press is claimed either way.
  return OnLButtonDown(flags & ~(kMouseShift | kMouseControl), point) || true;
}

bool CBCGPPlannerView2::OnMouseWheel(int delta) {
  if (!CanScroll()) return false;
  // One notch is 120; smaller deltas are ignored. A positive delta scrolls toward the top: 240
  // lowers the offset by 2.
  int lines = delta / 120;
  if (lines == 0) return false;
  OnVScroll(m_nScrollOffset - lines);
  return true;
}

void CBCGPPlannerView2::OnVScroll(int position) {
  int last = std::max(0, m_nScrollMax - m_nScrollPage);
  // The position is clamped like AdjustScrollSizes does, and an unchanged one avoids a relayout.
  int pos = std::clamp(position, 0, last);
  if (pos == m_nScrollOffset) return;
  m_nScrollOffset = pos;
  AdjustLayout(true);
}

// --- drawing -------------------------------------------------------------------------------------

COLORREF CBCGPPlannerView2::GetBackColor(bool working) const {
  COLORREF base = m_pPlanner ? m_pPlanner->GetBackgroundColor() : kPlannerBackground;
  // That background value is replaced by the darker shade of the default background.
  if (base == 0xFF000000) base = DarkerShade(kPlannerBackground, kFaceColour);
  // Working days use the base colour without its high byte; other days use its darker shade.
  return working ? base & 0xFFFFFF : DarkerShade(base, kFaceColour);
}

void CBCGPPlannerView2::DrawCaptionText(IPlannerCanvas& canvas, const RECT& rect, const std::string& text,
                                        COLORREF colour, TextAlign align, bool highlighted) {
  RECT inner{rect.left + 2, rect.top, rect.right - 2, rect.bottom};
  if (highlighted) {
    // The highlight box is as wide as the text plus 4 pixels, at most the rect's width, and placed
    // to match the alignment.
    int w = std::min(canvas.TextWidth(text) + 4, rect.Width());
    RECT box = rect;
    if (align == TextAlign::kCentre) box.left = rect.left + (rect.Width() - w) / 2;
    else if (align == TextAlign::kRight) box.left = rect.right - w;
    box.right = box.left + w;
    canvas.FillRect(box, kHighlightColour);
    colour = kHighlightTextColour;
  }
  canvas.DrawText(inner, text, colour, align);
}

void CBCGPPlannerView2::DrawDayCaption(IPlannerCanvas& canvas, const RECT& rect, const COleDateTime& date,
                                       bool today, bool selected) {
  RECT fill{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
  canvas.FillRect(fill, selected ? kHighlightColour : kFaceColour);
  if (today) canvas.FrameRect(fill, 0x0080FF);
  canvas.Line(rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, 0x808080);
  std::string text = date.Format(m_strCaptionFormat);
  // Captions are cut to 260 characters.
  if (text.size() > 260) text.resize(260);
  DrawCaptionText(canvas, rect, text, selected ? kHighlightTextColour : kTextColour, TextAlign::kCentre, false);
}

void CBCGPPlannerView2::OnPaint(IPlannerCanvas& canvas) {
  // The canvas is kept only while painting, so the DrawAppointment calls made back by the jobs
  // have something to draw on.
  m_pPaintCanvas = &canvas;
  canvas.FillRect(m_rectView, GetBackColor(false));
  const COleDateTime today = COleDateTime::GetCurrentTime().Midnight();
  for (size_t i = 0; i < m_DayRects.size(); ++i) {
    const RECT& cell = m_DayRects[i];
    const COleDateTime day = m_dtDateStart + COleDateTimeSpan(static_cast<long>(i), 0, 0, 0);
    // On a month page, days outside m_dtDate's month get the darker background.
    const bool inMonth = m_nType != kPlannerMonth || day.GetMonth() == m_dtDate.GetMonth();
    RECT body{cell.left, cell.top + CaptionHeight(), cell.right, cell.bottom};
    canvas.FillRect(body, GetBackColor(inMonth));
    canvas.Line(cell.right - 1, cell.top, cell.right - 1, cell.bottom, 0x808080);
    canvas.Line(cell.left, cell.bottom - 1, cell.right, cell.bottom - 1, 0xA0A0A0);
    RECT caption{cell.left, cell.top, cell.right, cell.top + CaptionHeight()};
    // A day counts as selected when its midnight or its noon lies inside the selection.
    bool selected = IsDateInSelection(day) || IsDateInSelection(day + COleDateTimeSpan(0, 12, 0, 0));
    DrawDayCaption(canvas, caption, day, day == today, selected);
  }
  DrawAppointments(canvas, m_rectView, COleDateTime());
  DrawArrows(canvas);
  m_pPaintCanvas = nullptr;
}

int CBCGPPlannerView2::DrawAppointments(IPlannerCanvas& canvas, const RECT& rect, const COleDateTime& date) {
  if (!m_pPlanner) return 0;
  m_pPaintCanvas = &canvas;
  int hidden = 0;
  for (CBCGPAppointment2* app : m_pPlanner->GetQueryedAppointments()) {
    if (!app) continue;
    // With no date, every job draws all its parts. With a date, only the jobs covering it draw,
    // and the hidden ones are reported with the same 1 (above) and 2 (below) flags as
    // CheckVisibleAppointments.
    if (!IsZero(date)) {
      if (!AppointmentCoversDate(*app, date)) continue;
      if (!app->IsVisible(date)) {
        hidden |= app->GetRect(date).bottom <= rect.top ? 1 : 2;
        continue;
      }
      app->Draw(*this, date);
    } else {
      app->Draw(*this);
    }
  }
  return hidden;
}

void CBCGPPlannerView2::DrawArrows(IPlannerCanvas& canvas) {
  for (const RECT& r : m_UpArrows) canvas.DrawArrow(r, true, kTextColour);
  for (const RECT& r : m_DownArrows) canvas.DrawArrow(r, false, kTextColour);
}

int CBCGPPlannerView2::TimeColumnWidth(IPlannerCanvas* canvas) const {
  COleDateTime sample(2005, 1, 1, 23, 59, 0);
  // 23:59 serves as the sample for the widest time of day, in the locale's 12- or 24-hour form and
  // lower-cased.
  std::string text = Is24HourClock() ? sample.Format("%H:%M") : sample.Format("%I:%M") + GetAmPmText(false);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (canvas) return canvas->TextWidth(text);
  // Without a canvas or a planner, each character is taken as 7 pixels.
  return m_pPlanner ? m_pPlanner->Metrics().TextWidth(text) : static_cast<int>(text.size()) * 7;
}

void CBCGPPlannerView2::DrawAppointment(CBCGPAppointment2& app, CAppointmentPartEx2& part) {
  // Drawing happens only during OnPaint, when a canvas is set.
  if (!m_pPaintCanvas || !m_pPlanner) return;
  IPlannerCanvas& canvas = *m_pPaintCanvas;
  const RECT rect = OutlineOf(app, part);
  const bool isLong = app.IsLong();
  const bool selected = app.IsSelected();
  // m_bCutOff is set whenever any part of the job's contents (times, images or text) did not fit.
  part.m_bCutOff = 0;
  // The background is chosen in order: selection, then the job's own colour, then the long-job
  // colour, then white.
  COLORREF back = selected ? kHighlightColour
                  : app.GetBackgroundColor() != kDefaultAppointmentColor ? app.GetBackgroundColor() & 0xFFFFFF
                  : isLong ? kAppointmentColour
                           : 0xFFFFFF;
  if (rect.IsEmpty()) {
    part.m_bCutOff = 1;
    return;
  }
  canvas.FillRect(rect, back);
  canvas.FrameRect(rect, selected ? kHighlightColour : 0x808080);
  COLORREF text = selected ? kHighlightTextColour
                  : app.GetForegroundColor() != kDefaultAppointmentColor ? app.GetForegroundColor() & 0xFFFFFF
                                                                         : kTextColour;
  int x = rect.left + 1;
  // Times: clocks, or texts in columns as wide as the latest time of a day.
  CBCGPPlannerClockIcons& clocks = m_pPlanner->ClockIcons();
  POINT icon = clocks.GetIconSize();
  const bool holdsStart = part.m_nEnds & kPartHoldsStart;
  const bool holdsFinish = part.m_nEnds & kPartHoldsFinish;
  if (!app.IsAllDay()) {
    if (icon.x > 0 && (IsDrawTimeAsIcons() || isLong)) {
      // A start clock needs room for three icons; the finish clock follows only after the start
      // clock and needs the same room again.
      if (holdsStart && rect.right - x >= 3 * icon.x) {
        clocks.DrawIcon(canvas, {x, rect.top + (rect.Height() - icon.y) / 2}, app.GetStart());
        x += icon.x + 3;
        if (holdsFinish && IsDrawTimeFinish() && rect.right - x >= 3 * icon.x) {
          clocks.DrawIcon(canvas, {x, rect.top + (rect.Height() - icon.y) / 2}, app.GetFinish());
          x += icon.x + 3;
        }
      } else if (holdsStart) {
        part.m_bCutOff = 1;
      }
    } else if (!app.GetStartTimeText().empty()) {
      int column = TimeColumnWidth(&canvas);
      // Text times need two columns of room; the finish also needs three more columns and must
      // differ from the start.
      if (rect.right - x < 2 * column) {
        part.m_bCutOff = 1;
      } else {
        canvas.DrawTextOn({x, rect.top, x + column, rect.bottom}, app.GetStartTimeText(), text, back, TextAlign::kRight);
        x += column + canvas.TextWidth(" ");
        if (IsDrawTimeFinish() && app.GetFinish() != app.GetStart() && rect.right - x >= 3 * column) {
          canvas.DrawTextOn({x, rect.top, x + column, rect.bottom}, app.GetFinishTimeText(), text, back,
                            TextAlign::kRight);
          x += column + canvas.TextWidth(" ");
        }
      }
    }
  }
  part.m_rectEdit = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  // The job's design thumbnail beside its fabric swatch.
  CJobListBox imageBox;
  // Each image entry draws a design thumbnail with its fabric swatch beside it, until the next one
  // no longer fits.
  for (int image : app.GetImages()) {
    (void)image;
    if (rect.right - x < kImageEntryAdvance) {
      part.m_bCutOff = 1;
      break;
    }
    int y = rect.top + std::max(0, (rect.Height() - kThumbnailSize) / 2);
    imageBox.DrawDesignThumbnail(x, y, canvas, app.m_Design);
    imageBox.m_clrSwatch = app.GetFabricColor();
    imageBox.DrawColorSwatch(x + kSwatchOffset, y, canvas);
    x += kImageEntryAdvance;
  }
  part.m_rectText = {x, rect.top, rect.right, rect.bottom};
  const std::string description = app.GetDescription();
  if (!description.empty()) {
    RECT textRect{x + 4, rect.top + 1, rect.right - 1, rect.bottom};
    // The description is drawn clipped to whatever room is left, and it is flagged as cut off when
    // it is wider than that room.
    if (textRect.IsEmpty() || canvas.TextWidth(description) > textRect.Width()) part.m_bCutOff = 1;
    if (!textRect.IsEmpty()) canvas.DrawTextOn(textRect, description, text, back, TextAlign::kLeft);
  }
}

// --- activation ----------------------------------------------------------------------------------

void CBCGPPlannerView2::OnActivate(CPlannerModel* planner, const CBCGPPlannerView2* /*previous*/) {
  // A second activation is ignored; otherwise the view scrolls back to the top and queries the
  // jobs again.
  if (m_bActive) return;
  m_pPlanner = planner;
  m_bActive = true;
  m_nScrollOffset = m_nScrollMax = m_nScrollPage = 0;
  Refresh();
  // Layout waits for a host window; without one there is no client rect to divide.
  if (m_pPlanner && m_pPlanner->Host().HasWindow()) AdjustLayout(true);
}

void CBCGPPlannerView2::OnDeactivate() {
  if (!m_bActive) return;
  m_bActive = false;
  // Dropping the planner turns every later callback into a no-op until the view is activated
  // again.
  m_pPlanner = nullptr;
}

}  // namespace tolv
