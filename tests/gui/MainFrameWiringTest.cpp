// The main window with the subsystems it holds: the real stock pane in the thread panes' group,
// the question before unsaved stock changes are dropped, the sound option, the record tables read
// from a seeded data root, the machines dialog reached from its command, and the work order
// that "Send to Embroidery" opens.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/statusbr.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/SettingsKeys.h"
#include "app/WindowPlacement.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WorkOrderRunner.h"
#include "colours/ThreadChart.h"
#include "colours/gui/StockThreadsBar.h"
#include "planner/Appointment.h"
#include "platform/FileAccess.h"
#include "FrameCommands.h"
#include "ModalAnswer.h"
#include "support/TempRoot.h"
#include "workorders/gui/MachinesDlg.h"
#include "workorders/gui/NewRecordDlg.h"
#include "links/gui/CommunicationBar.h"
#include "links/gui/ConnectionBar.h"
#include <wx/textctrl.h>
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"
#include "RunningWorkOrder.h"
#include "support/JobQueueFiles.h"
#include "workorders/JobFileName.h"
#include "workorders/PendingJobs.h"
#include "workorders/gui/MachinesBar.h"
#include "ui/Tabulador.h"

namespace fs = std::filesystem;
using namespace tolv;
namespace cmd = tolv::cmd;

namespace {

// Reads the whole file in binary mode through the stream buffer, so the bytes are compared exactly
// as stored. The close tests use this to snapshot the stock file and check it afterwards.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Answers the stock pane's questions as the test says and remembers them.
class FakeStockPrompts final : public IStockPrompts {
 public:
  // The reply to the save-changes question asked at close. The default, Cancel, keeps the window
  // open until a test chooses Save or Discard.
  SaveAnswer onClose = SaveAnswer::Cancel;
  // `asked` gathers the text of every question from both ask methods, and `told` gathers plain
  // messages. The tests count `asked` to learn how many times the pane asked before closing.
  std::vector<std::string> asked, told;

  // Always answers yes, so any yes/no question the stock pane asks goes ahead without a box.
  bool AskYesNo(const std::string& question) override {
    asked.push_back(question);
    return true;
  }
  SaveAnswer AskSaveChanges(const std::string& question) override {
    asked.push_back(question);
    return onClose;
  }
  void ShowMessage(const std::string& text) override { told.push_back(text); }
  // The colour and catalog choosers return nothing, which is the same result as the user
  // cancelling them.
  std::optional<COLORREF> ChooseColour(COLORREF) override { return std::nullopt; }
  std::optional<std::string> ChooseCatalogFile(const std::string&) override { return std::nullopt; }
};

class MainFrameWiring : public ::testing::Test {
 protected:
  // Destroy only queues the window for deletion. ProcessIdle carries out that deletion, so the
  // window is gone before the core it was built on is shut down.
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }

