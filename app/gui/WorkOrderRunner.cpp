#include "app/gui/WorkOrderRunner.h"

#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <memory>
#include <optional>

#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"
#include "app/gui/SelfTest.h"
#include "colours/WorkOrderColours.h"
#include "colours/gui/ChenillePanel.h"
#include "colours/gui/ThreadListBox.h"
#include "colours/gui/ThreadsInventoryDlg.h"
#include "designs/EmbroideryDesign.h"
#include "links/gui/SerialTX.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "workorders/JobFiles.h"
#include "workorders/RecordTables.h"
#include "workorders/WorkOrderFiling.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

namespace tolv {
namespace {

CWorkOrderDlg* g_running = nullptr;

// What a send tells the user when the opener has no feedback of its own: boxes over the order,
// the status line of the opener.
class RunnerFeedback : public ISendFeedback {
 public:
  RunnerFeedback(WorkOrderHost& host, CWorkOrderDlg*& dialog) : m_host(host), m_dialog(dialog) {}
  void ShowMessage(const std::string& text) override {
    TellUser(text, m_dialog ? static_cast<wxWindow*>(m_dialog) : m_host.parent);
  }
  void SetStatusText(const std::string& text) override {
    if (m_host.status) m_host.status(text);
  }

 private:
  WorkOrderHost& m_host;
  CWorkOrderDlg*& m_dialog;
};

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

// A transfer goes on after its order's dialog has closed: the dialog, with the serial pane that
// runs it, stays until the transfer has ended and its end was handled (a route that ends without
// a word is not waited for beyond a few seconds).
void WaitForTransferEnd(CSerialTX& serial, INetworkRoute* network, const CWorkOrderFiling& filing) {
  auto sending = [&] { return serial.IsSending() || (network && network->IsSending()); };
  while (sending()) PumpUntil([&] { return !sending(); }, 3600);
  PumpUntil([&] { return filing.SentJobPath().empty(); }, 5);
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

int RunWorkOrder(WorkOrderHost& host, const CWorkOrderInputs& inputs) {
  CWorkOrderDlg* dialog = nullptr;
  CDiskJobFiles files;
  CSystemClock clock;
  CEmbroideryDesign ownSendDesign;
  RunnerFeedback ownFeedback(host, dialog);
  MakeDirectories(ProcessTempFolder());  // "temp.dst" lives there

  auto tell = [&dialog, &host](const std::string& text) {
    TellUser(text, dialog ? static_cast<wxWindow*>(dialog) : host.parent);
  };
  auto ask = [&dialog](const std::string& text) {
    if (IsSelfTest()) return true;
    return wxMessageBox(wxString::FromUTF8(text.c_str()), "Tolvarine", wxYES_NO | wxICON_QUESTION, dialog) == wxYES;
  };
  FilingSetup setup;
  setup.machinesFolder = RecordFolderPath(host.records.DataRoot(), RecordKind::Machines);
  setup.tempPath = TempDesignPath();
  setup.disketteFolder = DisketteFolder(host.settings);
  setup.stitchPrice = host.stitchPrice;
  setup.threadCost = host.threadCost;
  FilingServices services;
  services.files = &files;
  services.clock = &clock;
  services.buffers = &host.buffers;
  services.sound = host.sound;
  services.planner = host.planner;
  services.rebuildPending = host.rebuildPending;
  services.status = host.status;
  services.tell = tell;
  services.ask = ask;
  services.network = host.network;
  services.connect = host.connect;
  services.feedback = host.feedback ? host.feedback : &ownFeedback;
  services.sendDesign = host.sendDesign ? host.sendDesign : &ownSendDesign;
  services.userStart = host.userStart;
  CWorkOrderFiling filing(setup, services);

  CWorkOrderContext context(host.records, host.stock, host.settings, host.buffers, host.options, filing);
  context.stitchPrice = host.stitchPrice;
  context.activeMachineNumber = host.activeMachineNumber;
  context.hoops = host.hoops;
  context.tell = tell;
  context.ask = ask;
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
  if (CSerialTX* serial = dlg.Serial()) {
    filing.SetSerialRoute(serial);
    serial->SetMessageSink([tell](const wxString& text) { tell(std::string(text.utf8_str())); });
    dlg.Bind(EVT_SERIAL_TX_ENDED, [&filing](wxCommandEvent& e) {
      filing.OnTransferEnded(e.GetInt() == static_cast<int>(TransferEnd::Completed), std::string(e.GetString().utf8_str()));
      e.Skip();
    });
  }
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
  if (host.networkSendEnded)
    *host.networkSendEnded = [&filing](bool ok) { filing.OnTransferEnded(ok, std::string()); };
  if (host.networkJob) *host.networkJob = [&filing] { return filing.NetworkJob(); };
  int result = dlg.Run();
  if (CSerialTX* serial = dlg.Serial()) WaitForTransferEnd(*serial, host.network, filing);
  if (host.networkSendEnded) *host.networkSendEnded = nullptr;
  if (host.networkJob) *host.networkJob = nullptr;
  if (result == wxID_OK && host.confirmed && dlg.WorkOrder()) host.confirmed(dlg.WorkOrder()->Fields());
  g_running = previous;
  if (host.dialogChanged) host.dialogChanged(nullptr);
  return result;
}

}  // namespace tolv
