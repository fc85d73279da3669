// Sends marked under way in the program folder, and what a later start does with the marks a
// program left when it ended while its transfer went on (killed, or the power went).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/ProcessStamp.h"
#include "support/TempRoot.h"
#include "workorders/JobFileName.h"
#include "workorders/JobFiles.h"
#include "workorders/JobFilingRules.h"
#include "workorders/SendsUnderWay.h"

extern char** environ;

using namespace tolv;
using namespace tolv::testing;
namespace fs = std::filesystem;

namespace {

struct Marks : ::testing::Test {
  TempRoot root;
  std::string queue = root / "maquinas/1";
  std::string sends = SendsUnderWayFolder(root / "Tolvarine");
  CDiskJobFiles files;
  std::vector<std::string> asked, told;
  bool answer = true;

  Marks() { fs::create_directories(queue); }

  // A job of machine 1 on Monday 5 January 2009 at `hour`.
  std::string Job(int day, int hour, bool done, int pieces) const {
    JobNameFields j;
    j.done = done;
    j.width = 591;
    j.height = 623;
    j.stitches = 2566;
    j.placement = "Pecho Izquierdo";
    j.hoop = 3;
    j.machineNumber = 1;
    j.heads = "6";
    j.start = COleDateTime(2009, 1, day, hour, 30, 0);
    j.pieces = pieces;
    j.operatorName = "Turno A";
    j.client = "Club Norte";
    j.designPath = "ROSA.DST";
    return queue + "/" + BuildJobFileName(j);
  }
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> Queue() const { return ListDirectory(queue); }
  std::vector<std::string> Sends() const { return ListDirectory(sends); }

  int Offer() {
    return OfferInterruptedSends(
        sends, files,
        [this](const std::string& question) {
          asked.push_back(question);
          return answer;
        },
        [this](const std::string& text) { told.push_back(text); });
  }
  // A send of an edited job as the filing makes it: marked first, then the job file renamed done
  // and rewritten with the order's new fields.
  SendUnderWay SendEdited(const std::string& pending, const std::string& done) {
    std::string error;
    std::optional<SendUnderWay> mark = BeginSend(sends, done, pending, files, error);
    EXPECT_TRUE(mark) << error;
    fs::rename(pending, done);
    Write(done, "as sent");
    return mark.value_or(SendUnderWay{});
  }
  // The mark under the name of another process: the program that made it, as a later start sees it.
  std::string Owned(const SendUnderWay& mark, const ProcessStamp& owner) {
    const std::string folder = sends + "/" + FormatProcessStamp(owner) + "-0";
    fs::rename(mark.folder, folder);
    return folder;
  }
  // The same id as this process, started at another time: a program that ended, its id given again.
  static ProcessStamp Ended() {
    ProcessStamp gone = ThisProcessStamp();
    gone.started += 1;
    return gone;
  }
};

// A child process that runs until it is killed: another program on the same computer.
struct OtherProgram {
  pid_t pid = -1;
  OtherProgram() {
    char sleep[] = "sleep", seconds[] = "120";
    char* argv[] = {sleep, seconds, nullptr};
    ::posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ);
  }
  void End() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~OtherProgram() { End(); }
};

}  // namespace

TEST(ProcessStamp, TellsARunningProcessFromOneThatEnded) {
  const ProcessStamp me = ThisProcessStamp();
  ASSERT_GT(me.started, 0u) << "the process's start cannot be read here";
  EXPECT_TRUE(ProcessStillRuns(me));
  ProcessStamp reused = me;
  reused.started += 1;  // this id, given again to a later process
  EXPECT_FALSE(ProcessStillRuns(reused));
  ProcessStamp otherBoot = me;
  otherBoot.boot = me.boot == "00000000" ? "00000001" : "00000000";
  EXPECT_FALSE(ProcessStillRuns(otherBoot));
  EXPECT_EQ(ParseProcessStamp(FormatProcessStamp(me)), me);
  for (const char* text : {"", "12", "12-3", "a-1-0", "12-x-0", "0-1-0", "-1-2-0", "12-3-xyz", "12-3-0123456G"})
    EXPECT_FALSE(ParseProcessStamp(text)) << text;
  EXPECT_TRUE(ParseProcessStamp("12-3-0"));
}

TEST_F(Marks, ASendIsMarkedWithTheJobAsItWasUntilItsTransferEnds) {
  const std::string pending = Job(8, 9, false, 24);
  Write(pending, "as planned");
  const SendUnderWay mark = SendEdited(pending, Job(5, 14, true, 30));
  ASSERT_EQ(Sends().size(), 1u);
  EXPECT_EQ(mark.job.pendingPath, pending);
  EXPECT_EQ(Read(mark.job.keptCopy), "as planned");
  // While its program runs nobody else offers it.
  EXPECT_EQ(Offer(), 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Sends().size(), 1u);
  EndSend(mark);
  EXPECT_TRUE(Sends().empty());
}

TEST_F(Marks, ASendThatCannotBeMarkedIsRefused) {
  Write(root / "Tolvarine", "a file where the program folder should be");
  const std::string pending = Job(8, 9, false, 24);
  Write(pending, "as planned");
  std::string error;
  EXPECT_FALSE(BeginSend(sends, Job(5, 14, true, 30), pending, files, error));
  EXPECT_EQ(error.rfind("No se pudo anotar el envío en curso", 0), 0u) << error;
  EXPECT_NE(error.find("No se envió nada."), std::string::npos) << error;
}