  // Starts the program's core on `settings` (as stored before this start) and builds the window.
  void Open() {
    // The core starts on its own store built from `m_settings` as it is at this moment. Anything
    // the program writes later is read back through `m_app.Settings()`, not through `m_settings`.
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(m_settings), {}, 2026);
    m_frame = new CMainFrame(m_app);
    // If creation fails, the assert returns early with `m_frame` still set, so TearDown still
    // destroys the half-built window.
    ASSERT_TRUE(m_frame->IsCreated());
    m_frame->Show();
    // From here on, every question from the stock pane goes to `m_prompts` instead of a modal box
    // that would stall the test.
    m_frame->StockBar()->SetPrompts(&m_prompts);
  }

  // Must run before Open: the stock file is read when the window starts, and the missing-file test
  // shows an empty list after Open.
  void WriteStock(const std::vector<CThreadItem>& rows) {
    std::string hilos = m_root / "Tolvarine/Hilos";
    ASSERT_TRUE(MakeDirectories(hilos));
    ASSERT_TRUE(WriteThreadChart(hilos + "/Stock.tdb", "Stock", rows));
  }
  static CThreadItem Thread(const std::string& name, const std::string& code, COLORREF color) {
    // Only the colour, name and code vary between threads. Every other field is the same fixed
    // value, so matching depends on colour and code alone.
    return CThreadItem(color, name, code, 0, "RAYON", "RAYON", 0, 0, 0, "-", 0);
  }

  bool SendCommand(int id) { return tolv::testing::SendCommand(m_frame, id); }
  wxUpdateUIEvent UpdateOf(int id) { return tolv::testing::UpdateOf(m_frame, id); }
  // Closes the window as the user would; true when it went (the frame is then forgotten).
  bool CloseWindow() {
    // A vetoed close leaves the frame off wx's pending-delete list, so false is returned and the
    // pointer is kept for TearDown. An accepted close is deleted by ProcessIdle, and the pointer
    // is cleared so TearDown does not destroy it a second time.
    m_frame->Close();
    if (!wxPendingDelete.Member(m_frame)) return false;
    wxTheApp->ProcessIdle();
    m_frame = nullptr;
    return true;
  }

  tolv::testing::TempRoot m_root;
  CMemorySettingsStore m_settings;
  CEmbroideryManagerCore m_app;
  FakeStockPrompts m_prompts;
  CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(MainFrameWiring, TheStockPaneIsTheLastAndActiveTabOfTheThreadGroupAndHoldsTheStockFile) {
  WriteStock({Thread("Negro", "12345", MakeRgb(0, 0, 0)),
              Thread("Blanco", "55555", MakeRgb(255, 255, 255))});
  Open();
  auto* pane = dynamic_cast<CStockThreadsBar*>(m_frame->PaneWindow(PaneSlot::kStock));
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane, m_frame->StockBar());
  EXPECT_EQ(pane->GetParent(), m_frame->ThreadTabGroup());
  // The stock pane is page 7 of the thread group. The show/hide check at the end of this test
  // looks for it at the same index.
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetPage(7), pane);
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetPageText(7), "Inventory");
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetCurrentPage(), pane);
  EXPECT_EQ(pane->GetId(), WxCommandId(181));
  const wxAuiPaneInfo& group = m_frame->DockManager().GetPane(kThreadGroupName);
  // The group docks only on the right, has no close button and cannot float, so the user cannot
  // detach the stock pane from it.
  EXPECT_TRUE(group.IsRightDockable() && !group.IsLeftDockable());
  EXPECT_FALSE(group.HasCloseButton());
  EXPECT_FALSE(group.IsFloatable());
  ASSERT_EQ(m_frame->Session().Stock().List().GetCount(), 2u);

  // The frame's lookups answer from the same stock.
  EXPECT_EQ(m_frame->MatchStockThread(MakeRgb(250, 250, 240)), MakeRgb(255, 255, 255));
  EXPECT_EQ(m_frame->Session().Stock().m_strNearestThreadName, "Blanco");
  EXPECT_EQ(m_frame->Session().Stock().m_strNearestThreadCode, "55555");
  // The colour (3,3,3) is nearest to black, so black's code "12345" comes back.
  EXPECT_EQ(m_frame->GetNearestThreadCode(MakeRgb(3, 3, 3)), "12345");
  // A partial code is enough: "123" is found inside black's "12345" and not inside white's
  // "55555". This lookup also rewrites the nearest-name field, which the next line checks.
  EXPECT_EQ(m_frame->FindStockThreadByCode("123"), MakeRgb(0, 0, 0));
  EXPECT_EQ(m_frame->Session().Stock().m_strNearestThreadName, "Negro");
  // Showing and hiding the pane keeps the one pane object.
  SendCommand(cmd::kViewStock);
  EXPECT_FALSE(m_frame->IsPaneVisible(PaneSlot::kStock));
  SendCommand(cmd::kViewStock);
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetPage(7), pane);  // back in its own place
}

