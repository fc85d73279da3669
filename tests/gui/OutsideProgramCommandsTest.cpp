// The main window's commands that hand work to other programs, with the programs and questions
// replaced by recorders.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <filesystem>
#include <fstream>

#include "app/CommandIds.h"
#include "app/gui/OutsideProgramCommands.h"
#include "platform/SettingsStore.h"
#include "support/TempRoot.h"
#include "workorders/JobFileName.h"

namespace fs = std::filesystem;
using namespace tolv;

namespace {

// Builds the commands over an in-memory settings store and a "maquinas" folder under a temporary
// root, with every hook replaced by a recorder: what is shown, told, asked, started and opened
// piles up in the vectors below, while m_answer and m_startsWork decide the answers.
class OutsideCommands : public ::testing::Test {
 protected:
  OutsideCommands() {
    COutsideProgramCommands::Hooks hooks;
    hooks.currentDesign = [this] { return m_design; };
    hooks.helpFile = [this] { return m_help; };
    hooks.setStatusText = [this](const std::string& t) { m_status.push_back(t); };
    hooks.tell = [this](const std::string& t) { m_told.push_back(t); };
    hooks.ask = [this](const std::string& t) {
      m_asked.push_back(t);
      return m_answer;
    };
    hooks.afterJobsDeleted = [this] { ++m_refills; };
    // A start succeeds only when it is the second one recorded since m_started was last cleared,
    // and only while m_startsWork holds. With m_startsWork true the first editor tried fails and
    // the second starts; with it false every attempt fails.
    hooks.start = [this](const ProgramStart& s) {
      m_started.push_back(s);
      return LaunchResult{m_startsWork && m_started.size() == 2, ""};
    };
    hooks.openWithDesktop = [this](const std::string& path) {
      m_opened.push_back(path);
      return LaunchResult{true, ""};
    };
    // The hooks are moved in and their lambdas capture this, so every member they touch must
    // outlive m_commands; being declared last, m_commands is destroyed first.
    m_commands = std::make_unique<COutsideProgramCommands>(m_settings, m_root / "maquinas",
                                                           std::move(hooks));
  }

  // Writes a one-byte job file for the machine, named by BuildJobFileName for 9:minute on a fixed
  // day, after creating the machine's folder; returns its full path.
  std::string PendingJob(int machine, int minute) {
    JobNameFields job;
    job.machineNumber = machine;
    job.start = COleDateTime(2026, 12, 14, 9, minute, 0);
    job.designPath = "rosa.dst";
    fs::create_directories(m_root / ("maquinas/" + std::to_string(machine)));
    std::string path = m_root / ("maquinas/" + std::to_string(machine) + "/" + BuildJobFileName(job));
    std::ofstream(path) << "x";
    return path;
  }

  tolv::testing::TempRoot m_root;
  CMemorySettingsStore m_settings;
  std::string m_design, m_help;
  bool m_answer = true, m_startsWork = true;
  int m_refills = 0;
  std::vector<std::string> m_status, m_told, m_asked, m_opened;
  std::vector<ProgramStart> m_started;
  std::unique_ptr<COutsideProgramCommands> m_commands;
};

}  // namespace

// Jobs of machines 1 and 12 plus a file that is no job: the question must count 2, and only the
// job files may go.
TEST_F(OutsideCommands, DeletingUnsentJobsAsksWithTheCountAndDeletesOnlyThem) {
  std::string a = PendingJob(1, 10), b = PendingJob(12, 20);
  std::string kept = m_root / "maquinas/1/notas.txt";
  std::ofstream(kept) << "x";
  // Declining first shows that the question comes before any deletion.
  m_answer = false;
  m_commands->OnDeleteUnsent();
  ASSERT_EQ(m_asked.size(), 1u);
  EXPECT_NE(m_asked[0].find("2 órdenes"), std::string::npos) << m_asked[0];
  EXPECT_TRUE(fs::exists(a) && fs::exists(b));  // declined: nothing touched
  EXPECT_EQ(m_refills, 0);

  m_answer = true;
  m_commands->OnDeleteUnsent();
  EXPECT_FALSE(fs::exists(a) || fs::exists(b));
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_EQ(m_refills, 1);
}

// With no design selected, the command only sets the status text.
TEST_F(OutsideCommands, EditorsAreTriedInTurnUntilOneStarts) {
  m_design = "";
  m_commands->OnEditExternal();
  EXPECT_EQ(m_status, (std::vector<std::string>{"Seleccione un bordado"}));
  EXPECT_TRUE(m_started.empty());

  // The design as the explorer holds it: a local path in the folder that stands for C:\merlow.
  m_design = m_root / "merlow/flores/rosa.dst";
  m_commands->OnEditExternal();
  ASSERT_EQ(m_started.size(), 2u) << (m_told.empty() ? "" : m_told.front());
  // The first failed, the second started; the third is not tried.
  EXPECT_EQ(m_started[1].arguments.front(), "Quorrel");
  EXPECT_EQ(m_started[1].arguments[1], "c:\\merlow\\flores\\rosa.dst");
  EXPECT_TRUE(m_told.empty());

  // Clearing restarts the start hook's count; with every start failing, all three editors are
  // tried and one message is told.
  m_started.clear();
  m_startsWork = false;
  m_commands->OnEditExternal();
  EXPECT_EQ(m_started.size(), 3u);
  EXPECT_EQ(m_told, (std::vector<std::string>{"Error abriendo Merlow"}));
}

// The help file is named but not yet written, so the first call only tells.
TEST_F(OutsideCommands, HelpOpensThroughTheDesktopAndExtensionsNeedNothing) {
  m_help = m_root / "Tolvarine/tolvarine.chm";
  m_commands->OnHelp();
  ASSERT_EQ(m_told.size(), 1u);  // no help file: said, nothing opened
  EXPECT_TRUE(m_opened.empty());
  fs::create_directories(m_root / "Tolvarine");
  std::ofstream(m_help) << "x";
  m_commands->OnHelp();
  EXPECT_EQ(m_opened, (std::vector<std::string>{m_help}));
  m_commands->OnShowExtensions();
  EXPECT_EQ(m_told.back(), kExtensionsAlwaysShown);
}

TEST_F(OutsideCommands, MenuCommandsReachThem) {
  wxFrame frame(nullptr, wxID_ANY, "t");
  // Bind routes the frame's menu and update-UI events for these commands to the object.
  m_commands->Bind(frame);
  m_design = m_root / "merlow/flores/rosa.dst";
  wxCommandEvent edit(wxEVT_MENU, WxCommandId(cmd::kEditInMerlow));
  frame.ProcessWindowEvent(edit);
  EXPECT_FALSE(m_started.empty());
  // With the design cleared, the update handler must decide the state (GetSetEnabled) and decide
  // it disabled.
  wxUpdateUIEvent update(WxCommandId(cmd::kEditInMerlow));
  m_design.clear();
  frame.ProcessWindowEvent(update);
  EXPECT_TRUE(update.GetSetEnabled());
  EXPECT_FALSE(update.GetEnabled());
}
