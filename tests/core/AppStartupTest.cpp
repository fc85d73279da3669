// Start-up of the program without windows: the year's data root, the program folder, the folder
// paths, command-line mode and the shut-down.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>

#include "app/AppFolders.h"
#include "app/EmbroideryManagerCore.h"
#include "app/SettingsKeys.h"
#include "platform/TempFolder.h"
#include "platform/FileAccess.h"
#include "platform/PassingFiles.h"
#include "platform/Resources.h"
#include "platform/SerialDevices.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"
#include "workorders/RecordTables.h"

namespace fs = std::filesystem;
using tolv::CEmbroideryManagerCore;
using tolv::CMemorySettingsStore;

namespace {

constexpr int kYear = 2026;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every entry under `folder` with its kind, size, contents and time: equal when nothing changed.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::ostringstream line;
    line << entry.is_directory() << ' ' << entry.last_write_time().time_since_epoch().count();
    if (entry.is_regular_file()) line << ' ' << ReadAll(entry.path().string());
    out[fs::relative(entry.path(), folder).string()] = line.str();
  }
  return out;
}

// One start and shut-down of the program with the given stored settings.
std::unique_ptr<CEmbroideryManagerCore> Start(const CMemorySettingsStore& settings,
                                              std::vector<std::string> arguments = {}) {
  auto core = std::make_unique<CEmbroideryManagerCore>();
  core->StartUp(std::make_unique<CMemorySettingsStore>(settings), arguments, kYear);
  return core;
}

}  // namespace

TEST(AppStartup, FirstStartSeedsTheYearsDataRoot) {
  tolv::testing::TempRoot root;
  auto core = Start(CMemorySettingsStore{});
  EXPECT_TRUE(core->m_bDataRootCreated);
  std::string data = root / "Mis Bordados 2026";
  EXPECT_TRUE(fs::is_directory(data + "/Clientes/Boutique"));
  EXPECT_TRUE(fs::is_directory(data + "/Operadores/Juan"));
  EXPECT_EQ(ReadAll(data + "/Maquinas/1/config.txt"), "1 Tajima 12 12 192.168.1.200");
  EXPECT_TRUE(fs::is_directory(root / "Tolvarine"));
  // The paths find the seeded folders whatever their stored case.
  EXPECT_EQ(core->m_strMachinesDir, data + "/Maquinas/");
  EXPECT_EQ(core->m_strClientsDir, data + "/Clientes/");
  EXPECT_EQ(core->m_strOperatorsDir, data + "/Operadores/");
  EXPECT_EQ(core->m_strDataRootSlash, data + "/");
  EXPECT_EQ(core->m_strInstallDirSlash, root / "Tolvarine/");
  EXPECT_EQ(core->m_strThreadsDir, root / "Tolvarine/Hilos/");
  EXPECT_TRUE(core->StartupProblems().empty());
  core->ShutDown();
}

TEST(AppStartup, SecondStartChangesNothing) {
  tolv::testing::TempRoot root;
  Start(CMemorySettingsStore{})->ShutDown();
  std::string data = root / "Mis Bordados 2026";
  auto before = Snapshot(data);
  auto programBefore = tolv::ListDirectory(root / "Tolvarine");
  CMemorySettingsStore changed;  // lists that would seed differently
  changed.WriteString(tolv::keys::kClients, tolv::keys::kNames, "Otra;");
  changed.WriteString(tolv::keys::kMachines, tolv::keys::kMachineCount, "3");
  auto core = Start(changed);
  EXPECT_FALSE(core->m_bDataRootCreated);
  core->ShutDown();
  EXPECT_EQ(Snapshot(data), before);
  EXPECT_EQ(tolv::ListDirectory(root / "Tolvarine"), programBefore);
}

TEST(AppStartup, StoredListsSeedTheRecordFolders) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  settings.WriteString(tolv::keys::kClients, tolv::keys::kNames, "Ana;Luis;;../fuera;Sin cierre");
  settings.WriteString(tolv::keys::kOperators, tolv::keys::kNames, "");
  settings.WriteString(tolv::keys::kMachines, tolv::keys::kMachineCount, "2");
  settings.WriteString(tolv::keys::kMachines, "2", "2 Barudan 6 9 COM3");
  auto core = Start(settings);
  std::string data = root / "Mis Bordados 2026";
  EXPECT_EQ(tolv::ListDirectory(data + "/Clientes"), (std::vector<std::string>{"Ana", "Luis"}));
  EXPECT_FALSE(fs::exists(root / "fuera"));
  EXPECT_TRUE(tolv::ListDirectory(data + "/Operadores").empty());
  EXPECT_EQ(ReadAll(data + "/Maquinas/1/config.txt"), "1 Tajima 12 12 192.168.1.200");
  EXPECT_EQ(ReadAll(data + "/Maquinas/2/config.txt"), "2 Barudan 6 9 COM3");
  core->ShutDown();
}