TEST_F(MainFrameWiring, AMissingStockFileLeavesTheBasicColoursAfterStartUp) {
  Open();
  // Without a stock file the list starts empty. Only the palette rebuild, which start-up runs
  // once, fills it with the 30 basic colours.
  EXPECT_EQ(m_frame->Session().Stock().List().GetCount(), 0u);
  EXPECT_TRUE(m_frame->StockBar()->RebuildStockPalette());  // as start-up does once
  EXPECT_EQ(m_frame->Session().Stock().List().GetCount(), 30u);
  // The rebuilt palette does not count as a change, so closing the window asks nothing.
  EXPECT_FALSE(m_frame->Session().Stock().IsModified());
  EXPECT_TRUE(CloseWindow());  // nothing to ask about
  EXPECT_TRUE(m_prompts.asked.empty());
}

TEST_F(MainFrameWiring, ClosingWithUnsavedStockAsksAndCancelKeepsTheWindow) {
  WriteStock({Thread("Negro", "1800", MakeRgb(0, 0, 0)), Thread("Rojo", "1802", MakeRgb(200, 0, 0))});
  Open();
  std::string before = ReadAll(m_root / "Tolvarine/Hilos/Stock.tdb");
  // Removing the second row marks the stock as modified, and that is what makes the close ask.
  m_frame->Session().Stock().List().RemoveAt(1);
  ASSERT_TRUE(m_frame->Session().Stock().IsModified());

  m_prompts.onClose = IStockPrompts::SaveAnswer::Cancel;
  // With Cancel, exactly one question is asked, the window stays shown and the file on disk is
  // byte-for-byte unchanged.
  EXPECT_FALSE(CloseWindow());
  ASSERT_EQ(m_prompts.asked.size(), 1u);
  EXPECT_TRUE(m_frame->IsShown());
  EXPECT_EQ(ReadAll(m_root / "Tolvarine/Hilos/Stock.tdb"), before);

  m_prompts.onClose = IStockPrompts::SaveAnswer::Save;
  // With Save the close goes through. A fresh stock object loading from the same threads folder
  // then sees only the row that was kept.
  EXPECT_TRUE(CloseWindow());
  CThreadStock reread;
  reread.SetThreadsDir(m_app.m_strThreadsDir);
  ASSERT_TRUE(reread.LoadAtStart());
  ASSERT_EQ(reread.List().GetCount(), 1u);
  EXPECT_EQ(reread.List().GetAt(0).m_strName, "Negro");
}

TEST_F(MainFrameWiring, ClosingAndDiscardingLeavesTheStockFileAsItWas) {
  WriteStock({Thread("Negro", "1800", MakeRgb(0, 0, 0))});
  Open();
  std::string before = ReadAll(m_root / "Tolvarine/Hilos/Stock.tdb");
  // Emptying the list marks the stock as modified. Discard lets the close through after one
  // question and writes nothing.
  m_frame->Session().Stock().List().RemoveAll();
  m_prompts.onClose = IStockPrompts::SaveAnswer::Discard;
  EXPECT_TRUE(CloseWindow());
  EXPECT_EQ(m_prompts.asked.size(), 1u);
  EXPECT_EQ(ReadAll(m_root / "Tolvarine/Hilos/Stock.tdb"), before);
}

TEST_F(MainFrameWiring, TheSoundOptionCommandSwitchesTheSoundPlayer) {
  // Written before Open, because the core only reads settings as they are when it starts.
  m_settings.WriteString(keys::kWorkspace, "Sonido", "1");
  Open();
  EXPECT_TRUE(m_frame->Session().Sound().IsEnabled());
  // A single command flips both the core's sound flag and the session's player. The second send
  // turns the player back on.
  SendCommand(cmd::kWarningSound);
  EXPECT_EQ(m_app.m_bSound, 0);
  EXPECT_FALSE(m_frame->Session().Sound().IsEnabled());
  SendCommand(cmd::kWarningSound);
  EXPECT_TRUE(m_frame->Session().Sound().IsEnabled());
}

