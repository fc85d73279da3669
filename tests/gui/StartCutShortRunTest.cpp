// The real program killed outright, as a power cut would, at many points of its start: a first
// start (the program folder, its shipped files and the year's data root made) and a later one
// (shipped folders the program folder lacks copied again). After each cut a normal start ends with
// every shipped file in the program folder, the data root with its machine, nothing passing left
// behind, and never refuses to start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "ProgramLaunch.h"
#include "ShopRun.h"
#include "platform/PassingFiles.h"
#include "support/PopulatedShop.h"
#include "support/TempRoot.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using tolv::testing::RunningProgram;

namespace {

constexpr int kCutsPerStart = 16;
const std::string kReinstall = "Archivo no se encuentra, por favor reinstale el Tolvarine.";

std::string ReadAll(const std::string& path) { return RunningProgram::Read(path); }

int ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// The shipped files, by their path under res/, with their bytes.
std::map<std::string, std::string> FilesUnder(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadAll(entry.path().string());
  return files;
}

bool AnyEntryBeginsWith(const std::string& folder, const std::vector<std::string>& names) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (const std::string& n : names)
      if (name.rfind(n, 0) == 0) return true;
  }
  return false;
}

bool HasEntries(const std::string& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec);
}

class StartCutShortRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (tolv::testing::PopulatedShop::DayEndsSoon()) GTEST_SKIP() << "the day (and the year) may turn during the test";
    for (const auto& entry : fs::directory_iterator(m_res))
      if (entry.is_directory()) m_shippedFolders.push_back(entry.path().filename().string());
    ASSERT_FALSE(m_shippedFolders.empty());
  }

  std::string Program() const { return m_root / "Tolvarine"; }
  std::string DataRoot() const { return m_root / ("Mis Bordados " + std::to_string(m_year)); }

  std::map<std::string, std::string> Environment() const {
    return {{"TOLVARINE_ROOT", m_root.Path()},
            {"XDG_CONFIG_HOME", m_root / "config"},
            {"XDG_DATA_HOME", m_root / "data"},
            {"TOLVARINE_RES", m_res}};
  }

  // Whether the start has begun to make what `firstStart` says, and whether it has made it all
  // (its temporary folder comes right after).
  bool Begun(bool firstStart) const {
    return firstStart ? AnyEntryBeginsWith(m_root.Path(), {"Tolvarine"}) : AnyEntryBeginsWith(Program(), m_shippedFolders);
  }
  bool Made() const { return HasEntries(Program() + "/tmp") && fs::is_directory(DataRoot()); }

  // Starts the program and waits until it has begun making the folders (or made them all); the
  // time it then took to make them all, when `measure`.
  std::chrono::microseconds StartAndWaitForTheFolders(const std::string& name, bool firstStart,
                                                      std::chrono::microseconds killAfter, bool measure) {
    RunningProgram program(Environment(), m_root / ("runs/" + name));
    const auto deadline = Clock::now() + 60s;
    while (!Begun(firstStart) && !Made() && program.Alive() && Clock::now() < deadline)
      std::this_thread::sleep_for(200us);
    const auto begun = Clock::now();
    if (!measure) {
      std::this_thread::sleep_for(killAfter);
      return {};  // killed here, by the program's end
    }
    while (!Made() && program.Alive() && Clock::now() < deadline) std::this_thread::sleep_for(200us);
    EXPECT_TRUE(Made()) << program.State();
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begun);
  }

  // A start left to run, closing itself once its window is up: it must end well with every folder
  // whole.
  void ExpectAWholeStart(const std::string& name) {
    const std::string scratch = m_root / ("runs/" + name);
    fs::create_directories(scratch);
    std::map<std::string, std::string> environment = Environment();
    environment["TOLVARINE_SELF_TEST"] = "1";
    const pid_t pid = tolv::testing::LaunchProgram({.program = TOLVARINE_BINARY,
                                                    .environment = environment,
                                                    .output = scratch + "/stdout.txt",
                                                    .errors = scratch + "/stderr.txt",
                                                    .folder = scratch,
                                                    .endsWithTheTest = true});
    int status = 0;
    const auto deadline = Clock::now() + 90s;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the start did not end";
        break;
      }
      std::this_thread::sleep_for(10ms);
    }
    const std::string out = ReadAll(scratch + "/stdout.txt"), err = ReadAll(scratch + "/stderr.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    EXPECT_EQ(err.find(kReinstall), std::string::npos) << err;
    EXPECT_NE(out.find("machines: 1"), std::string::npos) << out;
    // Every shipped file, whole, in its place: the hoop pictures and lists, sounds, thread charts.
    for (const auto& [path, bytes] : m_shipped) {
      const std::string copy = Program() + "/" + path;
      EXPECT_TRUE(fs::exists(copy)) << path;
      if (fs::exists(copy)) EXPECT_TRUE(ReadAll(copy) == bytes) << path << " differs";
    }
    EXPECT_TRUE(fs::exists(DataRoot() + "/Maquinas/1/config.txt"));
    EXPECT_TRUE(fs::is_directory(DataRoot() + "/Clientes/Boutique"));
    EXPECT_TRUE(fs::is_directory(DataRoot() + "/Operadores/Juan"));
    // Nothing passing left: not beside the folders, not in them.
    for (const std::string& folder : {m_root.Path(), Program(), DataRoot()})
      for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().string().find("/runs/") == std::string::npos)
          EXPECT_FALSE(tolv::ParsePassingName(entry.path().filename().string())) << entry.path();
  }

  // The shipped folders gone, as a later start finds them to copy (and the temporary folders of
  // the killed runs, which tell when a start has made its folders).
  void RemoveTheShippedFolders() {
    for (const std::string& folder : m_shippedFolders) fs::remove_all(Program() + "/" + folder);
    fs::remove_all(Program() + "/tmp");
  }

  void RemoveTheStartsFolders() {
    for (const auto& entry : fs::directory_iterator(m_root.Path())) {
      const std::string name = entry.path().filename().string();
      if (name != "config" && name != "data" && name != "runs") fs::remove_all(entry.path());
    }
  }

  // Cuts starts of one kind at points spread over the time a whole one takes to make its folders,
  // and a little after; a whole start follows each cut.
  void CutStarts(bool firstStart) {
    const char* kind = firstStart ? "first" : "later";
    auto layOut = [&] { firstStart ? RemoveTheStartsFolders() : RemoveTheShippedFolders(); };
    layOut();
    const std::chrono::microseconds whole =
        std::max(StartAndWaitForTheFolders(std::string(kind) + "-measured", firstStart, {}, true),
                 std::chrono::microseconds(2000));
    for (int cut = 0; cut < kCutsPerStart; ++cut) {
      SCOPED_TRACE(std::string(kind) + " start cut " + std::to_string(cut));
      layOut();
      const auto after = whole * 5 * cut / (4 * (kCutsPerStart - 1));
      StartAndWaitForTheFolders(std::string(kind) + "-cut-" + std::to_string(cut), firstStart, after, false);
      ExpectAWholeStart(std::string(kind) + "-after-cut-" + std::to_string(cut));
      if (HasFailure()) return;
    }
  }

  tolv::testing::TempRoot m_root;
  const std::string m_res = std::string(TOLVARINE_SOURCE_DIR) + "/res";
  const std::map<std::string, std::string> m_shipped = FilesUnder(m_res);
  std::vector<std::string> m_shippedFolders;
  const int m_year = ThisYear();
};

}  // namespace

TEST_F(StartCutShortRun, AFirstStartCutAnywhereIsMadeWholeByTheNext) { CutStarts(true); }

TEST_F(StartCutShortRun, ALaterStartCutWhileCopyingShippedFoldersIsMadeWholeByTheNext) {
  ExpectAWholeStart("before");
  CutStarts(false);
}
