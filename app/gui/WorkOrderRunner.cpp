#include "app/gui/WorkOrderRunner.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/SettingsKeys.h"
#include "app/gui/SelfTest.h"
#include "app/gui/WorkOrderRun.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "workorders/JobOpening.h"
#include "workorders/WorkOrderFiling.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

namespace tolv {
namespace {

CWorkOrderDlg* g_running = nullptr;

// Runs the event loop until `done` holds or `seconds` have passed with it still false.
template <class Done>
void PumpUntil(Done done, int seconds) {
  if (done()) return;
  wxEventLoop loop;
  wxTimer timer;
  const wxLongLong deadline = wxGetLocalTimeMillis() + 1000LL * seconds;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (done() || wxGetLocalTimeMillis() > deadline) loop.Exit(0);
  });
  timer.Start(50);
  loop.Run();
}

}  // namespace

CWorkOrderInputs NewWorkOrderFor(const std::string& designPath) { return NewWorkOrderInputs(designPath); }

CWorkOrderDlg* RunningWorkOrder() { return g_running; }

bool ConnectAndWait(const std::function<void(std::function<void(bool)>)>& connectThen, int seconds) {
  // Shared: a report that comes after the wait gave up finds its place still there.
  auto result = std::make_shared<std::optional<bool>>();
  connectThen([result](bool ok) { *result = ok; });
  wxBusyCursor wait;
  PumpUntil([&] { return result->has_value(); }, seconds);
  return result->value_or(false);
}

std::string DisketteFolder(const ISettingsStore& settings) {
  return ToLocalPath(ReadProfileString(settings, keys::kDiskette, keys::kDisketteFolder, keys::kDefaultDisketteFolder));
}

bool TransfersGoingOn() {
  const WorkOrderRuns& runs = OpenWorkOrderRuns();
  return std::any_of(runs.begin(), runs.end(), [](const auto& run) { return run->TransferGoingOn(); });
}

void StopTransfers() {
  for (const auto& run : WorkOrderRuns(OpenWorkOrderRuns())) run->StopTransfer();
}

void SettleTransfers() {
  // An order whose dialog is still up is its opener's to end.
  WorkOrderRuns& runs = OpenWorkOrderRuns();
  WorkOrderRuns closed;
  for (const auto& run : runs)
    if (!run->DialogOpen()) closed.push_back(run);
  for (const auto& run : closed) run->Settle();
  runs.erase(std::remove_if(runs.begin(), runs.end(), [](const auto& run) { return !run->DialogOpen(); }),
             runs.end());
}

void WaitForTransfers() {
  auto done = [] {
    const WorkOrderRuns& runs = OpenWorkOrderRuns();
    return std::all_of(runs.begin(), runs.end(), [](const auto& run) { return run->DialogOpen(); });
  };
  while (!done()) PumpUntil(done, 3600);
}

int RunWorkOrder(WorkOrderHost& host, const CWorkOrderInputs& inputs) {
  MakeDirectories(ProcessTempFolder());  // "temp.dst" lives there
  auto run = std::make_shared<WorkOrderRun>(host);
  WorkOrderRuns& runs = OpenWorkOrderRuns();
  runs.push_back(run);
  run->Build(host, inputs);
  CWorkOrderDlg& dlg = run->Dialog();
  CWorkOrderDlg* previous = g_running;
  g_running = &dlg;
  if (host.dialogChanged) host.dialogChanged(&dlg);
  if (IsSelfTest() && dlg.IsBuilt()) {
    // Once the dialog is up: what it shows, then (unless asked to stay) leave it as Cancel does.
    dlg.CallAfter([&dlg] {
      CWorkOrderBar& pane = *dlg.WorkOrder();
      SelfTestLine("work order: \"" + dlg.GetTitle().ToStdString() + "\" design=" +
                   (pane.HasDesign() ? pane.DesignPath() : std::string("none")));
      if (!SelfTestKeepsWindow()) pane.OnExit();
    });
  }
  const int result = dlg.Run();
  if (result == wxID_OK && host.confirmed && dlg.WorkOrder()) host.confirmed(dlg.WorkOrder()->Fields());
  g_running = previous;
  if (host.dialogChanged) host.dialogChanged(nullptr);
  run->DialogClosed();
  // An order with nothing going on goes at once; one whose transfer goes on, once it has ended.
  if (!run->TransferGoingOn() && !run->Filing().AwaitsTransferEnd())
    runs.erase(std::remove(runs.begin(), runs.end(), run), runs.end());
  return result;
}

}  // namespace tolv
