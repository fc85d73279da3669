#include "app/gui/WorkOrderRunner.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/AppOptions.h"
#include "app/SettingsKeys.h"
#include "app/gui/SelfTest.h"
#include "colours/WorkOrderColours.h"
#include "colours/gui/ChenillePanel.h"
#include "colours/gui/ThreadListBox.h"
#include "colours/gui/ThreadsInventoryDlg.h"
#include "designs/EmbroideryDesign.h"
#include "links/NetworkLink.h"
#include "links/gui/ParalellTX.h"
#include "links/gui/SerialTX.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "workorders/JobFiles.h"
#include "workorders/RecordTables.h"
#include "workorders/SendsUnderWay.h"
#include "workorders/WorkOrderFiling.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"
#include "ui/UserMessages.h"

namespace tolv {
namespace {

CWorkOrderDlg* g_running = nullptr;

// First line of a message: what the status line can show of it.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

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

class WorkOrderRun;
using Runs = std::vector<std::shared_ptr<WorkOrderRun>>;
// Every order from its opening until its dialog has closed and any transfer it started has ended
// and was handled. Only the UI thread touches it. Never destroyed: windows are not deleted after
// the toolkit has shut down.
Runs& g_runs = *new Runs;

// An open order keeps Send off while any transfer goes on, and nothing it does tells it when
// another order's transfer ends: each end brings every open order's buttons up to date, from the
// event loop, once the route that ended has let go of its line.
void UpdateOpenOrdersLater();

// One work order and all it works with. It outlives its opener's call when its transfer goes on:
// nothing in it points into the opener's stack.
class WorkOrderRun : public std::enable_shared_from_this<WorkOrderRun> {
 public:
  explicit WorkOrderRun(WorkOrderHost& host);
  ~WorkOrderRun() { delete m_dialog; }  // the panes first: they point into the rest

  CWorkOrderDlg& Dialog() { return *m_dialog; }
  bool DialogOpen() const { return m_bDialogOpen; }
  CWorkOrderFiling& Filing() { return *m_filing; }
  void Build(const WorkOrderHost& host, const CWorkOrderInputs& inputs);
  void DialogClosed() {
    m_bDialogOpen = false;
    ReleaseWhenDone();
  }

  bool TransferGoingOn() const;
  void StopTransfer();
  // The buttons of the order's dialog while it is open: whether a transfer keeps Send off.
  void UpdateButtons();
  // The close of the program: the transfer is over whatever the route says later.
  void Settle();
  // The route's end of a transfer this order started, on the UI thread.
  void TransferEnded(bool completed, const std::string& why, const std::string& statusText);
  void TransferStarted() {
    if (m_transmitting) m_transmitting(true);
  }
  void NetworkSendStarted() {
    m_bNetworkSendOwned = true;
    TransferStarted();
  }
  void NetworkSendEnded(bool ok);

  void Tell(const std::string& text);
  wxWindow* MessageParent() const { return m_bDialogOpen ? static_cast<wxWindow*>(m_dialog) : m_parent; }
  // Runs `work` with the order held: it is not let go while a box of its own waits for the user.
  template <class Work>
  void Holding(Work work) {
    ++m_nHeld;
    work();
    --m_nHeld;
    ReleaseWhenDone();
  }

 private:
  void ReleaseWhenDone();
  CParalellTX* Parallel() const { return dynamic_cast<CParalellTX*>(m_dialog->ParallelPane()); }

  // What the user sees of a send when the opener has no feedback of its own: boxes over the
  // order, the opener's status line.
  class Feedback : public ISendFeedback {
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
  class SerialRoute : public ISerialRoute {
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
  class NetworkRoute : public INetworkRoute {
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

  wxWindow* m_parent;
  std::function<void(const std::string&)> m_status;
  std::function<void(bool on)> m_transmitting;
  std::shared_ptr<void> m_keepAlive;
  CDiskJobFiles m_files;
  CSystemClock m_clock;
  CEmbroideryDesign m_ownSendDesign;
  Feedback m_ownFeedback{*this};
  std::unique_ptr<NetworkRoute> m_network;
  std::unique_ptr<SerialRoute> m_serial;
  std::unique_ptr<CWorkOrderFiling> m_filing;
  std::unique_ptr<CWorkOrderContext> m_context;
  std::unique_ptr<CWorkOrderBarColours> m_colours;
  CDialog_Chenille* m_chenille = nullptr;
  CWorkOrderDlg* m_dialog = nullptr;
  bool m_bDialogOpen = true;
  bool m_bNetworkSendOwned = false;
  bool m_bReleaseQueued = false;
  int m_nHeld = 0;
};

WorkOrderRun::WorkOrderRun(WorkOrderHost& host)
    : m_parent(host.parent), m_status(host.status), m_transmitting(host.transmitting), m_keepAlive(host.keepAlive) {
  if (host.network) m_network = std::make_unique<NetworkRoute>(*this, host);
}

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
  services.feedback = host.feedback ? host.feedback : &m_ownFeedback;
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
  if (!m_filing->SentJobPath().empty()) TransferEnded(false, kTextTransferStopped, kTextTransferStopped);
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
    if (self->m_bDialogOpen || self->m_nHeld > 0 || self->TransferGoingOn() || !self->m_filing->SentJobPath().empty())
      return;
    g_runs.erase(std::remove(g_runs.begin(), g_runs.end(), self), g_runs.end());
  });
}

void UpdateOpenOrdersLater() {
  wxTheApp->CallAfter([] {
    for (const auto& run : Runs(g_runs)) run->UpdateButtons();
  });
}

}  // namespace

CWorkOrderInputs NewWorkOrderFor(const std::string& designPath) {
  CWorkOrderInputs in;
  in.m_strJobPath = designPath;
  in.m_strSendPath = designPath;
  return in;
}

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
  return std::any_of(g_runs.begin(), g_runs.end(), [](const auto& run) { return run->TransferGoingOn(); });
}

void StopTransfers() {
  for (const auto& run : Runs(g_runs)) run->StopTransfer();
}

void SettleTransfers() {
  // An order whose dialog is still up is its opener's to end.
  Runs closed;
  for (const auto& run : g_runs)
    if (!run->DialogOpen()) closed.push_back(run);
  for (const auto& run : closed) run->Settle();
  g_runs.erase(std::remove_if(g_runs.begin(), g_runs.end(), [](const auto& run) { return !run->DialogOpen(); }),
               g_runs.end());
}

void WaitForTransfers() {
  auto done = [] {
    return std::all_of(g_runs.begin(), g_runs.end(), [](const auto& run) { return run->DialogOpen(); });
  };
  while (!done()) PumpUntil(done, 3600);
}

int RunWorkOrder(WorkOrderHost& host, const CWorkOrderInputs& inputs) {
  MakeDirectories(ProcessTempFolder());  // "temp.dst" lives there
  auto run = std::make_shared<WorkOrderRun>(host);
  g_runs.push_back(run);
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
  if (!run->TransferGoingOn() && run->Filing().SentJobPath().empty())
    g_runs.erase(std::remove(g_runs.begin(), g_runs.end(), run), g_runs.end());
  return result;
}

}  // namespace tolv
