// The real program, started as a process under the test's display: its main window with its
// panes, the close in order, settings kept across a restart and the command-line mode.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "ProgramLaunch.h"
#include "support/TempRoot.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the program with `arguments` and the extra environment; its output goes to files in
// `scratch`.
pid_t Launch(const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& environment, const std::string& scratch) {
  return tolv::testing::LaunchProgram({.program = TOLVARINE_BINARY,
                                       .arguments = arguments,
                                       .environment = environment,
                                       .output = scratch + "/stdout.txt",
                                       .errors = scratch + "/stderr.txt"});
}

// Waits (60 s at most) for the program to end and returns what it printed.
ProgramRun Wait(pid_t pid, const std::string& scratch) {
  ProgramRun run;
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "the program did not end";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = ReadAll(scratch + "/stdout.txt");
  run.err = ReadAll(scratch + "/stderr.txt");
  return run;
}

ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment,
                      const std::string& scratch) {
  return Wait(Launch(arguments, environment, scratch), scratch);
}

// True once `path` holds `text` (30 s at most).
bool WaitForText(const std::string& path, const std::string& text) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ReadAll(path).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The top-level windows of the display, as the X server lists them; empty without xwininfo.
std::string DisplayWindows() { return tolv::testing::CommandOutput("xwininfo -root -children 2>/dev/null"); }

// The names of the top-level windows one process shows (other tests share the display); empty
// when the X tools are missing.
std::vector<std::string> WindowNamesOf(pid_t pid) {
  std::vector<std::string> names;
  std::istringstream lines(DisplayWindows());
  std::string line;
  while (std::getline(lines, line)) {
    size_t id = line.find("0x"), open = line.find('"');
    if (id == std::string::npos || open == std::string::npos) continue;
    size_t close = line.find('"', open + 1);
    if (close == std::string::npos) continue;
    std::string window = line.substr(id, line.find(' ', id) - id);
    std::string pidLine = tolv::testing::CommandOutput("xprop -id " + window + " _NET_WM_PID 2>/dev/null");
    if (pidLine.find("= " + std::to_string(pid)) != std::string::npos)
      names.push_back(line.substr(open + 1, close - open - 1));
  }
  return names;
}

