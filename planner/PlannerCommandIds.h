#pragma once
// Command ids the planner view raises and answers: its time scales, its kinds and today, its
// popup menus and display switches. The main window's menus carry the same ids.
namespace tolv::cmd {

// Timeline (the planner view's time scales, 60 to 5 minutes)
inline constexpr int kTimeScale60 = 32848;
inline constexpr int kTimeScale10 = 32852;
inline constexpr int kTimeScale5 = 32854;
// The planner view's kinds and today
inline constexpr int kViewDay = 32843;
inline constexpr int kViewWorkWeek = 32844;
inline constexpr int kViewWeek = 32845;
inline constexpr int kViewMonth = 32846;
inline constexpr int kToday = 32860;
inline constexpr int kGoToDate = 32861;
// The planner view's popup menus and switches
inline constexpr int kCompressWeekend = 32857;
inline constexpr int kGoToThisDate = 32858;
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

}  // namespace tolv::cmd
