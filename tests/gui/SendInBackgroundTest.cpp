// A design going out to its machine over a slow cable while the main window is used: the order
// that sent it has closed, the queue shows the job as sent, the machine tabs are rebuilt and
// other orders open and close, and the end of the transfer still reaches its order.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/AppOptions.h"
#include "app/EmbroideryManagerCore.h"
#include "app/TimerRules.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WorkOrderRunner.h"
#include "app/gui/WxSettingsStore.h"
#include "planner/gui/CalendarDemoView.h"
#include "GuiPump.h"
#include "links/NetworkLink.h"
#include "links/gui/ParalellTX.h"
#include "colours/ThreadStock.h"
#include "colours/gui/StockThreadsBar.h"
#include "designs/DesignBuffers.h"
#include "links/SendDispatcher.h"
#include "platform/FileAccess.h"
#include "platform/NetworkMap.h"
#include "platform/PortClock.h"
#include "platform/RecordingPortIo.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "support/FakeBox.h"
#include "support/DesignFiles.h"
#include "support/JobQueueFiles.h"
#include "support/PtyPair.h"
#include "support/TempRoot.h"
#include "support/TestDesigns.h"
#include "workorders/JobFileName.h"
#include "workorders/PendingJobs.h"
#include "workorders/RecordFolders.h"
#include "workorders/RecordTables.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/SimpleDirViewOPE.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

constexpr int kPort = 7;
// Far more than a pseudo-terminal holds: the transfer lasts until the machine reads.
constexpr int kStitches = 150000;

void Choose(wxComboBox* combo, const char* text) { combo->SetSelection(combo->FindString(text, true)); }

// The line under an order's buttons that says why they are off, unwrapped.
std::string Hint(const CWorkOrderBar& pane) {
  wxString text = pane.ReadyHint()->GetLabel();
  text.Replace("\n", " ");
  return std::string(text.utf8_str());
}

// Runs `step` on the work order once a command has opened it (it runs modally).
void WhenOrderRuns(std::function<void(CWorkOrderDlg&)> step) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [poll, step] {
    CWorkOrderDlg* dialog = RunningWorkOrder();
    if (!dialog || !dialog->IsModal()) return wxTheApp->CallAfter([poll] { (*poll)(); });
    step(*dialog);
    *poll = nullptr;  // no cycle left behind
  };
  wxTheApp->CallAfter([poll] { (*poll)(); });
}

// Answers the stock's save question on closing as the test says.
class StockAnswers final : public IStockPrompts {
 public:
  SaveAnswer answer = SaveAnswer::Cancel;
  int asked = 0;
  SaveAnswer AskSaveChanges(const std::string&) override {
    ++asked;
    return answer;
  }
  bool AskYesNo(const std::string&) override { return false; }
  void ShowMessage(const std::string&) override {}
  std::optional<COLORREF> ChooseColour(COLORREF) override { return std::nullopt; }
  std::optional<std::string> ChooseCatalogFile(const std::string&) override { return std::nullopt; }
};

