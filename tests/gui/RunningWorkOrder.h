#pragma once
// Looks at the work-order dialog once a command has opened it (it runs modally), then leaves it
// as Cancel does.
#include <wx/app.h>

#include <functional>
#include <memory>

#include "app/gui/WorkOrderRunner.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

namespace tolv::testing {

inline void WhenWorkOrderRuns(std::function<void(CWorkOrderDlg&)> inspect) {
  struct Look {
    std::function<void(CWorkOrderDlg&)> inspect;
    void operator()(std::shared_ptr<Look> self) const {
      CWorkOrderDlg* dialog = RunningWorkOrder();
      if (!dialog) return wxTheApp->CallAfter([self] { (*self)(self); });
      inspect(*dialog);
      dialog->WorkOrder()->OnExit();
    }
  };
  auto look = std::make_shared<Look>(Look{std::move(inspect)});
  wxTheApp->CallAfter([look] { (*look)(look); });
}

}  // namespace tolv::testing
