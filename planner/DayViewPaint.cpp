// Painting of the day view: time cells, band, captions, time bar, and each job with its duration
// strip, times, design thumbnail, fabric swatch and description.
#include <algorithm>
#include <cmath>

#include "planner/DayViewLayout.h"
#include "planner/LocaleTime.h"
#include "planner/PlannerModel.h"
#include "planner/PlannerTime.h"
#include "planner/PlannerViewDay.h"

namespace tolv {
namespace {
constexpr COLORREF kStripColour = 0xFFFFFF;         // the duration strips' ground
constexpr COLORREF kSeparatorColour = 0x9D9D9D;
constexpr COLORREF kDefaultDuration = 0xD77800;     // jobs without a duration colour of their own
constexpr COLORREF kLongJobColour = 0xF8E8D8;
constexpr COLORREF kCellSelection = 0xEBC9A6;
constexpr COLORREF kMarkerColour = 0x00A5FF;
constexpr COLORREF kBandColour = 0xE9DCD3;

// Multiplies each of the three colour bytes by f, truncating and clamping to 0..255, and drops the
// top byte: a byte of 200 times 0.85 gives 170.
COLORREF Scale(COLORREF c, double f) {
  auto ch = [&](int shift) { return static_cast<COLORREF>(std::clamp(static_cast<int>(((c >> shift) & 0xFF) * f), 0, 255)) << shift; };
  return ch(0) | ch(8) | ch(16);
}
// Blends each colour byte linearly and rounds to the nearest value; t = 0 gives a and t = 1 gives
// b.
COLORREF Mix(COLORREF a, COLORREF b, double t) {
  auto ch = [&](int shift) {
    double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
    return static_cast<COLORREF>(static_cast<int>(v + 0.5)) << shift;
  };
  return ch(0) | ch(8) | ch(16);
}
// Lines are one-pixel rectangles that stop short of their right or bottom coordinate.
void VLine(IPlannerCanvas& c, int x, int top, int bottom, COLORREF colour) { c.FillRect({x, top, x + 1, bottom}, colour); }
void HLine(IPlannerCanvas& c, int left, int right, int y, COLORREF colour) { c.FillRect({left, y, right, y + 1}, colour); }

// How far a rounded corner's pixel row (or column) i lies inside the edge.
int CornerInset(int i) { return i == 0 ? 2 : i == 1 ? 1 : 0; }

// Fills a job's outline, top to bottom from one colour to the other. A side marked square has no
// rounded corners: the job goes on beyond it.
struct Outline {
  RECT r;
  bool squareLeft = false, squareRight = false, squareTop = false, squareBottom = false;
  // Takes the distance to the nearer rounded end, top or bottom. With both ends rounded, the top
  // two rows get insets 2 and 1 and the bottom two get 1 and 2. squareLeft and squareRight do not
  // change the inset; the callers use them to decide which side it applies to.
  int InsetAt(int y) const {  // horizontal inset of the row y on the rounded sides
    int fromTop = y - r.top, fromBottom = r.bottom - 1 - y;
    int i = 2;
    if (!squareTop) i = std::min(i, fromTop);
    if (!squareBottom) i = std::min(i, fromBottom);
    return i >= 2 ? 0 : CornerInset(i);
  }
};

void FillOutline(IPlannerCanvas& c, const Outline& o, COLORREF from, COLORREF to) {
  const RECT& r = o.r;
  if (r.IsEmpty()) return;
  const int h = r.Height();
  for (int y = r.top; y < r.bottom;) {
    const int inset = o.InsetAt(y);
    int next = y + 1;
    // Rows without corner insets go in bands of one colour step.
    if (inset == 0) next = std::min(r.bottom, y + (from == to ? h : 3));
    while (next < r.bottom && o.InsetAt(next - 1) != inset) --next;
    // Each band takes the colour of its first row, with t running from 0 at the top row to 1 at
    // the bottom row. The max keeps a one-row outline from dividing by zero.
    const COLORREF colour = from == to ? from : Mix(from, to, static_cast<double>(y - r.top) / std::max(1, h - 1));
    c.FillRect({r.left + (o.squareLeft ? 0 : inset), y, r.right - (o.squareRight ? 0 : inset), next}, colour);
    y = next;
  }
}

void FrameOutline(IPlannerCanvas& c, const Outline& o, COLORREF colour, int width) {
  const RECT& r = o.r;
  if (r.IsEmpty()) return;
  // Each of the width rings lies one pixel further in. On a rounded side every ring leaves 2
  // pixels free at each end, and only the outer ring gets the corner's diagonal pixel.
  for (int w = 0; w < width; ++w) {
    const int l = r.left + w, t = r.top + w, rt = r.right - 1 - w, b = r.bottom - 1 - w;
    const int lx = o.squareLeft ? 0 : 2, rx = o.squareRight ? 0 : 2;
    HLine(c, l + (o.squareTop ? 0 : lx), rt + 1 - (o.squareTop ? 0 : rx), t, colour);
    HLine(c, l + (o.squareBottom ? 0 : lx), rt + 1 - (o.squareBottom ? 0 : rx), b, colour);
    VLine(c, l, t + (o.squareLeft ? 0 : 2), b + 1 - (o.squareLeft ? 0 : 2), colour);
    VLine(c, rt, t + (o.squareRight ? 0 : 2), b + 1 - (o.squareRight ? 0 : 2), colour);
    if (w == 0) {  // the diagonal pixel of each rounded corner
      if (!o.squareLeft && !o.squareTop) c.FillRect({l + 1, t + 1, l + 2, t + 2}, colour);
      if (!o.squareRight && !o.squareTop) c.FillRect({rt - 1, t + 1, rt, t + 2}, colour);
      if (!o.squareLeft && !o.squareBottom) c.FillRect({l + 1, b - 1, l + 2, b}, colour);
      if (!o.squareRight && !o.squareBottom) c.FillRect({rt - 1, b - 1, rt, b}, colour);
    }
  }
}
}  // namespace

// --- the view --------------------------------------------------------------------------------------

void CBCGPPlannerViewDay2::OnPaint(IPlannerCanvas& canvas) {
  // DrawAppointment reaches the canvas through this member while jobs draw themselves, and it
  // returns at once when the member is null, as it is left after painting.
  m_pPaintCanvas = &canvas;
  // Cells and duration strips go down first, so jobs, the time bar and the captions paint over
  // them.
  DrawClient(canvas);
  DrawDurationBars(canvas);
  // Each area's jobs stay inside it: a job scrolled partly above the first row, or a selected
  // job grown at row 0, would otherwise paint over the band.
  if (m_nAllDayHeight > 0) {
    const RECT band{m_rectCells.left, m_rectCells.top - m_nAllDayHeight, m_rectCells.right, m_rectCells.top};
    DrawAllDayArea(canvas, band);
    CPlannerClip clip(canvas, band);
    // A null date means no day filter, so every shown day is drawn.
    DrawAppointments(canvas, band, COleDateTime());
  }
  {
    CPlannerClip clip(canvas, m_rectCells);
    DrawAppointments(canvas, m_rectCells, COleDateTime());
  }
  if (!m_rectTimeBar.IsEmpty()) DrawTimeBar(canvas, IsCurrentTimeInView());
  if (m_nHeaderHeight > 0) {
    RECT header = m_rectView;
    header.left = m_rectCells.left;
    header.bottom = header.top + m_nHeaderHeight;
    DrawDayHeader(canvas, header);
  }
  m_pPaintCanvas = nullptr;
}

void CBCGPPlannerViewDay2::DrawClient(IPlannerCanvas& canvas) {
  const RECT& area = m_rectCells;
  if (area.IsEmpty() || m_nRowHeight <= 0 || !m_pPlanner) return;
  const COLORREF off = GetBackColor(false), on = GetBackColor(true);
  canvas.FillRect(area, off);
  const int m = MinutesPerRow(), h = 60 / m, rows = RowsPerDayNow();
  // Working time becomes row indexes, with the last one exclusive. With 30-minute rows, working
  // hour 8 and minute 30 give row 8 x 2 + 1 = 17.
  const int firstWork = m_pPlanner->GetFirstWorkingHour() * h + m_pPlanner->GetFirstWorkingMinute() / m;
  const int lastWork = m_pPlanner->GetLastWorkingHour() * h + WorkingMinuteOf(m_pPlanner->GetLastWorkingHourEx()) / m;
  const COleDateTime a = std::min(m_dtSelectStart, m_dtSelectEnd), b = std::max(m_dtSelectStart, m_dtSelectEnd);
  // A selection running from midnight to 23:59:59 selects whole days, and then its cells are not
  // highlighted one by one.
  const bool wholeDays = a == a.Midnight() && b == b.Midnight() + COleDateTimeSpan(0, 23, 59, 59);
  // Here m_nScrollOffset counts rows, and the loop also paints the row cut by the bottom edge.
  const int lastVisible = std::min(m_nScrollOffset + area.Height() / m_nRowHeight, rows);
  for (size_t c = 0; c < m_DayRects.size(); ++c) {
    const RECT& col = m_DayRects[c];
    const COleDateTime day = m_dtDateStart.Midnight() + COleDateTimeSpan(static_cast<long>(c), 0, 0, 0);
    const int dow = day.GetDayOfWeek();
    int y = col.top;
    for (int i = m_nScrollOffset; i <= lastVisible && i < rows; ++i, y += m_nRowHeight) {
      // Day of week 1 is Sunday and 7 is Saturday, so those days never get working cells.
      const bool working = dow != 1 && dow != 7 && i >= firstWork && i < lastWork;
      const RECT row{col.left + 7, y, col.right, y + m_nRowHeight};
      const COleDateTime t = day + COleDateTimeSpan(0, 0, i * m, 0);
      if (!wholeDays && IsDateSelected(t)) canvas.FillRect(row, kCellSelection);
      else if (working) canvas.FillRect(row, on);
      // The last row of each hour gets the darker line; with 4 rows an hour that is rows 3, 7, 11
      // and so on.
      const bool hour = (i + 1) % h == 0;
      HLine(canvas, row.left, row.right, row.bottom - 1, Scale(working ? on : off, hour ? 0.85 : 0.95));
    }
    // Left of each column's cells lies a 6-pixel strip between separator lines, which
    // DrawDurationBars paints over.
    canvas.FillRect({col.left, col.top, col.left + 6, col.bottom}, kStripColour);
    if (c > 0) VLine(canvas, col.left, col.top, col.bottom, kSeparatorColour);
    VLine(canvas, col.left + 6, col.top, col.bottom, kSeparatorColour);
  }
}

void CBCGPPlannerViewDay2::DrawDurationBars(IPlannerCanvas& canvas) {
  if (!m_pPlanner || m_DayRects.empty()) return;
  const int rows = RowsPerDayNow(), m = MinutesPerRow();
  const COleDateTime first = m_dtDateStart.Midnight();
  for (CBCGPAppointment2* app : m_pPlanner->GetQueryedAppointments()) {
    // Only long jobs with a duration colour of their own get a strip.
    if (!app || !app->IsLong() || app->GetDurationColor() == kDefaultAppointmentColor) continue;
    for (size_t i = 0; i < m_DayRects.size(); ++i) {
      const COleDateTime day = first + COleDateTimeSpan(static_cast<long>(i), 0, 0, 0);
      if (!AppointmentCoversDate(*app, day)) continue;
      const RECT& col = m_DayRects[i];
      // The strip starts at col.left + 1 (col.left in the first column) and covers every row of
      // the day from one pixel above the column top. An all-day job keeps it that way.
      RECT strip{col.left - (i == 0 ? 1 : 0) + 1, col.top - 1, col.left + 6, col.top - 1 + rows * m_nRowHeight};
      if (!app->IsAllDay()) {
        // m_nScrollOffset counts rows, so it is scaled to pixels. On the job's first day the top
        // moves down to its start row; with 30-minute rows 20 pixels high, a 9:15 start moves it
        // 18 rows, or 360 pixels. On its last day the bottom moves to the end of its finish row,
        // measured from the day's top.
        strip.top -= m_nScrollOffset * m_nRowHeight;
        strip.bottom -= m_nScrollOffset * m_nRowHeight;
        if (app->GetStart().Midnight() == day)
          strip.top += (app->GetStart().GetHour() * 60 + app->GetStart().GetMinute()) / m * m_nRowHeight;
        if (app->GetFinish().Midnight() == day)
          strip.bottom = strip.top - (app->GetStart().Midnight() == day ? (app->GetStart().GetHour() * 60 + app->GetStart().GetMinute()) / m * m_nRowHeight : 0) +
                         (app->GetFinish().GetHour() * 60 + app->GetFinish().GetMinute() + m - 1) / m * m_nRowHeight;
        strip.top = std::max(strip.top, col.top);
        strip.bottom = std::min(strip.bottom, col.bottom);
      }
      canvas.FillRect(strip, app->GetDurationColor() & 0xFFFFFF);
    }
  }
}

void CBCGPPlannerViewDay2::DrawAllDayArea(IPlannerCanvas& canvas, const RECT& band) {
  canvas.FillRect(band, kBandColour);
  const COleDateTime today = Now().Midnight();
  for (size_t i = 0; i < m_DayRects.size(); ++i) {
    const RECT& col = m_DayRects[i];
    const COleDateTime day = m_dtDateStart.Midnight() + COleDateTimeSpan(static_cast<long>(i), 0, 0, 0);
    // Cells stop one pixel short of the band's bottom, where the separator line goes.
    const RECT cell{col.left, band.top, col.right, band.bottom - 1};
    // A fully selected day takes precedence over today's tint.
    if (i < m_arFullDays.size() && m_arFullDays[i]) canvas.FillRect(cell, kCellSelection);
    else if (day == today) canvas.FillRect(cell, Mix(kBandColour, 0x80C0FF, 0.25));
    if (i > 0) VLine(canvas, col.left, band.top, band.bottom - 1, kSeparatorColour);
  }
  HLine(canvas, band.left, band.right, band.bottom - 1, kSeparatorColour);
}

void CBCGPPlannerViewDay2::DrawDayHeader(IPlannerCanvas& canvas, const RECT& header) {
  canvas.FillRect(header, kFaceColour);
  const COleDateTime today = Now().Midnight();
  for (size_t i = 0; i < m_DayRects.size(); ++i) {
    const RECT caption{m_DayRects[i].left, header.top, m_DayRects[i].right, header.bottom};
    const COleDateTime day = m_dtDateStart.Midnight() + COleDateTimeSpan(static_cast<long>(i), 0, 0, 0);
    const RECT fill{caption.left + 1, caption.top + 1, caption.right - 1, caption.bottom - 1};
    canvas.FillRect(fill, day == today ? Mix(kFaceColour, 0x80C0FF, 0.35) : kFaceColour);
    if (day == today) canvas.FrameRect(fill, 0x0080FF);
    HLine(canvas, caption.left, caption.right, caption.bottom - 1, 0x808080);
    VLine(canvas, caption.left, caption.top, caption.bottom, kSeparatorColour);
    std::string text = FormatDatePicture(day, m_strCaptionFormat);
    if (text.size() > 260) text.resize(260);
    DrawCaptionText(canvas, caption, text, kTextColour, TextAlign::kCentre, false);
  }
}

void CBCGPPlannerViewDay2::DrawTimeBar(IPlannerCanvas& canvas, bool now) {
  const RECT& bar = m_rectTimeBar;
  if (bar.IsEmpty() || m_nRowHeight <= 0) return;
  canvas.FillRect(bar, kFaceColour);
  const int m = MinutesPerRow(), h = 60 / m;
  const bool clock24 = Is24HourClock();
  const int limit = bar.top + m_nHeaderHeight + m_nAllDayHeight;
  // limit is where the time cells begin, below the captions and the band. e is the top of the hour
  // being drawn: hour 0 sits m_nScrollOffset rows above limit less one pixel, and each hour moves
  // it down h rows.
  int e = limit - m_nScrollOffset * m_nRowHeight - 1;
  const int left = bar.left + 5, right = bar.right - 5;
  const COLORREF line = 0x808080;
  if (now) {
    // The marker's shading is a quarter row tall with one row an hour and half a row otherwise. It
    // is left out when it would reach above limit.
    const int d = h < 2 ? m_nRowHeight / 4 : m_nRowHeight / 2;
    const int y = TimeMarkerYFor(m_CurrentTime.GetHour(), m_CurrentTime.GetMinute());
    if (y - d >= limit) {
      canvas.FillRect({left, y - d, bar.right, y}, Mix(kFaceColour, kMarkerColour, 0.45));
      HLine(canvas, left, bar.right, y, kMarkerColour);
    }
  }
  bool firstLabel = true;
  for (int hour = 0; hour < 24; ++hour, e += h * m_nRowHeight) {
    const int blockBottom = e + h * m_nRowHeight;
    if (blockBottom < limit) continue;
    // With more than two rows an hour, each row boundary inside the hour gets a short tick beside
    // the minutes column.
    if (h > 2)
      for (int r = 1; r < h; ++r) {
        const int y = e + r * m_nRowHeight;
        if (y >= limit) HLine(canvas, right - 18, right, y, line);
      }
    HLine(canvas, left, right, blockBottom, line);
    const RECT block{left, std::max(e, limit), right, blockBottom};
    if (block.IsEmpty()) continue;
    if (h == 1) {
      canvas.DrawText(block, HourLabel(hour, clock24, GetAmPmText(true), GetAmPmText(false)), kTextColour,
                      TextAlign::kRight);
    } else {
      std::string minutes = "00";
      // On a 12-hour clock the minutes place shows the morning or afternoon text at noon, and also
      // at the first hour whose top is not scrolled under the band. Example: 20-pixel rows, 2 rows
      // an hour, 16 rows scrolled and limit 60 put hour 8's top at 59, so hour 9, at 99, carries
      // the text.
      if (!clock24 && (hour == 12 || (firstLabel && e >= limit))) minutes = GetAmPmText(hour < 12);
      if (e >= limit) firstLabel = false;
      const RECT firstRow{right - 18, e, right, e + m_nRowHeight};
      if (firstRow.top >= limit) canvas.DrawText(firstRow, minutes, kTextColour, TextAlign::kCentre);
      // The big number sits at the top of its hour, in its first two rows; where the hour is
      // partly scrolled under the band, the top of the bar is filled over it below.
      canvas.DrawLargeText({left, e, right - 18, std::min(blockBottom, e + 2 * m_nRowHeight)},
                           std::to_string(DisplayedHour(hour, clock24)), kTextColour, TextAlign::kRight);
    }
  }
  canvas.FillRect({bar.left, bar.top, bar.right, limit}, kFaceColour);
  HLine(canvas, bar.left, bar.right - 5, limit - 1, line);
  VLine(canvas, bar.right - 1, bar.top, bar.bottom, line);
  DrawArrows(canvas);
}

// --- jobs ------------------------------------------------------------------------------------------

int CBCGPPlannerViewDay2::DrawAppointments(IPlannerCanvas& canvas, const RECT& area, const COleDateTime& date) {
  if (!m_pPlanner) return 0;
  m_pPaintCanvas = &canvas;
  // An area starting at or below the time cells holds timed jobs, drawn once per shown day. Any
  // other area holds long jobs, each drawn once.
  const bool timedArea = area.top >= m_rectCells.top && !m_rectCells.IsEmpty();
  int hidden = 0;
  std::vector<CBCGPAppointment2*> selected;
  auto draw = [&](CBCGPAppointment2* app) {
    if (!timedArea) {
      app->Draw(*this);
      return;
    }
    for (size_t i = 0; i < m_DayRects.size(); ++i) {
      const COleDateTime day = m_dtDateStart.Midnight() + COleDateTimeSpan(static_cast<long>(i), 0, 0, 0);
      if (date != COleDateTime() && day != date.Midnight()) continue;
      if (!AppointmentCoversDate(*app, day)) continue;
      if (!app->IsVisible(day)) {
        // Bit 1 marks a hidden job lying above the area, or any hidden job when the area is empty,
        // and bit 2 a hidden job below it. The result ORs these bits over all jobs.
        hidden |= app->GetRect(day).bottom <= area.top || area.IsEmpty() ? 1 : 2;
        continue;
      }
      app->Draw(*this, day);
    }
  };
  for (CBCGPAppointment2* app : m_pPlanner->GetQueryedAppointments()) {
    if (!app || app->IsLong() == timedArea) continue;
    if (app->IsSelected()) selected.push_back(app);
    else draw(app);
  }
  // Selected jobs lie on top of those they overlap.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) draw(*it);
  return hidden;
}

RECT CBCGPPlannerViewDay2::OutlineOf(const CBCGPAppointment2& app, const CAppointmentPartEx2& part) const {
  RECT r = part.m_rect;
  const bool selected = app.IsSelected();
  // A long job's outline is 4 pixels shorter at each end it has in this part, and it grows 1 pixel
  // up and down when selected.
  if (app.IsLong()) {
    if (part.m_nEnds & kPartHoldsStart) r.left += 4;
    if (part.m_nEnds & kPartHoldsFinish) r.right -= 4;
    if (selected) {
      r.top -= 1;
      r.bottom += 1;
    }
  } else if (selected && !m_bFlat) {
    // The growth holds the tabs a selected job is pulled by: its edges are grabbed on this
    // outline, where they are drawn.
    r.top -= 5;
    r.bottom += 5;
  }
  return r;
}

void CBCGPPlannerViewDay2::DrawAppointment(CBCGPAppointment2& app, CAppointmentPartEx2& part) {
  if (!m_pPaintCanvas || !m_pPlanner) return;
  IPlannerCanvas& canvas = *m_pPaintCanvas;
  const bool isLong = app.IsLong(), selected = app.IsSelected(), flat = m_bFlat;
  const int ends = part.m_nEnds;
  const bool startsHere = ends & kPartHoldsStart, endsHere = ends & kPartHoldsFinish;
  // The flag is cleared first so it describes only this paint. It is set again when the outline is
  // empty or when something does not fit.
  part.m_bCutOff = 0;

  // 1. The outline: a long job is narrowed where it starts or ends; a selected job grows.
  Outline o;
  RECT& r = o.r;
  r = OutlineOf(app, part);
  // Sides where the job goes on past this part are square: left and right for a long job, top and
  // bottom for a timed one.
  if (isLong) {
    o.squareLeft = !startsHere;
    o.squareRight = !endsHere;
  } else {
    o.squareTop = !startsHere;
    o.squareBottom = !endsHere;
  }
  if (r.IsEmpty()) {
    part.m_bCutOff = 1;
    return;
  }
  const RECT outer = r;
  // The growth is the outline's alone: the strip, pictures and texts keep the job's own rows, so
  // they stay put when the job is selected.
  RECT c = outer;
  if (selected && isLong) {
    c.top += 1;
    c.bottom -= 1;
  } else if (selected && !flat) {
    c.top += 5;
    c.bottom -= 5;
  }

  // 2-3. Colours and fill.
  COLORREF back = app.GetBackgroundColor() != kDefaultAppointmentColor ? app.GetBackgroundColor() & 0xFFFFFF
                  : isLong ? kLongJobColour : kAppointmentColour;
  // The fill runs from the job's colour down to one 45% of the way to white.
  COLORREF fill1 = back, fill2 = Mix(back, 0xFFFFFF, 0.45);
  COLORREF frame = selected ? kSelectedJobFrame : kJobFrame;
  COLORREF text = app.GetForegroundColor() != kDefaultAppointmentColor ? app.GetForegroundColor() & 0xFFFFFF : kTextColour;
  if (selected && isLong) {
    fill1 = fill2 = kHighlightColour;
    text = kHighlightTextColour;
  }
  const COLORREF duration = app.GetDurationColor() != kDefaultAppointmentColor ? app.GetDurationColor() & 0xFFFFFF : kDefaultDuration;
  // Timed, unselected jobs cast a 3-pixel grey shadow below and to the right of the outline,
  // offset by 4 pixels.
  if (!isLong && !selected && IsShadowDrawn()) {
    canvas.FillRect({r.left + 4, r.bottom, r.right + 3, r.bottom + 3}, 0xC0C0C0);
    canvas.FillRect({r.right, r.top + 4, r.right + 3, r.bottom}, 0xC0C0C0);
  }
  FillOutline(canvas, o, fill1, (selected && isLong && !flat) ? fill1 : fill2);

  int textStart = c.left + 1;
  int right = c.right - 1;
  bool timeNeeded = false;
  const int m = MinutesPerRow();
  // 4. The duration strip of a timed job.
  if (!isLong) {
    const int stripRight = c.left + 6;
    canvas.FillRect({c.left + 1, c.top + 1, stripRight, c.bottom - 1}, kStripColour);
    const COleDateTime& st = app.GetStart();
    const COleDateTime& fi = app.GetFinish();
    // s and f are the start and finish counted in rows, fractions included. A part that holds only
    // the start runs to the day's end, and one that holds only the finish starts at row 0.
    double s = (st.GetHour() * 60 + st.GetMinute()) / static_cast<double>(m);
    double f = fi.Midnight() != st.Midnight() ? 1440.0 / m : (fi.GetHour() * 60 + fi.GetMinute()) / static_cast<double>(m);
    if (ends == kPartHoldsStart) f = 1440.0 / m;
    if (ends == kPartHoldsFinish) {
      s = 0;
      f = (fi.GetHour() * 60 + fi.GetMinute()) / static_cast<double>(m);
    }
    // a and b are the whole rows the body spans, so unit is pixels per row, and the strip is cut
    // in by the fractions. With 30-minute rows 20 pixels high, 9:10 to 10:05 gives s = 18.33 and f
    // = 20.17, a body of rows 18 to 21, and a strip from 6 pixels below its top to 16 pixels above
    // its bottom.
    const double a = std::floor(s), b = std::ceil(f);
    const RECT body = part.m_rect;  // the rows, before a selected job grew
    // A job without length shows a six-row staircase with a diagonal frame at the top of its row.
    if (st == fi) {
      for (int j = 0; j < 6; ++j) canvas.FillRect({body.left + j, body.top + j, stripRight, body.top + j + 1}, duration);
      for (int j = 0; j < 6; ++j) canvas.FillRect({body.left + j, body.top + j, body.left + j + 1, body.top + j + 1}, frame);
    } else if (b > a) {
      const double unit = body.Height() / (b - a);
      RECT strip{body.left, body.top + static_cast<int>(unit * (s - a)), stripRight, body.bottom - static_cast<int>(unit * (b - f))};
      canvas.FillRect(strip, duration);
      canvas.FrameRect(strip, frame);
    }
    VLine(canvas, stripRight, c.top, c.bottom, frame);
    textStart = stripRight + 1;
    // Times are written out only when a start or finish falls inside a row, where the rows alone
    // cannot show it.
    timeNeeded = std::fabs(s - a) > 1e-9 || std::fabs(f - std::round(f)) > 1e-9;
  }
  // 6. Clocks of a long job that starts or ends at a time of day.
  CBCGPPlannerClockIcons& clocks = m_pPlanner->ClockIcons();
  const POINT icon = clocks.GetIconSize();
  // A long job that starts or finishes at a time of day shows a clock at that end, and the text
  // moves clear of the clock.
  if (isLong && !app.IsAllDay() && icon.x > 0) {
    if (startsHere && app.GetStart() != app.GetStart().Midnight()) {
      clocks.DrawIcon(canvas, {c.left + 1, c.top + 1}, app.GetStart());
      textStart += icon.x + 3;
    }
    if (endsHere && app.GetFinish() != app.GetFinish().Midnight()) {
      clocks.DrawIcon(canvas, {c.right - icon.x - 1, c.top + 1}, app.GetFinish());
      right -= icon.x + 3;
    }
  }
  // 7-8. The design thumbnail beside the fabric swatch, when there is room for both.
  const std::string description = app.GetDescription();
  const int descWidth = description.empty() ? 0 : canvas.TextWidth(description);
  int x = textStart + (isLong ? 1 : 4);
  bool noRoom = false, imaged = false;
  if (!app.GetImages().empty()) {
    // The thumbnail and swatch need more than kImageEntryAdvance pixels. Without that room,
    // neither the times nor the description is drawn, and the part is marked cut off.
    if (kImageEntryAdvance < right - x) {
      imaged = true;
      if (isLong) {
        const int free = right - x - kImageEntryAdvance - (descWidth ? descWidth + 4 : 0);
        // On a long job the images and the description are centred together in the free width.
        if (free > 0) x += free / 2;
      }
      const int y = c.top + 1;
      // The list box's swatch colour is set before drawing, so each job's swatch shows its own
      // fabric colour.
      m_JobListBox.m_clrSwatch = app.GetFabricColor();
      m_JobListBox.DrawDesignThumbnail(x, y, canvas, app.m_Design);
      m_JobListBox.DrawColorSwatch(x + kSwatchOffset, y, canvas);
      textStart = x + kImageEntryAdvance;
    } else {
      noRoom = true;
    }
  }
  // 9. Times as text where the rows do not show them.
  const int lineHeight = canvas.TextHeight() + 2;
  if (!isLong && timeNeeded && !noRoom) {
    std::string times = app.GetStartTimeText();
    // The finish is added, as "start-finish", only when it has text and differs from the start.
    if (!app.GetFinishTimeText().empty() && app.GetStart() != app.GetFinish()) times += "-" + app.GetFinishTimeText();
    const RECT box{textStart + 4, c.top + 1, right, std::min(c.bottom, c.top + 1 + lineHeight)};
    if (!box.IsEmpty()) canvas.DrawText(box, times, text, TextAlign::kLeft);
    textStart += canvas.TextWidth(times) + canvas.TextWidth(" ");
  }
  // 10. The description.
  if (!description.empty() && !noRoom) {
    RECT box{textStart + 4, c.top + 1, right, std::min(c.bottom, c.top + 1 + lineHeight)};
    TextAlign align = TextAlign::kLeft;
    if (isLong && !imaged && descWidth <= box.Width()) align = TextAlign::kCentre;
    // When the times leave too little room and the body is taller than two lines, the description
    // moves to the second line, starting just right of the strip.
    if (!isLong && timeNeeded && box.Width() < descWidth + 4 && c.Height() > 2 * lineHeight) {
      box = {c.left + 7 + 4, c.top + 1 + lineHeight, right, std::min(c.bottom, c.top + 1 + 2 * lineHeight)};
    }
    // A description wider than its box marks the part cut off, though it is still drawn.
    if (descWidth > box.Width()) noRoom = true;
    if (!box.IsEmpty()) canvas.DrawText(box, description, text, align);
  }
  // 11. Hit rectangles and the frame.
  RECT hit = part.m_rect;
  // Hit rectangles keep 5 pixels free at a long job's own ends and 1 pixel elsewhere. A timed
  // job's hit rectangle starts past its strip and stays inside the time cells. Each then loses 1
  // more pixel per side, except a top that already sits at the cells' top.
  if (isLong) {
    hit.left += startsHere ? 5 : 1;
    hit.right -= endsHere ? 5 : 1;
  } else {
    hit = {part.m_rect.left + 8, part.m_rect.top + 1, part.m_rect.right - 1, part.m_rect.bottom - 1};
    hit.top = std::max(hit.top, m_rectCells.top);
    hit.bottom = std::min(hit.bottom, m_rectCells.bottom);
  }
  hit = {hit.left + 1, hit.top == m_rectCells.top ? hit.top : hit.top + 1, hit.right - 1, hit.bottom - 1};
  part.m_rectEdit = hit;
  part.m_rectText = isLong ? RECT{hit.left, hit.top + 1, hit.right, hit.bottom - 1} : hit;
  if (!isLong && selected && !flat) {
    // Tabs are centred and at most 24 pixels wide; an outline 20 wide gives tabs 12 wide.
    const int w = std::min(24, outer.Width() - 8), cx = (outer.left + outer.right) / 2;
    // The tabs lie in the growth, inside the outline's frame, at the ends the job has here.
    if (startsHere) canvas.FillRect({cx - w / 2, c.top - 4, cx + w - w / 2, c.top}, duration);
    if (endsHere) canvas.FillRect({cx - w / 2, c.bottom, cx + w - w / 2, c.bottom + 4}, duration);
  }
  // Selected jobs that are flat or long get a 2-pixel frame; all others get 1.
  FrameOutline(canvas, o, frame, selected && (flat || isLong) ? 2 : 1);
  // 12.
  part.m_bCutOff = noRoom ? 1 : 0;
}

}  // namespace tolv
