/*
 * Shows a popup list of kRows consecutive months, opened from the calendar, sized to fit the
 * widest month name of the user's locale plus a year. Popup captures the mouse and starts a timer.
 * Moving the mouse highlights the row under the pointer, and holding the pointer above or below
 * the list scrolls it a month per tick. Releasing the button passes the highlighted month to the
 * owner's block. Escape, releasing with no row highlighted, or losing the capture closes the list
 * without choosing.
 */
#include "planner/gui/MonthPickerWnd.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

#include "planner/LocaleTime.h"
#include "planner/gui/CalendarCtrl.h"

namespace tolv {

CMonthPickerWnd2::CMonthPickerWnd2(CBCGPCalendar2* owner, CalendarMonth pressed, int block)
    : wxPopupWindow(owner, wxBORDER_SIMPLE), m_pOwner(owner), m_first(pressed.Plus(-3)), m_nBlock(block),
      m_timer(this) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  int widest = 0, tallest = 0;
  for (const std::string& name : UserLocaleDateNames().months) {
    const wxSize size = dc.GetTextExtent(wxString::FromUTF8(name));
    widest = std::max(widest, size.x);
    tallest = std::max(tallest, size.y);
  }
  // The width of " 9999" leaves room for the four-digit year drawn after each name.
  const int year = dc.GetTextExtent(" 9999").x;
  m_nRowHeight = tallest + 4;
  // 20 pixels of padding across; the extra 2 in height are the one-pixel insets above and below
  // the rows, which start at y = 1.
  SetClientSize(widest + year + 20, kRows * m_nRowHeight + 2);
  Bind(wxEVT_PAINT, &CMonthPickerWnd2::OnPaint, this);
  Bind(wxEVT_MOTION, &CMonthPickerWnd2::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CMonthPickerWnd2::OnLeftUp, this);
  Bind(wxEVT_KEY_DOWN, &CMonthPickerWnd2::OnKey, this);
  Bind(wxEVT_TIMER, &CMonthPickerWnd2::OnTimer, this, m_timer.GetId());
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CMonthPickerWnd2::OnCaptureLost, this);
}

CMonthPickerWnd2::~CMonthPickerWnd2() { m_timer.Stop(); }

void CMonthPickerWnd2::Popup(const wxPoint& centre) {
  const wxSize size = GetSize();
  Move(centre.x - size.x / 2, centre.y - size.y / 2);
  Show();
  CaptureMouse();
  // While the list is open the timer checks every 200 ms whether the pointer is outside it, to
  // scroll.
  m_timer.Start(200);
}

void CMonthPickerWnd2::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxColour back = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  dc.SetBackground(wxBrush(back));
  dc.Clear();
  dc.SetFont(GetFont());
  const wxSize client = GetClientSize();
  const auto& names = UserLocaleDateNames().months;
  for (int row = 0; row < kRows; ++row) {
    const CalendarMonth m = m_first.Plus(row);
    const wxRect rect(1, 1 + row * m_nRowHeight, client.x - 2, m_nRowHeight);
    if (row == m_nHighlighted) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(text));
      dc.DrawRectangle(rect);
    }
    dc.SetTextForeground(row == m_nHighlighted ? back : text);
    // The names are indexed from 0 and the months from 1.
    dc.DrawLabel(wxString::FromUTF8(names[static_cast<size_t>(m.month - 1)]) + wxString::Format(" %04d", m.year),
                 rect, wxALIGN_CENTER);
  }
}

void CMonthPickerWnd2::OnMotion(wxMouseEvent& event) {
  const wxSize client = GetClientSize();
  const int y = event.GetY();
  // Rows start at y = 1, so with 17-pixel rows y = 40 is row (40 - 1) / 17 = 2. Outside the list
  // the result is -1, so releasing there chooses nothing.
  const int row = y >= 1 && y < client.y - 1 && event.GetX() >= 0 && event.GetX() < client.x
                      ? std::min(kRows - 1, (y - 1) / std::max(1, m_nRowHeight))
                      : -1;
  if (row != m_nHighlighted) {
    m_nHighlighted = row;
    Refresh();
  }
}

void CMonthPickerWnd2::OnTimer(wxTimerEvent&) { ScrollTowards(ScreenToClient(wxGetMousePosition())); }

void CMonthPickerWnd2::ScrollTowards(const wxPoint& p) {
  const int height = GetClientSize().y;
  int distance = 0;
  // Above the list it steps back a month per tick; below it steps forward.
  if (p.y < 0) {
    m_first = m_first.Plus(-1);
    distance = -p.y;
  } else if (p.y >= height) {
    m_first = m_first.Plus(1);
    distance = p.y - height + 1;
  }
  if (distance > 0) {
    Refresh();
    // The farther the mouse, the quicker the list runs.
    m_timer.Start(std::max(50, 200 * m_nRowHeight / distance));
  } else {
    // With the pointer inside, the timer returns to 200 ms.
    m_timer.Start(200);
  }
}

void CMonthPickerWnd2::OnLeftUp(wxMouseEvent&) {
  if (m_nHighlighted >= 0 && m_pOwner) m_pOwner->ShowMonthInBlock(m_first.Plus(m_nHighlighted), m_nBlock);
  Close();
}

void CMonthPickerWnd2::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) Close();
}

void CMonthPickerWnd2::OnCaptureLost(wxMouseCaptureLostEvent&) { Close(); }

void CMonthPickerWnd2::Close() {
  // Later calls do nothing, so the window is closed and destroyed once, whichever close path comes
  // first.
  if (m_bClosing) return;
  m_bClosing = true;
  m_timer.Stop();
  if (HasCapture()) ReleaseMouse();
  Hide();
  Destroy();
}

}  // namespace tolv
