/*
 * Makes the planner host view's choices from its arguments alone, touching no window and no stored
 * job. It sets the interval and all-day kind of a new work order and the action of a key. It picks
 * the popup menu of a right click and whether that click keeps its date. It also builds the
 * caption of the shown range, chooses where a display switch is stored and derives a new order's
 * description.
 */
#include "planner/PlannerHostRules.h"

#include <algorithm>

#include "planner/PlannerView.h"
#include "planner/PlannerTime.h"
#include "platform/TextCase.h"

namespace tolv {

std::pair<COleDateTime, COleDateTime> WorkOrderInterval(int type, COleDateTime start, COleDateTime end,
                                                        int firstWorkingHour) {
  // A reversed selection is put in order first, so every later step can assume start <= end.
  if (end < start) std::swap(start, end);
  if (type == kPlannerWeek || type == kPlannerMonth) {
    // In the week and month types, a same-day selection such as 14:30 to 16:00 with
    // firstWorkingHour 8 becomes 08:00 to 09:00. A selection over several days is kept as it is.
    if (IsSameDay(start, end)) {
      start = start.Midnight() + COleDateTimeSpan(0, firstWorkingHour, 0, 0);
      end = start + COleDateTimeSpan(0, 1, 0, 0);
    }
  } else {
    end += COleDateTimeSpan(0, 0, 0, 1);
  }
  return {start, end};
}

bool SelectionMakesAllDay(int type, const COleDateTime& start, const COleDateTime& end) {
  return (type == kPlannerWeek || type == kPlannerMonth) && !IsSameDay(start, end);
}

PlannerKeyAction KeyActionFor(int key, int selectedCount, bool readOnly) {
  // Function keys are left to the host. 0x2E is Delete, and 0x0D is Enter, which acts only with
  // exactly one job selected.
  if (key >= 0x70 && key <= 0x7B) return PlannerKeyAction::kNone;  // F1 to F12
  if (key == 0x2E) return PlannerKeyAction::kDeleteSelected;
  if (key == 0x0D) return selectedCount == 1 ? PlannerKeyAction::kOpenSelected : PlannerKeyAction::kNone;
  const bool letterOrDigit = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
  if (letterOrDigit && selectedCount == 0 && !readOnly) return PlannerKeyAction::kNewFromSelection;
  return PlannerKeyAction::kNone;
}

int ContextMenuFor(int type, int hitCode) {
  // Types outside 0 to 3 and unknown hit codes give 0. Hits at or past kHitAppointment give one
  // menu for every type, and the other hits index the tables by type.
  if (type < 0 || type > 3) return 0;
  if (hitCode >= kHitAppointment) return 169;
  if (hitCode == 1) return 160;
  if (hitCode == 3 || hitCode == 4) {
    static const int menus[] = {196, 163, 162, 161};
    return menus[type];
  }
  if (hitCode == 6 || hitCode == 7) {
    static const int menus[] = {160, 160, 162, 161};
    return menus[type];
  }
  return 0;
}

bool ContextHitKeepsDate(int hitCode) { return hitCode == 3 || hitCode == 4 || hitCode == 6 || hitCode == 7; }

std::string PlannerCaptionText(int type, const COleDateTime& first, const COleDateTime& last) {
  COleDateTime a = first, b = last;
  if (type == kPlannerMonth) {
    const COleDateTimeSpan week(7, 0, 0, 0);
    // A month page begins and ends with days of neighbouring months. For a page from 24 February
    // to 6 April 2025, a steps to 3 March and b to 30 March, so the caption is just "March 2025".
    if ((a + week).GetMonth() != a.GetMonth()) a += week;
    if ((b - week).GetMonth() != b.GetMonth()) b -= week;
    std::string text = a.Format("%B %Y");
    if (a.GetMonth() != b.GetMonth() || a.GetYear() != b.GetYear()) text += " - " + b.Format("%B %Y");
    return text;
  }
  // A range of one day or more shows both ends, with the year only when the two years differ.
  if ((b - a).GetTotalDays() >= 1.0) {
    const char* picture = a.GetYear() == b.GetYear() ? "%-d %B" : "%-d %B %Y";
    return a.Format(picture) + " - " + b.Format(picture);
  }
  return a.Format("%-d %B %Y");
}

void StoreDisplaySwitch(CPlannerOptions& options, int type, DisplaySwitch which, bool on) {
  if (which == DisplaySwitch::kCompressWeekend) {
    options.m_bCompressWeekend = on;
    return;
  }
  // The clocks switch writes the icon flags. In the day and work-week types, only weekend
  // compression is stored.
  const bool endTime = which == DisplaySwitch::kShowEndTime;
  if (type == kPlannerWeek)
    (endTime ? options.m_bWeekDrawTimeFinish : options.m_bWeekDrawTimeIcons) = on;
  else if (type == kPlannerMonth)
    (endTime ? options.m_bMonthDrawTimeFinish : options.m_bMonthDrawTimeIcons) = on;
}

std::string WorkOrderDescription(const std::string& designPath) {
  // "C:\d\pieza.dxf" gives "PIEZA.DXF". A path with no slash is upper-cased whole.
  size_t cut = designPath.find_last_of("\\/");
  return UpperCaseAnsi(cut == std::string::npos ? designPath : designPath.substr(cut + 1));
}

}  // namespace tolv
