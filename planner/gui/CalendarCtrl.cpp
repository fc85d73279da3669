#include "planner/gui/CalendarCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "planner/LocaleTime.h"
#include "planner/gui/DcPlannerCanvas.h"
#include "planner/gui/MonthPickerWnd.h"
#include "planner/gui/PlannerManagerCtrl.h"

namespace tolv {

wxDEFINE_EVENT(EVT_CALENDAR_SELCHANGED2, wxCommandEvent);

namespace {
wxColour Colour(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
wxRect Rect(const RECT& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }
constexpr COLORREF kCaptionBack = 0xC56A31, kCaptionText = 0xFFFFFF, kSelectionBack = 0xC56A31;
constexpr COLORREF kSelectionText = 0xFFFFFF, kTodayFrame = 0x0000C0, kGrey = 0x808080;
}  // namespace

CBCGPCalendar2::CBCGPCalendar2() : m_timer(this) {}

CBCGPCalendar2::~CBCGPCalendar2() { m_timer.Stop(); }

bool CBCGPCalendar2::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, pos, size, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE, "BCGPCalendar"))
    return false;
  m_metrics = std::make_unique<CFontPlannerMetrics>(GetFont());
  m_model.SetSelectionChanged([this] { SendSelectionChanged(); });
  Bind(wxEVT_PAINT, &CBCGPCalendar2::OnPaint, this);
  Bind(wxEVT_SIZE, &CBCGPCalendar2::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &CBCGPCalendar2::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CBCGPCalendar2::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CBCGPCalendar2::OnMotion, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CBCGPCalendar2::OnCaptureLost, this);
  Bind(wxEVT_TIMER, &CBCGPCalendar2::OnTimer, this, m_timer.GetId());
  Bind(wxEVT_KEY_DOWN, &CBCGPCalendar2::OnKeyDown, this);
  RecalcLayout(false);
  return true;
}

void CBCGPCalendar2::SendSelectionChanged() {
  wxCommandEvent event(EVT_CALENDAR_SELCHANGED2, GetId());
  event.SetEventObject(this);
  if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(event);
}

void CBCGPCalendar2::SetMultipleSelection(bool multiple, int maximum) {
  m_model.SetMultipleSelection(multiple, maximum);
  Refresh();
}

void CBCGPCalendar2::EnableWeekNumbers(bool on) {
  m_model.EnableWeekNumbers(on);
  RecalcLayout(true);
}

bool CBCGPCalendar2::SetSelectedDays(const std::vector<COleDateTime>& days, bool redraw) {
  if (!m_model.SetSelectedDays(days)) return false;
  RecalcLayout(redraw);
  return true;
}

void CBCGPCalendar2::MarkDates(const std::vector<COleDateTime>& days, bool redraw) {
  m_model.MarkDates(days);
  if (redraw) Refresh();
}

void CBCGPCalendar2::ShowDropTarget(std::optional<COleDateTime> day) {
  if (day == m_dropTarget) return;
  m_dropTarget = day;
  Refresh();
}

void CBCGPCalendar2::RecalcLayout(bool redraw) {
  if (!m_metrics) return;
  const wxSize size = GetClientSize();
  m_model.Layout({0, 0, size.x, size.y}, *m_metrics);
  if (redraw) Refresh();
}

void CBCGPCalendar2::ShowMonthInBlock(CalendarMonth month, int block) {
  m_model.SetFirstMonth(month.Plus(-block));
  RecalcLayout(true);
}

// --- painting ------------------------------------------------------------------------------------

void CBCGPCalendar2::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintOn(dc);
}