TEST(AppStartup, NoMachinesStoredMakesNoMachineFolder) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  settings.WriteString(tolv::keys::kMachines, tolv::keys::kMachineCount, "0");
  Start(settings)->ShutDown();
  EXPECT_TRUE(tolv::ListDirectory(root / "Mis Bordados 2026/Maquinas").empty());
}

TEST(AppStartup, MachineRecordIsWrittenInTheWindowsCodePage) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  settings.WriteString(tolv::keys::kMachines, "1", "1 Señor 1 1 COM1");
  Start(settings)->ShutDown();
  EXPECT_EQ(ReadAll(root / "Mis Bordados 2026/Maquinas/1/config.txt"), "1 Se\xF1or 1 1 COM1");
}

TEST(AppStartup, UnwritableDataRootIsReportedAndStartUpGoesOn) {
  tolv::testing::TempRoot root;
  // "C:\" is a file: nothing can be made under it, whoever runs the test.
  std::string blocked = root / "blocked";
  std::ofstream(blocked) << "x";
  ::setenv("TOLVARINE_ROOT", blocked.c_str(), 1);
  auto core = Start(CMemorySettingsStore{});
  EXPECT_FALSE(core->m_bDataRootCreated);
  ASSERT_FALSE(core->StartupProblems().empty());
  EXPECT_NE(core->StartupProblems().front().find("No se pudo crear la carpeta"), std::string::npos);
  EXPECT_FALSE(core->m_strMachinesDir.empty());
  EXPECT_EQ(core->DeleteTemporaryDesigns(), "No encontro el directorio");
  core->ShutDown();
}

TEST(AppStartup, ProgramFolderIsSeededFromTheShippedFilesOnlyOnce) {
  tolv::testing::TempRoot root;
  std::string res = root / "res";
  fs::create_directories(res + "/Hilos");
  std::ofstream(res + "/Hilos/Stock.tdb") << "PTT1";
  tolv::Problems problems;
  EXPECT_TRUE(tolv::SeedProgramFolder(res, problems));
  EXPECT_EQ(ReadAll(root / "Tolvarine/Hilos/Stock.tdb"), "PTT1");
  fs::remove(root / "Tolvarine/Hilos/Stock.tdb");  // the user's own doing stays done
  EXPECT_FALSE(tolv::SeedProgramFolder(res, problems));
  EXPECT_FALSE(fs::exists(root / "Tolvarine/Hilos/Stock.tdb"));
  EXPECT_TRUE(problems.empty());
}

// A program folder that was there before the first start (the shop put its stock file in it)
// still gets the shipped folders it has none of, the hoop pictures among them; a folder it has
// is the shop's and is left as it is, and so are the shipped files beside the folders.
TEST(AppStartup, AProgramFolderMadeBeforeTheFirstStartGetsTheShippedFoldersItLacks) {
  tolv::testing::TempRoot root;
  std::string res = root / "res";
  for (const char* folder : {"/Hilos", "/bastidores", "/imagenes"}) fs::create_directories(res + folder);
  std::ofstream(res + "/Hilos/madeira-rayon.tdb") << "PTT1";
  std::ofstream(res + "/bastidores/ninguno.bmp") << "BM";
  std::ofstream(res + "/imagenes/circular.WMF") << "WMF";
  std::ofstream(res + "/tajima9cm.bmp") << "BM";
  fs::create_directories(root / "Tolvarine/hilos");
  std::ofstream(root / "Tolvarine/hilos/Stock.tdb") << "stock";
  tolv::Problems problems;
  EXPECT_FALSE(tolv::SeedProgramFolder(res, problems));
  EXPECT_EQ(ReadAll(root / "Tolvarine/bastidores/ninguno.bmp"), "BM");
  EXPECT_EQ(ReadAll(root / "Tolvarine/imagenes/circular.WMF"), "WMF");
  EXPECT_FALSE(fs::exists(root / "Tolvarine/Hilos"));  // "hilos" is the shop's, whatever its case
  EXPECT_FALSE(fs::exists(root / "Tolvarine/hilos/madeira-rayon.tdb"));
  EXPECT_FALSE(fs::exists(root / "Tolvarine/tajima9cm.bmp"));
  // A picture the shop took out stays out; the whole folder gone comes back.
  fs::remove(root / "Tolvarine/bastidores/ninguno.bmp");
  EXPECT_FALSE(tolv::SeedProgramFolder(res, problems));
  EXPECT_FALSE(fs::exists(root / "Tolvarine/bastidores/ninguno.bmp"));
  fs::remove_all(root / "Tolvarine/bastidores");
  EXPECT_FALSE(tolv::SeedProgramFolder(res, problems));
  EXPECT_EQ(ReadAll(root / "Tolvarine/bastidores/ninguno.bmp"), "BM");
  EXPECT_TRUE(problems.empty());
}