class SendInBackground : public ::testing::Test {
 protected:
  void SetUp() override {
    // Boxes go to standard error and questions are answered yes; the order stays up for the test.
    ::setenv("TOLVARINE_SELF_TEST", "open", 1);
    ::setenv("TOLVARINE_LOOPBACK_ONLY", "1", 1);
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(), {}, 2026);
    const std::string queue = Queue();
    ASSERT_TRUE(MakeDirectories(queue));
    ASSERT_TRUE(WriteFileAtomic(JoinPath(queue, "config.txt"), "1 Tajima 6 12 COM" + std::to_string(kPort)));
    ASSERT_TRUE(MakeDirectories(JoinPath(RecordFolderPath(m_app.m_strDataRoot, RecordKind::Operators), "Juan")));
    ASSERT_TRUE(MakeDirectories(JoinPath(RecordFolderPath(m_app.m_strDataRoot, RecordKind::Clients), "Boutique")));
    CEmbroideryDesign big;
    FillDesign(big, ZigZag(kStitches, 10, 10));
    m_design = m_root / "Grande.DST";
    WriteBytes(m_design, big.WriteDst());
    m_frame = new CMainFrame(m_app);
    m_frame->Records().LoadMachines();
    m_frame->Show();
    ASSERT_NE(m_frame->CalendarView(), nullptr);
    m_frame->CalendarView()->SetViewType(kPlannerMonth);  // today's jobs are in the queue's range
    m_frame->Session().Design().m_strCurrentDesign = m_design;
  }
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
    ClearNetworkMap();
    ::unsetenv("TOLVARINE_SELF_TEST");
  }
  std::string Queue() { return JoinPath(m_app.m_strMachinesDir, "1"); }
  // The queue folder's job files (those whose name begins with `prefix`).
  std::vector<std::string> Jobs(const std::string& prefix = {}) {
    std::vector<std::string> jobs;
    for (const std::string& name : ListDirectory(Queue()))
      if ((name.rfind("RDY_", 0) == 0 || name.rfind("NOP_", 0) == 0) && name.rfind(prefix, 0) == 0)
        jobs.push_back(name);
    return jobs;
  }
  std::string Status() { return std::string(m_frame->GetStatusBar()->GetStatusText(0).utf8_str()); }
  bool Sending() { return Status().rfind(kStatusSending, 0) == 0; }
  void Tick(int timerId) {
    wxTimer timer(m_frame, timerId);
    wxTimerEvent event(timer);
    m_frame->ProcessWindowEvent(event);
  }
  // Fills an order for machine 1 with all a send needs.
  static void FillOrder(CWorkOrderBar& pane) {
    ASSERT_TRUE(pane.SelectMachineByNumber(1));
    pane.OnMachineChanged();
    Choose(pane.OperatorCombo(), "Juan");
    Choose(pane.ClientCombo(), "Boutique");
    pane.ChooseRoute();
    pane.SetPieces(3);
    pane.SelectHoop(2);
    pane.SetFabricColor(kAutomaticFabricColor);
  }
  // Sends the design to machine 1 from a new order; the call returns once the order has closed.
  int SendFromANewOrder() {
    WhenOrderRuns([](CWorkOrderDlg& dialog) {
      FillOrder(*dialog.WorkOrder());
      dialog.WorkOrder()->OnSend();
    });
    return m_frame->OnSendToEmbroidery(1);
  }

  TempRoot m_root;
  CEmbroideryManagerCore m_app;
  CMainFrame* m_frame = nullptr;
  std::string m_design;
};

TEST_F(SendInBackground, TheWindowIsFreeWhileTheDesignGoesOut) {
  // Another job waits in machine 1's queue, an hour from now.
  const COleDateTime later = MinutesAfter(COleDateTime::GetCurrentTime(), 60);
  const std::string waiting = BuildJobFileName(
      QueueJob(1, later.GetYear(), later.GetMonth(), later.GetDay(), later.GetHour(), later.GetMinute(), "otra.dst"));
  WriteQueueFiles(Queue(), {waiting});
  PtyPair cable(kPort);  // the machine takes nothing until the test lets it
  // A send call that waited for the transfer would never return: after a long while the machine
  // takes the design anyway, so such a wait ends in a failure rather than a hang.
  std::atomic<bool> returned{false};
  std::thread rescue([&] {
    for (int i = 0; i < 300 && !returned; ++i) std::this_thread::sleep_for(100ms);
    if (!returned) cable.ReadUntilQuiet(2s);
  });
  const int result = SendFromANewOrder();
  returned = true;
  rescue.join();
  ASSERT_EQ(result, wxID_OK);
  ASSERT_TRUE(TransfersGoingOn()) << "the send call returned only once the transfer had ended";
  EXPECT_EQ(RunningWorkOrder(), nullptr);
  EXPECT_EQ(m_frame->WorkOrderDialog(), nullptr);
  EXPECT_TRUE(Sending()) << Status();
  EXPECT_TRUE(m_frame->IsTransmitAnimationOn());
  const std::vector<std::string> sent = Jobs("RDY_");
  ASSERT_EQ(sent.size(), 1u) << ::testing::PrintToString(Jobs());

  // The queue's refill no longer lists the sent job, and the tabs are rebuilt (New > machine).
  Tick(kTimerPendingList);
  m_frame->CreateMachineTabs();
  m_frame->ShowActiveMachine();
  CSimpleDirViewOPE* view = m_frame->MachinesBar()->ViewAt(0);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Rows().size(), 1u);
  EXPECT_EQ(view->Rows()[0].fileName, waiting);

  // The job opens from the queue, and a new order from the menu, each on its own; neither can
  // send while the cable is busy.
  for (int round = 0; round < 2; ++round) {
    bool seen = false;
    WhenOrderRuns([&](CWorkOrderDlg& dialog) {
      seen = true;
      EXPECT_EQ(m_frame->WorkOrderDialog(), &dialog);
      EXPECT_FALSE(dialog.WorkOrder()->SendButton()->IsEnabled());
      dialog.Close();
    });
    if (round == 0) {
      view->List().SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      view->OnJobDoubleClick();
    } else {
      EXPECT_EQ(m_frame->OnSendToEmbroidery(1), wxID_CANCEL);
    }
    EXPECT_TRUE(seen) << round;
    EXPECT_EQ(RunningWorkOrder(), nullptr);
    EXPECT_TRUE(TransfersGoingOn()) << round;
  }

  // The machine takes the design while another order, filled to send, stays open: the end
  // reaches the order that sent it, the status line says so, and the open order may send again.
  bool seen = false;
  WhenOrderRuns([&](CWorkOrderDlg& dialog) {
    seen = true;
    CWorkOrderBar& pane = *dialog.WorkOrder();
    FillOrder(pane);
    EXPECT_FALSE(pane.SendButton()->IsEnabled());
    EXPECT_NE(Hint(pane).find("espere a que termine"), std::string::npos) << Hint(pane);
    std::thread machine([&] { cable.ReadUntilQuiet(2s); });
    EXPECT_TRUE(PumpUntil([] { return !TransfersGoingOn(); }, 60s));
    machine.join();
    // The refills above named their jobs on the status line meanwhile: the end's word comes after.
    EXPECT_TRUE(PumpUntil([&] { return Status() == "Transmisión Realizada"; })) << Status();
    EXPECT_FALSE(m_frame->IsTransmitAnimationOn());
    EXPECT_TRUE(PumpUntil([&] { return pane.SendButton()->IsEnabled(); })) << "Send stays off after the end";
    EXPECT_TRUE(pane.SaveButton()->IsEnabled());
    EXPECT_EQ(Hint(pane), "");
    dialog.Close();
  });
  EXPECT_EQ(m_frame->OnSendToEmbroidery(1), wxID_CANCEL);
  EXPECT_TRUE(seen);
  EXPECT_EQ(Jobs("RDY_"), sent);
}

