#include "app/gui/WorkOrderRunner.h"

#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"
#include "app/gui/SelfTest.h"
#include "designs/EmbroideryDesign.h"
#include "links/gui/SerialTX.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "workorders/JobFiles.h"
#include "workorders/RecordTables.h"
#include "workorders/WorkOrderFiling.h"
#include "colours/WorkOrderColours.h"
#include "colours/gui/ChenillePanel.h"
#include "colours/gui/ThreadListBox.h"
#include "colours/gui/ThreadsInventoryDlg.h"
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

// A transfer goes on after its order's dialog has closed: the dialog, with the serial pane that
// runs it, stays until the transfer has ended and its end was handled.
void WaitForTransferEnd(CSerialTX& serial, const CWorkOrderFiling& filing) {
  auto running = [&] { return serial.IsSending() || !filing.SentJobPath().empty(); };
  if (!running()) return;
  wxEventLoop loop;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!running()) loop.Exit(0);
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

}  // namespace

CWorkOrderInputs NewWorkOrderFor(const std::string& designPath) {
  CWorkOrderInputs in;
  in.m_strJobPath = designPath;
  in.m_strSendPath = designPath;
  return in;
}

CWorkOrderDlg* RunningWorkOrder() { return g_running; }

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
  int result = dlg.Run();
  if (CSerialTX* serial = dlg.Serial()) WaitForTransferEnd(*serial, filing);
  g_running = previous;
  if (host.dialogChanged) host.dialogChanged(nullptr);
  return result;
}

}  // namespace tolv