// The outline pictures an earlier version shipped drew with the default white brush; a later start
// puts today's in their place while the shop has left them as they came, and never touches one
// the shop changed or made.
TEST(AppStartup, AnEarlierVersionsUnchangedHoopPicturesAreRenewed) {
  tolv::testing::TempRoot root;
  const std::string res = std::string(TOLVARINE_SOURCE_DIR) + "/res";
  const std::string earlier = std::string(TOLVARINE_SOURCE_DIR) + "/tests/data/earlier-hoop-pictures";
  const std::string pictures = root / "Tolvarine/Imagenes";  // the shop's folder, whatever its case
  fs::create_directories(pictures);
  fs::copy_file(earlier + "/circular.WMF", pictures + "/circular.WMF");
  std::ofstream(pictures + "/rectangular.WMF", std::ios::binary) << ReadAll(earlier + "/rectangular.WMF") << 'x';
  std::ofstream(pictures + "/grafico1.WMF", std::ios::binary) << "the shop's own";
  tolv::Problems problems;
  tolv::SeedProgramFolder(res, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(ReadAll(pictures + "/circular.WMF"), ReadAll(res + "/imagenes/circular.WMF"));
  EXPECT_NE(ReadAll(pictures + "/circular.WMF"), ReadAll(earlier + "/circular.WMF"));
  EXPECT_EQ(ReadAll(pictures + "/rectangular.WMF"), ReadAll(earlier + "/rectangular.WMF") + "x");
  EXPECT_EQ(ReadAll(pictures + "/grafico1.WMF"), "the shop's own");
  EXPECT_FALSE(fs::exists(root / "Tolvarine/imagenes"));
}

TEST(AppStartup, CommandLineModeKeepsThePathAndSavesNothing) {
  tolv::testing::TempRoot root;
  auto core = std::make_unique<CEmbroideryManagerCore>();
  auto settings = std::make_unique<CMemorySettingsStore>();
  auto* store = settings.get();
  core->StartUp(std::move(settings), {"\"/Home/Mis", "Diseños/Star.DST\""}, kYear);
  EXPECT_EQ(core->m_bCommandLineMode, 1);
  EXPECT_EQ(core->m_strDesignArgument, "/Home/Mis Diseños/Star.DST");
  core->ShutDown();
  EXPECT_EQ(store->Size(), 0u);
  EXPECT_EQ(store->FlushCount(), 0);
}

TEST(AppStartup, ShutDownSavesThePlannerOptionsAndRemovesTheTemporaryFolder) {
  tolv::testing::TempRoot root;
  auto core = std::make_unique<CEmbroideryManagerCore>();
  auto settings = std::make_unique<CMemorySettingsStore>();
  auto* store = settings.get();
  core->StartUp(std::move(settings), {}, kYear);
  EXPECT_EQ(core->m_bCommandLineMode, 0);
  std::string temp = tolv::ProcessTempFolder();
  EXPECT_TRUE(fs::is_directory(temp));
  bool stopped = false;
  core->m_receive.stopReceiveThread = [&] { stopped = true; };
  core->m_plannerOptions.m_nFirstWorkHour = 7;
  core->ShutDown();
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_EQ(store->FlushCount(), 1);
  EXPECT_EQ(tolv::ReadProfileInt(*store, "Versión 8.2/Options/Work", "HourFirst", 0), 7);
}

// A start whose machines pane has no tab ends only on a data root that was there before it and
// holds no machine; a first start of the year's data root goes on, whatever it found. An empty
// data root counts as missing and is seeded. An ended start saves nothing.
TEST(AppStartup, OnlyAnEarlierDataRootWithoutMachinesEndsTheStart) {
  struct Case {
    const char* what;
    std::function<void(const std::string& data, CMemorySettingsStore&)> layOut;
    bool created;
    bool ends;
  };
  const std::vector<Case> cases = {
      {"a first start", [](const std::string&, CMemorySettingsStore&) {}, true, false},
      {"a first start with no machine stored",
       [](const std::string&, CMemorySettingsStore& s) { s.WriteString(tolv::keys::kMachines, tolv::keys::kMachineCount, "0"); },
       true, false},
      {"an empty data root made ahead", [](const std::string& data, CMemorySettingsStore&) { fs::create_directories(data); },
       true, false},
      {"an earlier data root whose machines are gone",
       [](const std::string& data, CMemorySettingsStore&) {
         fs::create_directories(data + "/Maquinas");
         fs::create_directories(data + "/Clientes/Boutique");
       },
       false, true},
      {"an earlier data root with no machines folder",
       [](const std::string& data, CMemorySettingsStore&) { fs::create_directories(data + "/Operadores/Juan"); }, false, true},
      {"an earlier data root with its machine",
       [](const std::string& data, CMemorySettingsStore&) { fs::create_directories(data + "/Maquinas/2"); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tolv::testing::TempRoot root;
    const std::string data = root / "Mis Bordados 2026";
    CMemorySettingsStore settings;
    c.layOut(data, settings);
    auto core = Start(settings);
    EXPECT_EQ(core->m_bDataRootCreated, c.created);
    tolv::RecordTables tables(core->m_strDataRoot);
    EXPECT_EQ(core->EndsForWantOfMachines(tables.LoadMachineFolders()), c.ends);
    core->ShutDown();
  }

  // Where the data root cannot be made, start-up has said why and the window opens.
  tolv::testing::TempRoot root;
  const std::string blocked = root / "blocked";
  std::ofstream(blocked) << "x";
  ::setenv("TOLVARINE_ROOT", blocked.c_str(), 1);
  auto unmade = Start(CMemorySettingsStore{});
  EXPECT_FALSE(unmade->EndsForWantOfMachines(0));
  unmade->ShutDown();
  ::setenv("TOLVARINE_ROOT", root.Path().c_str(), 1);

  // A data root that holds a file only is the shop's, not empty: it is left alone.
  fs::create_directories(root / "Mis Bordados 2026");
  std::ofstream(root / "Mis Bordados 2026/notas.txt") << "x";
  auto kept = Start(CMemorySettingsStore{});
  EXPECT_FALSE(kept->m_bDataRootCreated);
  EXPECT_EQ(tolv::ListDirectory(root / "Mis Bordados 2026"), (std::vector<std::string>{"notas.txt"}));
  EXPECT_TRUE(kept->EndsForWantOfMachines(0));
  // The run that ends so saves nothing, as a command-line run.
  auto store = std::make_unique<CMemorySettingsStore>();
  auto* stored = store.get();
  auto ended = std::make_unique<CEmbroideryManagerCore>();
  ended->StartUp(std::move(store), {}, kYear);
  ended->m_bEndedAtStart = true;
  ended->ShutDown();
  EXPECT_EQ(stored->FlushCount(), 0);
  EXPECT_FALSE(fs::exists(tolv::ProcessTempFolder()));
  kept->ShutDown();
  // In command-line mode the machines pane plays no part.
  auto commandLine = Start(CMemorySettingsStore{}, {"/disenos/rosa.dst"});
  EXPECT_FALSE(commandLine->EndsForWantOfMachines(0));
  commandLine->ShutDown();
}

TEST(AppStartup, SeedsMachineTwelveAndLeavesTheGapsOut) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  settings.WriteString(tolv::keys::kMachines, tolv::keys::kMachineCount, "12");
  settings.WriteString(tolv::keys::kMachines, "3", "3 Barudan 6 9 COM3");
  settings.WriteString(tolv::keys::kMachines, "12", "12 Happy 2 15 192.168.0.212");
  auto core = Start(settings);
  std::string machines = root / "Mis Bordados 2026/Maquinas";
  EXPECT_EQ(tolv::ListDirectory(machines), (std::vector<std::string>{"1", "12", "3"}));
  EXPECT_EQ(ReadAll(machines + "/1/config.txt"), "1 Tajima 12 12 192.168.1.200");
  EXPECT_EQ(ReadAll(machines + "/12/config.txt"), "12 Happy 2 15 192.168.0.212");
  EXPECT_NE(ReadAll(machines + "/12/Desktop.ini").find("IconFile=C:\\Tolvarine\\Iconos\\Happy.ico"),
            std::string::npos);
  EXPECT_TRUE(core->StartupProblems().empty());
  core->ShutDown();
}

TEST(AppStartup, AStoredRecordThatCannotBeKeptIsReportedAndItsMachineStillGetsAFolder) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  settings.WriteString(tolv::keys::kMachines, tolv::keys::kMachineCount, "2");
  settings.WriteString(tolv::keys::kMachines, "2", "2 Tajima 1_2 12 COM4");  // "_" splits job names
  auto core = Start(settings);
  std::string machines = root / "Mis Bordados 2026/Maquinas";
  EXPECT_TRUE(fs::is_directory(machines + "/2"));
  EXPECT_FALSE(fs::exists(machines + "/2/config.txt"));
  ASSERT_EQ(core->StartupProblems().size(), 1u);
  EXPECT_NE(core->StartupProblems()[0].find("Máquina 2"), std::string::npos);
  core->ShutDown();
}

TEST(AppStartup, AHugeStoredMachineCountIsCutAndSaidSo) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  settings.WriteString(tolv::keys::kMachines, tolv::keys::kMachineCount, "2000000000");
  auto core = Start(settings);
  EXPECT_EQ(tolv::ListDirectory(root / "Mis Bordados 2026/Maquinas"), (std::vector<std::string>{"1"}));
  ASSERT_EQ(core->StartupProblems().size(), 1u);
  EXPECT_NE(core->StartupProblems()[0].find("1 a 999"), std::string::npos);
  core->ShutDown();
}

