// The machines pane in the main window: a queue tab per machine folder, the active tab the
// window answers, the machine it shows, and the 60 s refill of the active queue.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/statusbr.h>

#include <cstdlib>
#include <functional>

#include "app/EmbroideryManagerCore.h"
#include "app/TimerRules.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WorkOrderRunner.h"
#include "app/gui/WxSettingsStore.h"
#include "FrameCommands.h"
#include "GuiPump.h"
#include "RunningWorkOrder.h"
#include "Screenshot.h"
#include "app/CommandIds.h"
#include "planner/Appointment.h"
#include "planner/gui/CalendarDemoView.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"
#include "ui/Tabulador.h"
#include "workorders/JobFileName.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/SimpleDirViewOPE.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

class MainFrameMachines : public ::testing::Test {
 protected:
  void SetUp() override {
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(), {}, 2026);
    for (int machine : {2, 12}) {
      std::string folder = JoinPath(m_app.m_strMachinesDir, std::to_string(machine));
      ASSERT_TRUE(MakeDirectories(folder));
      ASSERT_TRUE(WriteFileAtomic(JoinPath(folder, "config.txt"),
                                  std::to_string(machine) + " Barudan 6 9 COM" + std::to_string(machine)));
    }
    WriteQueueFiles(Queue(12), {BuildJobFileName(QueueJob(12, 2026, 3, 2, 9, 0, "doce.dst"))});
    m_frame = new CMainFrame(m_app);
    m_frame->Records().LoadMachines();  // as start-up does
    m_frame->Show();
  }
  void TearDown() override {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }
  std::string Queue(int machine) { return JoinPath(m_app.m_strMachinesDir, std::to_string(machine)); }
  void Tick(int timerId) {
    wxTimer timer(m_frame, timerId);
    wxTimerEvent event(timer);
    m_frame->ProcessWindowEvent(event);
  }

  TempRoot m_root;
  CEmbroideryManagerCore m_app;
  CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameMachines, EachMachineFolderHasItsTabAndTheActiveOneIsTheWindows) {
  CMachinesBar* bar = m_frame->MachinesBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(m_frame->PaneWindow(PaneSlot::kMachines), bar);
  ASSERT_EQ(bar->TabCount(), 3);
  EXPECT_EQ(bar->Tabs().GetPageText(2), "12");
  EXPECT_EQ(m_frame->ActiveMachineTab(), 0);

  bar->Tabs().SetSelection(2);
  EXPECT_EQ(m_frame->ActiveMachineTab(), 2);
  EXPECT_EQ(m_frame->Session().Records().m_strCurrentMachine, "12");
  EXPECT_NE(m_frame->Session().Records().m_strCaptionPrefix.find("Maquina: 12"), std::string::npos) << m_frame->Session().Records().m_strCaptionPrefix;
  CSimpleDirViewOPE* view = bar->ViewAt(2);
  ASSERT_EQ(view->List().GetItemCount(), 1);

  // A job filed meanwhile shows at the next 60 s tick, but not while the window is busy.
  WriteQueueFiles(Queue(12), {BuildJobFileName(QueueJob(12, 2026, 3, 3, 9, 0, "trece.dst"))});
  m_frame->Session().Busy() = 1;
  Tick(kTimerPendingList);
  EXPECT_EQ(view->List().GetItemCount(), 1);
  m_frame->Session().Busy() = 0;
  Tick(kTimerPendingList);
  EXPECT_EQ(view->List().GetItemCount(), 2);
  EXPECT_TRUE(PumpUntil([&] { return view->ThumbnailsPending() == 0; }));
  PumpUntil([] { return false; }, std::chrono::milliseconds(200));  // let the window redraw
  SaveScreenshot(m_frame, "main-window-machines.png");

  // A double click opens the job in the work order, on its own machine; the timers wait meanwhile.
  view->List().SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  std::optional<WorkOrderFields> seen;
  int busyWhileOpen = -1;
  WhenWorkOrderRuns([&](CWorkOrderDlg& dialog) {
    seen = dialog.WorkOrder()->Fields();
    busyWhileOpen = m_frame->Session().Busy();
  });
  view->OnJobDoubleClick();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->jobPath, view->Rows()[0].path);
  EXPECT_EQ(seen->machineNumber, 12);
  EXPECT_EQ(seen->pieces, 8);
  EXPECT_EQ(seen->fabric, MakeRgb(40, 60, 120));
  EXPECT_EQ(seen->editing, 1);
  EXPECT_EQ(busyWhileOpen, 1);
  EXPECT_EQ(m_frame->Session().Busy(), 0);
  EXPECT_EQ(RunningWorkOrder(), nullptr);

  // A new thumbnail size is shown at once, and large thumbnails draw in full detail.
  tolv::testing::SendCommand(m_frame, cmd::kIconSize64);
  EXPECT_EQ(view->List().ThumbnailSize(), 64);
  EXPECT_EQ(m_app.m_bDesignQuality, 1);
  EXPECT_TRUE(PumpUntil([&] { return view->ThumbnailsPending() == 0; }));
  EXPECT_EQ(view->List().Images()->GetBitmap(0).GetWidth(), 64);
}

