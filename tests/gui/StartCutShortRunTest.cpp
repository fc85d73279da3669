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
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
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

// Each start takes seconds on a loaded machine before it makes any folder: the cuts come in
// threes before each whole start, which keeps the test within a minute or two.
constexpr int kCutsPerStart = 9;
constexpr int kCutsInARow = 3;
// A cut aimed at a copy kills the start as soon as its passing copy shows; should the copy be done
// before the kill (a very fast disk), it is tried again this many times in all.
constexpr int kAimsAtACopy = 10;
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

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.insert(it->path().filename().string());
  return names;
}

// Whether `folder` holds an entry that was not among `before` and begins with one of `prefixes`.
bool NewEntryBeginsWith(const std::string& folder, const std::set<std::string>& before,
                        const std::vector<std::string>& prefixes) {
  for (const std::string& name : Names(folder))
    if (!before.contains(name))
      for (const std::string& prefix : prefixes)
        if (name.rfind(prefix, 0) == 0) return true;
  return false;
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

  // What a start found, to tell what it makes: it has begun making its folders once a passing
  // copy (or the folder itself) appears that was not there, and has made them all once its
  // temporary folder appears, which start-up makes right after them.
  struct Before {
    std::set<std::string> root, program, temporary;
  };
  Before Now() const { return {Names(m_root.Path()), Names(Program()), Names(Program() + "/tmp")}; }
  bool Begun(bool firstStart, const Before& before) const {
    return firstStart ? NewEntryBeginsWith(m_root.Path(), before.root, {"Tolvarine", "Mis Bordados"})
                      : NewEntryBeginsWith(Program(), before.program, m_shippedFolders);
  }
  bool Made(const Before& before) const {
    return fs::is_directory(DataRoot()) && NewEntryBeginsWith(Program() + "/tmp", before.temporary, {""});
  }
  // Whether a passing copy the start makes has appeared: it is copying a folder now.
  bool Copying(bool firstStart, const Before& before) const {
    const std::set<std::string>& was = firstStart ? before.root : before.program;
    for (const std::string& name : Names(firstStart ? m_root.Path() : Program()))
      if (!was.contains(name) && tolv::ParsePassingName(name)) return true;
    return false;
  }

  // Starts the program and, once it has begun making the folders (or made them all), kills it
  // `killAfter` later; or, with `measure`, waits until it has made them all and returns how long
  // that took from its beginning. A cut `aimed` at a copy waits instead for a passing copy to
  // appear and kills the start at once, in the middle of that copy.
  std::chrono::microseconds CutAStart(const std::string& name, bool firstStart, std::chrono::microseconds killAfter,
                                      bool measure = false, bool aimed = false) {
    const Before before = Now();
    RunningProgram program(Environment(), m_root / ("runs/" + name));
    const auto deadline = Clock::now() + 60s;
    if (aimed) {
      while (!Copying(firstStart, before) && !Made(before) && program.Alive() && Clock::now() < deadline)
        std::this_thread::sleep_for(50us);
      return {};  // killed here, as the program's run ends
    }
    while (!Begun(firstStart, before) && !Made(before) && program.Alive() && Clock::now() < deadline)
      std::this_thread::sleep_for(200us);
    const auto begun = Clock::now();
    if (!measure) {
      std::this_thread::sleep_for(killAfter);
      return {};  // killed here, as the program's run ends
    }
    while (!Made(before) && program.Alive() && Clock::now() < deadline) std::this_thread::sleep_for(200us);
    EXPECT_TRUE(Made(before)) << program.State();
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
      EXPECT_TRUE(fs::exists(copy) && ReadAll(copy) == bytes) << path << " missing or not whole";
    }
    EXPECT_TRUE(fs::exists(DataRoot() + "/Maquinas/1/config.txt"));
    EXPECT_TRUE(fs::is_directory(DataRoot() + "/Clientes/Boutique"));
    EXPECT_TRUE(fs::is_directory(DataRoot() + "/Operadores/Juan"));
    // Nothing passing left: not beside the folders, not in them, not beside the desktop's files the
    // start writes (its file types and icons).
    for (const std::string& name : Names(m_root.Path())) EXPECT_FALSE(tolv::ParsePassingName(name)) << name;
    for (const std::string& folder : {Program(), DataRoot(), m_root / "data"}) {
      if (!fs::is_directory(folder)) continue;
      for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_FALSE(tolv::ParsePassingName(entry.path().filename().string())) << entry.path();
    }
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

  // Whether a cut start left a passing copy behind: it was cut while it made a folder.
  bool PassingCopyLeft() const {
    for (const std::string& name : Names(m_root.Path()))
      if (tolv::ParsePassingName(name)) return true;
    for (const std::string& name : Names(Program()))
      if (tolv::ParsePassingName(name)) return true;
    return false;
  }

  // Cuts starts of one kind at points spread over the time a whole one takes to make its folders,
  // and a little after. The cuts come a few in a row, as power cuts often do: each start after a
  // cut is cut too, then a whole start must find or make every folder whole. The first cut of each
  // row is aimed at a copy under way, and tried again (on folders laid out anew) until it lands
  // there: a test whose cuts all missed the copies would guard nothing.
  void CutStarts(bool firstStart) {
    const std::string kind = firstStart ? "first" : "later";
    auto layOut = [&] { firstStart ? RemoveTheStartsFolders() : RemoveTheShippedFolders(); };
    layOut();
    const std::chrono::microseconds whole =
        std::max(CutAStart(kind + "-measured", firstStart, {}, true), std::chrono::microseconds(2000));
    int cutWhileMaking = 0;
    for (int cut = 0; cut < kCutsPerStart; ++cut) {
      SCOPED_TRACE(kind + " start cut " + std::to_string(cut) + " of a whole start's " +
                   std::to_string(whole.count()) + " µs");
      const std::string name = kind + "-cut-" + std::to_string(cut);
      if (cut % kCutsInARow == 0) {
        bool landed = false;
        for (int aim = 0; aim < kAimsAtACopy && !landed; ++aim) {
          layOut();
          CutAStart(name + "-aim-" + std::to_string(aim), firstStart, {}, false, true);
          landed = PassingCopyLeft();
        }
        EXPECT_TRUE(landed) << "no cut aimed at a copy landed in one in " << kAimsAtACopy << " tries";
        cutWhileMaking += landed ? 1 : 0;
      } else {
        CutAStart(name, firstStart, whole * 5 * cut / (4 * (kCutsPerStart - 1)));
        if (PassingCopyLeft()) ++cutWhileMaking;
      }
      if (cut % kCutsInARow != kCutsInARow - 1) continue;
      ExpectAWholeStart(kind + "-after-cut-" + std::to_string(cut));
      if (HasFailure()) return;
    }
    std::printf("%s starts: %d of %d cut while they made a folder (a whole one took %lld µs)\n", kind.c_str(),
                cutWhileMaking, kCutsPerStart, static_cast<long long>(whole.count()));
    EXPECT_GE(cutWhileMaking, kCutsPerStart / kCutsInARow) << "each row of cuts has one in the middle of a copy";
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
