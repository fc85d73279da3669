/*
 * Builds the pane's month calendar, with multiple selection and week numbers, keeps it inset 10
 * pixels on each side as the pane is resized, and turns each selection change into one call of the
 * range handler.
 */
#include "planner/gui/CalendarPaneBar.h"

#include <algorithm>

namespace tolv {

std::pair<COleDateTime, COleDateTime> SelectionRange(const std::vector<COleDateTime>& days) {
  if (days.empty()) return {};
  // minmax_element gives the first smallest and the last largest day; with one day both point at
  // it. Midnight drops any time of day from both ends.
  auto [low, high] = std::minmax_element(days.begin(), days.end());
  return {low->Midnight(), high->Midnight()};
}

bool CCalendarPaneBar::Create(wxWindow* parent, wxWindowID id) {
  if (!wxPanel::Create(parent, id, wxDefaultPosition, wxSize(200, 200), wxTAB_TRAVERSAL, "calendar")) return false;
  m_wndCalendar = new CBCGPCalendar2;
  if (!m_wndCalendar->Create(this, 1)) return false;
  m_wndCalendar->SetMultipleSelection(true, CMonthCalendarModel::kMaxSelectedDays);
  m_wndCalendar->EnableWeekNumbers(true);
  Bind(wxEVT_SIZE, &CCalendarPaneBar::OnSize, this);
  Bind(EVT_CALENDAR_SELCHANGED2, &CCalendarPaneBar::OnSelChanged, this);
  ApplyOptions();
  return true;
}

void CCalendarPaneBar::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  // The calendar loses 20 pixels of width and height, for example 130 by 180 in a pane 150 by 200.
  // The size is held at 0 or more, so a pane smaller than the margins gets an empty calendar
  // instead of a negative size.
  m_wndCalendar->SetSize(10, 10, std::max(0, size.x - 20), std::max(0, size.y - 20));
  event.Skip();
}

void CCalendarPaneBar::OnSelChanged(wxCommandEvent&) {
  const std::vector<COleDateTime> days = m_wndCalendar->GetSelectedDays();
  if (!m_onRange || days.empty()) return;
  const auto [first, last] = SelectionRange(days);
  m_onRange(first, last);
}

}  // namespace tolv
