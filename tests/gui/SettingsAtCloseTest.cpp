// What the settings keep: values read back exactly as written, a settings file that is no file
// refused with its reason, and the machines' copy following every change to the machine folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/app.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/SettingsKeys.h"
#include "app/WindowPlacement.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WxSettingsStore.h"
#include "FrameCommands.h"
#include "support/TempRoot.h"
#include "workorders/gui/MachinesDlg.h"

namespace fs = std::filesystem;
using namespace tolv;
namespace cmd = tolv::cmd;

namespace {

// Values with $, %, backslashes, a trailing backslash, outer blanks, quotes and non-ASCII letters,
// any of which a file format could expand or strip.
TEST(SettingsFile, ValuesReadBackExactlyAsWritten) {
  tolv::testing::TempRoot root;
  const std::string path = root / "config/tolvarine/Aplication Tolvarine.ini";
  const std::string values[] = {
      "C:\\Pedidos\\$HOME\\", "Tienda $5 ${PATH}", "%USERPROFILE%\\Bordados 50%",
      "\\\\servidor\\$compartido", "$", "\\", "fin con barra\\", " blancos y \"comillas\" ",
      "C:\\Mis Diseños\\"};
  {
    std::vector<std::string> problems;
    auto store = OpenSettingsFile(path, problems);
    for (size_t i = 0; i < std::size(values); ++i)
      ASSERT_TRUE(store->WriteString("Pruebas", "Valor " + std::to_string(i), values[i]));
    std::string error;
    ASSERT_TRUE(store->Flush(error)) << error;
  }
  // Read back in a new session, and written again by it unchanged.
  for (int session = 0; session < 2; ++session) {
    std::vector<std::string> problems;
    auto store = OpenSettingsFile(path, problems);
    EXPECT_TRUE(problems.empty());
    for (size_t i = 0; i < std::size(values); ++i)
      EXPECT_EQ(ReadProfileString(*store, "Pruebas", "Valor " + std::to_string(i), "?"), values[i])
          << "session " << session;
    std::string error;
    ASSERT_TRUE(store->Flush(error)) << error;
  }
}

TEST(SettingsFile, AValueWrittenByHandIsNotExpanded) {
  tolv::testing::TempRoot root;
  const std::string path = root / "Aplication Tolvarine.ini";
  // The file is written directly, not through the store, so reading it shows how the store parses
  // text it did not write. The trailing semicolon must also survive.
  std::ofstream(path) << "[Clientes]\nNombres=Tienda $5 ${HOME} %PATH%;\n";
  std::vector<std::string> problems;
  auto store = OpenSettingsFile(path, problems);
  EXPECT_EQ(ReadProfileString(*store, "Clientes", "Nombres", ""), "Tienda $5 ${HOME} %PATH%;");
}

TEST(SettingsFile, DeletedValuesAndValueNames) {
  tolv::testing::TempRoot root;
  std::vector<std::string> problems;
  auto store = OpenSettingsFile(root / "Aplication Tolvarine.ini", problems);
  CMemorySettingsStore memory;
  // The same script runs against the file store and the in-memory store, so both must give the
  // same answers.
  for (ISettingsStore* s : {static_cast<ISettingsStore*>(store.get()),
                            static_cast<ISettingsStore*>(&memory)}) {
    s->WriteString("Maquinas", "Numero", "3");
    s->WriteString("Maquinas", "1", "1 Tajima 12 12 COM1");
    s->WriteString("Maquinas", "3", "3 Happy 2 15 COM3");
    s->WriteString("Maquinas/Sub", "9", "not a value of Maquinas itself");
    // Names come out sorted, not in the order written (Numero was first). The key in
    // "Maquinas/Sub" is not listed under "Maquinas".
    EXPECT_EQ(s->ValueNames("Maquinas"), (std::vector<std::string>{"1", "3", "Numero"}));
    EXPECT_TRUE(s->DeleteValue("Maquinas", "3"));
    EXPECT_TRUE(s->DeleteValue("Maquinas", "7"));  // never there: gone all the same
    EXPECT_FALSE(s->ReadString("Maquinas", "3"));
    EXPECT_EQ(s->ValueNames("Maquinas"), (std::vector<std::string>{"1", "Numero"}));
    EXPECT_TRUE(s->ValueNames("Nada").empty());
  }
}

TEST(SettingsFile, ASettingsFileThatIsNoFileIsRefusedAtOnceWithItsReason) {
  for (bool pipe : {true, false}) {
    tolv::testing::TempRoot root;
    const std::string path = root / "Aplication Tolvarine.ini";
    // One pass puts a FIFO at the settings path, the other a directory.
    if (pipe) ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    else fs::create_directories(path);
    // The open runs on its own thread, because opening a FIFO for reading blocks until a writer
    // appears and would hang the test itself.
    auto opened = std::async(std::launch::async, [&] {
      std::vector<std::string> problems;
      auto store = OpenSettingsFile(path, problems);
      return problems;
    });
    // Ten seconds without a result counts as the open having waited on the path.
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "the settings file was waited on";
      std::ofstream(path) << "";  // frees the open, so the test can end
    }
    // get() waits for the thread, so it only returns once the open has ended.
    std::vector<std::string> problems = opened.get();
    ASSERT_EQ(problems.size(), 1u);
    // Exactly one problem is reported, and it names the kind of path that was found.
    EXPECT_NE(problems[0].find(pipe ? "named pipe" : "folder"), std::string::npos) << problems[0];
  }
}

