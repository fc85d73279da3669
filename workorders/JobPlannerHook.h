#pragma once
// What filing a job needs of the planner: the slot the user selected, a place for a new pending
// job, and a re-read of its jobs after a job was filed or sent. The planner control answers
// through this; without a planner filing works the same and the planner shows the job at its
// next refill.
#include <optional>
#include <string>

#include "platform/ColorRef.h"
#include "platform/OleDateTime.h"
#include "workorders/JobDurations.h"

namespace tolv {

// A new pending job as the planner shows it.
struct PendingPlannerJob {
  std::string jobPath;       // the job file just filed
  std::string description;   // the design part of the name ("ROSA.dst")
  std::string kind;          // the job header's name
  COLORREF fabric = 0;
  std::string placement;
  int pieces = 0;
  int stitches = 0;
  int machine = 0;  // the machine chosen in the order, by its number
  std::string operatorName;
  std::string client;
  int hoop = 0;
  int colorChanges = 0;
  int width = 0, height = 0;  // 0.1 mm, as the job name carries them
  COleDateTime start, finish;
  int days = 0, hours = 0, minutes = 0;
};

// The planner's length of a job is PlannerJobMinutes (workorders/JobDurations.h).

class IJobPlanner {
 public:
  virtual ~IJobPlanner() = default;
  // The slot selected in the planner's view; none when nothing is selected.
  virtual std::optional<COleDateTime> SelectedSlot() const = 0;
  virtual void AddPendingJob(const PendingPlannerJob& job) = 0;
  // Reads the jobs again, lays out and marks the calendar's days.
  virtual void Requery() = 0;
};

}  // namespace tolv
