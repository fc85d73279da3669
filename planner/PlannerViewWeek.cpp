/*
 * Lays out and steers the week page: seven days in six cells, two columns of three, with the
 * shared weekend cell split into halves. WeekDayRects turns the view area into day rectangles, and
 * AdjustDayRects gives it the Saturday position that follows from the page's first day.
 * AdjustCaptionFormat then picks the longest date picture that fits every cell, and DrawCells
 * paints the cells and captions. The constructor and SetDate keep the page at seven days, ending
 * at the last second of the seventh day. The arrow keys use WeekViewSideKeyTarget to cross between
 * the columns.
 */
#include "planner/PlannerViewWeek.h"

#include <algorithm>

#include "planner/LocaleTime.h"
#include "planner/PlannerModel.h"

namespace tolv {
namespace {
const COleDateTimeSpan kLastSecond(0, 23, 59, 59);
COleDateTimeSpan Days(long n) { return COleDateTimeSpan(n, 0, 0, 0); }
constexpr int kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;
constexpr COLORREF kGridColour = 0x808080;
}  // namespace

std::vector<RECT> WeekDayRects(const RECT& area, int saturdayIndex) {
  const int width = area.Width(), height = area.Height();
  // A Saturday at index 6 would push Sunday past the week, so a page starting on Sunday gets an
  // empty result here.
  if (width < 4 || height < 8 || saturdayIndex < 0 || saturdayIndex > 5) return {};
  // Halves and thirds, each leaving a one-pixel gap for the grid. Width 201 and height 300 give c
  // 100 and r 100: the left column spans 0..100 and the right 101..201, with rows at 0, 101 and
  // 202, and the last row stretched to the bottom.
  const int c = width / 2, r = height / 3;
  std::vector<RECT> cells;
  for (int i = 0; i < 6; ++i) {
    const int column = i / 3, row = i % 3;
    RECT cell;
    cell.left = column == 0 ? area.left : area.left + c + 1;
    cell.right = column == 0 ? area.left + c : area.right;
    cell.top = area.top + row * (r + 1);
    cell.bottom = row == 2 ? area.bottom : cell.top + r;
    cells.push_back(cell);
  }
  std::vector<RECT> days;
  for (int d = 0; d < 7; ++d) {
    // Days after Saturday fall one cell back, since Sunday shares Saturday's cell.
    RECT cell = cells[static_cast<size_t>(d <= saturdayIndex ? d : d - 1)];
    if (d == saturdayIndex) {
      // Saturday takes the top half, and Sunday starts one pixel below it, leaving a gap line. In
      // the 300-high example, a Saturday in the last row spans 202..251 and Sunday 252..300.
      cell.bottom = cell.top + cell.Height() / 2;
    } else if (d == saturdayIndex + 1) {
      cell.top = days.back().bottom + 1;
    }
    days.push_back(cell);
  }
  return days;
}

COleDateTime WeekViewSideKeyTarget(const COleDateTime& selectionEnd, const COleDateTime& weekStart, int direction) {
  COleDateTime target = selectionEnd;
  const COleDateTime lastDay = weekStart.Midnight() + Days(6);
  // An end at exactly midnight of the last day steps back onto the shared cell's Saturday, so both
  // halves move alike.
  if (target == lastDay) target = target - Days(1);
  target = direction < 0 ? target - Days(3) : target + Days(3);
  // Leaving the week skips one day more so the target keeps its row. With a Monday start, Right
  // from Friday gives day 7, then 8: next Tuesday, in the same row of the left column.
  if (target < weekStart.Midnight())
    target = target - Days(1);
  else if (target > lastDay)
    target = target + Days(1);
  return target.Midnight();
}

CBCGPPlannerViewWeek2::CBCGPPlannerViewWeek2() : CBCGPPlannerViewMonth2(kPlannerWeek, 7) {
  m_dtDateStart = GetFirstDayOfPage(m_dtDate);
  m_dtDateEnd = m_dtDateStart + Days(6) + kLastSecond;
}

COleDateTime CBCGPPlannerViewWeek2::GetFirstDayOfPage(const COleDateTime& date) const {
  // A week page never starts on Sunday: Saturday and Sunday share a cell.
  return MonthWeekStart(date, CPlannerModel::GetFirstDayOfWeek(), true);
}

void CBCGPPlannerViewWeek2::SetDate(const COleDateTime& date) {
  const COleDateTime day = date.Midnight();
  m_dtDateStart = GetFirstDayOfPage(day);
  m_dtDateEnd = m_dtDateStart + Days(6) + kLastSecond;
  m_dtDate = day;
  Refresh();
  SetSelection(day, day, false);
  AdjustLayout(true);
}

void CBCGPPlannerViewWeek2::AdjustDayRects() {
  // There is no weekday header; each cell's caption names its own day.
  m_nHeaderHeight = 0;
  // GetDayOfWeek counts 1 for Sunday, so a Monday start (2) gives Saturday index 5, and a Saturday
  // start gives 0.
  const int saturdayIndex = (7 - m_dtDateStart.GetDayOfWeek()) % 7;
  m_DayRects = WeekDayRects(m_rectView, saturdayIndex);
}

std::vector<std::string> CBCGPPlannerViewWeek2::GetCaptionFormats() const {
  return {"dddd d MMMM", "dddd d MMM", "ddd d MMM", "ddd d"};
}

void CBCGPPlannerViewWeek2::AdjustCaptionFormat() {
  const std::vector<std::string> formats = GetCaptionFormats();
  // The shortest picture stays when none fits or when there is no planner to measure with.
  m_strCaptionFormat = formats.back();
  if (!m_pPlanner) return;
  const IPlannerMetrics& metrics = m_pPlanner->Metrics();
  for (const std::string& format : formats) {
    bool fits = true;
    for (size_t i = 0; i < m_DayRects.size() && fits; ++i)
      fits = metrics.TextWidth(FormatDatePicture(m_dtDateStart + Days(static_cast<long>(i)), format)) + 6 <=
             m_DayRects[i].Width();
    if (fits) {
      m_strCaptionFormat = format;
      return;
    }
  }
}

bool CBCGPPlannerViewWeek2::ArrowKeyTarget(int key, COleDateTime& target) const {
  switch (key) {
    case kKeyLeft:
    case kKeyRight:
      target = WeekViewSideKeyTarget(m_dtSelectEnd, m_dtDateStart, key == kKeyLeft ? -1 : 1);
      return true;
    // Up and Down step by one day, which walks down a column and wraps into the other one.
    case kKeyUp: target = m_dtSelectEnd.Midnight() - Days(1); return true;
    case kKeyDown: target = m_dtSelectEnd.Midnight() + Days(1); return true;
    default: return false;
  }
}

void CBCGPPlannerViewWeek2::DrawCells(IPlannerCanvas& canvas) {
  // Any count but seven, such as the empty result for a too-small area, draws nothing.
  if (m_DayRects.size() != 7) return;
  const RECT& first = m_DayRects.front();
  // The column divider lies in the one-pixel gap after the left column.
  canvas.Line(first.right, m_rectView.top, first.right, m_rectView.bottom, kGridColour);
  // The line above each lower cell also parts Saturday from Sunday.
  for (size_t i = 1; i < m_DayRects.size(); ++i) {
    const RECT& cell = m_DayRects[i];
    if (cell.top != m_rectView.top) canvas.Line(cell.left, cell.top - 1, cell.right, cell.top - 1, kGridColour);
  }
  const COleDateTime today = COleDateTime::GetCurrentTime().Midnight();
  for (size_t i = 0; i < m_DayRects.size(); ++i) {
    const RECT& cell = m_DayRects[i];
    const COleDateTime day = m_dtDateStart.Midnight() + Days(static_cast<long>(i));
    canvas.FillRect(cell, GetBackColor(true));
    const RECT caption{cell.left, cell.top, cell.right, std::min<int>(cell.top + m_nRowHeight, cell.bottom)};
    // Testing the selection at noon checks a moment inside the day rather than at its boundary.
    DrawCellCaption(canvas, caption, FormatDatePicture(day, m_strCaptionFormat), day == today,
                    IsDateInSelection(day + COleDateTimeSpan(0, 12, 0, 0)), true);
  }
}

}  // namespace tolv
