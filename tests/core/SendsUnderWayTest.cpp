// Sends marked under way in the program folder, and what a later start does with the marks a
// program left when it ended while its transfer went on (killed, or the power went).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/FileAccess.h"
#include "platform/FileIdentity.h"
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
  std::string machines = root / "maquinas";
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
        sends, machines, files,
        [this](const std::string& question) {
          asked.push_back(question);
          return answer;
        },
        [this](const std::string& text) { told.push_back(text); });
  }
  // A send of an edited job as the filing makes it: marked first, then the job file renamed done
  // and rewritten with the order's new fields.
  // `recorded`: the program lived until its job was filed done, and the mark says what it left.
  SendUnderWay SendEdited(const std::string& pending, const std::string& done, bool recorded = true) {
    std::string error;
    std::optional<SendUnderWay> mark = BeginSend(sends, done, pending, files, error);
    EXPECT_TRUE(mark) << error;
    fs::rename(pending, done);
    Write(done, "as sent");
    if (mark && recorded) RecordDoneFile(*mark, files);
    return mark.value_or(SendUnderWay{});
  }
  // The mark under the name of another process: the program that made it, as a later start sees it.
  std::string Owned(const SendUnderWay& mark, const ProcessStamp& owner, int send = 0) {
    const std::string folder = sends + "/" + FormatProcessStamp(owner) + "-" + std::to_string(send);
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
  RecordDoneFile(*mark, files);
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
      sends, machines, files,
      [&](const std::string&) {
        // Meanwhile a second program starts on the same folders.
        OfferInterruptedSends(sends, machines, files, [&](const std::string&) { return ++secondAsked, true; }, {});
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

// The done job is no longer what the killed send left: changed by hand or by another program, or
// never known (the program was killed before its job was filed done). Nothing is overwritten: the
// user is told the transfer did not end, and the job stays as it is.
TEST_F(Marks, ADoneJobChangedSinceTheSendIsToldOfAndLeftAsItIs) {
  struct Case {
    const char* what;
    void (*change)(const std::string& done);
    bool recorded;  // the mark knows what the send left
  } cases[] = {
      {"written again in place", [](const std::string& done) { std::ofstream(done, std::ios::app) << " and more"; },
       true},
      {"replaced by another file",
       [](const std::string& done) {
         fs::remove(done);
         Write(done, "as sent");  // the same bytes, another file
       },
       true},
      {"never recorded", [](const std::string&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(queue);
    fs::create_directories(queue);
    asked.clear();
    told.clear();
    const std::string pending = Job(8, 9, false, 24), done = Job(5, 14, true, 30);
    Write(pending, "as planned");
    const SendUnderWay mark = SendEdited(pending, done, c.recorded);
    c.change(done);
    const std::string doneBytes = Read(done);
    Owned(mark, Ended());
    EXPECT_EQ(Offer(), 0);
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], NotGivenBackNotice("El programa se cerró mientras enviaba ROSA.DST a la máquina 1.", mark.job));
    EXPECT_NE(told[0].find(BaseName(done)), std::string::npos);
    EXPECT_EQ(Queue(), std::vector<std::string>{BaseName(done)});
    EXPECT_EQ(Read(done), doneBytes);
    EXPECT_TRUE(Sends().empty());
  }
}

// A later send of the job, delivered, ends the mark a killed send of it left; marks of other jobs
// and of programs still running stay.
TEST_F(Marks, ADeliveredSendEndsTheDeadMarksOfItsJob) {
  const std::string pending = Job(8, 9, false, 24), done = Job(5, 14, true, 30);
  Write(pending, "as planned");
  Owned(SendEdited(pending, done), Ended());
  const std::string otherPending = Job(9, 9, false, 24), otherDone = Job(5, 15, true, 30);
  Write(otherPending, "another job");
  const SendUnderWay other = SendEdited(otherPending, otherDone);
  ASSERT_TRUE(other.job.doneFile);
  Owned(other, Ended(), 1);
  ASSERT_EQ(Sends().size(), 2u);
  EXPECT_EQ(EndDeadMarksOf(sends, machines, {*FileIdentityOf(done)}), 1);
  EXPECT_EQ(Offer(), 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("ROSA.DST"), std::string::npos);
  EXPECT_TRUE(FileExists(done)) << "the delivered job stays done";
  EXPECT_TRUE(FileExists(otherPending));
}

// Another program files a job at the pending name between the check and the rename: the give-back
// never replaces it.
TEST_F(Marks, AJobPlacedAtThePendingNameJustThenIsNeverReplaced) {
  // Another program files its job at the pending name right after the give-back's last look.
  struct RacingFiles : CDiskJobFiles {
    std::string donePath, placeAt;
    void Place() {
      if (!CDiskJobFiles::Exists(placeAt)) Marks::Write(placeAt, "filed by another program just now");
    }
    bool Exists(const std::string& path) override {
      const bool there = CDiskJobFiles::Exists(path);
      if (path == placeAt) Place();
      return there;
    }
    std::optional<FileVersion> Version(const std::string& path) override {
      std::optional<FileVersion> version = CDiskJobFiles::Version(path);
      if (path == donePath) Place();
      return version;
    }
  } racing;
  const std::string pending = Job(8, 9, false, 24), done = Job(5, 14, true, 30);
  Write(pending, "as planned");
  const SendUnderWay mark = SendEdited(pending, done);
  racing.donePath = done;
  racing.placeAt = pending;
  EXPECT_EQ(GiveJobBack(mark.job, racing), SameNameMessage(pending));
  EXPECT_EQ(Read(pending), "filed by another program just now");
  EXPECT_EQ(Read(done), "as sent");
  EndSend(mark);
}

namespace {

// Every file under `folder` but the marks, with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder, const std::string& skip) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string path = entry.path().string();
    if (path.rfind(skip, 0) == 0 || !entry.is_regular_file()) continue;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[path] = bytes.str();
  }
  return files;
}

}  // namespace

