// The main window's work-order commands.
#include "app/EmbroideryManagerCore.h"
#include "app/gui/FrameJobPlanner.h"
#include "app/gui/MainFrame.h"
#include "links/gui/CommunicationBar.h"
#include "links/gui/ConnectionBar.h"
#include "planner/gui/CalendarDemoView.h"
#include "app/gui/SelfTest.h"
#include "app/gui/WorkOrderRunner.h"
#include "planner/PlannerShop.h"
#include "platform/Paths.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/MachinesDlg.h"
#include "workorders/gui/WorkOrderDlg.h"

namespace tolv {

int CMainFrame::OnSendToEmbroidery(int machineNumber) {
  ShowPane(PaneSlot::kMachines, true);
  CDesignState& current = m_session.Design();
  const std::string design =
      current.m_strCurrentDesign == " " ? std::string() : ToLocalPath(current.m_strCurrentDesign);
  // A work order is always for a design: without one there is nothing to file or send.
  if (design.empty()) {
    TellUser(kNoDesignMessage, this);
    return wxID_CANCEL;
  }
  int chosen = 0;
  const int result = RunWorkOrderFor(NewWorkOrderFor(design), machineNumber, &chosen);
  if (result == wxID_OK) m_plannerJobs.ShowFiledMachine(chosen);
  return result;
}

int CMainFrame::RunWorkOrderFor(const CWorkOrderInputs& inputs, int machineNumber, int* chosenMachine) {
  CShopRecords& shop = m_session.Records();
  // The active tab's machine, by its number: machine 12 may well sit on the third tab.
  const int activeMachine = m_wndMachinesBar ? m_wndMachinesBar->MachineAt(ActiveMachineTab()) : 0;
  // The work order reads its design into buffers of its own: the current design's stay as they are.
  // They stay as long as the order does, which may be longer than this call.
  auto buffers = std::make_shared<CDesignBuffers>();
  WorkOrderHost host(this, shop.m_records, m_session.Stock(), m_app.Settings(), *buffers, m_app);
  host.keepAlive = buffers;
  host.stitchPrice = m_company.m_dStitchPrice;
  host.threadCost = m_company.m_dThreadCost;
  host.sound = &m_session.Sound();
  host.feedback = &m_sendFeedback;
  host.sendDesign = m_session.Design().m_pSendDesign.get();
  host.network = &Network().Route();
  host.connect = [this] {
    return ConnectAndWait([this](std::function<void(bool)> then) { Network().ConnectThen(std::move(then)); });
  };
  host.networkSendEnded = &Network().onJobSendEnded;
  host.networkJob = &Network().jobDescription;
  host.hoops = &m_hoopLists;
  host.activeMachineNumber = machineNumber > 0 ? machineNumber : activeMachine > 0 ? activeMachine : 1;
  host.status = [this](const std::string& text) { SetSendStatusText(wxString::FromUTF8(text.c_str())); };
  // The order's connection pane holds the link's settings; the route step writes the chosen
  // machine's address into it, and connecting reads it from there.
  CCommunicationBar* communication = nullptr;
  host.connectionPane = [this, &communication](wxWindow* tabs) -> wxWindow* {
    communication = new CCommunicationBar(tabs, m_app.m_bTryNetwork);
    Network().SetCommunicationBar(communication);
    return communication;
  };
  host.routeChosen = [&communication](const MachineRoute& route) {
    if (communication && route.kind == RouteKind::Network) {
      const uint32_t a = route.networkAddress;
      communication->Connection().SetIPAddress(std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) +
                                               "." + std::to_string((a >> 8) & 0xFF) + "." +
                                               std::to_string(a & 0xFF));
    }
  };
  host.runMachinesDialog = [this, &shop] {
    bool changed = RunMachinesDialog(m_dlgWorkOrder ? m_dlgWorkOrder : this, shop.m_records, [](int) {});
    if (changed) m_records.OnMachinesChanged();  // the same as the menu's "New Machine ..."
    return changed;
  };
  host.dialogChanged = [this](CWorkOrderDlg* dialog) {
    m_dlgWorkOrder = dialog;
    // The pane goes with its dialog: the link never keeps a pane that is gone.
    if (!dialog) Network().SetCommunicationBar(nullptr);
    if (dialog) m_print.BindWorkOrderPrintButtons(dialog);
    // Designs received while the order was open waited for it: each becomes an order of its own
    // now, from the event loop rather than from inside the closing order.
    if (!dialog) CallAfter([this] { if (m_pReceive) m_pReceive->HandReceivedDesigns(); });
  };
  // Filing names, renames or moves a job file: the shown queue lists it under its name now.
  host.rebuildPending = [this] {
    m_plannerJobs.RebuildPendingJobs();
    RefillActiveQueue();
  };
  host.otherRouteBusy = [this] { return Network().Route().IsSending(); };
  host.stopTransmission = [this] { OnStopTransmission(); };
  host.transmitting = [this](bool on) { SetTransmitAnimation(on); };
  // A send may end after its dialog: the planner's answerer lives as long as the window.
  if (!m_jobPlanner)
    m_jobPlanner = std::make_unique<CFrameJobPlanner>(
        [this]() -> CPlannerModel* { return CalendarView() ? &CalendarView()->Planner() : nullptr; },
        [this] { return m_plannerJobs.ShownMachine(); },
        [this](int machine) { m_plannerJobs.RefreshMachineTab(machine); });
  host.planner = m_jobPlanner.get();
  host.confirmed = [chosenMachine](const WorkOrderFields& order) {
    if (chosenMachine) *chosenMachine = order.machineNumber;
  };
  return RunWorkOrder(host, inputs);
}

bool CMainFrame::IsTransmitting() { return TransfersGoingOn() || Network().Route().IsSending(); }

void CMainFrame::OnStopTransmission() {
  StopTransfers();
  Network().StopJobSend();
}

}  // namespace tolv