TEST_F(MainFrameMachines, TheTimersRefillLeavesTheForwardsTallyOnTheStatusLine) {
  // Nothing answers at the box: the forward fails at once.
  ::setenv("TOLVARINE_LOOPBACK_ONLY", "1", 1);
  m_frame->MachinesBar()->Tabs().SetSelection(2);  // a queue whose fill names its job
  m_frame->Network().ForwardToTransmissionBox({0, {'d', 's', 't'}, "ROSA"});
  wxStatusBar* line = m_frame->GetStatusBar();
  ASSERT_TRUE(PumpUntil([&] { return line->GetStatusText(0).StartsWith(kTextForwardFailed); }));
  const wxString said = line->GetStatusText(0);
  EXPECT_TRUE(said.Contains(wxString::FromUTF8("(1 de 1 reenvíos fallidos)"))) << said;
  for (int timer : {kTimerPendingList, kTimerLateJobs}) {
    Tick(timer);
    EXPECT_EQ(line->GetStatusText(0), said) << timer;
  }
}

// A new order filed for machine 12 while machine 2's tab is active: the planner never shows machine
// 12's jobs under machine 2's tab, and once the order is confirmed the tab, the caption and the
// planner all name machine 12.
TEST_F(MainFrameMachines, ANewOrderForAnotherMachineMovesTabCaptionAndPlannerTogether) {
  const RecordTables& records = m_frame->Session().Records().m_records;
  ASSERT_TRUE(MakeDirectories(JoinPath(records.FolderOf(RecordKind::Operators), "Juan")));
  ASSERT_TRUE(MakeDirectories(JoinPath(records.FolderOf(RecordKind::Clients), "Boutique")));
  CMachinesBar* bar = m_frame->MachinesBar();
  bar->Tabs().SetSelection(1);
  ASSERT_EQ(m_frame->PlannerJobs().ShownMachine(), 2);
  CPlannerModel& planner = m_frame->CalendarView()->Planner();
  m_frame->CalendarView()->SetViewType(kPlannerMonth);  // the job filed now is shown
  // A copy: saving writes the colours chosen beside the design.
  const std::string design = m_root / "Star.DST";
  ASSERT_TRUE(CopyFileSafely(SamplePath("star/Star.DST"), design));
  m_frame->Session().Design().m_strCurrentDesign = design;

  bool filed = false;
  std::vector<int> machinesShownWhileOpen;
  std::function<void()> fill = [&] {
    CWorkOrderDlg* dialog = RunningWorkOrder();
    if (!dialog) return wxTheApp->CallAfter(fill);  // not up yet
    CWorkOrderBar& pane = *dialog->WorkOrder();
    EXPECT_TRUE(pane.SelectMachineByNumber(12));
    pane.OnMachineChanged();
    pane.OperatorCombo()->SetSelection(pane.OperatorCombo()->FindString("Juan", true));
    pane.ClientCombo()->SetSelection(pane.ClientCombo()->FindString("Boutique", true));
    pane.SetPieces(12);
    pane.SelectHoop(2);
    pane.SetFabricColor(kAutomaticFabricColor);
    pane.OnSaveWorkOrder();
    filed = ListDirectory(Queue(12)).size() == 3;  // config.txt, the old job and the new one
    for (CBCGPAppointment2* job : planner.GetQueryedAppointments()) machinesShownWhileOpen.push_back(job->GetMachine());
    EXPECT_EQ(m_frame->PlannerJobs().ShownMachine(), 2);
    if (!filed) pane.OnExit();  // refused: the test goes on without it
  };
  wxTheApp->CallAfter(fill);
  EXPECT_EQ(m_frame->OnSendToEmbroidery(), wxID_OK);
  ASSERT_TRUE(filed);
  EXPECT_EQ(machinesShownWhileOpen, std::vector<int>{});

  std::vector<std::string> pending = ListDirectory(Queue(12));
  std::erase_if(pending, [](const std::string& name) {
    return !IsWellFormedJobName(name) || GetJobStatus(name) != kPendingState || GetJobDesign(name) != "STAR.DST";
  });
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(m_frame->PlannerJobs().ShownMachine(), 12);
  EXPECT_EQ(bar->Tabs().GetPageText(static_cast<size_t>(m_frame->ActiveMachineTab())), "12");
  EXPECT_EQ(m_frame->Session().Records().m_strCurrentMachine, "12");
  EXPECT_NE(m_frame->Session().Records().m_strCaptionPrefix.find("Maquina: 12"), std::string::npos)
      << m_frame->Session().Records().m_strCaptionPrefix;
  EXPECT_TRUE(m_frame->CaptionText().StartsWith(wxString::FromUTF8(m_frame->Session().Records().m_strCaptionPrefix)))
      << m_frame->CaptionText();
  EXPECT_NE(planner.FindAppointmentByJobFile(JoinPath(Queue(12), pending[0])), nullptr);
  for (CBCGPAppointment2* job : planner.GetQueryedAppointments()) EXPECT_EQ(job->GetMachine(), 12);
}

}  // namespace

