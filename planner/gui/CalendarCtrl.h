#pragma once
// The month calendar window beside the planner. Its logic is CMonthCalendarModel; this window
// paints it, feeds it the mouse, scrolls while an arrow is held, opens the month/year picker on
// a caption and hands the keys to the planner. Every selection change reaches the parent once
// as EVT_CALENDAR_SELCHANGED2.
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <memory>
#include <optional>

#include "planner/MonthCalendar.h"

namespace tolv {

class CBCGPPlannerManagerCtrl2;
class CFontPlannerMetrics;
class CMonthPickerWnd2;

wxDECLARE_EVENT(EVT_CALENDAR_SELCHANGED2, wxCommandEvent);

class CBCGPCalendar2 : public wxWindow {
 public:
  CBCGPCalendar2();
  ~CBCGPCalendar2() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  CMonthCalendarModel& Model() { return m_model; }
  void SetMultipleSelection(bool multiple, int maximum);
  void EnableWeekNumbers(bool on);
  std::vector<COleDateTime> GetSelectedDays() const { return m_model.GetSelectedDays(); }
  // The planner's side of the link: its keys, its shown interval and its days with jobs.
  void SetPlanner(CBCGPPlannerManagerCtrl2* planner) { m_pPlanner = planner; }
  bool SetSelectedDays(const std::vector<COleDateTime>& days, bool redraw);
  void MarkDates(const std::vector<COleDateTime>& days, bool redraw);
  void RecalcLayout(bool redraw);
  // Shows the month chosen in the picker in the block whose caption was pressed.
  void ShowMonthInBlock(CalendarMonth month, int block);
  // The day shown under a point of the screen, when it is a day of a shown month (not one of the
  // grey days of the months around it).
  std::optional<COleDateTime> DayAtScreenPoint(const wxPoint& screen) const;
  // The day a dragged job would be dropped on, framed while the drag is over it; none clears it.
  void ShowDropTarget(std::optional<COleDateTime> day);
  const std::optional<COleDateTime>& DropTarget() const { return m_dropTarget; }
  // Paints the calendar as its window shows it (the window's paint and pictures of it).
  void PaintOn(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void SendSelectionChanged();

  CMonthCalendarModel m_model;
  std::unique_ptr<CFontPlannerMetrics> m_metrics;
  CBCGPPlannerManagerCtrl2* m_pPlanner = nullptr;
  wxWeakRef<CMonthPickerWnd2> m_picker;  // the month/year list while it is open
  std::optional<COleDateTime> m_dropTarget;
  wxTimer m_timer;
  int m_nScrollDirection = 0;
  int m_nTicks = 0;
};

}  // namespace tolv