void CBCGPCalendar2::PaintOn(wxDC& dc) {
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.Clear();
  dc.SetFont(GetFont());
  wxFont bold = GetFont().Bold();
  const LocaleDateNames& names = UserLocaleDateNames();
  const COleDateTime today = COleDateTime::GetCurrentTime().Midnight();
  const int first = m_model.GetFirstDayOfWeek();
  for (int block = 0; block < m_model.MonthsShown(); ++block) {
    const CalendarMonth month = m_model.MonthOf(block);
    RECT caption = m_model.CaptionRect(block);
    caption.left += 1;
    caption.right -= 1;
    caption.top += 1;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Colour(kCaptionBack)));
    dc.DrawRectangle(Rect(caption));
    dc.SetTextForeground(Colour(kCaptionText));
    dc.DrawLabel(wxString::FromUTF8(FormatDatePicture(month.First(), "MMMM yyyy", names)), Rect(caption),
                 wxALIGN_CENTER);
    // Weekday letters.
    const RECT row = m_model.WeekdayRowRect(block);
    dc.SetTextForeground(*wxBLACK);
    for (int j = 0; j < 7; ++j) {
      const std::string& name = names.daysShort[static_cast<size_t>((j + first) % 7)];
      const std::string letter = wxString::FromUTF8(name).Left(1).utf8_string();
      RECT cell{row.left + j * m_model.CellWidth() - 1, row.top, row.left + (j + 1) * m_model.CellWidth() - 1,
                row.bottom};
      dc.DrawLabel(wxString::FromUTF8(letter), Rect(cell), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    }
    dc.SetPen(wxPen(Colour(kGrey)));
    dc.DrawLine(row.left, row.bottom - 1, row.right + 2, row.bottom - 1);
    // Days.
    const std::vector<RECT> cells = m_model.DayRects(block);
    for (int i = 0; i < 42; ++i) {
      const RECT& cell = cells[static_cast<size_t>(i)];
      if (cell.IsEmpty()) continue;
      int offset = 0;
      const COleDateTime day = m_model.CellDate(block, i, &offset);
      const bool highlighted = offset == 0 && m_model.IsDayHighlighted(day);
      if (highlighted) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(Colour(kSelectionBack)));
        dc.DrawRectangle(Rect(cell));
      }
      dc.SetTextForeground(offset != 0 ? Colour(kGrey) : highlighted ? Colour(kSelectionText) : *wxBLACK);
      dc.SetFont(offset == 0 && m_model.IsDayMarked(day) ? bold : GetFont());
      RECT text{cell.left, cell.top, cell.right - 2, cell.bottom};
      dc.DrawLabel(wxString::Format("%d", day.GetDay()), Rect(text), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
      if (day == today && offset == 0) {
        dc.SetPen(wxPen(Colour(kTodayFrame)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(Rect(cell));
      }
      if (offset == 0 && m_dropTarget && *m_dropTarget == day) {
        dc.SetPen(wxPen(Colour(kSelectionBack), 2));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(Rect(cell));
      }
    }
    dc.SetFont(GetFont());
    if (m_model.IsWeekNumbers()) {
      dc.SetTextForeground(Colour(kGrey));
      for (int r = 0; r < 6; ++r) {
        if (cells[static_cast<size_t>(r * 7)].IsEmpty() && cells[static_cast<size_t>(r * 7 + 6)].IsEmpty()) continue;
        int offset = 0;
        m_model.CellDate(block, r * 7, &offset);
        if (offset > 0) continue;
        RECT wn = m_model.WeekNumberRect(block, r);
        wn.right -= 4;
        dc.DrawLabel(wxString::Format("%d", m_model.WeekNumber(block, r)), Rect(wn),
                     wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
      }
    }
  }
  // Arrows, white on the caption.
  dc.SetPen(*wxWHITE_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  for (int side = 0; side < 2; ++side) {
    const RECT r = side == 0 ? m_model.PrevArrow() : m_model.NextArrow();
    const int cy = (r.top + r.bottom) / 2, cx = (r.left + r.right) / 2;
    const int dir = side == 0 ? -1 : 1;  // the tip points out of the caption
    wxPoint tri[3] = {wxPoint(cx + 3 * dir, cy), wxPoint(cx - 2 * dir, cy - 5), wxPoint(cx - 2 * dir, cy + 5)};
    dc.DrawPolygon(3, tri);
  }
}

void CBCGPCalendar2::OnSize(wxSizeEvent& event) {
  RecalcLayout(true);
  event.Skip();
}

// --- mouse ---------------------------------------------------------------------------------------

void CBCGPCalendar2::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  const POINT point{event.GetX(), event.GetY()};
  const CalendarHit hit = m_model.HitTest(point);
  if (hit.kind == CalendarHit::kCaption) {
    const RECT caption = m_model.CaptionRect(hit.block);
    const wxPoint centre = ClientToScreen(wxPoint((caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2));
    auto* picker = new CMonthPickerWnd2(this, m_model.MonthOf(hit.block), hit.block);
    m_picker = picker;
    picker->Popup(centre);
    return;
  }
  if (!HasCapture()) CaptureMouse();
  const bool repaint = m_model.OnButtonDown(point, event.ControlDown());
  if (hit.kind == CalendarHit::kPrevArrow || hit.kind == CalendarHit::kNextArrow) {
    m_nScrollDirection = hit.kind == CalendarHit::kPrevArrow ? -1 : 1;
    m_nTicks = 0;
    m_timer.Start(300);
  }
  if (repaint) Refresh();
}

void CBCGPCalendar2::OnMotion(wxMouseEvent& event) {
  if (!event.LeftIsDown()) {
    // Over the week numbers a press picks the whole week: the cursor says so.
    const bool week = m_model.HitTest({event.GetX(), event.GetY()}).kind == CalendarHit::kWeekNumber;
    SetCursor(week ? wxCursor(wxCURSOR_RIGHT_ARROW) : wxNullCursor);
    return;
  }
  if (m_model.OnMouseMove({event.GetX(), event.GetY()})) Refresh();
}

void CBCGPCalendar2::OnLeftUp(wxMouseEvent&) {
  m_timer.Stop();
  m_nScrollDirection = 0;
  if (HasCapture()) ReleaseMouse();
  m_model.OnButtonUp();
  Refresh();
}

void CBCGPCalendar2::OnCaptureLost(wxMouseCaptureLostEvent&) {
  m_timer.Stop();
  m_nScrollDirection = 0;
}

void CBCGPCalendar2::OnTimer(wxTimerEvent&) {
  if (m_nScrollDirection == 0) return;
  const wxPoint p = ScreenToClient(wxGetMousePosition());
  const RECT arrow = m_nScrollDirection < 0 ? m_model.PrevArrow() : m_model.NextArrow();
  if (!arrow.Contains({p.x, p.y})) return;
  m_nScrollDirection < 0 ? m_model.ScrollBack() : m_model.ScrollForward();
  // Slow at first, then quicker while the arrow stays held.
  if (++m_nTicks == 11) m_timer.Start(100);
  Refresh();
}

void CBCGPCalendar2::OnKeyDown(wxKeyEvent& event) {
  if (m_picker && event.GetKeyCode() == WXK_ESCAPE) {
    m_picker->Cancel();
    return;
  }
  // The calendar has no keys of its own: they move and edit in the planner.
  if (m_pPlanner) {
    m_pPlanner->GetEventHandler()->ProcessEvent(event);
    return;
  }
  event.Skip();
}

std::optional<COleDateTime> CBCGPCalendar2::DayAtScreenPoint(const wxPoint& screen) const {
  const wxPoint local = ScreenToClient(screen);
  if (!GetClientRect().Contains(local)) return std::nullopt;
  const CalendarHit hit = m_model.HitTest({local.x, local.y});
  // A grey day of the month before or after is no drop target: the block's own days are.
  if (hit.kind != CalendarHit::kDay || hit.monthOffset != 0) return std::nullopt;
  return hit.date;
}

}  // namespace tolv