// The queue names the jobs it lists on the status line: after a filing's refill and after the
// minute's refill the line shows the last job listed, whatever it said before (here the
// explorer's start-up word on a folder it could not read).
TEST_F(MainFrameMachines, TheRefillsAfterAFilingAndEachMinuteNameTheJobsListed) {
  m_frame->MachinesBar()->Tabs().SetSelection(2);  // machine 12's queue
  CSimpleDirViewOPE* view = m_frame->MachinesBar()->ViewAt(2);
  wxStatusBar* line = m_frame->GetStatusBar();
  auto lastListed = [&] { return wxString::FromUTF8(view->Rows().back().fileName); };

  m_frame->SetStatusText("No se pudo leer la carpeta C:/Bordados: no existe");
  WriteQueueFiles(Queue(12), {BuildJobFileName(QueueJob(12, 2026, 3, 4, 9, 0, "guardado.dst"))});
  ASSERT_TRUE(m_frame->RefillActiveQueue());  // what a filing does once the job file is in place
  ASSERT_EQ(view->Rows().size(), 2u);
  EXPECT_EQ(line->GetStatusText(0), lastListed());

  m_frame->SetStatusText("Schedule was updated");
  WriteQueueFiles(Queue(12), {BuildJobFileName(QueueJob(12, 2026, 3, 5, 9, 0, "otro.dst"))});
  Tick(kTimerPendingList);
  ASSERT_EQ(view->Rows().size(), 3u);
  EXPECT_EQ(line->GetStatusText(0), lastListed());
}

// What a send came to stays on the line through the refills that follow it, until something else
// is said there.
TEST_F(MainFrameMachines, ASendsWordOutlivesTheRefillsUntilSomethingElseIsSaid) {
  m_frame->MachinesBar()->Tabs().SetSelection(2);
  wxStatusBar* line = m_frame->GetStatusBar();
  const wxString sending = "Enviando el bordado DOCE.DST";
  m_frame->SetSendStatusText(sending);
  ASSERT_TRUE(m_frame->RefillActiveQueue());
  EXPECT_EQ(line->GetStatusText(0), sending);
  Tick(kTimerPendingList);
  EXPECT_EQ(line->GetStatusText(0), sending);

  m_frame->SetStatusText("Seleccione un bordado");
  ASSERT_TRUE(m_frame->RefillActiveQueue());
  EXPECT_EQ(line->GetStatusText(0), wxString::FromUTF8(m_frame->MachinesBar()->ViewAt(2)->Rows().back().fileName));
}

// The caption bar names the machine of the tab just chosen, at once, whichever machine it named
// before: no change of the planner's dates is needed for it to follow.
TEST_F(MainFrameMachines, TheCaptionNamesTheChosenMachineAsSoonAsItsTabIsChosen) {
  CMachinesBar* bar = m_frame->MachinesBar();
  const RecordTables& records = m_frame->Session().Records().m_records;
  for (int tab : {2, 0, 1, 2, 1, 0}) {
    bar->Tabs().SetSelection(static_cast<size_t>(tab));
    const std::string description = records.GetMachineDescription(bar->MachineAt(tab));
    ASSERT_FALSE(description.empty()) << tab;
    EXPECT_TRUE(m_frame->CaptionText().StartsWith(wxString::FromUTF8(description + " ")))
        << "tab " << tab << ": " << m_frame->CaptionText();
  }
}