// Planned for Thursday 09:00 and sent on Monday with other pieces: the job comes back exactly as
// it was, its name and its bytes, when the user says so.
TEST_F(Marks, AnInterruptedSendIsOfferedBackAsItWasAtTheNextStart) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    fs::remove_all(queue);
    fs::create_directories(queue);
    asked.clear();
    answer = yes;
    const std::string pending = Job(8, 9, false, 24), done = Job(5, 14, true, 30);
    Write(pending, "as planned");
    Owned(SendEdited(pending, done), Ended());
    EXPECT_EQ(Offer(), yes ? 1 : 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], GiveBackQuestion("El programa se cerró mientras enviaba ROSA.DST a la máquina 1."));
    EXPECT_EQ(asked[0].rfind("La transmisión del bordado no terminó:\n", 0), 0u);
    if (yes) {
      EXPECT_EQ(Queue(), std::vector<std::string>{BaseName(pending)});
      EXPECT_EQ(Read(pending), "as planned");
    } else {
      EXPECT_EQ(Queue(), std::vector<std::string>{BaseName(done)});
      EXPECT_EQ(Read(done), "as sent");
    }
    EXPECT_TRUE(Sends().empty());
    EXPECT_TRUE(told.empty());
  }
}

// A new order had no job file before its send: it goes back pending at the time it was filed.
TEST_F(Marks, ANewOrderGoesBackPendingAtTheTimeItWasFiled) {
  const std::string done = Job(5, 14, true, 30);
  std::string error;
  std::optional<SendUnderWay> mark = BeginSend(sends, done, "", files, error);
  ASSERT_TRUE(mark) << error;
  EXPECT_TRUE(mark->job.keptCopy.empty());
  Write(done, "as sent");
  Owned(*mark, Ended());
  EXPECT_EQ(Offer(), 1);
  EXPECT_EQ(Queue(), std::vector<std::string>{BaseName(PendingPathOf(done))});
  EXPECT_EQ(GetJobTime(Queue()[0]), "14 30");
  EXPECT_EQ(Read(PendingPathOf(done)), "as sent");
}

// Two programs on one data root: the marks of the other one, still sending, are its own; once it
// has ended, they are offered.
TEST_F(Marks, AMarkOfAProgramThatStillRunsIsLeftToIt) {
  OtherProgram other;
  ASSERT_GT(other.pid, 0);
  const std::optional<ProcessStamp> stamp = StampOfProcess(other.pid);
  ASSERT_TRUE(stamp);
  const std::string pending = Job(8, 9, false, 24), done = Job(5, 14, true, 30);
  Write(pending, "as planned");
  Owned(SendEdited(pending, done), *stamp);
  EXPECT_EQ(Offer(), 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Sends().size(), 1u);
  other.End();
  EXPECT_EQ(Offer(), 1);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(Read(pending), "as planned");
}

// Two programs starting at once: the one that took the mark over asks; the other one passes over it.
TEST_F(Marks, AMarkIsOfferedByOneProgramOnly) {
  const std::string pending = Job(8, 9, false, 24);
  Write(pending, "as planned");
  Owned(SendEdited(pending, Job(5, 14, true, 30)), Ended());
  int secondAsked = 0;
  const int given = OfferInterruptedSends(
      sends, files,
      [&](const std::string&) {
        // Meanwhile a second program starts on the same folders.
        OfferInterruptedSends(sends, files, [&](const std::string&) { return ++secondAsked, true; }, {});
        return true;
      },
      {});
  EXPECT_EQ(given, 1);
  EXPECT_EQ(secondAsked, 0);
  EXPECT_EQ(Queue(), std::vector<std::string>{BaseName(pending)});
}

TEST_F(Marks, MarksWithNothingToGiveBackGoWithoutAQuestion) {
  // Never written whole: the program ended between its folder and its mark.
  fs::create_directories(sends + "/" + FormatProcessStamp(Ended()) + "-7");
  // The job is no longer done (another program put it back, or it was deleted).
  const std::string pending = Job(8, 9, false, 24), done = Job(5, 14, true, 30);
  Write(pending, "as planned");
  Owned(SendEdited(pending, done), Ended());
  fs::remove(done);
  // Not a mark at all: left as it is.
  fs::create_directories(sends + "/notas");
  EXPECT_EQ(Offer(), 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(Sends(), std::vector<std::string>{"notas"});
}

TEST_F(Marks, AFileAtThePendingNameIsNeverReplaced) {
  const std::string pending = Job(8, 9, false, 24), done = Job(5, 14, true, 30);
  Write(pending, "as planned");
  Owned(SendEdited(pending, done), Ended());
  Write(pending, "another job filed since");
  EXPECT_EQ(Offer(), 0);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], kGiveBackFailed + SameNameMessage(pending));
  EXPECT_EQ(Read(pending), "another job filed since");
  EXPECT_EQ(Read(done), "as sent");
  EXPECT_TRUE(Sends().empty());
}
