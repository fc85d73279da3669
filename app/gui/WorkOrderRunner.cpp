#include "app/gui/WorkOrderRunner.h"

#include <wx/msgdlg.h>

#include "app/gui/SelfTest.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

namespace tolv {
namespace {

CWorkOrderDlg* g_running = nullptr;

}  // namespace

CWorkOrderInputs NewWorkOrderFor(const std::string& designPath) {
  CWorkOrderInputs in;
  in.m_strJobPath = designPath;
  in.m_strSendPath = designPath;
  return in;
}

CWorkOrderDlg* RunningWorkOrder() { return g_running; }

int RunWorkOrder(WorkOrderHost& host, const CWorkOrderInputs& inputs) {
  CFilingNotAvailable filing;
  CWorkOrderDlg* dialog = nullptr;
  CWorkOrderContext context(host.records, host.stock, host.settings, host.buffers, host.options, filing);
  context.stitchPrice = host.stitchPrice;
  context.activeMachineNumber = host.activeMachineNumber;
  context.tell = [&dialog, &host](const std::string& text) {
    TellUser(text, dialog ? static_cast<wxWindow*>(dialog) : host.parent);
  };
  context.ask = [&dialog](const std::string& text) {
    if (IsSelfTest()) return true;
    return wxMessageBox(wxString::FromUTF8(text.c_str()), "Tolvarine", wxYES_NO | wxICON_QUESTION, dialog) == wxYES;
  };
  context.status = host.status;
  context.routeChosen = host.routeChosen;
  context.runMachinesDialog = host.runMachinesDialog;

  CWorkOrderDlg dlg(host.parent, context, inputs);
  dialog = &dlg;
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
  int result = dlg.Run();
  g_running = previous;
  if (host.dialogChanged) host.dialogChanged(nullptr);
  return result;
}

}  // namespace tolv
