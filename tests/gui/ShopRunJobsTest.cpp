// The real program on the populated shop, with its jobs handled by another program meanwhile and
// killed in the middle of a send: a save never takes a job that only looks the same for the order's
// own, and a job whose send never ended is offered back at the next start exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "ShopRun.h"
#include "designs/EmbroideryDesign.h"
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

  // The job opened as a double click in its queue opens it, filled so that Save and Send are on.
  void OpenJob(RunningProgram& program, const std::string& job) {
    ASSERT_EQ(program.Ask({"open-job", job}), "queued");
    const std::string order = program.AskUntil({"order"}, [](const std::string& a) { return a != "none"; });
    ASSERT_TRUE(Holds(order, "job=" + job)) << order << "\n" << program.Err();
    ASSERT_EQ(program.Ask({"order-fill", std::to_string(PopulatedShop::kSerialMachine), PopulatedShop::kOperator,
                           PopulatedShop::kClient, "12"}),
              "filled\tsave\tsend");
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
  auto sentAndMarked = [&] {
    const std::vector<std::string> jobs = JobsOf("GRANDE.DST");
    return jobs.size() == 1 && GetJobStatus(jobs[0]) == "RDY" && Sends().size() == 1;
  };
  {
    std::unique_ptr<RunningProgram> program;
    Start(program, "killed-mid-send");
    OpenJob(*program, planned);
    ASSERT_EQ(program->Ask({"order-send"}), "done");
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!sentAndMarked() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(sentAndMarked()) << program->Err();
    ASSERT_TRUE(program->Alive()) << program->State();

    // Another program started on the same shop meanwhile leaves the send to the one still at it.
    const std::string config = m_shop.Root() + "/config-second";
    fs::copy(m_shop.ConfigHome(), config, fs::copy_options::recursive);
    PtyPair machineCable(903), listeningCable(904);
    std::map<std::string, std::string> env = m_shop.Environment();
    env["XDG_CONFIG_HOME"] = config;
    env["XDG_DATA_HOME"] = m_shop.Root() + "/data-second";
    env["TOLVARINE_SERIAL_MAP"] = "COM" + std::to_string(PopulatedShop::kSerialPort) + "=" +
                                  machineCable.SlavePath() + ",COM" +
                                  std::to_string(PopulatedShop::kFirstListeningPort) + "=" +
                                  listeningCable.SlavePath();
    RunningProgram second(env, Scratch("second-meanwhile"));
    ASSERT_EQ(second.Ask({"ping"}, 60s).rfind("pong ", 0), 0u) << second.State();
    EXPECT_EQ(second.Err().find("La transmisión del bordado no terminó"), std::string::npos) << second.Err();
    EXPECT_TRUE(sentAndMarked());
    EXPECT_EQ(second.Close(), 0) << second.Err();
    EXPECT_TRUE(sentAndMarked());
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
  auto sentAndMarked = [&] {
    const std::vector<std::string> jobs = JobsOf("GRANDE.DST");
    return jobs.size() == 1 && GetJobStatus(jobs[0]) == "RDY" && Sends().size() == 1;
  };
  // The other program, with its own cable to the machine, which this test reads.
  const std::string config = m_shop.Root() + "/config-other";
  fs::copy(m_shop.ConfigHome(), config, fs::copy_options::recursive);
  PtyPair machineCable(905), listeningCable(906);
  std::map<std::string, std::string> env = m_shop.Environment();
  env["XDG_CONFIG_HOME"] = config;
  env["XDG_DATA_HOME"] = m_shop.Root() + "/data-other";
  env["TOLVARINE_SERIAL_MAP"] = "COM" + std::to_string(PopulatedShop::kSerialPort) + "=" + machineCable.SlavePath() +
                                ",COM" + std::to_string(PopulatedShop::kFirstListeningPort) + "=" +
                                listeningCable.SlavePath();
  RunningProgram other(env, Scratch("other"));
  ASSERT_EQ(other.Ask({"ping"}, 60s).rfind("pong ", 0), 0u) << other.State();
  {
    std::unique_ptr<RunningProgram> program;
    Start(program, "killed-mid-send");
    OpenJob(*program, planned);
    ASSERT_EQ(program->Ask({"order-send"}), "done");
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!sentAndMarked() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(sentAndMarked()) << program->Err();
  }  // killed here: the transfer never ends
  const std::vector<std::string> done = JobsOf("GRANDE.DST");
  ASSERT_EQ(done.size(), 1u);
  const std::string donePath = Queue() + "/" + done[0];
  const std::string doneBytes = RunningProgram::Read(donePath);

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

  std::unique_ptr<RunningProgram> program;
  Start(program, "after-the-kill");
  EXPECT_EQ(program->Err().find("La transmisión del bordado no terminó"), std::string::npos) << program->Err();
  EXPECT_EQ(JobsOf("GRANDE.DST"), done);
  EXPECT_EQ(RunningProgram::Read(donePath), doneBytes);
  EXPECT_EQ(program->Close(), 0) << program->Err();
}