TEST_F(MainFrameWiring, SeededMachinesWithGapsAreFoundByTheirNumbers) {
  // The count key says 12, but only machines 1, 3 and 12 have lines. Three machines are found, and
  // the folder names come out in numeric order; in text order "12" would come before "3".
  m_settings.WriteString(keys::kMachines, keys::kMachineCount, "12");
  m_settings.WriteString(keys::kMachines, "1", "1 Tajima 12 12 192.168.1.200");
  m_settings.WriteString(keys::kMachines, "3", "3 Barudan 6 9 COM3");
  m_settings.WriteString(keys::kMachines, "12", "12 Happy 2 15 COM12");
  Open();
  EXPECT_EQ(m_frame->Session().Records().m_nMachines, 3);
  EXPECT_EQ(m_frame->Session().Records().m_records.MachineFolderNames(), (std::vector<std::string>{"1", "3", "12"}));
  m_frame->Records().LoadMachines();
  ASSERT_NE(m_frame->Session().Records().m_records.Machines().FindByNumber(12), nullptr);
  EXPECT_EQ(m_frame->Session().Records().m_records.Machines().FindByNumber(2), nullptr);
  // The caption is built from the fields of machine 12's line: number, model, heads and colours.
  m_frame->Records().GetMachineDescription(12);
  EXPECT_EQ(m_frame->Session().Records().m_strCaptionPrefix,
            "Número de la Maquina: 12    Modelo: Happy    Cabezas: 2    Colores: 15");
  m_frame->Records().GetMachineDescription(2);  // a gap: no machine, no other machine's text
  EXPECT_EQ(m_frame->Session().Records().m_strCaptionPrefix, "");
  // The registry copy follows the folders, so next year's data root gets the same machines.
  EXPECT_EQ(ReadProfileInt(m_app.Settings(), keys::kMachines, keys::kMachineCount, 0), 12);
  EXPECT_EQ(ReadProfileString(m_app.Settings(), keys::kMachines, "12", ""), "12 Happy 2 15 COM12");
  // Each label reads as the number, the maker in angle brackets, two spaces, then the address.
  EXPECT_EQ(m_frame->Records().LoadMachineAddressList(), 3);
  EXPECT_EQ(m_frame->Session().Records().m_records.MachineLabels().back(), "12 <Happy>  COM12");
}

TEST_F(MainFrameWiring, OperatorAndClientLoadsKeepTheirStoredNameLists) {
  Open();
  // The folders are made after Open, so only the explicit loads below can see them.
  std::string data = m_root / "Mis Bordados 2026";
  fs::create_directories(data + "/Operadores/Ana");
  fs::create_directories(data + "/Clientes/Club Norte");
  EXPECT_EQ(m_frame->Records().LoadOperators(), 2);  // Juan, seeded, and Ana
  EXPECT_EQ(m_frame->Records().LoadClients(), 2);
  // Each stored list ends every name with ';', including the seeded one.
  EXPECT_EQ(ReadProfileString(m_app.Settings(), keys::kOperators, keys::kNames, ""), "Ana;Juan;");
  EXPECT_EQ(ReadProfileString(m_app.Settings(), keys::kClients, keys::kNames, ""),
            "Boutique;Club Norte;");
}

TEST_F(MainFrameWiring, NewMachineCommandRunsTheMachinesDialogAndReloadsOnOk) {
  Open();
  // GetSetEnabled is false when no update handler called Enable, so the menu item is left enabled.
  EXPECT_FALSE(UpdateOf(cmd::kNewMachine).GetSetEnabled());  // not disabled: its work is here
  bool seen = false;
  // The queued call runs inside the modal loop that SendCommand starts. It finds the machines
  // dialog among the top-level windows, acts as the user, and sends OK, which ends the loop and
  // lets SendCommand return.
  wxTheApp->CallAfter([&] {
    CMachinesDlg* dlg = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if ((dlg = dynamic_cast<CMachinesDlg*>(w))) break;
    ASSERT_NE(dlg, nullptr);
    seen = true;
    // Both message handlers are replaced: messages are dropped and every question is answered yes,
    // so no message box blocks the dialog.
    dlg->SetMessageHandlers([](const wxString&) {}, [](const wxString&) { return true; });
    EXPECT_EQ(dlg->List().GetItemCount(), 1);  // machine 1 of the seeded data root
    // The inserted machine becomes row 1, number 2. Only the maker and port are set, so heads and
    // colours are stored as 1 and 1, as the file written at OK shows.
    dlg->OnInsertMachine();
    dlg->List().SetItem(1, CMachinesDlg::kMaker, "Brother");
    dlg->List().SetItem(1, CMachinesDlg::kProtocol, "COM15");
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dlg);
    dlg->ProcessWindowEvent(ok);
  });
  SendCommand(cmd::kNewMachine);
  EXPECT_TRUE(seen);
  EXPECT_EQ(ReadAll(m_root / "Mis Bordados 2026/Maquinas/2/config.txt"), "2 Brother 1 1 COM15");
  // OK also reloads the session's machines, so machine 2 and its address can be found right away.
  EXPECT_EQ(m_frame->Session().Records().m_nMachines, 2);
  ASSERT_NE(m_frame->Session().Records().m_records.Machines().FindByNumber(2), nullptr);
  EXPECT_EQ(m_frame->Session().Records().m_records.Machines().FindByNumber(2)->address, "COM15");
}

