// The main window's work-order commands.
#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WorkOrderRunner.h"
#include "platform/Paths.h"
#include "workorders/gui/MachinesDlg.h"
#include "workorders/gui/WorkOrderDlg.h"

namespace tolv {

int CMainFrame::OnSendToEmbroidery() {
  ShowPane(PaneSlot::kMachines, true);
  const std::string design = m_strCurrentDesign == " " ? std::string() : ToLocalPath(m_strCurrentDesign);
  const int tab = ActiveMachineTab();
  WorkOrderHost host(this, m_records, m_threadStock, m_app.Settings(), m_designBuffers, m_app);
  host.stitchPrice = m_dStitchPrice;
  host.activeMachineNumber = tab >= 0 ? tab + 1 : 1;
  host.status = [this](const std::string& text) { SetStatusText(wxString::FromUTF8(text.c_str())); };
  host.routeChosen = [this](const MachineRoute& route) {
    m_bRouteSerial = route.kind == RouteKind::Serial;
    m_bRouteNetwork = route.kind == RouteKind::Network;
    m_bRouteParallel = 0;
  };
  host.runMachinesDialog = [this] {
    bool changed = RunMachinesDialog(m_dlgWorkOrder ? m_dlgWorkOrder : this, m_records, [](int) {});
    if (changed) m_nMachines = m_records.MachineCount();
    return changed;
  };
  host.dialogChanged = [this](CWorkOrderDlg* dialog) { m_dlgWorkOrder = dialog; };
  return RunWorkOrder(host, NewWorkOrderFor(design));
}

}  // namespace tolv
