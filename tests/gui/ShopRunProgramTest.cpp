// The real program on the populated shop, as a whole: it closes when told to while a work order
// is open (once the order has ended, never from under it); two programs working on one shop keep
// drawing their lists; a message shown while it is driven goes to standard error instead of a box
// nobody answers; opened from the file manager it names the colours of a design after the threads
// as the running program does, and registers the design types only once; the operators and clients
// a work order listed are kept in the settings and seed the next year's data root; a start after a
// kill has its hoop pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ShopRun.h"
#include "planner/JobDrag.h"
#include "platform/OleDateTime.h"
#include "support/TodayMinutes.h"
#include "workorders/HoopTables.h"
#include "workorders/JobFileName.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

bool Pong(const std::string& answer) { return answer.rfind("pong ", 0) == 0; }

class ShopRunProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PopulatedShop::DayEndsSoon()) GTEST_SKIP() << "the day ends within minutes: today's planner has no room";
  }

  std::string Scratch(const std::string& name) const { return m_shop.Root() + "/run-" + name; }

  std::unique_ptr<RunningProgram> Start(const std::string& name, std::map<std::string, std::string> env = {},
                                        std::vector<std::string> arguments = {}) {
    std::map<std::string, std::string> environment = m_shop.Environment();
    for (auto& [key, value] : env) environment[key] = value;
    auto program = std::make_unique<RunningProgram>(environment, Scratch(name), std::move(arguments));
    EXPECT_TRUE(Pong(program->Ask({"ping"}, 60s))) << program->State();
    return program;
  }

  // "Send to Embroidery" on a design of the designs folder, clicked in the explorer.
  void OpenWorkOrder(RunningProgram& program, const std::string& design) {
    ASSERT_NE(program.Ask({"explore", m_shop.DesignsFolder()}), "0");
    ASSERT_EQ(program.Ask({"pick", design}), m_shop.DesignsFolder() + "/" + design);
    ASSERT_EQ(program.Ask({"menu", "send-to-embroidery"}), "queued");
    const std::string order = program.AskUntil({"order"}, [](const std::string& a) { return a != "none"; });
    ASSERT_TRUE(Holds(order, "design=" + m_shop.DesignsFolder() + "/" + design)) << order;
    // A new order starts on the 12 cm circle, a pale blue fabric, the left chest and one piece.
    EXPECT_EQ(program.Ask({"order-start"}), "7\t0xFFCCCC\tPecho Izquierdo\t1");
  }

  PopulatedShop m_shop;
};

// The exit command given while a work order is open once crashed the program: the window was
// gone when the order ended and told it so. It now closes once the order has ended.
TEST_F(ShopRunProgram, ExitWithAWorkOrderOpenClosesOnceTheOrderHasEnded) {
  auto program = Start("exit-with-order");
  OpenWorkOrder(*program, "Star.DST");
  ASSERT_EQ(program->Ask({"menu", "exit"}), "queued");
  // The order is still the user's: the window waits for it.
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(program->Alive()) << program->State();
  EXPECT_NE(program->Ask({"order"}), "none");
  EXPECT_EQ(program->Ask({"order-exit"}), "done");
  EXPECT_EQ(program->WaitForEnd(30s), 0) << program->Err();
  EXPECT_NE(program->Out().find("close: layout and options"), std::string::npos) << program->Out();
}

