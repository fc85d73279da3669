// The real program on the populated shop: a job of the shown queue is taken away behind the
// program's back (another PC sent or deleted it) and its row then opened as a double click opens
// it. The program says the job is no longer there, opens no work order and lists the queue again.
// A job the planner itself deletes leaves the queue at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ShopRun.h"
#include "support/PopulatedShop.h"
#include "support/TodayMinutes.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(ShopRunQueuedJobGone, ARowWhoseJobWentOpensNoOrderAndTheQueueIsReadAgain) {
  PopulatedShop shop;
  const int machine = PopulatedShop::kSerialMachine;
  // Three days ahead: no late-job shift renames it meanwhile.
  const std::string gone = shop.FileJob(machine, 3 * 1440, "IDO.dst");
  RunningProgram program(shop, shop.Root() + "/run-gone");
  ASSERT_EQ(program.Ask({"ping"}, 60s).rfind("pong ", 0), 0u) << program.State();
  const std::string listed =
      program.AskUntil({"queue", std::to_string(machine)}, [&](const std::string& q) { return Holds(q, gone); }, 60s);
  ASSERT_TRUE(Holds(listed, gone)) << listed << "\n" << program.Err();

  ASSERT_TRUE(fs::remove(shop.Queue(machine) + "/" + gone));
  ASSERT_EQ(program.Ask({"queue-open", std::to_string(machine), gone}), "queued");
  const std::string told = "El trabajo ya no está en la carpeta de su máquina:\n" + gone + "\n";
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (program.Err().find(told) == std::string::npos && std::chrono::steady_clock::now() < deadline &&
         program.Alive())
    std::this_thread::sleep_for(50ms);
  ASSERT_NE(program.Err().find(told), std::string::npos) << program.State();
  EXPECT_EQ(program.Ask({"order"}), "none");
  EXPECT_EQ(program.Err().find("Sin diseño"), std::string::npos) << program.Err();
  const std::string after = program.Ask({"queue", std::to_string(machine)});
  EXPECT_FALSE(Holds(after, gone)) << after;
  EXPECT_FALSE(Fields(after).empty()) << "the other jobs are listed still";
  EXPECT_EQ(program.Ask({"busy"}), "0");
  EXPECT_EQ(program.Close(), 0) << program.Err();
}

// A job deleted in the planner leaves its machine's queue at once: its row is gone before the
// minute's refill, so it cannot be opened and found missing.
TEST(ShopRunQueuedJobGone, AJobDeletedInThePlannerLeavesItsQueueAtOnce) {
  if (PopulatedShop::DayEndsSoon()) GTEST_SKIP() << "today's planner ends in a few minutes";
  PopulatedShop shop;
  const int machine = PopulatedShop::kSerialMachine;
  const std::string job = shop.FileJob(machine, LaterToday(120), "BORRADO.dst");
  const std::string path = shop.Queue(machine) + "/" + job;
  RunningProgram program(shop, shop.Root() + "/run-deleted");
  ASSERT_EQ(program.Ask({"ping"}, 60s).rfind("pong ", 0), 0u) << program.State();
  ASSERT_TRUE(Holds(program.AskUntil({"planner"}, [&](const std::string& a) { return Holds(a, path); }, 60s), path))
      << program.Err();
  ASSERT_TRUE(Holds(program.AskUntil({"queue", std::to_string(machine)}, [&](const std::string& q) { return Holds(q, job); },
                                     60s),
                    job));

  ASSERT_EQ(program.Ask({"planner-delete", path}), "deleted") << program.Err();
  EXPECT_FALSE(fs::exists(path));
  const std::string after = program.Ask({"queue", std::to_string(machine)});
  EXPECT_FALSE(Holds(after, job)) << after;
  EXPECT_FALSE(Fields(after).empty()) << "the other jobs are listed still";
  EXPECT_EQ(program.Close(), 0) << program.Err();
}
