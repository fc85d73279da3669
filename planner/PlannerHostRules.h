#pragma once
// The planner host view's decisions, apart from its window: the interval of a new work order,
// what a key does, which popup menu a right click opens, the caption text of the shown range,
// and which planner options a display switch writes.
#include <string>
#include <utility>

#include "planner/PlannerOptions.h"
#include "platform/OleDateTime.h"

namespace tolv {

// The work order's interval from the planner's selection: ends swapped when reversed; in the week
// and month views a one-day selection becomes the first working hour (minutes 0) and the hour
// after; in the day views the end gains the second the selection stops short of.
std::pair<COleDateTime, COleDateTime> WorkOrderInterval(int type, COleDateTime start, COleDateTime end,
                                                        int firstWorkingHour);

// A selection over several days of the week or month view makes an all-day job.
bool SelectionMakesAllDay(int type, const COleDateTime& start, const COleDateTime& end);

enum class PlannerKeyAction {
  kNone,
  kNewFromSelection,  // a new, unsaved current work order for the selected time
  kOpenSelected,      // the one selected job opens in the work-order dialog
  kDeleteSelected,
};

// What a key does in the planner. Letters and digits start a new work order only when no job
// is selected (a selected job keeps its description); Enter opens the one selected job.
PlannerKeyAction KeyActionFor(int key, int selectedCount, bool readOnly);

// The popup menu a right click opens for a hit code in a view type; 0 for none.
int ContextMenuFor(int type, int hitCode);
// Hit codes whose date the right click keeps for the date commands.
bool ContextHitKeepsDate(int hitCode);

// The caption text of the shown range ("3 March - 9 March", "30 December 2024 - 5 January 2025",
// "March 2025 - April 2025"). Month and day names come from the C library's locale.
std::string PlannerCaptionText(int type, const COleDateTime& first, const COleDateTime& last);

// Which switches a view shows: the end times and clocks belong to the week and month views.
enum class DisplaySwitch { kCompressWeekend, kShowEndTime, kShowClocks };
// Writes a switch's new state into the options for the view type shown.
void StoreDisplaySwitch(CPlannerOptions& options, int type, DisplaySwitch which, bool on);

// The description of a new work order: the file name of the selected design, upper-cased.
std::string WorkOrderDescription(const std::string& designPath);

}  // namespace tolv
