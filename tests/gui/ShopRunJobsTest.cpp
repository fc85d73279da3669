// The real program on the populated shop, with its jobs handled by another program meanwhile and
// killed in the middle of a send: a save never takes a job that only looks the same for the order's
// own; a job whose send never ended is offered back at the next start exactly as it was, unless a
// later send delivered it; and the planner draws every job as its file says after a give-back, the
// late-job shifts and the minute's refill.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "ShopRun.h"
#include "designs/EmbroideryDesign.h"
#include "links/NetworkLink.h"
#include "links/gui/SerialTX.h"
#include "platform/FileAccess.h"
#include "platform/OleDateTime.h"
#include "platform/Paths.h"
#include "support/GoldenDst.h"
#include "support/PtyPair.h"
#include "workorders/JobFileName.h"
#include "workorders/JobFilingRules.h"
#include "workorders/LateJobs.h"
#include "workorders/PendingJobs.h"
#include "workorders/SendsUnderWay.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The start of the question whether to give a job back, whatever reason it gives.
const std::string kGiveBackAsked = GiveBackQuestion("").substr(0, GiveBackQuestion("").find('\n'));

// The program said `reason` before it asked whether to give a failed send's job back: the user
// answers knowing what went wrong.
::testing::AssertionResult SaysWhyBeforeAsking(const std::string& said, const std::string& reason) {
  const size_t why = said.find(reason), question = said.find(kGiveBackAsked);
  if (question == std::string::npos) return ::testing::AssertionFailure() << "no give-back question in:\n" << said;
  if (why == std::string::npos || why > question)
    return ::testing::AssertionFailure() << "\"" << reason << "\" is not said before the question:\n" << said;
  return ::testing::AssertionSuccess();
}

class ShopRunJobs : public ::testing::Test {
 protected:
  std::string Scratch(const std::string& name) const { return m_shop.Root() + "/run-" + name; }
  std::string Queue() const { return m_shop.Queue(PopulatedShop::kSerialMachine); }

  void Start(std::unique_ptr<RunningProgram>& program, const std::string& name) {
    program = std::make_unique<RunningProgram>(m_shop, Scratch(name));
    ASSERT_EQ(program->Ask({"ping"}, 60s).rfind("pong ", 0), 0u) << program->State();
  }