TEST(AppStartup, AMachineCountThatDoesNotFitIsRefusedAndMachineOneIsStillMade) {
  for (const char* count : {"4294967295", "-3", "99999999999", "muchas"}) {
    SCOPED_TRACE(count);
    tolv::testing::TempRoot root;
    CMemorySettingsStore settings;
    settings.WriteString(tolv::keys::kMachines, tolv::keys::kMachineCount, count);
    auto core = Start(settings);
    std::string machines = root / "Mis Bordados 2026/Maquinas";
    EXPECT_EQ(tolv::ListDirectory(machines), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ReadAll(machines + "/1/config.txt"), "1 Tajima 12 12 192.168.1.200");
    ASSERT_EQ(core->StartupProblems().size(), 1u);
    EXPECT_NE(core->StartupProblems()[0].find(count), std::string::npos)
        << core->StartupProblems()[0];
    core->ShutDown();
  }
}

TEST(AppStartup, AStoredCountOfNoMachinesMakesNone) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  settings.WriteString(tolv::keys::kMachines, tolv::keys::kMachineCount, "0");
  auto core = Start(settings);
  EXPECT_TRUE(tolv::ListDirectory(root / "Mis Bordados 2026/Maquinas").empty());
  EXPECT_TRUE(core->StartupProblems().empty());
  core->ShutDown();
}

