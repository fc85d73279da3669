// The main window's rules that need no window: timers, temporary files, command line, menus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/AppLook.h"
#include "app/CommandIds.h"
#include "app/CommandLine.h"
#include "app/FramePanes.h"
#include "app/MainMenu.h"
#include "platform/TempFolder.h"
#include "app/TimerRules.h"
#include "support/TempRoot.h"

namespace fs = std::filesystem;
using tolv::TimerWork;

TEST(FrameTimers, EachTickDoesItsWorkOnlyWhileNeitherFlagIsSet) {
  struct Case {
    int timer;
    bool receiving;
    bool busy;
    TimerWork work;
  } cases[] = {
      {127, false, false, TimerWork::kShiftLateJob},
      {196, false, false, TimerWork::kRebuildPendingList},
      {199, false, false, TimerWork::kNone},
      {127, true, false, TimerWork::kNone},
      {127, false, true, TimerWork::kNone},
      {196, true, false, TimerWork::kNone},
      {196, false, true, TimerWork::kNone},
      {196, true, true, TimerWork::kNone},
      {5, false, false, TimerWork::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tolv::WorkForTick(c.timer, c.receiving, c.busy), c.work)
        << c.timer << " receiving " << c.receiving << " busy " << c.busy;
}

TEST(FrameTimers, ASkippedTickIsNotQueued) {
  int shifts = 0;
  tolv::CFrameTimerWork work;
  work.shiftLateJob = [&](int) { return ++shifts, false; };
  work.OnTick(127, true, false, 0);
  work.OnTick(127, false, true, 0);
  EXPECT_EQ(shifts, 0);
  work.OnTick(127, false, false, 0);  // the first tick after the flags clear runs once
  EXPECT_EQ(shifts, 1);
}

TEST(FrameTimers, ShiftReloadsThePlannerOnlyWhenAJobMoved) {
  int reloads = 0;
  bool moved = false;
  int tabSeen = -1;
  tolv::CFrameTimerWork work;
  work.shiftLateJob = [&](int tab) { return tabSeen = tab, moved; };
  work.reloadPlanner = [&] { ++reloads; };
  work.OnTick(127, false, false, 2);
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(tabSeen, 2);
  moved = true;
  work.OnTick(127, false, false, 2);
  EXPECT_EQ(reloads, 1);
}

TEST(FrameTimers, AShiftThatRenamedAJobShowsItsNewNameInThePlannerAndTheQueue) {
  std::vector<std::string> done;
  bool moved = false;
  tolv::CFrameTimerWork work;
  work.shiftLateJob = [&](int) { return moved; };
  work.reloadPlanner = [&] { done.push_back("planner"); };
  work.refillQueueView = [&](int tab) { return done.push_back("queue " + std::to_string(tab)), true; };
  work.OnTick(127, false, false, 2);
  EXPECT_TRUE(done.empty());
  moved = true;
  work.OnTick(127, false, false, 2);
  EXPECT_EQ(done, (std::vector<std::string>{"planner", "queue 2"}));
  // Start-up's shift does the same for the first tab.
  done.clear();
  EXPECT_TRUE(work.ShiftLateJob(0));
  EXPECT_EQ(done, (std::vector<std::string>{"planner", "queue 0"}));
}

// The minute's refill reads the active queue and then the planner, so both follow their folder.
TEST(FrameTimers, PendingRebuildRefillsTheActiveQueueAndThePlannerUnlessThereIsNoTab) {
  std::vector<std::string> done;
  bool rebuilt = true;
  tolv::CFrameTimerWork work;
  work.rebuildPendingList = [&] { return rebuilt; };
  work.refillQueueView = [&](int tab) { return done.push_back("queue " + std::to_string(tab)), true; };
  work.reloadPlanner = [&] { done.push_back("planner"); };
  work.OnTick(196, false, false, 1);
  work.OnTick(196, false, false, -1);  // no machine tab: stops after the rebuild
  rebuilt = false;
  work.OnTick(196, false, false, 1);
  EXPECT_EQ(done, (std::vector<std::string>{"queue 1", "planner"}));
  // No pending list in the program: the active queue and the planner still follow.
  work.rebuildPendingList = nullptr;
  work.OnTick(196, false, false, 3);
  work.OnTick(196, true, false, 3);  // but never while receiving
  EXPECT_EQ(done, (std::vector<std::string>{"queue 1", "planner", "queue 3", "planner"}));
}

TEST(TemporaryDesigns, CloseDeletesOnlyTheDesignFilesOfTheFolder) {
  tolv::testing::TempRoot root;
  std::string folder = root / "Tolvarine";
  fs::create_directories(folder + "/keep.dst");  // a folder, not a file
  // A deleted design's colour file goes with it, whatever its case; every other colour file stays.
  for (const char* name : {"temp.dst", "RECIBIDO.DST", "RECIBIDO.edr", "flor.Dst", "flor.EDR", "flor.pes",
                           "dst", "notas.txt", "solo.edr", "keep.edr", "link.edr", "RECIBIDO-1.edr"})
    std::ofstream(folder + "/" + name) << "x";
  std::ofstream(root / "elsewhere.dst") << "x";
  fs::create_symlink(root / "elsewhere.dst", folder + "/link.dst");
  EXPECT_EQ(tolv::DeleteDesignFilesIn(folder), 3);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"RECIBIDO-1.edr", "dst", "flor.pes", "keep.dst", "keep.edr", "link.dst",
                                            "link.edr", "notas.txt", "solo.edr"}));
  EXPECT_TRUE(fs::exists(root / "elsewhere.dst"));
  EXPECT_EQ(tolv::DeleteDesignFilesIn(root / "missing"), -1);
}

