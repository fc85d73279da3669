#pragma once
// What filing a job needs of the planner: the slot the user selected, word of a new pending job,
// and a re-read of its jobs after a job was filed or sent. The planner control answers
// through this; without a planner filing works the same and the planner shows the job at its
// next refill.
#include <optional>
#include <string>

#include "platform/ColorRef.h"
#include "platform/OleDateTime.h"
#include "workorders/JobDurations.h"

namespace tolv {

class IJobPlanner {
 public:
  virtual ~IJobPlanner() = default;
  // The slot selected in the planner's view; none when nothing is selected.
  virtual std::optional<COleDateTime> SelectedSlot() const = 0;
  // A new pending job was filed in the queue of machine `machineNumber`; the planner reads that
  // queue again when it shows it.
  virtual void JobFiled(int machineNumber) = 0;
  // Reads the jobs again, lays out and marks the calendar's days.
  virtual void Requery() = 0;
};

}  // namespace tolv
