#include "app/gui/WorkOrderRun.h"

#include <wx/app.h>

#include <algorithm>

#include "app/AppOptions.h"
#include "colours/WorkOrderColours.h"
#include "colours/gui/ChenillePanel.h"
#include "colours/gui/ThreadListBox.h"
#include "colours/gui/ThreadsInventoryDlg.h"
#include "links/NetworkLink.h"
#include "links/gui/ParalellTX.h"
#include "links/gui/SerialTX.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "workorders/RecordTables.h"
#include "workorders/SendsUnderWay.h"
#include "workorders/WorkOrderFiling.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"
#include "ui/UserMessages.h"

namespace tolv {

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

namespace {

// First line of a message: what the status line can show of it.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// An open order keeps Send off while any transfer goes on, and nothing it does tells it when
// another order's transfer ends: each end brings every open order's buttons up to date, from the
// event loop, once the route that ended has let go of its line.
void UpdateOpenOrdersLater() {
  wxTheApp->CallAfter([] {
    for (const auto& run : WorkOrderRuns(OpenWorkOrderRuns())) run->UpdateButtons();
  });
}

}  // namespace

WorkOrderRuns& OpenWorkOrderRuns() {
  // Never destroyed: windows are not deleted after the toolkit has shut down.
  static WorkOrderRuns& runs = *new WorkOrderRuns;
  return runs;
}

// What the user sees of a send when the opener has no feedback of its own: boxes over the
// order, the opener's status line.
class WorkOrderRun::Feedback : public ISendFeedback {
 public:
  explicit Feedback(WorkOrderRun& run) : m_run(run) {}
  void ShowMessage(const std::string& text) override { m_run.Tell(text); }
  void SetStatusText(const std::string& text) override {
    if (m_run.m_status) m_run.m_status(text);
  }

 private:
  WorkOrderRun& m_run;
};

// The serial pane as this order's filing sees it: a transfer that starts is told to the opener.
class WorkOrderRun::SerialRoute : public ISerialRoute {
 public:
  SerialRoute(WorkOrderRun& run, CSerialTX& pane) : m_run(run), m_pane(pane) {}
  bool IsSending() const override { return m_pane.IsSending(); }
  std::string MachineType() const override { return m_pane.MachineType(); }
  bool OpenLink(std::string& error) override { return m_pane.OpenLink(error); }
  bool Send(std::vector<uint8_t> bytes, CEmbroideryDesign& design, std::string& error) override {
    if (!m_pane.Send(std::move(bytes), design, error)) return false;
    m_run.TransferStarted();
    return true;
  }

 private:
  WorkOrderRun& m_run;
  CSerialTX& m_pane;
};

// The network route as this order's filing sees it: a send it starts makes the link report
// that send's end, and describe the job, to this order.
class WorkOrderRun::NetworkRoute : public INetworkRoute {
 public:
  NetworkRoute(WorkOrderRun& run, const WorkOrderHost& host)
      : m_run(run), m_route(*host.network), m_ended(host.networkSendEnded), m_job(host.networkJob) {}
  bool IsConnected() const override { return m_route.IsConnected(); }
  bool IsSending() const override { return m_route.IsSending(); }
  bool SendDesign(std::vector<uint8_t> buffer) override {
    std::weak_ptr<WorkOrderRun> run = m_run.weak_from_this();
    if (m_job)
      *m_job = [run] {
        auto r = run.lock();
        return r ? r->Filing().NetworkJob() : JoblessDesignMessageJob();
      };
    if (m_ended)
      *m_ended = [run](bool ok) {
        if (auto r = run.lock()) r->NetworkSendEnded(ok);
      };
    if (!m_route.SendDesign(std::move(buffer))) return false;
    m_run.NetworkSendStarted();
    return true;
  }