TEST(AppStartup, NamesThatCannotBeFoldersAreReportedWhenSeeding) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  settings.WriteString(tolv::keys::kOperators, tolv::keys::kNames, "Ana;Club_Norte;");
  auto core = Start(settings);
  EXPECT_EQ(tolv::ListDirectory(root / "Mis Bordados 2026/Operadores"),
            (std::vector<std::string>{"Ana"}));
  ASSERT_EQ(core->StartupProblems().size(), 1u);
  EXPECT_NE(core->StartupProblems()[0].find("Club_Norte"), std::string::npos);
  core->ShutDown();
}

TEST(AppStartup, SerialDevicesComeFromTheSettingsAndTheEnvironmentGoesOverThem) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  settings.WriteString(tolv::keys::kSerialDevices, tolv::keys::kSerialDeviceMap,
                       "COM7=/tmp/ttyA,COM8=/tmp/ttyB");
  ::setenv("TOLVARINE_SERIAL_MAP", "COM8=/tmp/ttyC", 1);
  Start(settings)->ShutDown();
  ::unsetenv("TOLVARINE_SERIAL_MAP");
  EXPECT_EQ(tolv::SerialDevicePath(7), "/tmp/ttyA");
  EXPECT_EQ(tolv::SerialDevicePath(8), "/tmp/ttyC");
  tolv::ClearSerialDevicePaths();
}

