#pragma once
// Command ids of the planner view: its menus, the toolbar's view buttons and the popup menus.
namespace tolv::plannercmd {

inline constexpr int kViewDay = 32843;
inline constexpr int kViewWorkWeek = 32844;
inline constexpr int kViewWeek = 32845;
inline constexpr int kViewMonth = 32846;
inline constexpr int kTimeScaleFirst = 32848;  // 60 minutes; 32854 is 5 minutes
inline constexpr int kTimeScaleLast = 32854;
inline constexpr int kCompressWeekend = 32857;
inline constexpr int kGoToThisDate = 32858;
inline constexpr int kToday = 32860;
inline constexpr int kGoToDate = 32861;
inline constexpr int kShowClocks = 32868;
inline constexpr int kShowEndDate = 32869;
inline constexpr int kDeleteWorkOrder = 32870;
inline constexpr int kNewWorkOrder = 32871;
inline constexpr int kOpenWorkOrder = 32872;
inline constexpr int kNewTimedJob = 32873;
inline constexpr int kNewWorkOrder2 = 32874;
inline constexpr int kNewAllDayJob = 32877;
inline constexpr int kNewAllDayJob2 = 32878;
inline constexpr int kToggleToolTips = 32898;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;

}  // namespace tolv::plannercmd
