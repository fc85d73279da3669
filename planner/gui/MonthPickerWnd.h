#pragma once
// The month/year list that opens while the mouse button is held on a month caption of the
// calendar: seven months around the pressed one, scrolling while the mouse is above or below
// it; releasing on a month shows that month in the pressed block, anywhere else changes nothing.
#include <wx/popupwin.h>
#include <wx/timer.h>

#include "planner/MonthCalendar.h"

namespace tolv {

class CBCGPCalendar2;

class CMonthPickerWnd2 : public wxPopupWindow {
 public:
  static constexpr int kRows = 7;
  CMonthPickerWnd2(CBCGPCalendar2* owner, CalendarMonth pressed, int block);
  ~CMonthPickerWnd2() override;
  // Shows the list centred on a screen point and takes the mouse.
  void Popup(const wxPoint& centre);

  CalendarMonth FirstRow() const { return m_first; }
  int Highlighted() const { return m_nHighlighted; }
  int RowHeight() const { return m_nRowHeight; }
  // One tick of the scroll timer with the mouse at a point of the list's client area: above the
  // list it runs a month earlier, below it a month later, and the next tick comes the sooner the
  // farther the mouse is (200 ms a row's height away, never under 50 ms); beside the rows
  // nothing moves and the next tick comes in 200 ms.
  void ScrollTowards(const wxPoint& client);
  // Milliseconds to the next scroll tick; 0 while the timer is stopped.
  int ScrollInterval() const { return m_timer.IsRunning() ? m_timer.GetInterval() : 0; }
  // Esc: the list goes and nothing changes. The calendar passes the key on, as the keyboard stays
  // with it while the list is open.
  void Cancel() { Close(); }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void Close();

  CBCGPCalendar2* m_pOwner;
  CalendarMonth m_first;
  int m_nBlock;
  int m_nHighlighted = 3;
  int m_nRowHeight = 0;
  wxTimer m_timer;
  bool m_bClosing = false;
};

}  // namespace tolv