// Leaving an order while an earlier order's design goes out asks first, then stops the transfer;
// the job it had marked done goes back to pending when the user says so.
TEST_F(SendInBackground, LeavingAnOrderStopsTheTransferOfAnother) {
  PtyPair cable(kPort);
  ASSERT_EQ(SendFromANewOrder(), wxID_OK);
  ASSERT_TRUE(TransfersGoingOn());
  WhenOrderRuns([](CWorkOrderDlg& dialog) { dialog.WorkOrder()->OnExit(); });
  EXPECT_EQ(m_frame->OnSendToEmbroidery(1), wxID_CANCEL);
  EXPECT_FALSE(TransfersGoingOn());
  ASSERT_TRUE(PumpUntil([&] { return Jobs().size() == 1 && GetJobStatus(Jobs()[0]) == "NOP"; }));
  EXPECT_EQ(Status(), "Transmisión detenida");
}

// A network send goes on after its order as well, and leaving another order stops it the same way.
TEST_F(SendInBackground, LeavingAnOrderStopsANetworkSend) {
  FakeBox box(FakeBox::Behaviour::kNeverReads);  // the design stays undelivered
  LoadNetworkMap(box.MapEntry("192.168.1.200", 5000));
  WriteProfileInt(m_app.Settings(), "Settings", "PortNumber", 5000);
  ASSERT_TRUE(WriteFileAtomic(JoinPath(Queue(), "config.txt"), std::string("1 Tajima 6 12 192.168.1.200")));
  ASSERT_EQ(SendFromANewOrder(), wxID_OK);
  ASSERT_TRUE(m_frame->IsTransmitting());
  EXPECT_TRUE(m_frame->IsTransmitAnimationOn());
  EXPECT_TRUE(Sending()) << Status();
  bool couldSend = true;
  WhenOrderRuns([&](CWorkOrderDlg& dialog) {
    couldSend = dialog.WorkOrder()->SendButton()->IsEnabled();
    dialog.WorkOrder()->OnExit();
  });
  EXPECT_EQ(m_frame->OnSendToEmbroidery(1), wxID_CANCEL);
  EXPECT_FALSE(couldSend);
  ASSERT_TRUE(PumpUntil([&] { return Jobs().size() == 1 && GetJobStatus(Jobs()[0]) == "NOP"; }, 10s));
  EXPECT_FALSE(m_frame->IsTransmitting());
  EXPECT_FALSE(m_frame->IsTransmitAnimationOn());
  EXPECT_EQ(Status(), kTextTransmissionFailed);
}