 private:
  WorkOrderRun& m_run;
  INetworkRoute& m_route;
  std::function<void(bool ok)>* m_ended;
  std::function<DesignMessageJob()>* m_job;
};

WorkOrderRun::WorkOrderRun(WorkOrderHost& host)
    : m_parent(host.parent),
      m_status(host.status),
      m_transmitting(host.transmitting),
      m_keepAlive(host.keepAlive),
      m_ownFeedback(std::make_unique<Feedback>(*this)) {
  if (host.network) m_network = std::make_unique<NetworkRoute>(*this, host);
}

WorkOrderRun::~WorkOrderRun() { delete m_dialog; }  // the panes first: they point into the rest

wxWindow* WorkOrderRun::MessageParent() const {
  return m_bDialogOpen ? static_cast<wxWindow*>(m_dialog) : m_parent;
}

CParalellTX* WorkOrderRun::Parallel() const { return dynamic_cast<CParalellTX*>(m_dialog->ParallelPane()); }

void WorkOrderRun::Tell(const std::string& text) { TellUser(text, MessageParent()); }

void WorkOrderRun::Build(const WorkOrderHost& host, const CWorkOrderInputs& inputs) {
  // The opener's hooks, with the runner's own box and question where the opener gives none; the
  // filing and the panes take them whole.
  WorkOrderHooks hooks = host;
  if (!hooks.tell) hooks.tell = [this](const std::string& text) { Tell(text); };
  if (!hooks.ask) hooks.ask = [this](const std::string& text) { return AskUser(text, MessageParent()); };
  // A transfer of any order counts, and leaving an order stops them all, as the main window's
  // stop command does.
  hooks.otherRouteBusy = [busy = host.otherRouteBusy] { return TransfersGoingOn() || (busy && busy()); };
  if (!hooks.stopTransmission) hooks.stopTransmission = [] { StopTransfers(); };

  FilingSetup setup;
  setup.machinesFolder = RecordFolderPath(host.records.DataRoot(), RecordKind::Machines);
  setup.tempPath = TempDesignPath();
  setup.disketteFolder = DisketteFolder(host.settings);
  setup.sendsFolder = SendsUnderWayFolder(ProgramFolder());
  setup.stitchPrice = host.stitchPrice;
  setup.threadCost = host.threadCost;
  FilingServices services;
  static_cast<WorkOrderHooks&>(services) = hooks;
  services.files = &m_files;
  services.clock = &m_clock;
  services.buffers = &host.buffers;
  services.sound = host.sound;
  services.planner = host.planner;
  services.rebuildPending = host.rebuildPending;
  services.network = m_network.get();
  services.connect = host.connect;
  services.feedback = host.feedback ? host.feedback : m_ownFeedback.get();
  services.sendDesign = host.sendDesign ? host.sendDesign : &m_ownSendDesign;
  services.userStart = host.userStart;
  m_filing = std::make_unique<CWorkOrderFiling>(setup, services);

  m_context = std::make_unique<CWorkOrderContext>(host.records, host.stock, host.settings, host.buffers,
                                                  host.options, *m_filing);
  static_cast<WorkOrderHooks&>(*m_context) = hooks;
  m_context->stitchPrice = host.stitchPrice;
  m_context->activeMachineNumber = host.activeMachineNumber;
  m_context->hoops = host.hoops;

  // The chenille page and the colours' inventory dialog work on the order's own pane.
  CWorkOrderDlg::LaterPanes later;
  later.chenille = [this, &host](wxWindow* tabs, CWorkOrderBar& pane) -> wxWindow* {
    m_colours = std::make_unique<CWorkOrderBarColours>(pane, host.buffers);
    m_chenille = new CDialog_Chenille(tabs, *m_colours, host.stock);
    if (pane.HasDesign()) m_chenille->RefreshColors();
    return m_chenille;
  };
  if (host.connectionPane) later.connection = host.connectionPane;
  if (host.parallelPane) later.parallel = host.parallelPane;
  m_dialog = new CWorkOrderDlg(host.parent, *m_context, inputs, later);
  CWorkOrderDlg& dlg = *m_dialog;
  if (CSerialTX* serial = dlg.Serial()) {
    m_serial = std::make_unique<SerialRoute>(*this, *serial);
    m_filing->SetSerialRoute(m_serial.get());
    serial->SetMessageSink([this](const wxString& text) {
      Holding([&] { Tell(std::string(text.utf8_str())); });
    });
    dlg.Bind(EVT_SERIAL_TX_ENDED, [this, serial](wxCommandEvent& e) {
      TransferEnded(e.GetInt() == static_cast<int>(TransferEnd::Completed), std::string(e.GetString().utf8_str()),
                    std::string(serial->GetStateText().utf8_str()));
      e.Skip();
    });
  }
  dlg.Bind(EVT_PARALLEL_TX_ENDED, [this](wxCommandEvent& e) {
    if (m_transmitting) m_transmitting(TransfersGoingOn());
    UpdateOpenOrdersLater();
    ReleaseWhenDone();
    e.Skip();
  });
  if (dlg.IsBuilt()) {
    CThreadStock& stock = host.stock;
    dlg.WorkOrder()->ColorList().SetInventoryOpener([this, &stock](COLORREF) {
      CWorkOrderDlg& d = *m_dialog;
      OpenThreadsInventory(&d, stock, &d.WorkOrder()->ColorList().Rows(), m_chenille ? &m_chenille->Rows() : nullptr);
    });
  }
}

bool WorkOrderRun::TransferGoingOn() const {
  if (!m_dialog) return false;  // still being built
  const CSerialTX* serial = m_dialog->Serial();
  const CParalellTX* parallel = Parallel();
  return (serial && serial->IsSending()) || (parallel && parallel->IsTransmitting()) || m_bNetworkSendOwned;
}

void WorkOrderRun::UpdateButtons() {
  if (m_bDialogOpen && m_dialog && m_dialog->WorkOrder()) m_dialog->WorkOrder()->UpdateButtons();
}

void WorkOrderRun::StopTransfer() {
  if (!m_dialog) return;
  if (CParalellTX* parallel = Parallel()) parallel->CancelTransmission();
  if (CSerialTX* serial = m_dialog->Serial()) serial->StopTransmission();
}

void WorkOrderRun::Settle() {
  StopTransfer();
  m_bNetworkSendOwned = false;
  // The stop's own report comes later, to a pane that will be gone: the end is handed over now.
  if (m_filing->AwaitsTransferEnd()) TransferEnded(false, kTextTransferStopped, kTextTransferStopped);
}

void WorkOrderRun::TransferEnded(bool completed, const std::string& why, const std::string& statusText) {
  Holding([&] {
    // "Enviando el bordado ..." gives way to how the transfer ended.
    if (m_status) m_status(FirstLine(statusText));
    if (m_transmitting) m_transmitting(TransfersGoingOn());
    m_filing->OnTransferEnded(completed, why);
  });
  UpdateOpenOrdersLater();
}

void WorkOrderRun::NetworkSendEnded(bool ok) {
  m_bNetworkSendOwned = false;
  TransferEnded(ok, std::string(), ok ? kTextTransmissionDone : kTextTransmissionFailed);
}

void WorkOrderRun::ReleaseWhenDone() {
  if (m_bReleaseQueued) return;
  // Let go from the event loop, never from inside a handler of its own panes.
  m_bReleaseQueued = true;
  wxTheApp->CallAfter([run = weak_from_this()] {
    auto self = run.lock();
    if (!self) return;
    self->m_bReleaseQueued = false;
    if (self->m_bDialogOpen || self->m_nHeld > 0 || self->TransferGoingOn() || self->m_filing->AwaitsTransferEnd())
      return;
    WorkOrderRuns& runs = OpenWorkOrderRuns();
    runs.erase(std::remove(runs.begin(), runs.end(), self), runs.end());
  });
}

}  // namespace tolv