// A display of its own with a small window manager on it, as on a desktop: the windows the
// program shows are then framed, placed and focused by the manager. The tests that share the
// usual display have none and are left alone.
class ManagedDisplay {
 public:
  explicit ManagedDisplay(const std::string& scratch) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // Only the writing end goes to the server.
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    m_server = tolv::testing::LaunchProgram(
        {.program = "Xvfb",
         .arguments = {"-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
         .output = "/dev/null"});
    ::close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (m_server < 0 || number.empty()) return;
    m_name = ":" + number;
    const std::string ready = scratch + "/window-manager-ready";
    m_manager = tolv::testing::LaunchProgram({.program = "openbox",
                                              .arguments = {"--sm-disable", "--startup", "touch '" + ready + "'"},
                                              .environment = {{"DISPLAY", m_name}},
                                              .output = scratch + "/window-manager.txt"});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    m_ready = fs::exists(ready);
  }
  ~ManagedDisplay() {
    for (pid_t pid : {m_manager, m_server}) {
      if (pid <= 0) continue;
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
  ManagedDisplay(const ManagedDisplay&) = delete;
  ManagedDisplay& operator=(const ManagedDisplay&) = delete;

  bool IsReady() const { return m_ready; }
  const std::string& Name() const { return m_name; }

 private:
  pid_t m_server = -1, m_manager = -1;
  std::string m_name;
  bool m_ready = false;
};

class ProgramRunTest : public ::testing::Test {
 protected:
  ProgramRun Start(std::vector<std::string> arguments = {}, bool selfTest = true,
                   std::map<std::string, std::string> env = {}) {
    env["XDG_CONFIG_HOME"] = m_root / "config";
    env["XDG_DATA_HOME"] = m_root / "data";
    if (selfTest) env["TOLVARINE_SELF_TEST"] = "1";
    return RunProgram(arguments, env, m_root.Path());
  }
  std::string SettingsFile() const { return m_root / "config/tolvarine/Aplication Tolvarine.ini"; }
  // Command-line mode saves nothing of its run: its settings file, when there is one, holds only
  // the mark of the design types registered, which every mode keeps at once.
  bool NothingOfTheRunSaved() const {
    if (!fs::exists(SettingsFile())) return true;
    std::istringstream lines(ReadAll(SettingsFile()));
    std::string line;
    while (std::getline(lines, line))
      if (!line.empty() && line != "[Settings]" && line != R"(Tipos\ de\ Archivo\ Registrados=1)") return false;
    return true;
  }

  tolv::testing::TempRoot m_root;
};

size_t Find(const std::string& text, const std::string& what) { return text.find(what); }

}  // namespace

TEST_F(ProgramRunTest, MainWindowShowsItsPartsAndClosesInOrder) {
  ProgramRun run = Start();
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* line :
       {"title: Aplication Tolvarine",
        "menu: New|View|Customization|Timeline|Virtual COM Ports|Help", "toolbar: Planner",
        "status bar: 1", "caption bar: Welcome to the Tolvarine Embroidery Manager",
        "pane: Calendario id=32897 shown=0", "pane: Inventory id=181 shown=1",
        "pane: Brother id=32932 shown=1", "pane: Madeira id=32928 shown=1",
        "pane: Coats id=32933 shown=1", "pane: Gunold id=32931 shown=1",
        "pane: Merlow id=32930 shown=1", "pane: Prime id=32934 shown=1",
        "pane: Marathon id=202 shown=1", "pane: Embroideries id=33391 shown=1",
        "pane: Embroidery waiting for transmission id=182 shown=1",
        "stock: 30 threads",  // no stock file yet: the basic colours
        "machines: 1",        // the seeded machine 1, read at start-up
        "splitter: planner view / preview pane"})
    EXPECT_NE(Find(run.out, line), std::string::npos) << line << "\n" << run.out;
  size_t at = 0;
  for (const char* step :
       {"close: network link", "close: folder list", "close: timers", "close: receive thread",
        "close: designs not forwarded", "close: temporary designs", "close: layout and options",
        "exit: planner options and settings"}) {
    size_t next = Find(run.out, step);
    ASSERT_NE(next, std::string::npos) << step << "\n" << run.out;
    EXPECT_GT(next, at) << step << " out of order";
    at = next;
  }
  // The year's data root was made and the temporary folder is gone again.
  EXPECT_TRUE(fs::is_directory(m_root / "Tolvarine"));
  EXPECT_FALSE(fs::exists(m_root / "Tolvarine/tmp"));
  EXPECT_EQ(run.err.find("No se pud"), std::string::npos) << run.err;
}

