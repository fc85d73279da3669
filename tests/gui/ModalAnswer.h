#pragma once
// Answers a modal dialog from inside its own event loop: runs `step` on the first modal dialog of
// type Dialog once it is up. Arm it before the call that runs the dialog.
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace tolv::testing {

template <class Dialog, class Step>
void WhenModal(Step step) {
  auto* timer = new wxTimer;
  timer->Bind(wxEVT_TIMER, [timer, step](wxTimerEvent&) {
    for (wxWindow* top : wxTopLevelWindows) {
      auto* dlg = dynamic_cast<Dialog*>(top);
      if (!dlg || !dlg->IsModal()) continue;
      timer->Stop();
      step(*dlg);
      wxTheApp->CallAfter([timer] { delete timer; });
      return;
    }
  });
  timer->Start(20);
}

}  // namespace tolv::testing