namespace {

// Runs "New Machine ..." with `work` doing in the dialog what the user does.
void RunNewMachine(wxWindow* frame, std::function<void(CMachinesDlg&)> work) {
  bool seen = false;
  // WhenModal runs `work` once the machines dialog is modal. `seen` shows that the command really
  // opened the dialog.
  tolv::testing::WhenModal<CMachinesDlg>([&seen, work](CMachinesDlg& dlg) {
    seen = true;
    dlg.SetMessageHandlers([](const wxString&) {}, [](const wxString&) { return true; });
    work(dlg);
  });
  tolv::testing::SendCommand(frame, cmd::kNewMachine);
  EXPECT_TRUE(seen);
}

}  // namespace

TEST_F(MainFrameWiring, MachinesAddedOrRemovedInTheDialogReachTheSettings) {
  Open();
  auto stored = [this](const char* key) {
    return ReadProfileString(m_app.Settings(), keys::kMachines, key, "<none>");
  };
  RunNewMachine(m_frame, [](CMachinesDlg& dlg) {
    dlg.OnInsertMachine();
    dlg.List().SetItem(1, CMachinesDlg::kMaker, "Brother");
    dlg.List().SetItem(1, CMachinesDlg::kProtocol, "COM15");
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(&dlg);
    dlg.ProcessWindowEvent(ok);
  });
  EXPECT_EQ(stored("2"), "2 Brother 1 1 COM15");
  EXPECT_EQ(stored(keys::kMachineCount), "2");

  // A removal is done at once: the dialog closed without OK still changed the machines.
  RunNewMachine(m_frame, [](CMachinesDlg& dlg) {
    // Clears the selection on every row except row 1, so only machine 2 is removed.
    for (long row = 0; row < dlg.List().GetItemCount(); ++row)  // the last row alone
      dlg.List().SetItemState(row, row == 1 ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    dlg.OnRemoveMachine();
    // The dialog ends with Cancel, yet machine 2's folder and settings line are already gone. The
    // count drops to 1 and machine 1's line is kept.
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_FALSE(fs::exists(m_root / "Mis Bordados 2026/Maquinas/2"));
  EXPECT_EQ(stored("2"), "<none>");
  EXPECT_EQ(stored(keys::kMachineCount), "1");
  EXPECT_EQ(stored("1"), "1 Tajima 12 12 192.168.1.200");
}

TEST_F(MainFrameWiring, AMachineAddedFromTheWorkOrderGetsItsQueueTabAndItsJobsArePending) {
  Open();
  const std::string machines = m_root / "Mis Bordados 2026/Maquinas";
  // At the start there is one queue tab, for the seeded machine 1.
  ASSERT_EQ(m_frame->MachinesBar()->TabCount(), 1);
  m_frame->Session().Design().m_strCurrentDesign = tolv::testing::SamplePath("star/Star.DST");
  bool added = false;
  // The callback runs while the work order is open. WhenModal is set up before the machines button
  // is clicked, because that click opens the machines dialog modally and does not return until OK
  // is sent.
  tolv::testing::WhenWorkOrderRuns([&](CWorkOrderDlg& dialog) {
    tolv::testing::WhenModal<CMachinesDlg>([&](CMachinesDlg& dlg) {
      dlg.SetMessageHandlers([](const wxString&) {}, [](const wxString&) { return true; });
      dlg.OnInsertMachine();
      dlg.List().SetItem(1, CMachinesDlg::kMaker, "Brother");
      dlg.List().SetItem(1, CMachinesDlg::kProtocol, "COM3");
      // The new machine's folder already holds a pending job (copied in by hand).
      tolv::testing::WriteQueueFiles(machines + "/2", {BuildJobFileName(tolv::testing::QueueJob(2, 2026, 3, 4, 10, 0, "dos.dst"))});
      wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
      ok.SetEventObject(&dlg);
      dlg.ProcessWindowEvent(ok);
    });
    wxCommandEvent click(wxEVT_BUTTON, CWorkOrderBar::kMachinesButton);
    click.SetEventObject(dialog.WorkOrder());
    dialog.WorkOrder()->ProcessWindowEvent(click);
    added = true;
    // The order's machine list has it, and so does the machines pane, while the order is open.
    EXPECT_NE(dialog.WorkOrder()->MachineCombo()->FindString("2 <Brother>  COM3", true), wxNOT_FOUND);
  });
  // Returns once the order has closed. By then the machines pane has a tab labelled "2" at index
  // 1, the active tab still shows machine 1, and exactly one pending job belongs to machine 2.
  m_frame->OnSendToEmbroidery();
  ASSERT_TRUE(added);
  CMachinesBar& bar = *m_frame->MachinesBar();
  ASSERT_EQ(bar.TabCount(), 2);
  EXPECT_EQ(bar.TabOfMachine(2), 1);
  EXPECT_EQ(bar.Tabs().GetPageText(1), "2");
  EXPECT_EQ(bar.MachineAt(bar.ActiveTab()), 1);  // the machine shown before stays shown
  const auto& pending = m_frame->Session().PendingJobs().Records();
  EXPECT_EQ(std::count_if(pending.begin(), pending.end(), [](const CJobRecord& r) { return r.job.machineNumber == 2; }), 1);
}

TEST_F(MainFrameWiring, MachinesRemovedFromDiskLoseTheirSettingsLine) {
  const std::string machines = m_root / "Mis Bordados 2026/Maquinas";
  // Only folder 3 exists on disk, while the settings name machines 1, 3 and 5.
  fs::create_directories(machines + "/3");
  std::ofstream(machines + "/3/config.txt") << "3 Barudan 6 9 COM3";
  m_settings.WriteString(keys::kMachines, keys::kMachineCount, "5");
  m_settings.WriteString(keys::kMachines, "1", "1 Tajima 12 12 192.168.1.200");
  m_settings.WriteString(keys::kMachines, "3", "3 Barudan 6 9 COM3");
  m_settings.WriteString(keys::kMachines, "5", "5 Happy 2 15 COM5");
  Open();
  m_frame->Records().LoadMachines();  // as the start-up does once the window is built
  EXPECT_EQ(m_app.Settings().ValueNames(keys::kMachines),
            (std::vector<std::string>{"3", keys::kMachineCount}));
  EXPECT_EQ(ReadProfileString(m_app.Settings(), keys::kMachines, keys::kMachineCount, ""), "3");
}

TEST_F(MainFrameWiring, ALookChangeAloneStillStoresThePlacementAtClose) {
  Open();
  // The look command is the only change in this session. Closing must still write a placement that
  // parses, and a failure prints the stored text.
  SendCommand(cmd::kLookWindowsXP);
  ASSERT_TRUE(CloseWindow());
  const std::string placement =
      ReadProfileString(m_app.Settings(), keys::kWorkspace, keys::kMainWindow, "");
  EXPECT_TRUE(ParseWindowPlacement(placement)) << placement;
}

TEST_F(MainFrameWiring, TheCurrentDesignsNotesLandInTheSessionsBuffersAndAJobKeepsItsOwn) {
  Open();
  CDesignState& current = m_frame->Session().Design();
  ASSERT_NE(current.m_pSendDesign, nullptr);
  const std::string design = m_root / "Star.DST";
  fs::copy_file(tolv::testing::SamplePath("star/Star.DST"), design);
  // A notes file with the design's base name and the .NST extension is loaded with the design into
  // the session's buffers.
  std::ofstream(m_root / "Star.NST") << "Hilo metalico en la 3";
  ASSERT_TRUE(current.m_design.OpenFile(design, current.m_designBuffers));
  EXPECT_GT(current.m_design.GetStitchCount(), 1u);
  EXPECT_EQ(current.m_designBuffers.m_bHasNotes, 1);
  // "Hilo metalico en la 3" is 21 characters long, so exactly that much of the fixed notes buffer
  // is compared.
  const std::string notes(current.m_designBuffers.m_szNotes.data(), 21);
  EXPECT_EQ(notes, "Hilo metalico en la 3");

  // A job reading another design with notes of its own leaves the current design's alone.
  const std::string other = m_root / "Otro.DST";
  fs::copy_file(tolv::testing::SamplePath("star/Star.DST"), other);
  std::ofstream(m_root / "Otro.NST") << "Otra nota";
  CBCGPAppointmentDemo job;
  // This job's notes are "Otra nota". If the job wrote them into the session's buffer, its first 9
  // characters would no longer match.
  EXPECT_TRUE(job.LoadDesign(other));
  EXPECT_FALSE(job.LoadDesign(m_root / "falta.DST"));  // a failure reaches the caller
  EXPECT_EQ(std::string(current.m_designBuffers.m_szNotes.data(), 21), notes);
}

TEST_F(MainFrameWiring, ASendShowsItsStatusAndDesignThroughTheFrame) {
  Open();
  CDesignState& current = m_frame->Session().Design();
  ASSERT_TRUE(current.m_design.OpenFile(tolv::testing::SamplePath("star/Star.DST"),
                                        current.m_designBuffers));
  ISendFeedback& feedback = m_frame->SendFeedback();
  // Status text from the send goes to field 0 of the frame's status bar.
  feedback.SetStatusText("Procesando el Archivo para su envio");
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Procesando el Archivo para su envio");
  // The send file is stored in the session's design state, where later steps read it.
  feedback.SetSendFile(m_frame->Session().Design().m_design.GetFilePath());
  EXPECT_EQ(m_frame->Session().Design().m_strSendFile, m_frame->Session().Design().m_design.GetFilePath());
}

TEST_F(MainFrameWiring, SendToEmbroideryOpensAWorkOrderForTheCurrentDesign) {
  Open();
  EXPECT_FALSE(UpdateOf(cmd::kSendToEmbroidery).GetSetEnabled());  // not disabled: its work is here
  const std::string design = tolv::testing::SamplePath("star/Star.DST");
  m_frame->Session().Design().m_strCurrentDesign = design;
  bool seen = false;
  wxTheApp->CallAfter([&] {
    // Runs inside the work order's modal loop. While the order is open, the frame's work-order
    // pointer is this dialog.
    CWorkOrderDlg* dlg = RunningWorkOrder();
    ASSERT_NE(dlg, nullptr);
    seen = true;
    EXPECT_EQ(static_cast<wxWindow*>(dlg), m_frame->WorkOrderDialog());
    CWorkOrderBar& pane = *dlg->WorkOrder();
    EXPECT_TRUE(pane.HasDesign()) << pane.DesignProblem();
    EXPECT_EQ(pane.DesignPath(), design);
    // Machine 1 of the seeded data root is the active one; its address is a network box.
    ASSERT_NE(pane.SelectedMachine(), nullptr);
    EXPECT_EQ(pane.SelectedMachine()->number, 1);
    // The route is chosen from the selected machine 1. Its address is a network one, so the route
    // kind is Network.
    pane.ChooseRoute();
    EXPECT_EQ(pane.Route().kind, RouteKind::Network);
    // The order's connection pane takes the machine's box address, which connecting reads.
    auto* communication = dynamic_cast<CCommunicationBar*>(dlg->FindWindow("Conexion"));
    ASSERT_NE(communication, nullptr);
    EXPECT_EQ(communication->Connection().GetIPAddress(), "192.168.1.200");
    // Closing the order ends SendCommand. Afterwards the frame's pointer is cleared and the
    // machines pane is shown.
    pane.OnExit();
  });
  SendCommand(cmd::kSendToEmbroidery);
  EXPECT_TRUE(seen);
  EXPECT_EQ(m_frame->WorkOrderDialog(), nullptr);
  EXPECT_TRUE(m_frame->IsPaneVisible(PaneSlot::kMachines));

  // No design chosen: no order opens; the user is told to pick one in the design viewer.
  m_frame->Session().Design().m_strCurrentDesign = " ";
  bool opened = false;
  wxTheApp->CallAfter([&] {
    // If an order does open, it is closed at once so the test cannot stall on it.
    if (CWorkOrderDlg* dlg = RunningWorkOrder()) {
      opened = true;
      dlg->WorkOrder()->OnExit();
    }
  });
  ::setenv("TOLVARINE_SELF_TEST", "1", 1);  // the message goes to standard error
  ::testing::internal::CaptureStderr();
  SendCommand(cmd::kSendToEmbroidery);
  const std::string told = ::testing::internal::GetCapturedStderr();
  ::unsetenv("TOLVARINE_SELF_TEST");
  // No modal loop ran, so the queued check is still waiting; running pending events here makes
  // `opened` meaningful.
  wxTheApp->ProcessPendingEvents();
  EXPECT_FALSE(opened);
  // The expected text contains a '\r' exactly as the program writes it.
  EXPECT_NE(told.find("Seleccione un bordado,\rutilice el visor de bordados y vuelva a intentarlo."), std::string::npos)
      << told;
}

TEST_F(MainFrameWiring, NewClientAndOperatorCommandsRegisterTheTypedNameAsAFolder) {
  Open();
  // Messages go to standard error instead of a box the test would wait on.
  ::setenv("TOLVARINE_SELF_TEST", "1", 1);
  // Each call queues one lambda, which fires only once, so `answer` has to be called before every
  // command. The lambda checks that the name box opens empty, types the name, and ends the dialog
  // with OK or Cancel.
  auto answer = [](const char* name, bool ok) {
    wxTheApp->CallAfter([name, ok] {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* dlg = dynamic_cast<CNewRecordDlg*>(w); dlg && dlg->IsModal()) {
          EXPECT_EQ(dlg->NameEdit()->GetValue(), "");  // empty when it opens
          dlg->NameEdit()->ChangeValue(wxString::FromUTF8(name));
          dlg->EndModal(ok ? wxID_OK : wxID_CANCEL);
        }
    });
  };
  const std::string data = m_root / "Mis Bordados 2026";
  answer("Tienda Sol", true);
  SendCommand(cmd::kNewClient);
  EXPECT_TRUE(fs::is_directory(data + "/Clientes/Tienda Sol"));
  answer("Pedro", false);  // Cancel: nothing made
  SendCommand(cmd::kNewOperator);
  EXPECT_FALSE(fs::exists(data + "/Operadores/Pedro"));
  answer("Pedro", true);
  SendCommand(cmd::kNewOperator);
  EXPECT_TRUE(fs::is_directory(data + "/Operadores/Pedro"));
  // A name containing '/' is refused, so no folder "a" is created under Clientes.
  answer("a/b", true);  // refused: never a nested folder
  SendCommand(cmd::kNewClient);
  EXPECT_FALSE(fs::exists(data + "/Clientes/a"));
  ::unsetenv("TOLVARINE_SELF_TEST");
  // Built directly for clients with no parent, so its title and its 40-character limit can be
  // checked without opening it modally.
  CNewRecordDlg dlg(nullptr, RecordKind::Clients);
  EXPECT_EQ(dlg.GetTitle(), "New Client");
  dlg.NameEdit()->WriteText(wxString(40, 'x'));
  dlg.NameEdit()->WriteText("y");  // the 41st character is not taken
  EXPECT_EQ(dlg.Name(), std::string(40, 'x'));
}