TEST(TemporaryDesigns, EachProgramHasItsOwnFolderAndLeftoversOfGoneProgramsGo) {
  tolv::testing::TempRoot root;
  std::string temp = tolv::ProcessTempFolder();
  EXPECT_NE(temp.find('/' + std::to_string(::getpid()) + '/'), std::string::npos);
  EXPECT_EQ(tolv::TempDesignPath(), temp + "temp.dst");
  std::string tmpRoot = root / "Tolvarine/tmp";
  fs::create_directories(tmpRoot + "/999999999");  // no such process
  fs::create_directories(tmpRoot + "/1");          // init runs: another program's folder stays
  std::string error;
  ASSERT_TRUE(tolv::PrepareProcessTempFolder(error)) << error;
  EXPECT_TRUE(fs::is_directory(temp));
  EXPECT_FALSE(fs::exists(tmpRoot + "/999999999"));
  EXPECT_TRUE(fs::exists(tmpRoot + "/1"));
  tolv::RemoveProcessTempFolder();
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_TRUE(fs::exists(tmpRoot + "/1"));
}

TEST(CommandLine, DesignPathKeepsItsCaseAndLosesItsQuotes) {
  EXPECT_EQ(tolv::DesignPathFromArguments({}), "");
  EXPECT_EQ(tolv::DesignPathFromArguments({"\"\""}), "");
  EXPECT_EQ(tolv::DesignPathFromArguments({"/Diseños/Star.DST"}), "/Diseños/Star.DST");
  EXPECT_EQ(tolv::DesignPathFromArguments({"\"C:\\Mis", "Bordados\\Flor.PES\""}),
            "C:\\Mis Bordados\\Flor.PES");
}

TEST(MainMenu, MenusComeInOrderAndUnbuiltCommandsAreUnavailable) {
  std::vector<std::string> titles;
  for (const auto& menu : tolv::MainMenuSpec()) titles.push_back(menu.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"New", "View", "Customization", "Timeline",
                                              "Virtual COM Ports", "Help"}));
  EXPECT_TRUE(tolv::IsCommandAvailable(tolv::cmd::kViewCaptionBar));
  EXPECT_TRUE(tolv::IsCommandAvailable(tolv::cmd::kAbout));
  EXPECT_TRUE(tolv::IsCommandAvailable(tolv::cmd::kHelp));
  EXPECT_TRUE(tolv::IsCommandAvailable(tolv::cmd::kRenewSchedule));
  EXPECT_TRUE(tolv::IsCommandAvailable(tolv::cmd::kViewCalendar));
  std::vector<int> toolbar;
  for (const auto& tool : tolv::MainToolbarSpec()) toolbar.push_back(tool.id);
  EXPECT_EQ(toolbar, (std::vector<int>{32897, 0, 32973, 32860, 0, 32843, 32844, 32845, 32846}));
}

TEST(MainMenu, PortItemsPromptInTheStatusBar) {
  const struct {
    int id;
    const char* prompt;
  } items[] = {{32959, "COM110 serial port ready to listen"},
               {32963, "COM111 serial port ready to listen"},
               {32964, "COM112 serial port ready to listen"},
               {32965, "COM113 serial port ready to listen"},
               {32966, "COM114 serial port ready to listen"},
               {32967, "COM115 serial port ready to listen"},
               {32962, "Registers transmissions from other applications"},
               {32969, ""}};
  for (const auto& item : items) {
    const tolv::MenuItemSpec* spec = tolv::FindMenuItem(item.id);
    ASSERT_NE(spec, nullptr) << item.id;
    EXPECT_EQ(spec->prompt, item.prompt) << item.id;
  }
  EXPECT_EQ(tolv::FindMenuItem(12345), nullptr);
}

TEST(MainMenu, EveryPaneToggleFindsItsPane) {
  for (int id : {181, 32928, 32929, 32930, 32931, 32932, 32933, 32934, 32897}) {
    const tolv::PaneSpec* pane = tolv::FindPaneByCommand(id);
    ASSERT_NE(pane, nullptr) << id;
  }
  EXPECT_EQ(tolv::FindPaneByCommand(32929)->caption, "Marathon");
  EXPECT_EQ(tolv::FindPaneByCommand(32929)->id, 202);
  EXPECT_FALSE(tolv::FindPaneByCommand(32897)->shownAtStart);
}

TEST(AppLook, EachMenuLookHasItsStyle) {
  EXPECT_STREQ(tolv::LookForCommand(32886).name, "VS 2008");
  EXPECT_STREQ(tolv::LookForCommand(32885).name, "Office 2000");
  EXPECT_EQ(tolv::LookForCommand(33285).tabs, tolv::TabStyle::kRounded);
  EXPECT_STREQ(tolv::LookForCommand(33000).name, "VS 2005");
}
