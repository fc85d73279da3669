#include "app/gui/WorkOrderRunner.h"

#include <wx/msgdlg.h>

#include "app/gui/SelfTest.h"
#include "colours/WorkOrderColours.h"
#include "colours/gui/ChenillePanel.h"
#include "colours/gui/ThreadListBox.h"
#include "colours/gui/ThreadsInventoryDlg.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

namespace tolv {
namespace {

CWorkOrderDlg* g_running = nullptr;

// The work-order pane as the chenille page and the inventory dialog see it.
class CWorkOrderBarColours final : public IWorkOrderColours {
 public:
  CWorkOrderBarColours(CWorkOrderBar& pane, CDesignBuffers& buffers) : m_pane(pane), m_buffers(buffers) {}
  std::string DesignPath() const override { return m_pane.DesignPath(); }
  CEmbroideryDesign& Design() override { return m_pane.Design(); }
  CDesignBuffers& DesignBuffers() override { return m_buffers; }
  CThreadRowList& ColourList() override { return m_pane.ColorList().Rows(); }

 private:
  CWorkOrderBar& m_pane;
  CDesignBuffers& m_buffers;
};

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
  context.hoops = host.hoops;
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

  // The chenille page and the colours' inventory dialog work on the order's own pane.
  std::unique_ptr<CWorkOrderBarColours> colours;
  CDialog_Chenille* chenille = nullptr;
  CWorkOrderDlg::LaterPanes later;
  later.chenille = [&](wxWindow* tabs, CWorkOrderBar& pane) -> wxWindow* {
    colours = std::make_unique<CWorkOrderBarColours>(pane, host.buffers);
    chenille = new CDialog_Chenille(tabs, *colours, host.stock);
    if (pane.HasDesign()) chenille->RefreshColors();
    return chenille;
  };
  CWorkOrderDlg dlg(host.parent, context, inputs, later);
  dialog = &dlg;
  if (dlg.IsBuilt()) {
    dlg.WorkOrder()->ColorList().SetInventoryOpener([&dlg, &host, &chenille](COLORREF) {
      OpenThreadsInventory(&dlg, host.stock, &dlg.WorkOrder()->ColorList().Rows(),
                           chenille ? &chenille->Rows() : nullptr);
    });
  }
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
  if (result == wxID_OK && host.confirmed && dlg.WorkOrder()) host.confirmed(dlg.WorkOrder()->Fields());
  g_running = previous;
  if (host.dialogChanged) host.dialogChanged(nullptr);
  return result;
}

}  // namespace tolv
