// The real program on the populated shop, started with pending jobs still in last year's data
// root: it says how many, of which machines and in which folder, once, and moves none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ShopRun.h"
#include "support/JobQueueFiles.h"
#include "platform/FileAccess.h"
#include "workorders/JobFileName.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(JobsLeftBehindRun, AStartTellsOnceOfLastYearsPendingJobsAndMovesNone) {
  if (PopulatedShop::DayEndsSoon()) GTEST_SKIP() << "the day (and the year) may turn during the test";
  PopulatedShop shop;
  const int lastYear = shop.Year() - 1;
  const std::string machines = shop.Root() + "/Mis Bordados " + std::to_string(lastYear) + "/Maquinas";
  const std::vector<std::string> first = {BuildJobFileName(QueueJob(1, lastYear, 12, 30, 9, 0, "NAVIDAD")),
                                          BuildJobFileName(QueueJob(1, lastYear + 1, 1, 2, 9, 0, "ENERO"))};
  const std::vector<std::string> third = {BuildJobFileName(QueueJob(3, lastYear, 12, 31, 16, 0, "NOCHEVIEJA"))};
  WriteQueueFiles(machines + "/1", first);
  WriteQueueFiles(machines + "/3", third);

  RunningProgram program(shop, shop.Root() + "/run-left-behind");
  ASSERT_EQ(program.Ask({"ping"}, 60s).rfind("pong ", 0), 0u) << program.State();
  const std::string told = "Quedaron 3 trabajos pendientes del año " + std::to_string(lastYear) +
                           " en la carpeta \"" + machines + "\": 2 de la máquina 1 y 1 de la máquina 3.";
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (program.Err().find(told) == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(program.Close(), 0) << program.State();
  EXPECT_EQ(Occurrences(program.Err(), told), 1u) << program.Err();
  // Where they were, as they were; this year's queues do not take them.
  std::vector<std::string> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(ListDirectory(machines + "/1"), sorted);
  EXPECT_EQ(ListDirectory(machines + "/3"), third);
  for (int machine : {1, 3})
    for (const std::string& job : shop.Jobs(machine))
      EXPECT_EQ(job.find("NAVIDAD"), std::string::npos) << job;
}