// Marks written by someone else: nothing outside the machines' queues is moved or written, no
// file that is not a job goes into a queue, a huge mark is not read, and each such mark is kept
// aside with the user told once, naming the job it may concern.
TEST_F(Marks, AMarkThatCannotBeTrustedIsKeptAsideAndToldOnce) {
  const std::string outside = root / "fuera";
  fs::create_directories(outside + "/1");
  fs::create_directories(root / "maquinas/2");
  const std::string done = Job(5, 14, true, 30), pending = Job(8, 9, false, 24);
  const std::string doneName = BaseName(done), pendingName = BaseName(pending);
  const std::string notes = outside + "/notas.txt";
  const std::string machineTwoPending = machines + "/2/" + pendingName;
  struct Case {
    std::string what;
    std::string text;  // the mark's file; empty: a folder in its place
    std::string named;  // the job the user is told of
    bool huge = false;
  } cases[] = {
      {"a NUL byte cuts the done path to a file that is not a job",
       "hecho=" + notes + std::string(1, '\0') + "/" + doneName + "\npendiente=" + pending + "\n", doneName},
      {"a control byte in the name", "hecho=" + machines + "/1/\x1b" + doneName + "\npendiente=" + pending + "\n",
       "?" + doneName},
      {"a carriage return", "hecho=" + done + "\r\npendiente=" + pending + "\r\n", doneName + "?"},
      {"paths outside the data root",
       "hecho=" + outside + "/1/" + doneName + "\npendiente=" + outside + "/1/" + pendingName + "\n", doneName},
      {"a path climbing out", "hecho=" + machines + "/1/../../fuera/1/" + doneName + "\npendiente=" + pending + "\n",
       doneName},
      {"not job names", "hecho=" + machines + "/1/notas.txt\npendiente=" + pending + "\n", "notas.txt"},
      {"both done", "hecho=" + done + "\npendiente=" + done + "\n", doneName},
      {"two machine folders", "hecho=" + done + "\npendiente=" + machineTwoPending + "\n", doneName},
      {"a line that is no mark's", "hecho=" + done + "\npendiente=" + pending + "\nborrar=" + notes + "\n", doneName},
      {"a line twice", "hecho=" + done + "\npendiente=" + pending + "\npendiente=" + pending + "\n", doneName},
      {"a done file that does not read", "hecho=" + done + "\npendiente=" + pending + "\narchivo=1 2 x 4 5\n",
       doneName},
      {"cut short", "hecho=" + done + "\npendiente=" + pending, doneName},
      {"a folder in its place", "", ""},
      {"huge", "hecho=" + done + "\npendiente=" + pending + "\n", doneName, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(sends);
    told.clear();
    asked.clear();
    Write(done, "as sent");
    Write(pending + ".otro", "x");
    Write(notes, "the shop's notes");
    Write(outside + "/1/" + doneName, "a job of another root");
    const std::map<std::string, std::string> before = FilesBelow(root.Path(), sends);
    const std::string folder = sends + "/" + FormatProcessStamp(Ended()) + "-0";
    fs::create_directories(folder);
    if (c.text.empty()) {
      fs::create_directories(folder + "/envio.txt");
    } else {
      Write(folder + "/envio.txt", c.text);
      // A mark of 300 MB: only its head may ever be read.
      if (c.huge) fs::resize_file(folder + "/envio.txt", 300ull << 20);
    }
    EXPECT_EQ(Offer(), 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(FilesBelow(root.Path(), sends), before);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("No se pudo leer la nota de un envío que no terminó", 0), 0u) << told[0];
    if (!c.named.empty()) EXPECT_NE(told[0].find("Puede ser del trabajo " + c.named + ":"), std::string::npos) << told[0];
    const std::vector<std::string> aside = ListDirectory(MarksKeptAsideFolder(sends));
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(told[0].find(MarksKeptAsideFolder(sends) + "/" + aside[0]), std::string::npos) << told[0];
    EXPECT_TRUE(fs::exists(MarksKeptAsideFolder(sends) + "/" + aside[0] + "/envio.txt"));
    // Told once: the next start finds nothing to offer.
    EXPECT_EQ(Offer(), 0);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(ListDirectory(MarksKeptAsideFolder(sends)).size(), 1u);
  }
}

// The mark of a job whose order moved it to another machine in the send: each path in the
// folder of the machine its name says; the job goes back to its own machine.
TEST_F(Marks, AJobSentToAnotherMachineGoesBackToItsOwn) {
  fs::create_directories(machines + "/2");
  const std::string pending = Job(8, 9, false, 24);
  // The same job made machine 2's in the order: its machine field says 2.
  std::string name = BaseName(Job(5, 14, true, 30));
  name.replace(name.find("_1_6_"), 5, "_2_6_");
  const std::string done = machines + "/2/" + name;
  Write(pending, "as planned");
  Owned(SendEdited(pending, done), Ended());
  EXPECT_EQ(Offer(), 1);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(Read(pending), "as planned");
  EXPECT_FALSE(FileExists(done));
}