TEST(AppStartup, TheShippedFolderIsTheOneTheResourcesAreFoundIn) {
  tolv::testing::TempRoot root;
  std::string res = root / "res";
  fs::create_directories(res + "/sounds");
  std::ofstream(res + "/sounds/213.wav") << "RIFF";
  ::setenv("TOLVARINE_RES", res.c_str(), 1);
  EXPECT_EQ(tolv::ResourceFolder(), res);
  EXPECT_EQ(tolv::ResourcePath("sounds/213.wav"), res + "/sounds/213.wav");
  ::setenv("TOLVARINE_RES", (root / "missing").c_str(), 1);
  EXPECT_NE(tolv::ResourceFolder(), root / "missing");  // falls back to the shipped res/
  ::unsetenv("TOLVARINE_RES");
}

namespace {

// A process that ended: its id is free (until the system gives it out again).
long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

}  // namespace

// A run killed while it filed a job leaves the passing copy of the job file in the machine's
// folder; the next start removes those of ended runs, and nothing else.
TEST(AppStartup, LeftoversOfEndedRunsAreRemovedFromTheMachineFoldersAndNothingElse) {
  tolv::testing::TempRoot root;
  Start(CMemorySettingsStore{})->ShutDown();
  const std::string queue = root / "Mis Bordados 2026/Maquinas/1/";
  const std::string job = tolv::BuildJobFileName(tolv::testing::QueueJob(1, 2026, 3, 2, 9, 0, "ROSA"));
  const std::string otherJob = tolv::BuildJobFileName(tolv::testing::QueueJob(1, 2026, 3, 2, 10, 0, "FLOR"));
  tolv::testing::WriteQueueFiles(queue, {job, otherJob});
  const long ended = EndedProcess(), endedToo = EndedProcess();
  const pid_t running = ::fork();
  if (running == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // should the test be killed
    ::pause();
    ::_exit(0);
  }
  // Ended however the test ends, a failed assertion included.
  struct EndOnExit {
    pid_t pid;
    ~EndOnExit() {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  } endRunning{running};
  const long self = ::getpid();
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {tolv::WritePassingName(job, ended, 0), true},
      {tolv::WritePassingName(job, ended, 17), true},
      {tolv::CopyPassingName(otherJob, ended), true},
      {tolv::WritePassingName(tolv::CopyPassingName(otherJob, ended), ended, 2), true},
      {tolv::WritePassingName("config.txt", endedToo, 0), true},
      {tolv::WritePassingName(job, running, 0), false},  // still being written
      {tolv::CopyPassingName(job, running), false},
      {tolv::CopyPassingName(job, self), false},
      {tolv::WritePassingName("Notas.txt", ended, 0), false},  // no file this program puts here
      {job + ".tmp" + std::to_string(ended) + "_", false},
      {job + ".tmp" + std::to_string(ended) + "_01", false},
      {job + ".tmp_" + std::to_string(ended), false},
      {job + ".part" + std::to_string(ended) + "x", false},
      {job + ".Part" + std::to_string(ended), false},
      {job + ".part", false},
      {".part" + std::to_string(ended), false},
      {tolv::WritePassingName(tolv::CopyPassingName(job, ended), endedToo, 0), false},  // two runs: none
  };
  for (const Case& c : cases) ASSERT_TRUE(tolv::WriteFileAtomic(queue + c.name, std::string_view("x"))) << c.name;
  // A folder and a link named like leftovers are no files of the program's.
  fs::create_directory(queue + tolv::CopyPassingName("FOLDER.dst", ended));
  fs::create_symlink(queue + job, queue + tolv::CopyPassingName("LINK.dst", ended));

  Start(CMemorySettingsStore{})->ShutDown();
  for (const Case& c : cases) EXPECT_EQ(!fs::exists(queue + c.name), c.removed) << c.name;
  EXPECT_TRUE(fs::is_regular_file(queue + job));
  EXPECT_TRUE(fs::is_regular_file(queue + otherJob));
  EXPECT_TRUE(fs::is_directory(queue + tolv::CopyPassingName("FOLDER.dst", ended)));
  EXPECT_TRUE(fs::is_symlink(queue + tolv::CopyPassingName("LINK.dst", ended)));
}