// A drag the planner refuses says why; driven, the words go to standard error, and the program
// answers the next command and closes as always.
TEST_F(ShopRunProgram, ARefusedPlannerDragSaysWhyOnStandardError) {
  const std::string job = m_shop.FileJob(PopulatedShop::kSerialMachine, LaterToday(120), "MOVIDO.dst");
  auto program = Start("drag-refused");
  const std::string path = m_shop.Queue(PopulatedShop::kSerialMachine) + "/" + job;
  ASSERT_TRUE(Holds(program->AskUntil({"planner"}, [&](const std::string& a) { return Holds(a, path); }), path));
  EXPECT_EQ(program->Ask({"planner-drag", path, "-100000"}), "refused");
  EXPECT_NE(program->Err().find(JobDragRefusalText(JobDragRefusal::kIntoPast)), std::string::npos) << program->Err();
  EXPECT_EQ(program->Ask({"ping"}).rfind("pong", 0), 0u);
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// Two programs on one shop, each saving jobs and dragging them in its planner while both shift the
// late jobs: their queue lists are filled again under them many times, and neither stops on a
// list drawn with thumbnails it no longer has.
TEST_F(ShopRunProgram, TwoProgramsSavingAndDraggingOnOneShopKeepDrawingTheirLists) {
  const std::string config = m_shop.Root() + "/config-second";
  std::filesystem::copy(m_shop.ConfigHome(), config, std::filesystem::copy_options::recursive);
  PtyPair machineCable(911), listeningCable(912);
  std::map<std::string, std::string> second{
      {"XDG_CONFIG_HOME", config},
      {"XDG_DATA_HOME", m_shop.Root() + "/data-second"},
      {"TOLVARINE_SERIAL_MAP", "COM" + std::to_string(PopulatedShop::kSerialPort) + "=" + machineCable.SlavePath() +
                                   ",COM" + std::to_string(PopulatedShop::kFirstListeningPort) + "=" +
                                   listeningCable.SlavePath()}};
  std::vector<std::unique_ptr<RunningProgram>> programs;
  programs.push_back(Start("first-of-two"));
  programs.push_back(Start("second-of-two", second));
  const std::string queue = m_shop.Queue(PopulatedShop::kSerialMachine) + "/";
  for (int round = 0; round < 3; ++round) {
    for (auto& program : programs) {
      ASSERT_TRUE(program->Alive()) << program->State();
      const std::vector<std::string> before = m_shop.Jobs(PopulatedShop::kSerialMachine);
      OpenWorkOrder(*program, "Star.DST");
      ASSERT_EQ(program->Ask({"order-fill", std::to_string(PopulatedShop::kSerialMachine), PopulatedShop::kOperator,
                              PopulatedShop::kClient, std::to_string(round + 1)}),
                "filled\tsave\tsend");
      ASSERT_EQ(program->Ask({"order-save"}), "done");
      ASSERT_EQ(program->AskUntil({"order"}, [](const std::string& a) { return a == "none"; }), "none");
      // The new job, dragged half an hour later in this program's planner; the other program's
      // shift may have renamed it already, which refuses the drag and is no fault.
      for (const std::string& name : m_shop.Jobs(PopulatedShop::kSerialMachine))
        if (!std::binary_search(before.begin(), before.end(), name) && IsWellFormedJobName(name))
          program->Ask({"planner-drag", queue + name, "30"});
      program->Ask({"queue", std::to_string(PopulatedShop::kSerialMachine)});
    }
  }
  for (auto& program : programs) {
    const std::string ticks =
        program->AskUntil({"ticks", "late"}, [](const std::string& a) { return std::atoi(a.c_str()) >= 3; }, 60s);
    EXPECT_GE(std::atoi(ticks.c_str()), 3) << program->State();
  }
  for (auto& program : programs) {
    EXPECT_EQ(program->Close(), 0) << program->Err();
    EXPECT_EQ(program->Err().find("assertion"), std::string::npos) << program->Err();
  }
}

// Opening a work order lists the shop's operators and clients; the settings keep those lists, and
// the next year's data root (here a new "C:\" without it) starts with the same people.
TEST_F(ShopRunProgram, TheNamesAWorkOrderListedSeedTheNextYearsDataRoot) {
  const std::string operators = m_shop.DataRoot() + "/Operadores";
  std::filesystem::remove_all(operators);
  for (const char* name : {"Ana", "Luis", "Pedro"}) std::filesystem::create_directories(operators + "/" + name);
  {
    auto program = Start("names-listed");
    OpenWorkOrder(*program, "Star.DST");
    EXPECT_EQ(program->Ask({"order-exit"}), "done");
    EXPECT_EQ(program->Close(), 0) << program->Err();
  }
  const std::string settings = RunningProgram::Read(m_shop.SettingsFile());
  EXPECT_NE(settings.find("[Operadores]\nNombres=Ana;Luis;Pedro;\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("[Clientes]\nNombres=Boutique;Club Norte;Colegio San Jose;Hotel Mar;\n"), std::string::npos)
      << settings;

  const std::string nextRoot = m_shop.Root() + "/otro-disco";
  std::filesystem::create_directories(nextRoot);
  auto program = Start("next-year", {{"TOLVARINE_ROOT", nextRoot}});
  const std::string data = nextRoot + "/Mis Bordados " + std::to_string(m_shop.Year());
  auto names = [](const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) out.push_back(entry.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(data + "/Operadores"), (std::vector<std::string>{"Ana", "Luis", "Pedro"}));
  EXPECT_EQ(names(data + "/Clientes"),
            (std::vector<std::string>{"Boutique", "Club Norte", "Colegio San Jose", "Hotel Mar"}));
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// A design opened from the file manager (command-line mode) shows its colours under the names of
// the nearest threads, as the running program does: in a shop without a stock file, the basic
// colours'.
TEST_F(ShopRunProgram, ADesignOpenedFromTheFileManagerNamesItsColoursAsTheProgramDoes) {
  std::filesystem::remove(m_shop.ProgramFolder() + "/Hilos/Stock.tdb");
  std::string shown;
  {
    auto program = Start("colours-in-the-program");
    OpenWorkOrder(*program, "Star.DST");
    shown = program->Ask({"order-colours"});
    EXPECT_EQ(program->Ask({"order-exit"}), "done");
    EXPECT_EQ(program->Close(), 0) << program->Err();
  }
  ASSERT_FALSE(Fields(shown).empty()) << shown;
  for (const std::string& name : Fields(shown)) EXPECT_NE(name.find_first_not_of(' '), std::string::npos) << shown;

  auto opened = Start("colours-from-the-file-manager", {}, {m_shop.DesignsFolder() + "/Star.DST"});
  const std::string order = opened->AskUntil({"order"}, [](const std::string& a) { return a != "none"; });
  ASSERT_NE(order, "none") << opened->State();
  EXPECT_EQ(opened->Ask({"order-colours"}), shown);
  EXPECT_EQ(opened->Ask({"order-exit"}), "done");
  EXPECT_EQ(opened->WaitForEnd(30s), 0) << opened->Err();
}

// The first design opened from the file manager registers the design types and makes the program
// their default; the user then chooses another program for DST files, and the next design opened
// from the file manager leaves that choice, and the program's desktop entry, alone.
TEST_F(ShopRunProgram, OpenedFromTheFileManagerTwiceTheTypesAreRegisteredOnce) {
  const std::string data = m_shop.Root() + "/data-file-manager";
  const std::map<std::string, std::string> env{{"XDG_DATA_HOME", data}};
  const std::string xdg = "XDG_CONFIG_HOME='" + m_shop.ConfigHome() + "' XDG_DATA_HOME='" + data + "' ";
  const std::string design = m_shop.DesignsFolder() + "/Star.DST";
  auto openAndLeave = [&](const std::string& name) {
    auto program = Start(name, env, {design});
    ASSERT_NE(program->AskUntil({"order"}, [](const std::string& a) { return a != "none"; }), "none")
        << program->State();
    EXPECT_EQ(program->Ask({"order-exit"}), "done");
    EXPECT_EQ(program->WaitForEnd(30s), 0) << program->Err();
  };
  openAndLeave("first-from-the-file-manager");
  const std::string query = xdg + "xdg-mime query default application/x-tolvarine-dst 2>/dev/null";
  if (CommandOutput(query).find("tolvarine.desktop") == std::string::npos) GTEST_SKIP() << "xdg-mime sets no default here";
  const std::string entry = data + "/applications/tolvarine.desktop";
  std::ofstream(entry, std::ios::app) << "# the user's own line\n";

  std::ofstream(data + "/applications/otro-programa.desktop")
      << "[Desktop Entry]\nType=Application\nName=Otro\nExec=true %f\nMimeType=application/x-tolvarine-dst;\n";
  CommandOutput(xdg + "xdg-mime default otro-programa.desktop application/x-tolvarine-dst");
  ASSERT_NE(CommandOutput(query).find("otro-programa.desktop"), std::string::npos);

  openAndLeave("second-from-the-file-manager");
  EXPECT_NE(CommandOutput(query).find("otro-programa.desktop"), std::string::npos) << CommandOutput(query);
  EXPECT_NE(RunningProgram::Read(entry).find("# the user's own line"), std::string::npos);
}

}  // namespace

// A start after a kill said "Verifique que tiene las imagenes de los bastidores" although the
// program ships its hoop pictures: the shop's program folder was there before the first start
// (its stock file), so the shipped pictures never reached it and every start said so, seen when
// something held the start (the question about a killed send). Each start now brings the shipped
// folders the program folder has none of.
TEST_F(ShopRunProgram, AStartAfterAKillHasTheHoopPictures) {
  namespace fs = std::filesystem;
  ASSERT_FALSE(fs::exists(m_shop.ProgramFolder() + "/bastidores"));
  {
    auto killed = Start("before-the-kill");
    ASSERT_TRUE(killed->Alive()) << killed->State();
  }  // killed here
  auto program = Start("after-the-kill");
  EXPECT_EQ(program->Ask({"hoops"}), "17\t13\t17");
  EXPECT_NE(program->Ask({"status"}), std::string(kMissingHoopPicturesMessage));
  for (const char* shipped : {"bastidores/ninguno.bmp", "bastidores/SWF16-17.bmp", "imagenes/circular.WMF"})
    EXPECT_TRUE(fs::exists(m_shop.ProgramFolder() + "/" + shipped)) << shipped;
  // The shop's own thread folder is left as the shop has it.
  EXPECT_FALSE(fs::exists(m_shop.ProgramFolder() + "/Hilos/madeira-rayon.tdb"));
  // A work order's round hoop has its outline picture.
  OpenWorkOrder(*program, "Star.DST");
  ASSERT_EQ(program->Ask({"order-fill", std::to_string(PopulatedShop::kSerialMachine), PopulatedShop::kOperator,
                          PopulatedShop::kClient, "1"}).rfind("filled", 0), 0u);
  EXPECT_EQ(program->Ask({"order-hoop", "6"}), "6\tpicture");
  std::this_thread::sleep_for(300ms);  // painted
  program->Ask({"screenshot", std::string(TOLVARINE_ARTIFACTS_DIR) + "/shop-run-hoop-picture.png"});
  ASSERT_EQ(program->Ask({"order-exit"}), "done");
  ASSERT_EQ(program->AskUntil({"order"}, [](const std::string& a) { return a == "none"; }), "none");
  EXPECT_EQ(program->Close(), 0) << program->Err();
}
