// The pending jobs last year's data root still holds, told at a start on this year's data root:
// the data root is one per year and no job file moves from one to the next. The year is the one
// the start is given, as the clock would give it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/EmbroideryManagerCore.h"
#include "app/JobsLeftBehind.h"
#include "platform/FileAccess.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"

namespace fs = std::filesystem;
using tolv::testing::QueueJob;

namespace {

constexpr int kYear = 2027;  // this year's start; its year before is 2026

std::string Pending(int machine, int year, int month, int day, const std::string& design) {
  return tolv::BuildJobFileName(QueueJob(machine, year, month, day, 9, 0, design));
}

std::string Done(int machine, const std::string& design) {
  tolv::JobNameFields job = QueueJob(machine, 2026, 12, 1, 9, 0, design);
  job.done = true;
  return tolv::BuildJobFileName(job);
}

// Every entry under `folder`: equal when nothing was made or changed.
std::map<std::string, bool> Entries(const std::string& folder) {
  std::map<std::string, bool> out;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    out[fs::relative(entry.path(), folder).string()] = entry.is_directory();
  return out;
}

std::string StartsAndTells(std::vector<std::string> arguments = {}, int year = kYear) {
  tolv::CEmbroideryManagerCore core;
  core.StartUp(std::make_unique<tolv::CMemorySettingsStore>(), arguments, year);
  std::string told = core.m_strJobsLeftBehind;
  core.ShutDown();
  return told;
}

}  // namespace

// Jobs still pending on 31 December, or dragged into January, stay where they were filed: the
// start names how many, of which machines and in which folder, and moves none of them.
TEST(JobsLeftBehind, AStartOnANewYearsDataRootTellsOfLastYearsPendingJobs) {
  tolv::testing::TempRoot root;
  const std::string machines = root / "Mis Bordados 2026/Maquinas";
  tolv::testing::WriteQueueFiles(machines + "/1", {Pending(1, 2026, 12, 30, "ROSA"), Pending(1, 2027, 1, 4, "FLOR"),
                                                   Done(1, "LIRIO")});
  tolv::testing::WriteQueueFiles(machines + "/3", {Pending(3, 2026, 12, 31, "SOL")});
  tolv::testing::WriteQueueFiles(machines + "/10", {Pending(10, 2026, 11, 2, "LUNA")});
  tolv::testing::WriteQueueFiles(machines + "/2", {Done(2, "NUBE")});  // nothing pending there
  std::ofstream(machines + "/1/config.txt") << "1 Tajima 12 12 192.168.1.200";
  const auto before = Entries(root / "Mis Bordados 2026");

  const std::string told = StartsAndTells();
  EXPECT_NE(told.find("Quedaron 4 trabajos pendientes del año 2026"), std::string::npos) << told;
  EXPECT_NE(told.find("\"" + machines + "\""), std::string::npos) << told;
  EXPECT_NE(told.find("2 de la máquina 1, 1 de la máquina 3 y 1 de la máquina 10."), std::string::npos) << told;
  EXPECT_NE(told.find("La agenda de 2027 no los muestra"), std::string::npos) << told;
  EXPECT_EQ(told.find("maquina 2"), std::string::npos) << told;
  // No file moved, nothing made in last year's data root; this year's has its own machine.
  EXPECT_EQ(Entries(root / "Mis Bordados 2026"), before);
  EXPECT_EQ(tolv::ListDirectory(root / "Mis Bordados 2027/Maquinas/1").size(), 2u);  // config.txt, Desktop.ini
}

TEST(JobsLeftBehind, OneJobIsToldInTheSingular) {
  tolv::testing::TempRoot root;
  tolv::testing::WriteQueueFiles(root / "Mis Bordados 2026/maquinas/2", {Pending(2, 2026, 12, 31, "SOL")});
  const std::string told = StartsAndTells();
  EXPECT_NE(told.find("Quedó 1 trabajo pendiente del año 2026"), std::string::npos) << told;
  EXPECT_NE(told.find(": 1 de la máquina 2."), std::string::npos) << told;
  EXPECT_NE(told.find("no lo muestra; sigue en esa carpeta"), std::string::npos) << told;
}

// Nothing is said where there is nothing pending to look for, nor in command-line mode, and only
// the year just before counts.
TEST(JobsLeftBehind, NothingIsSaidWithoutPendingJobsOfTheYearBefore) {
  struct Case {
    const char* what;
    std::function<void(const tolv::testing::TempRoot&)> layOut;
    std::vector<std::string> arguments;
    int year;
  };
  const std::vector<Case> cases = {
      {"no data root of the year before", [](const tolv::testing::TempRoot&) {}, {}, kYear},
      {"a data root of the year before without machines folder",
       [](const tolv::testing::TempRoot& root) { fs::create_directories(root / "Mis Bordados 2026/Clientes"); }, {},
       kYear},
      {"only done jobs and the machine's own files",
       [](const tolv::testing::TempRoot& root) {
         tolv::testing::WriteQueueFiles(root / "Mis Bordados 2026/Maquinas/1", {Done(1, "ROSA")});
         std::ofstream(root / "Mis Bordados 2026/Maquinas/1/config.txt") << "1 Tajima 12 12 192.168.1.200";
       },
       {}, kYear},
      {"pending jobs two years before",
       [](const tolv::testing::TempRoot& root) {
         tolv::testing::WriteQueueFiles(root / "Mis Bordados 2025/Maquinas/1", {Pending(1, 2025, 12, 31, "ROSA")});
       },
       {}, kYear},
      {"pending jobs of this year's own data root",
       [](const tolv::testing::TempRoot& root) {
         tolv::testing::WriteQueueFiles(root / "Mis Bordados 2027/Maquinas/1", {Pending(1, 2027, 2, 1, "ROSA")});
       },
       {}, kYear},
      {"command-line mode",
       [](const tolv::testing::TempRoot& root) {
         tolv::testing::WriteQueueFiles(root / "Mis Bordados 2026/Maquinas/1", {Pending(1, 2026, 12, 31, "ROSA")});
       },
       {"/disenos/rosa.dst"}, kYear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tolv::testing::TempRoot root;
    c.layOut(root);
    EXPECT_EQ(StartsAndTells(c.arguments, c.year), "");
  }
  tolv::testing::TempRoot root;
  EXPECT_FALSE(tolv::FindJobsLeftBehind(kYear));
  EXPECT_FALSE(fs::exists(root / "Mis Bordados 2026"));
}