  // A pending job of the serial machine, `days` ahead at `hour`:30, as another PC files it: its
  // design of `stitches` stitches, zigzag, so it stays small.
  std::string FileJob(int days, int hour, const std::string& design, int stitches) {
    std::vector<GoldenRecord> records;
    for (int i = 0; i < stitches; ++i) records.push_back({i % 2 ? -20 : 20, i % 2 ? -10 : 10, 0x80});
    CEmbroideryDesign made;
    MakeDesign(made, records);
    const COleDateTime day = MinutesAfter(COleDateTime::GetCurrentTime(), 1440LL * days);
    JobNameFields job;
    job.width = 40;
    job.height = 20;
    job.stitches = stitches;
    job.placement = "Pecho Izquierdo";
    job.hoop = 2;
    job.machineNumber = PopulatedShop::kSerialMachine;
    job.heads = "6";
    job.start = COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), hour, 30, 0);
    job.pieces = 12;
    job.operatorName = PopulatedShop::kOperator;
    job.client = PopulatedShop::kClient;
    job.designPath = design;
    const std::string path = Queue() + "/" + BuildJobFileName(job);
    EXPECT_TRUE(WriteFileAtomic(path, made.WriteDst()));
    return path;
  }

  // The queue folder's files with their bytes.
  std::map<std::string, std::string> QueueFiles() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : m_shop.Jobs(PopulatedShop::kSerialMachine))
      files[name] = RunningProgram::Read(Queue() + "/" + name);
    return files;
  }
  std::vector<std::string> JobsOf(const std::string& design) const {
    std::vector<std::string> jobs;
    for (const std::string& name : m_shop.Jobs(PopulatedShop::kSerialMachine))
      if (IsWellFormedJobName(name) && GetJobDesign(name) == design) jobs.push_back(name);
    return jobs;
  }
  std::vector<std::string> Sends() const {
    return ListDirectory(SendsUnderWayFolder(m_shop.ProgramFolder()));
  }
  // The big job's one file is done and its send marked under way.
  bool SentAndMarked(const std::string& design) const {
    const std::vector<std::string> jobs = JobsOf(design);
    return jobs.size() == 1 && GetJobStatus(jobs[0]) == "RDY" && Sends().size() == 1;
  }
  // Waits until the send of `design` started: its job filed done and the send marked.
  void AwaitSentAndMarked(RunningProgram& program, const std::string& design) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!SentAndMarked(design) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(SentAndMarked(design)) << program.Err();
  }
  // The environment of another program on the same shop: settings of its own (a copy of the
  // shop's, under `name`) and its own cables to the serial machine and the first listening port.
  std::map<std::string, std::string> OtherProgram(const std::string& name, const PtyPair& machineCable,
                                                  const PtyPair& listeningCable) const {
    const std::string config = m_shop.Root() + "/config-" + name;
    fs::copy(m_shop.ConfigHome(), config, fs::copy_options::recursive);
    std::map<std::string, std::string> env = m_shop.Environment();
    env["XDG_CONFIG_HOME"] = config;
    env["XDG_DATA_HOME"] = m_shop.Root() + "/data-" + name;
    env["TOLVARINE_SERIAL_MAP"] = "COM" + std::to_string(PopulatedShop::kSerialPort) + "=" + machineCable.SlavePath() +
                                  ",COM" + std::to_string(PopulatedShop::kFirstListeningPort) + "=" +
                                  listeningCable.SlavePath();
    return env;
  }

  // The job opened as a double click in its queue (or with `how` "planner-open", on it in the
  // planner) opens it, filled so that Save and Send are on.
  void OpenJob(RunningProgram& program, const std::string& job, const std::string& how = "open-job") {
    ASSERT_EQ(program.Ask({how, job}), "queued");
    const std::string order = program.AskUntil({"order"}, [](const std::string& a) { return a != "none"; });
    ASSERT_TRUE(Holds(order, "job=" + job)) << order << "\n" << program.Err();
    ASSERT_EQ(program.Ask({"order-fill", std::to_string(PopulatedShop::kSerialMachine), PopulatedShop::kOperator,
                           PopulatedShop::kClient, "12"}),
              "filled\tsave\tsend");
  }

  // Every job the planner shows against its file: the file is in the queue, the planner draws it
  // where its name starts (a pending job whose start has passed is drawn from a little after
  // now, until the late-job shift moves it) and as sent only when its name says done; and the
  // queue lists exactly the pending files of those the planner shows. What differs is said.
  std::string PlannerAgainstFiles(RunningProgram& program) {
    const std::string queue = program.Ask({"queue", std::to_string(PopulatedShop::kSerialMachine)});
    const COleDateTime now = COleDateTime::GetCurrentTime();
    std::string differences;
    for (const std::string& shown : Fields(program.Ask({"planner-times"}))) {
      const size_t at = shown.find('@');
      const std::string path = shown.substr(0, at), drawn = shown.substr(at + 1, 12);
      const std::string name = BaseName(path);
      if (!fs::exists(path)) {
        differences += "the planner shows " + shown + " whose file is gone\n";
        continue;
      }
      const COleDateTime start = JobNameStart(name);
      const bool done = GetJobStatus(name) == "RDY";
      if (!(start < now) || done) {
        if (drawn != start.Format("%Y%m%d%H%M")) differences += "the planner draws " + shown + " elsewhere\n";
      }
      if (shown.substr(at + 14) != (done ? "sent" : "pending")) differences += "the planner draws " + shown + " so\n";
      if (!done && !Holds(queue, name)) differences += "the queue does not list " + name + "\n";
    }
    return differences;
  }

  PopulatedShop m_shop;
};

}  // namespace

