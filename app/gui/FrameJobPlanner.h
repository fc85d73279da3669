#pragma once
// What filing a job asks of the planner, answered by the main window's planner: the slot the user
// selected, the new job shown when it went to the machine the planner shows (that machine's jobs
// read again, the new file among them) and the shown machine's jobs read again from their files
// after a send and after a job was given back.
#include <functional>
#include <optional>

#include "workorders/JobPlannerHook.h"

namespace tolv {

class CPlannerModel;

class CFrameJobPlanner : public IJobPlanner {
 public:
  // `planner` answers the planner shown now (none while it is not there); `shownMachine` the
  // machine whose jobs it shows (the active tab's); `refill` reads a machine's jobs into it.
  CFrameJobPlanner(std::function<CPlannerModel*()> planner, std::function<int()> shownMachine,
                   std::function<void(int machine)> refill)
      : m_planner(std::move(planner)), m_shownMachine(std::move(shownMachine)), m_refill(std::move(refill)) {}

  std::optional<COleDateTime> SelectedSlot() const override;
  void JobFiled(int machineNumber) override;
  void Requery() override;

 private:
  std::function<CPlannerModel*()> m_planner;
  std::function<int()> m_shownMachine;
  std::function<void(int)> m_refill;
};

}  // namespace tolv