TEST_F(ProgramRunTest, ClosedFromOutsideItClosesInOrderAndKeepsItsSettings) {
  pid_t pid = Launch({}, {{"XDG_CONFIG_HOME", m_root / "config"}, {"TOLVARINE_SELF_TEST", "open"}},
                     m_root.Path());
  ASSERT_TRUE(WaitForText(m_root / "stdout.txt", "splitter: ")) << ReadAll(m_root / "stderr.txt");
  // Seen from the display: the main window with the program's caption.
  std::string windows = DisplayWindows();
  if (!windows.empty()) {
    EXPECT_NE(windows.find("\"Aplication Tolvarine\""), std::string::npos) << windows;
  }
  ::kill(pid, SIGTERM);  // as the session does when it ends
  ProgramRun run = Wait(pid, m_root.Path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  size_t at = 0;
  for (const char* step : {"close: network link", "close: timers", "close: layout and options",
                           "exit: planner options and settings"}) {
    size_t next = Find(run.out, step);
    ASSERT_NE(next, std::string::npos) << step << "\n" << run.out;
    EXPECT_GT(next, at) << step << " out of order";
    at = next;
  }
  EXPECT_NE(ReadAll(SettingsFile()).find("DockingLayout="), std::string::npos);
}

TEST_F(ProgramRunTest, SettingsThatCannotBeSavedAreSaidSoAtClose) {
  pid_t pid = Launch({}, {{"XDG_CONFIG_HOME", m_root / "config"}, {"TOLVARINE_SELF_TEST", "open"}},
                     m_root.Path());
  ASSERT_TRUE(WaitForText(m_root / "stdout.txt", "splitter: ")) << ReadAll(m_root / "stderr.txt");
  // The settings folder turns into a file while the program runs: nothing can be written there.
  fs::remove_all(m_root / "config/tolvarine");
  std::ofstream(m_root / "config/tolvarine") << "x";
  ::kill(pid, SIGTERM);
  ProgramRun run = Wait(pid, m_root.Path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Told while the window is still there (a message box outside the self-test), and once more
  // by the last save on the way out.
  const std::string message = "No se pudieron guardar las opciones";
  size_t first = run.err.find(message);
  ASSERT_NE(first, std::string::npos) << run.err;
  EXPECT_NE(run.err.find(message, first + 1), std::string::npos) << run.err;
}

TEST_F(ProgramRunTest, SettingsSurviveARestart) {
  fs::create_directories(m_root / "config/tolvarine");
  std::ofstream(SettingsFile()) << "[Versión 8.2]\nApplicationLook=32886\nSonido=1\nIconosSize=48\n"
                                   "[Versión 8.2/Options/Work]\nHourFirst=7\n";
  ASSERT_EQ(Start().exitCode, 0);
  ProgramRun second = Start();
  ASSERT_EQ(second.exitCode, 0) << second.err;
  std::string settings = ReadAll(SettingsFile());
  EXPECT_NE(settings.find("ApplicationLook=32886"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Sonido=1"), std::string::npos) << settings;
  EXPECT_NE(settings.find("IconosSize=32"), std::string::npos) << settings;
  EXPECT_NE(settings.find("HourFirst=7"), std::string::npos) << settings;
  EXPECT_NE(settings.find("DockingLayout="), std::string::npos) << settings;
}

TEST_F(ProgramRunTest, UnusableSettingsFileGivesAMessageAndDefaults) {
  fs::create_directories(SettingsFile());  // a folder where the file should be
  ProgramRun run = Start();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("No se puede leer el archivo de opciones"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("pane: Inventory"), std::string::npos);
}

TEST_F(ProgramRunTest, UnwritableDataRootGivesAMessageAndTheWindowStillOpens) {
  std::string blocked = m_root / "blocked";
  std::ofstream(blocked) << "x";
  std::map<std::string, std::string> env{{"XDG_CONFIG_HOME", m_root / "config"},
                                         {"TOLVARINE_SELF_TEST", "1"},
                                         {"TOLVARINE_ROOT", blocked}};
  ProgramRun run = RunProgram({}, env, m_root.Path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("No se pudo crear la carpeta"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("No encontro el directorio"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("close: layout and options"), std::string::npos) << run.out;
}

// A start on a data root that was there before it and holds no machine says the file is missing
// and ends with exit code 0, saving nothing; a first start of the year's data root opens the
// window whatever it found: made now with no machine (the settings keep none), or found empty.
TEST_F(ProgramRunTest, OnlyAnEarlierDataRootWithoutMachinesEndsTheStart) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  const std::string data = m_root / ("Mis Bordados " + std::to_string(local.tm_year + 1900));
  const std::string message = "Archivo no se encuentra, por favor reinstale el Tolvarine.";
  struct Case {
    const char* what;
    std::function<void()> layOut;
    bool ends;
    const char* machinesLine;  // what the window says of its machine table
  };
  const std::vector<Case> cases = {
      {"an earlier data root whose machines are gone",
       [&] {
         fs::create_directories(data + "/Maquinas");
         fs::create_directories(data + "/Clientes/Boutique");
       },
       true, nullptr},
      {"a first start with no machine stored",
       [&] {
         fs::create_directories(m_root / "config/tolvarine");
         std::ofstream(SettingsFile()) << "[Maquinas]\nNumero=0\n";
       },
       false, "machines: 0"},
      {"an empty data root made ahead", [&] { fs::create_directories(data); }, false, "machines: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data);
    fs::remove_all(m_root / "config");
    c.layOut();
    const std::string settingsBefore = ReadAll(SettingsFile());
    ProgramRun run = Start();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find(message) != std::string::npos, c.ends) << run.err;
    if (c.ends) {
      EXPECT_EQ(run.out.find("title:"), std::string::npos) << run.out;
      EXPECT_EQ(run.out.find("close: "), std::string::npos) << run.out;
      EXPECT_EQ(ReadAll(SettingsFile()), settingsBefore);
      EXPECT_TRUE(fs::is_directory(data + "/Clientes/Boutique"));
    } else {
      EXPECT_NE(run.out.find(c.machinesLine), std::string::npos) << run.out;
      EXPECT_NE(run.out.find("close: layout and options"), std::string::npos) << run.out;
    }
    EXPECT_FALSE(fs::exists(m_root / "Tolvarine/tmp"));
  }
  EXPECT_TRUE(fs::exists(data + "/Maquinas/1/config.txt"));  // the empty data root was seeded
}

TEST_F(ProgramRunTest, CommandLineModeOpensTheWorkOrderWithoutMainWindowAndExitsZeroWhenCancelled) {
  const std::string design = tolv::testing::SamplePath("star/Star.DST");
  ProgramRun run = Start({design});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The work order for the design showed (and was left as Cancel leaves it); no main window.
  EXPECT_NE(run.out.find("work order: \"Work Order\" design=" + design), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("title:"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("close: "), std::string::npos) << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;
  EXPECT_TRUE(NothingOfTheRunSaved()) << ReadAll(SettingsFile());
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  EXPECT_TRUE(fs::is_directory(m_root / ("Mis Bordados " + std::to_string(local.tm_year + 1900))));
  EXPECT_FALSE(fs::exists(m_root / "Tolvarine/tmp"));
  // Opened from the file manager, it registers the design types as a normal start does.
  EXPECT_TRUE(fs::exists(m_root / "data/applications/tolvarine.desktop"));
  EXPECT_TRUE(fs::exists(m_root / "data/mime/packages/tolvarine.xml"));
}

TEST_F(ProgramRunTest, CommandLineModeShowsOnlyTheWorkOrderWindowUntilItIsLeft) {
  const std::string design = tolv::testing::SamplePath("star/Star.DST");
  pid_t pid = Launch({design}, {{"XDG_CONFIG_HOME", m_root / "config"}, {"TOLVARINE_SELF_TEST", "open"}},
                     m_root.Path());
  ASSERT_TRUE(WaitForText(m_root / "stdout.txt", "work order: ")) << ReadAll(m_root / "stderr.txt");
  std::vector<std::string> windows = WindowNamesOf(pid);
  if (!windows.empty()) {
    EXPECT_NE(std::find(windows.begin(), windows.end(), "Work Order"), windows.end());
    EXPECT_EQ(std::find(windows.begin(), windows.end(), "Aplication Tolvarine"), windows.end());
  }
  ::kill(pid, SIGTERM);  // the session ends: the order is left as its Cancel leaves it
  ProgramRun run = Wait(pid, m_root.Path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(NothingOfTheRunSaved()) << ReadAll(SettingsFile());
}

TEST_F(ProgramRunTest, CommandLineModeWithADesignThatCannotBeOpenedSaysWhyAndFails) {
  std::string damaged = m_root / "Roto.DST";
  std::ofstream(damaged) << "not a design";
  std::string unknown = m_root / "Lista.txt";
  std::ofstream(unknown) << "1 2 3";
  fs::create_directories(m_root / "Carpeta.DST");
  struct Case {
    std::string argument;
    std::string named;
  };
  for (const Case& c : {Case{"\"" + (m_root / "No Existe.DST") + "\"", "No Existe.DST"}, Case{damaged, "Roto.DST"},
                        Case{unknown, "Lista.txt"}, Case{m_root / "Carpeta.DST", "Carpeta.DST"}}) {
    ProgramRun run = Start({c.argument});
    EXPECT_NE(run.exitCode, 0) << c.named;
    EXPECT_NE(run.err.find("No se pudo abrir el diseño"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    if (c.named == "Carpeta.DST") {
      EXPECT_NE(run.err.find("folder"), std::string::npos) << run.err;
    }
    EXPECT_EQ(run.out.find("work order:"), std::string::npos) << run.out;
    EXPECT_TRUE(NothingOfTheRunSaved()) << ReadAll(SettingsFile());
  }
}

TEST_F(ProgramRunTest, FirstStartRegistersTheDesignTypesOnceAndRemembersIt) {
  ASSERT_EQ(Start().exitCode, 0);
  const std::string entry = m_root / "data/applications/tolvarine.desktop";
  ASSERT_TRUE(fs::exists(entry));
  EXPECT_TRUE(fs::exists(m_root / "data/mime/packages/tolvarine.xml"));
  // The entry names the program by its plain path, as the desktop's tools match it, and its icon.
  EXPECT_NE(ReadAll(entry).find("\nExec=" + fs::canonical(TOLVARINE_BINARY).string() + " %f\n"),
            std::string::npos)
      << ReadAll(entry);
  EXPECT_NE(ReadAll(entry).find("\nIcon=tolvarine\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(m_root / "data/icons/hicolor/scalable/apps/tolvarine.svg"));
  EXPECT_NE(ReadAll(SettingsFile()).find("Registrados=1"), std::string::npos);
  // A later start leaves the entry as the user's desktop has it.
  std::ofstream(entry, std::ios::app) << "# kept\n";
  ASSERT_EQ(Start().exitCode, 0);
  EXPECT_NE(ReadAll(entry).find("# kept"), std::string::npos);
}

TEST_F(ProgramRunTest, CommandLineModeWithAPipeBesideTheDesignOpensItWithoutWaiting) {
  fs::copy_file(tolv::testing::SamplePath("star/Star.DST"), m_root / "flor.DST");
  for (const char* companion : {"flor.NST", "flor.cc0", "flor.edr"})
    ASSERT_EQ(::mkfifo((m_root / companion).c_str(), 0600), 0) << companion;
  ProgramRun run = Start({m_root / "flor.DST"});  // Wait gives up, failing, after 60 s
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("work order: "), std::string::npos) << run.out;
  EXPECT_EQ(run.err.find("No se pudo abrir"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("named pipe"), std::string::npos) << run.err;
}

TEST_F(ProgramRunTest, CommandLineModeSaysADesignIsAPipeWithoutWaitingOnIt) {
  ASSERT_EQ(::mkfifo((m_root / "Tuberia.DST").c_str(), 0600), 0);
  ProgramRun run = Start({m_root / "Tuberia.DST"});
  EXPECT_NE(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("Tuberia.DST"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("named pipe"), std::string::npos) << run.err;
}

TEST_F(ProgramRunTest, StartsWithoutAnyToolkitWarning) {
  auto expectQuiet = [](const ProgramRun& run, const char* where) {
    EXPECT_EQ(run.exitCode, 0) << where << "\n" << run.err;
    for (const char* noise : {"Gtk-", "GLib-", "GLib-GObject-", "Pango-", "CRITICAL", "WARNING"})
      EXPECT_EQ(run.err.find(noise), std::string::npos) << where << ": " << noise << "\n" << run.err;
  };
  expectQuiet(Start(), "without a window manager");
  // A desktop has a window manager, which answers the program's windows differently.
  ManagedDisplay display(m_root.Path());
  ASSERT_TRUE(display.IsReady()) << ReadAll(m_root / "window-manager.txt");
  expectQuiet(Start({}, true, {{"DISPLAY", display.Name()}}), "under a window manager");
}

TEST_F(ProgramRunTest, AMovedProgramFindsItsFilesBesideItOrSaysItCannot) {
  // A copy of the program in a folder of its own, as an installed or moved program stands.
  const std::string bin = m_root / "opt/bin";
  fs::create_directories(bin);
  fs::copy_file(TOLVARINE_BINARY, bin + "/tolvarine");
  const std::string exe = bin + "/tolvarine";
  std::map<std::string, std::string> env{{"XDG_CONFIG_HOME", m_root / "config"},
                                         {"TOLVARINE_SELF_TEST", "1"}};
  auto run = [&] {
    pid_t pid = ::fork();
    if (pid == 0) {
      for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
      ::unsetenv("TOLVARINE_RES");
      int out = ::open((m_root / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open((m_root / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return Wait(pid, m_root.Path());
  };
  ProgramRun alone = run();
  EXPECT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_NE(alone.err.find("carpeta res"), std::string::npos) << alone.err;
  EXPECT_NE(alone.err.find(bin + "/res"), std::string::npos) << alone.err;

  // Installed: the shipped files in <prefix>/share/tolvarine/res are found, and copied.
  const std::string shared = m_root / "opt/share/tolvarine/res/sounds";
  fs::create_directories(shared);
  std::ofstream(shared + "/213.wav") << "RIFF";
  fs::remove_all(m_root / "Tolvarine");
  ProgramRun installed = run();
  EXPECT_EQ(installed.exitCode, 0) << installed.err;
  EXPECT_EQ(installed.err.find("carpeta res"), std::string::npos) << installed.err;
  EXPECT_TRUE(fs::exists(m_root / "Tolvarine/sounds/213.wav"));
}
