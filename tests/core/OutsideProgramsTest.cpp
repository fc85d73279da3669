// Outside programs: what each command starts, with which arguments, and which job files the
// "delete unsent jobs" command picks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/OutsidePrograms.h"
#include "platform/ProcessLaunch.h"
#include "platform/SettingsStore.h"
#include "support/TempRoot.h"
#include "workorders/JobFileName.h"

namespace fs = std::filesystem;
using namespace tolv;

namespace {

struct MerlowCase {
  std::string design;
  std::string message;                 // empty when the editors are started
  std::vector<std::string> arguments;  // after the program name
};

}  // namespace

TEST(OutsidePrograms, MerlowEditorArgumentsAndRefusals) {
  tolv::testing::TempRoot root;
  // The editors' tree as it is on disk here; the program holds local paths into it.
  fs::create_directories(fs::path(root / "Merlow") / "Flores");
  const std::string refused = "Archivo no pertenece a un directorio del merlow";
  const std::vector<MerlowCase> cases = {
      {root / "Merlow/Flores/rosa.dst",
       "",
       {"c:\\merlow\\flores\\rosa.dst", "C:\\Merlow\\Flores\\", "rosa.dst", "\\Flores",
        std::string(kMerlowEditorKey)}},
      // Folder names are matched whatever their case; the path keeps its own spelling.
      {root / "MERLOW/flores/rosa.dst",
       "",
       {"c:\\merlow\\flores\\rosa.dst", "C:\\MERLOW\\flores\\", "rosa.dst", "\\flores",
        std::string(kMerlowEditorKey)}},
      {root / "Merlow//Flores/./rosa.dst",
       "",
       {"c:\\merlow\\flores\\rosa.dst", "C:\\Merlow\\Flores\\", "rosa.dst", "\\Flores",
        std::string(kMerlowEditorKey)}},
      {root / "Merlow/abcdefghijklmnopqrs/a.dst", "Directorio no valido, número de caracteres > 18", {}},
      {root / "Tolvarine/a.dst", refused, {}},
      {root / "merlowextra/x/a.dst", refused, {}},
      {root / "Merlow/../Tolvarine/a.dst", refused, {}},
      {root / "Merlow", refused, {}},
      {"/otra/merlow/flores/a.dst", refused, {}},
      // Only the full path is turned to lower case; the folder keeps its spelling.
      {"C:/Merlow/Flores/a.dst",
       "",
       {"c:\\merlow\\flores\\a.dst", "C:\\Merlow\\Flores\\", "a.dst", "\\Flores",
        std::string(kMerlowEditorKey)}},
      {"C:\\Tolvarine\\a.dst", "Archivo no pertenece a un directorio del merlow", {}},
      // Whole path components: a sibling folder whose name starts the same is not the tree.
      {"c:\\merlowextra\\x\\a.dst", "Archivo no pertenece a un directorio del merlow", {}},
      {"c:\\merlow\\abcdefghijklmnopqrs\\a.dst",
       "Directorio no valido, número de caracteres > 18", {}},
      {"c:\\merlow\\abcdefghijklmnopqr\\a.dst",
       "",
       {"c:\\merlow\\abcdefghijklmnopqr\\a.dst", "c:\\merlow\\abcdefghijklmnopqr\\", "a.dst",
        "\\abcdefghijklmnopqr", std::string(kMerlowEditorKey)}},
  };
  for (const MerlowCase& c : cases) {
    SCOPED_TRACE(c.design);
    LaunchPlan plan = PlanMerlowEdit(c.design, OutsideProgramCommands{});
    EXPECT_EQ(plan.message, c.message);
    if (!c.message.empty()) {
      EXPECT_TRUE(plan.attempts.empty());
      continue;
    }
    ASSERT_EQ(plan.attempts.size(), 3u);
    const char* names[] = {"Pindlet", "Quorrel", "Ambrel"};
    for (size_t i = 0; i < 3; ++i) {
      std::vector<std::string> expected = {names[i]};
      expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
      EXPECT_EQ(plan.attempts[i].arguments, expected);
    }
    // The program path, too, finds the folder whatever its case.
    EXPECT_EQ(plan.attempts[0].program, root / "Merlow/pindlet.exe");
  }
}

TEST(OutsidePrograms, StoredCommandsAndALauncherInFront) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  settings.WriteString("Programas Externos", "Lanzador", "wine");
  settings.WriteString("Programas Externos", "Pes2Card", "C:\\P2C\\LinkP2C.exe");
  LaunchPlan plan = PlanPes2CardEdit("C:\\x\\a b.pes", LoadOutsideProgramCommands(settings));
  ASSERT_EQ(plan.attempts.size(), 2u);
  EXPECT_EQ(plan.attempts[0].program, "wine");
  EXPECT_EQ(plan.attempts[0].arguments,
            (std::vector<std::string>{"wine", root / "P2C/LinkP2C.exe", "C:\\x\\a b.pes"}));
  // The second install folder is the default one.
  EXPECT_NE(plan.attempts[1].arguments[1].find("Program Files"), std::string::npos);
  EXPECT_NE(Pes2CardMissingMessage().find("Error abriendo Pes2Card"), std::string::npos);
}

TEST(OutsidePrograms, UnsentJobsAreThePendingJobFilesOfTheNumberedQueues) {
  tolv::testing::TempRoot root;
  const fs::path machines = fs::path(root / "maquinas");
  JobNameFields job;
  job.start = COleDateTime(2026, 12, 14, 9, 30, 0);
  job.designPath = "rosa.dst";
  job.machineNumber = 1;
  const std::string pending = BuildJobFileName(job);
  job.done = true;
  const std::string done = BuildJobFileName(job);
  ASSERT_EQ(pending.rfind("NOP_", 0), 0u);
  for (const char* folder : {"1", "12", "viejos"}) fs::create_directories(machines / folder);
  for (const fs::path& file :
       {machines / "1" / pending, machines / "12" / pending, machines / "1" / done,
        machines / "1" / "NOP_suelto.dst", machines / "viejos" / pending,
        machines / "1" / "config.txt"})
    std::ofstream(file) << "x";
  fs::create_directories(machines / "12" / ("NOP_otra_" + pending.substr(4)));  // a folder
  std::vector<std::string> found = FindUnsentJobFiles(machines.string());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{(machines / "1" / pending).string(),
                                             (machines / "12" / pending).string()}));
  EXPECT_TRUE(FindUnsentJobFiles(root / "nada").empty());
}

TEST(ProcessLaunch, ArgumentsArriveAsTheyAreWithNoShell) {
  // A shell would have split and run "; false"; the program sees one argument.
  EXPECT_EQ(RunProgramAndWait("test", {"test", "a; false", "=", "a; false"}), 0);
  EXPECT_EQ(RunProgramAndWait("test", {"test", "$HOME", "=", "$HOME"}), 0);
  EXPECT_EQ(RunProgramAndWait("false", {"false"}), 1);
  std::string error;
  EXPECT_EQ(RunProgramAndWait("/no/such/program", {"x"}, &error), -1);
  EXPECT_NE(error.find("/no/such/program"), std::string::npos);
  LaunchResult missing = StartProgram("/no/such/program", {"x"});
  EXPECT_FALSE(missing.started);
  EXPECT_FALSE(missing.error.empty());
  EXPECT_TRUE(StartProgram("true", {"true"}).started);
}
