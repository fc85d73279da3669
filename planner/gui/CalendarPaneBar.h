#pragma once
// The "Calendario" pane: the month calendar with a 10-pixel margin, passing each new selection
// of days on as its earliest and latest day. Whoever owns the pane says what a range does; a
// pane nobody told does nothing with it.
#include <wx/panel.h>

#include <functional>
#include <vector>

#include "planner/gui/CalendarCtrl.h"

namespace tolv {

// The earliest and latest of a set of days; both the day itself for one day.
std::pair<COleDateTime, COleDateTime> SelectionRange(const std::vector<COleDateTime>& days);

class CCalendarPaneBar : public wxPanel {
 public:
  using RangeHandler = std::function<void(const COleDateTime& first, const COleDateTime& last)>;

  CCalendarPaneBar() = default;
  bool Create(wxWindow* parent, wxWindowID id);
  void SetRangeHandler(RangeHandler handler) { m_onRange = std::move(handler); }
  // The planner options reach the pane here; it has none of its own to apply.
  void ApplyOptions() {}
  CBCGPCalendar2& Calendar() { return *m_wndCalendar; }

 private:
  void OnSize(wxSizeEvent& event);
  void OnSelChanged(wxCommandEvent& event);

  CBCGPCalendar2* m_wndCalendar = nullptr;
  RangeHandler m_onRange;
};

}  // namespace tolv