// A box that greets and reads nothing has not taken the design: the send ends unconfirmed and the
// job goes back to pending.
TEST_F(SendInBackground, AJobToABoxThatOnlyGreetsStaysUnsent) {
  FakeBox box(FakeBox::Behaviour::kGreets);
  LoadNetworkMap(box.MapEntry("192.168.1.200", 5000));
  WriteProfileInt(m_app.Settings(), "Settings", "PortNumber", 5000);
  ASSERT_TRUE(WriteFileAtomic(JoinPath(Queue(), "config.txt"), std::string("1 Tajima 6 12 192.168.1.200")));
  CEmbroideryDesign small;
  FillDesign(small, ZigZag(2700, 10, 10));  // about 8 KB of stitches
  m_design = m_root / "Pequeno.DST";
  WriteBytes(m_design, small.WriteDst());
  m_frame->Session().Design().m_strCurrentDesign = m_design;
  // The greeting comes while the send waits for the box.
  m_frame->Network().SetDeliveryTimeout(FakeBox::kGreetingDelayMs + 3000);
  ASSERT_EQ(SendFromANewOrder(), wxID_OK);
  ASSERT_TRUE(PumpUntil([&] { return !m_frame->IsTransmitting(); }, 30s));
  ASSERT_TRUE(PumpUntil([&] { return Jobs().size() == 1 && GetJobStatus(Jobs()[0]) == "NOP"; }, 10s))
      << ::testing::PrintToString(Jobs());
  EXPECT_EQ(Status(), kTextTransmissionFailed);
}

// Closing the main window during a send stops it and settles its job before the window goes; a
// close the stock's save question takes back leaves the send going on.
TEST_F(SendInBackground, ClosingTheWindowStopsTheSendAndKeepsTheJob) {
  PtyPair cable(kPort);
  ASSERT_EQ(SendFromANewOrder(), wxID_OK);
  ASSERT_TRUE(TransfersGoingOn());
  StockAnswers stockAnswers;
  m_frame->StockBar()->SetPrompts(&stockAnswers);
  ASSERT_TRUE(m_frame->StockBar()->RebuildStockPalette());
  m_frame->Session().Stock().List().RemoveAt(0);
  ASSERT_TRUE(m_frame->Session().Stock().IsModified());
  m_frame->Close();
  EXPECT_EQ(stockAnswers.asked, 1);
  EXPECT_FALSE(wxPendingDelete.Member(m_frame)) << "the window stays";
  EXPECT_TRUE(TransfersGoingOn()) << "a close taken back cut the send";
  EXPECT_EQ(Jobs("RDY_").size(), 1u);
  stockAnswers.answer = IStockPrompts::SaveAnswer::Discard;
  m_frame->Close();
  EXPECT_FALSE(TransfersGoingOn());
  ASSERT_EQ(Jobs().size(), 1u);
  EXPECT_EQ(GetJobStatus(Jobs()[0]), "NOP");
  m_frame = nullptr;  // closed for good
}

// Leaving an order while its printer-port pane sends asks first and stops that transfer as well.
TEST(LeavingAWorkOrder, StopsAParallelTransfer) {
  ::setenv("TOLVARINE_SELF_TEST", "open", 1);
  TempRoot root;
  RecordTables records{root / "Mis Bordados 2026"};
  CThreadStock stock;
  CMemorySettingsStore settings;
  CDesignBuffers buffers;
  CAppOptions options;
  CManualPortClock clock;
  CRecordingPortIo io{clock};
  io.SetReadSource([](int, const std::vector<PortAccess>&) { return uint8_t{0x01}; });  // the machine stays busy
  CEmbroideryDesign sent;
  WorkOrderHost host(nullptr, records, stock, settings, buffers, options);
  CParalellTX* pane = nullptr;
  host.parallelPane = [&](wxWindow* tabs) {
    pane = new CParalellTX(tabs, CWorkOrderDlg::kParallelPaneId, [&](int, std::string&) { return io.NewHandle(); },
                           &clock);
    pane->InitPane(kParTajima, 0);
    return pane;
  };
  bool wasSending = false;
  WhenOrderRuns([&](CWorkOrderDlg& dialog) {
    std::string error;
    ASSERT_TRUE(pane->StartTransmission(std::vector<uint8_t>(300, 0x41), sent, error)) << error;
    wasSending = TransfersGoingOn();
    dialog.WorkOrder()->OnExit();
  });
  EXPECT_EQ(RunWorkOrder(host, NewWorkOrderFor(SamplePath("star/Star.DST"))), wxID_CANCEL);
  EXPECT_TRUE(wasSending);
  EXPECT_FALSE(TransfersGoingOn());
  ::unsetenv("TOLVARINE_SELF_TEST");
}

}  // namespace
