#pragma once
// The planner shows the jobs of one machine at a time, and its jobs are stored nowhere but in the
// job files: a refill empties it and makes one planner job per job file of the machine's queue
// folder that falls in the days the planner and the calendar ask for.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OleDateTime.h"

namespace tolv {

class CBCGPAppointmentDemo;

inline constexpr unsigned kRefillPendingBackground = 0xFFFFFF;  // RGB(255, 255, 255)
inline constexpr unsigned kRefillDoneBackground = 0x73E7FF;     // RGB(255, 231, 115)
inline constexpr unsigned kRefillDurationColor = 0xE79C84;      // RGB(132, 156, 231)
inline constexpr unsigned kRefillPlannerBackground = 0xECD5DD;  // RGB(221, 213, 236)
inline constexpr int kRefillJobImage = 3;                       // the views draw the design thumbnail
inline constexpr int kLatePendingJobLeadMinutes = 5;

// Which days a refill takes.
struct PlannerRefillRange {
  // The first and last day the planner shows, as whole day numbers; no filter while either is 0.
  long shownFirst = 0;
  long shownLast = 0;
  // The calendar selection; none while either is 0. With one, a job before its first day is left
  // out; without one, the view's own number of days decides (RefillDaysOfView).
  double calendarFirst = 0;
  double calendarLast = 0;
  int viewType = 0;  // 0 day, 1 work week, 2 week, 3 month
  COleDateTime now;
};

// How many days back from now a view still shows a job: day 1, work week 5, week 7, month 31.
int RefillDaysOfView(int viewType);

// Whether a job file name goes into the planner at all: a design file (not hidden) with a
// stitches field and a start that reads, on a day the range takes.
bool RefillTakesJob(std::string_view name, const PlannerRefillRange& range);

// The planner job of one job file: its fields from the name, its design from the file (when
// `loadDesign`). A pending job whose start has passed shows from now + 5 minutes.
std::unique_ptr<CBCGPAppointmentDemo> MakePlannerJob(const std::string& folder, std::string_view name,
                                                     const COleDateTime& now, bool loadDesign = true);

// The names of the job files of the folder that the range takes, in the folder's own order: the
// jobs a refill makes. A folder that does not exist or holds no job gives none.
std::vector<std::string> MachineJobNames(const std::string& folder, const PlannerRefillRange& range);

// Every job of the folder that the range takes, reading the whole folder whatever order it is
// listed in. A folder that does not exist or holds no job gives none.
std::vector<std::unique_ptr<CBCGPAppointmentDemo>> LoadMachineJobs(const std::string& folder,
                                                                   const PlannerRefillRange& range);

}  // namespace tolv