class SettingsAtClose : public ::testing::Test {
 protected:
  // ProcessIdle carries out the frame's delayed destruction before the core shuts down.
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }
  void Open() {
    // Settings a test wants the program to start with are written to m_settings before this call.
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(m_settings), {}, 2026);
    m_frame = new CMainFrame(m_app);
    ASSERT_TRUE(m_frame->IsCreated());
    m_frame->Show();
  }
  // Runs the "New Machine ..." command; `work` does what the user does in the dialog.
  void InMachinesDialog(const std::function<void(CMachinesDlg&)>& work) {
    bool seen = false;
    wxTheApp->CallAfter([&] {
      CMachinesDlg* dlg = nullptr;
      for (wxWindow* w : wxTopLevelWindows)
        if ((dlg = dynamic_cast<CMachinesDlg*>(w))) break;
      ASSERT_NE(dlg, nullptr);
      seen = true;
      // The message handlers are replaced with silent ones, and the second one answers true.
      dlg->SetMessageHandlers([](const wxString&) {}, [](const wxString&) { return true; });
      work(*dlg);
    });
    tolv::testing::SendCommand(m_frame, cmd::kNewMachine);
    EXPECT_TRUE(seen);
  }
  std::string Stored(const char* section, const std::string& key) {
    return ReadProfileString(m_app.Settings(), section, key, "<none>");
  }

  tolv::testing::TempRoot m_root;
  CMemorySettingsStore m_settings;
  CEmbroideryManagerCore m_app;
  CMainFrame* m_frame = nullptr;
};

TEST_F(SettingsAtClose, MachinesAddedOrRemovedInTheDialogReachTheSettings) {
  Open();
  // One machine already exists in row 0, so the inserted machine is row 1 and is stored under key
  // "2".
  InMachinesDialog([](CMachinesDlg& dlg) {
    dlg.OnInsertMachine();
    dlg.List().SetItem(1, CMachinesDlg::kMaker, "Brother");
    dlg.List().SetItem(1, CMachinesDlg::kProtocol, "COM15");
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(&dlg);
    // Pressing OK stores the new machine. The stored line combines its number, the maker, the
    // dialog's defaults and the protocol text.
    dlg.ProcessWindowEvent(ok);
  });
  EXPECT_EQ(Stored(keys::kMachines, "2"), "2 Brother 1 1 COM15");
  EXPECT_EQ(Stored(keys::kMachines, keys::kMachineCount), "2");

  // A removal is done at once: the dialog closed without OK still changed the machines.
  InMachinesDialog([](CMachinesDlg& dlg) {
    // Only row 1 ends up selected, so only the second machine is removed.
    for (long row = 0; row < dlg.List().GetItemCount(); ++row)  // the last row alone
      dlg.List().SetItemState(row, row == 1 ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    dlg.OnRemoveMachine();
    // The dialog ends with Cancel, yet the removal must already have reached both disk and
    // settings.
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_FALSE(fs::exists(m_root / "Mis Bordados 2026/Maquinas/2"));
  EXPECT_EQ(Stored(keys::kMachines, "2"), "<none>");
  EXPECT_EQ(Stored(keys::kMachines, keys::kMachineCount), "1");
  EXPECT_EQ(Stored(keys::kMachines, "1"), "1 Tajima 12 12 192.168.1.200");
}

TEST_F(SettingsAtClose, MachinesRemovedFromDiskLoseTheirLine) {
  const std::string machines = m_root / "Mis Bordados 2026/Maquinas";
  // Only machine 3 has a folder on disk. Machines 1 and 5 are listed in the settings only.
  fs::create_directories(machines + "/3");
  std::ofstream(machines + "/3/config.txt") << "3 Barudan 6 9 COM3";
  m_settings.WriteString(keys::kMachines, keys::kMachineCount, "5");
  m_settings.WriteString(keys::kMachines, "1", "1 Tajima 12 12 192.168.1.200");
  m_settings.WriteString(keys::kMachines, "3", "3 Barudan 6 9 COM3");
  m_settings.WriteString(keys::kMachines, "5", "5 Happy 2 15 COM5");
  Open();
  m_frame->LoadMachines();  // as the start-up does once the window is built
  EXPECT_EQ(m_app.Settings().ValueNames(keys::kMachines),
            (std::vector<std::string>{"3", keys::kMachineCount}));
  EXPECT_EQ(Stored(keys::kMachines, keys::kMachineCount), "3");
}

TEST_F(SettingsAtClose, ALookChangeAloneStillStoresThePlacement) {
  Open();
  tolv::testing::SendCommand(m_frame, cmd::kLookWindowsXP);
  // Closing is what stores the placement. ProcessIdle completes the destruction, and clearing the
  // pointer keeps TearDown from destroying the frame again.
  m_frame->Close();
  wxTheApp->ProcessIdle();
  m_frame = nullptr;
  EXPECT_TRUE(ParseWindowPlacement(Stored(keys::kWorkspace, keys::kMainWindow)))
      << Stored(keys::kWorkspace, keys::kMainWindow);
  EXPECT_NE(Stored(keys::kWorkspace, keys::kApplicationLook), "<none>");
}

}  // namespace