// An order holds job X; job Y differs from it only in its start (the same order repeated). Another
// program marks X done: the save is refused with nothing written, and Y stays as it was. A job
// that another program's late-job shift renamed while its order was open is still filed, once.
TEST_F(ShopRunJobs, ASaveNeverTakesAJobThatOnlyLooksTheSame) {
  const std::string x = FileJob(2, 10, "REPETIDO.DST", 300);
  const std::string y = *RebuildJobFileName(x, JobNameStart(x), 60);
  fs::copy_file(x, y);
  std::unique_ptr<RunningProgram> program;
  Start(program, "look-alike");
  OpenJob(*program, x);
  std::string done = x;
  done.replace(done.rfind("/NOP_") + 1, 3, "RDY");
  fs::rename(x, done);
  const std::map<std::string, std::string> before = QueueFiles();
  ASSERT_EQ(program->Ask({"order-save"}), "done");
  // Refused: the order stays open and says why.
  EXPECT_NE(program->Ask({"order"}), "none");
  const std::string gone = JobGoneMessage(x);
  EXPECT_NE(program->Err().find(gone.substr(0, gone.find('\n'))), std::string::npos) << program->Err();
  EXPECT_EQ(QueueFiles(), before);
  ASSERT_EQ(program->Ask({"order-exit"}), "done");
  ASSERT_EQ(program->AskUntil({"order"}, [](const std::string& a) { return a == "none"; }), "none");
  EXPECT_EQ(QueueFiles(), before);

  const std::string z = FileJob(2, 14, "CORRIDO.DST", 300);
  OpenJob(*program, z);
  const JobRename shifted = RenameJobFile(z, JobNameStart(z), 12);
  ASSERT_TRUE(shifted.ok) << shifted.error;
  ASSERT_EQ(program->Ask({"order-save"}), "done");
  ASSERT_EQ(program->AskUntil({"order"}, [](const std::string& a) { return a == "none"; }), "none")
      << program->Err();
  const std::vector<std::string> filed = JobsOf("CORRIDO.DST");
  ASSERT_EQ(filed.size(), 1u) << "the job is filed once";
  EXPECT_EQ(GetJobStatus(filed[0]), "NOP");
  EXPECT_EQ(JobNameStart(filed[0]), JobNameStart(shifted.newPath));
  for (const std::string& other : {BaseName(y), BaseName(done)}) EXPECT_EQ(QueueFiles()[other], before.at(other));
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// Killed in the middle of a send: the job was marked done although the machine has not all of it.
// Another program on the same shop leaves it alone while the sending one runs; at the next start
// it is offered back to pending and, answered yes, is exactly as it was before the send, its name
// and its bytes.
TEST_F(ShopRunJobs, AJobWhoseSendNeverEndedIsOfferedBackAsItWasAtTheNextStart) {
  // Far more than the cable holds while nobody reads the machine's end: the transfer is still
  // going on when the program is killed.
  const std::string planned = FileJob(3, 9, "GRANDE.DST", 60000);
  const std::string plannedBytes = RunningProgram::Read(planned);
  {
    std::unique_ptr<RunningProgram> program;
    Start(program, "killed-mid-send");
    OpenJob(*program, planned);
    ASSERT_EQ(program->Ask({"order-send"}), "done");
    AwaitSentAndMarked(*program, "GRANDE.DST");
    ASSERT_TRUE(program->Alive()) << program->State();

    // Another program started on the same shop meanwhile leaves the send to the one still at it.
    PtyPair machineCable(903), listeningCable(904);
    RunningProgram second(OtherProgram("second", machineCable, listeningCable), Scratch("second-meanwhile"));
    ASSERT_EQ(second.Ask({"ping"}, 60s).rfind("pong ", 0), 0u) << second.State();
    EXPECT_EQ(second.Err().find("La transmisión del bordado no terminó"), std::string::npos) << second.Err();
    EXPECT_TRUE(SentAndMarked("GRANDE.DST"));
    EXPECT_EQ(second.Close(), 0) << second.Err();
    EXPECT_TRUE(SentAndMarked("GRANDE.DST"));
  }  // killed here: the transfer never ends
  const std::vector<std::string> done = JobsOf("GRANDE.DST");
  ASSERT_EQ(done.size(), 1u);

  std::unique_ptr<RunningProgram> program;
  Start(program, "after-the-kill");
  SentJob sent;
  sent.donePath = Queue() + "/" + done[0];
  EXPECT_NE(program->Err().find(GiveBackQuestion(InterruptedSendReason(sent))), std::string::npos) << program->Err();
  EXPECT_EQ(JobsOf("GRANDE.DST"), std::vector<std::string>{BaseName(planned)});
  EXPECT_EQ(RunningProgram::Read(planned), plannedBytes);
  EXPECT_TRUE(Sends().empty());
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// Killed in the middle of a send, its job marked done; another program, already running, sends
// that done job again and the machine takes all of it. The killed program's restart must not offer
// the job back: yes would make it pending, to be sewn twice.
TEST_F(ShopRunJobs, AJobDeliveredByALaterSendIsNotOfferedBack) {
  const std::string planned = FileJob(3, 9, "GRANDE.DST", 60000);
  // The other program, with its own cable to the machine, which this test reads.
  PtyPair machineCable(905), listeningCable(906);
  RunningProgram other(OtherProgram("other", machineCable, listeningCable), Scratch("other"));
  ASSERT_EQ(other.Ask({"ping"}, 60s).rfind("pong ", 0), 0u) << other.State();
  {
    std::unique_ptr<RunningProgram> program;
    Start(program, "killed-mid-send");
    OpenJob(*program, planned);
    ASSERT_EQ(program->Ask({"order-send"}), "done");
    AwaitSentAndMarked(*program, "GRANDE.DST");
  }  // killed here: the transfer never ends
  const std::vector<std::string> done = JobsOf("GRANDE.DST");
  ASSERT_EQ(done.size(), 1u);
  const std::string donePath = Queue() + "/" + done[0];

  // Sent again from the other program, and taken whole.
  ASSERT_EQ(other.Ask({"open-job", donePath}), "queued");
  const std::string order = other.AskUntil({"order"}, [](const std::string& a) { return a != "none"; });
  ASSERT_TRUE(Holds(order, "job=" + donePath)) << order << "\n" << other.Err();
  const std::string filled = other.Ask({"order-fill", std::to_string(PopulatedShop::kSerialMachine),
                                        PopulatedShop::kOperator, PopulatedShop::kClient, "12"});
  ASSERT_TRUE(Holds(filled, "send")) << filled;
  std::vector<uint8_t> received;
  std::thread machine([&] { received = machineCable.ReadUntilQuiet(5s); });
  ASSERT_EQ(other.Ask({"order-send"}), "done");
  machine.join();
  EXPECT_GT(received.size(), 60000u * 3);
  EXPECT_EQ(other.AskUntil({"status"}, [](const std::string& s) { return s == "Transmisión Realizada"; }, 30s),
            "Transmisión Realizada");
  EXPECT_EQ(other.Close(), 0) << other.Err();
  EXPECT_TRUE(Sends().empty());
  // Filed done again under the minute of that send, which may be a later one.
  const std::vector<std::string> delivered = JobsOf("GRANDE.DST");
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(GetJobStatus(delivered[0]), "RDY");
  const std::string deliveredPath = Queue() + "/" + delivered[0];
  const std::string deliveredBytes = RunningProgram::Read(deliveredPath);

  std::unique_ptr<RunningProgram> program;
  Start(program, "after-the-kill");
  EXPECT_EQ(program->Err().find("La transmisión del bordado no terminó"), std::string::npos) << program->Err();
  EXPECT_EQ(JobsOf("GRANDE.DST"), delivered);
  EXPECT_TRUE(RunningProgram::Read(deliveredPath) == deliveredBytes) << "the delivered job's bytes changed";
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// Leaving another order while a send goes on, answered yes, stops the send: the question whether
// to give its job back names the stop, and the job, given back, is pending as it was.
TEST_F(ShopRunJobs, AStoppedSendsQuestionNamesTheStop) {
  const std::string planned = FileJob(3, 9, "DETENIDO.DST", 60000);
  const std::string plannedBytes = RunningProgram::Read(planned);
  const std::string other = FileJob(4, 9, "OTRO.DST", 300);
  std::unique_ptr<RunningProgram> program;
  Start(program, "stopped");
  OpenJob(*program, planned);
  ASSERT_EQ(program->Ask({"order-send"}), "done");
  AwaitSentAndMarked(*program, "DETENIDO.DST");
  ASSERT_EQ(program->AskUntil({"order"}, [](const std::string& a) { return a == "none"; }), "none");
  // Another job's order, which cannot send while the first goes out, left at once.
  ASSERT_EQ(program->Ask({"open-job", other}), "queued");
  ASSERT_TRUE(Holds(program->AskUntil({"order"}, [](const std::string& a) { return a != "none"; }), "job=" + other))
      << program->Err();
  ASSERT_EQ(program->Ask({"order-exit"}), "done");
  // The give-back is over once the send's mark has gone with it.
  auto givenBack = [&] {
    return JobsOf("DETENIDO.DST") == std::vector<std::string>{BaseName(planned)} && Sends().empty();
  };
  for (const auto deadline = std::chrono::steady_clock::now() + 30s;
       !givenBack() && std::chrono::steady_clock::now() < deadline;)
    std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(givenBack()) << program->Err();
  EXPECT_NE(program->Err().find(GiveBackQuestion(kTextTransferStopped)), std::string::npos) << program->Err();
  EXPECT_TRUE(RunningProgram::Read(planned) == plannedBytes) << "the job's bytes changed\n" << program->Err();
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// A send that fails (the machine's cable goes dead) is given back: its file is pending again at its
// planned time, and the planner, drawn as sent at the send's minute while the send went on, draws
// the job as its file says, pending at that time, with the queue listing it.
TEST_F(ShopRunJobs, AJobGivenBackAfterAFailedSendIsShownAsItsFileSays) {
  if (PopulatedShop::DayEndsSoon()) GTEST_SKIP() << "the day ends within minutes: the send's minute is tomorrow";
  const std::string planned = FileJob(1, 10, "DEVUELTO.DST", 60000);
  std::unique_ptr<RunningProgram> program;
  Start(program, "given-back");
  // The month shows the send's minute today and the planned time tomorrow.
  ASSERT_EQ(program->Ask({"menu", "view-month"}), "queued");
  if (!MonthPageHolds(*program, 1)) GTEST_SKIP() << "today is the last day of its month's page";
  ASSERT_TRUE(Holds(program->AskUntil({"planner"}, [&](const std::string& a) { return Holds(a, planned); }), planned));
  OpenJob(*program, planned, "planner-open");
  ASSERT_EQ(program->Ask({"order-send"}), "done");
  auto sentAs = [&] {
    const std::vector<std::string> jobs = JobsOf("DEVUELTO.DST");
    return jobs.size() == 1 && GetJobStatus(jobs[0]) == "RDY" ? Queue() + "/" + jobs[0] : std::string();
  };
  std::string done;
  for (const auto deadline = std::chrono::steady_clock::now() + 30s;
       (done = sentAs()).empty() && std::chrono::steady_clock::now() < deadline;)
    std::this_thread::sleep_for(50ms);
  ASSERT_FALSE(done.empty()) << program->Err();
  ASSERT_EQ(program->AskUntil({"order"}, [](const std::string& a) { return a == "none"; }), "none");
  const std::string whileSent =
      program->AskUntil({"planner-times"}, [&](const std::string& a) { return a.find(done + "@") != std::string::npos; });
  EXPECT_NE(whileSent.find(done + "@" + JobNameStart(BaseName(done)).Format("%Y%m%d%H%M") + "@sent"), std::string::npos)
      << whileSent;

  m_shop.MachineCable().CloseMaster();
  for (const auto deadline = std::chrono::steady_clock::now() + 30s;
       JobsOf("DEVUELTO.DST") != std::vector<std::string>{BaseName(planned)} && std::chrono::steady_clock::now() < deadline;)
    std::this_thread::sleep_for(50ms);
  ASSERT_EQ(JobsOf("DEVUELTO.DST"), std::vector<std::string>{BaseName(planned)}) << program->Err();
  EXPECT_TRUE(SaysWhyBeforeAsking(program->Err(), kTextLineLost));
  const std::string shown = program->AskUntil(
      {"planner-times"}, [&](const std::string& a) { return a.find(done) == std::string::npos; }, 5s);
  EXPECT_TRUE(Holds(shown, planned + "@" + JobNameStart(BaseName(planned)).Format("%Y%m%d%H%M") + "@pending")) << shown;
  EXPECT_EQ(PlannerAgainstFiles(*program), "");
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// The late jobs moved by this program's late-job shift, and a job another program moved
// meanwhile: through the shifts and after the minute's refill, the planner draws every job as its
// file says, and the queue lists those same files.
TEST_F(ShopRunJobs, ThroughTheShiftsAndTheMinutesRefillThePlannerDrawsEveryJobAsItsFileSays) {
  if (PopulatedShop::DayEndsSoon()) GTEST_SKIP() << "the day ends within minutes: today's planner has no room";
  const std::vector<std::string> late = m_shop.LateJobs();
  const std::string elsewhere = FileJob(1, 10, "AJENO.DST", 300);
  std::unique_ptr<RunningProgram> program;
  Start(program, "shifts-and-minute");
  // The month shows today's late jobs and tomorrow's job alike.
  ASSERT_EQ(program->Ask({"menu", "view-month"}), "queued");
  if (!MonthPageHolds(*program, 1)) GTEST_SKIP() << "today is the last day of its month's page";
  auto stillLate = [&] {
    const std::vector<std::string> jobs = m_shop.Jobs(PopulatedShop::kSerialMachine);
    return std::count_if(late.begin(), late.end(),
                         [&](const std::string& n) { return std::find(jobs.begin(), jobs.end(), n) != jobs.end(); });
  };
  for (const auto deadline = std::chrono::steady_clock::now() + 40s;
       stillLate() > 0 && std::chrono::steady_clock::now() < deadline;)
    std::this_thread::sleep_for(200ms);
  ASSERT_EQ(stillLate(), 0) << program->State();
  // A shift may rename a job between the planner's answer and the look at the disk: asked again.
  auto agrees = [&] {
    std::string differences;
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         !(differences = PlannerAgainstFiles(*program)).empty() && std::chrono::steady_clock::now() < deadline;)
      std::this_thread::sleep_for(200ms);
    return differences;
  };
  EXPECT_EQ(agrees(), "");

  // Another program moves a job seven minutes on: the next minute's refill shows it so.
  const int minutes = std::atoi(program->Ask({"ticks", "minute"}).c_str());
  const JobRename moved = RenameJobFile(elsewhere, JobNameStart(BaseName(elsewhere)), 7);
  ASSERT_TRUE(moved.ok) << moved.error;
  const std::string ticks = program->AskUntil(
      {"ticks", "minute"}, [&](const std::string& a) { return std::atoi(a.c_str()) > minutes; }, 90s);
  ASSERT_GT(std::atoi(ticks.c_str()), minutes) << program->State();
  EXPECT_EQ(agrees(), "");
  const std::string shown = program->Ask({"planner-times"});
  EXPECT_TRUE(Holds(shown, moved.newPath + "@" + JobNameStart(BaseName(moved.newPath)).Format("%Y%m%d%H%M") + "@pending"))
      << shown;
  EXPECT_EQ(shown.find(elsewhere + "@"), std::string::npos) << shown;
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// A send to the network machine's box that takes the design and hangs up without its receipt
// fails; the program says so, with the box's reason, before it asks whether to give the job back,
// and the job, given back, is pending as it was.
TEST_F(ShopRunJobs, AFailedSendToTheBoxSaysWhyBeforeItAsksToGiveTheJobBack) {
  m_shop.BoxBehaves(FakeBox::Behaviour::kClosesUnconfirmed);
  const std::string queue = m_shop.Queue(PopulatedShop::kNetworkMachine);
  const std::string planned = queue + "/" + m_shop.FileJob(PopulatedShop::kNetworkMachine, 1440, "POR RED.DST");
  const std::string plannedBytes = RunningProgram::Read(planned);
  std::unique_ptr<RunningProgram> program;
  Start(program, "box-fails");
  ASSERT_EQ(program->Ask({"open-job", planned}), "queued");
  const std::string order = program->AskUntil({"order"}, [](const std::string& a) { return a != "none"; });
  ASSERT_TRUE(Holds(order, "job=" + planned)) << order << "\n" << program->Err();
  ASSERT_EQ(program->Ask({"order-fill", std::to_string(PopulatedShop::kNetworkMachine), PopulatedShop::kOperator,
                          PopulatedShop::kClient, "12"}),
            "filled\tsave\tsend");
  ASSERT_EQ(program->Ask({"order-send"}), "done");
  ASSERT_FALSE(m_shop.Box().WaitForClose(30000).empty()) << program->Err();
  auto givenBack = [&] {
    const std::vector<std::string> jobs = m_shop.Jobs(PopulatedShop::kNetworkMachine);
    return std::find(jobs.begin(), jobs.end(), BaseName(planned)) != jobs.end() &&
           program->Err().find(kGiveBackAsked) != std::string::npos;
  };
  for (const auto deadline = std::chrono::steady_clock::now() + 30s;
       !givenBack() && std::chrono::steady_clock::now() < deadline;)
    std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(givenBack()) << program->Err();
  EXPECT_TRUE(SaysWhyBeforeAsking(program->Err(), kTextTransmissionFailed));
  EXPECT_EQ(RunningProgram::Read(planned), plannedBytes);
  EXPECT_EQ(program->Close(), 0) << program->Err();
}
