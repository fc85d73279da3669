// The real program on a shop full of months of work, driven as the shop drives it: it stays up
// through its timers, a design goes from the explorer to a work order, to the queue and the
// planner, over the cable to the machine; a received design becomes a work order; a job dragged
// in the planner follows on disk; and what was done is there again after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "ShopRun.h"
#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "platform/OleDateTime.h"
#include "support/DesignFiles.h"
#include "support/GoldenDst.h"
#include "support/PtyPair.h"
#include "workorders/JobFileName.h"
#include "workorders/PendingJobs.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

bool Pong(const std::string& answer) { return answer.rfind("pong ", 0) == 0; }

// The names in `after` that `before` does not have.
std::vector<std::string> Added(std::vector<std::string> before, std::vector<std::string> after) {
  std::vector<std::string> added;
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  return added;
}

class ShopRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (PopulatedShop::DayEndsSoon()) GTEST_SKIP() << "the day ends within minutes: today's planner has no room";
  }

  std::string Scratch(const std::string& name) const { return m_shop.Root() + "/run-" + name; }

  // The program up, its window built and its driver answering.
  void Start(std::unique_ptr<RunningProgram>& program, const std::string& name) {
    program = std::make_unique<RunningProgram>(m_shop, Scratch(name));
    ASSERT_TRUE(Pong(program->Ask({"ping"}, 60s))) << program->State();
  }

  // The explorer shows the designs folder with every thumbnail drawn, and `design` is clicked.
  void PickDesign(RunningProgram& program, const std::string& design) {
    ASSERT_NE(program.Ask({"explore", m_shop.DesignsFolder()}), "0");
    ASSERT_EQ(program.AskUntil({"thumbnails"}, [](const std::string& a) { return a == "0"; }, 60s), "0");
    ASSERT_EQ(program.Ask({"pick", design}), m_shop.DesignsFolder() + "/" + design);
  }

  // "Send to Embroidery" opens the work order on the picked design; filled for the serial machine
  // (hoop 2, the fabric colour left to the program), Save and Send then enabled.
  void OpenFilledWorkOrder(RunningProgram& program, const std::string& design) {
    ASSERT_EQ(program.Ask({"menu", "send-to-embroidery"}), "queued");
    const std::string order = program.AskUntil({"order"}, [](const std::string& a) { return a != "none"; });
    ASSERT_TRUE(Holds(order, "design=" + m_shop.DesignsFolder() + "/" + design)) << order;
    ASSERT_EQ(program.Ask({"order-fill", std::to_string(PopulatedShop::kSerialMachine), PopulatedShop::kOperator,
                           PopulatedShop::kClient, "5"}),
              "filled\tsave\tsend");
  }

  // Saves the open order as pending; the new job file's name.
  std::string SaveAsPending(RunningProgram& program) {
    const std::vector<std::string> before = m_shop.Jobs(PopulatedShop::kSerialMachine);
    EXPECT_EQ(program.Ask({"order-save"}), "done");
    EXPECT_EQ(program.AskUntil({"order"}, [](const std::string& a) { return a == "none"; }), "none")
        << program.Err();
    const std::vector<std::string> added = Added(before, m_shop.Jobs(PopulatedShop::kSerialMachine));
    EXPECT_EQ(added.size(), 1u) << program.Err();
    return added.empty() ? std::string() : added.front();
  }

  PopulatedShop m_shop;
};

}  // namespace

TEST_F(ShopRun, ThePopulatedShopIsLaidOutAsMonthsOfWork) {
  EXPECT_GE(m_shop.JobCount(), 300u);
  // Three late jobs, each still in its queue; none in the first minute after midnight, when the
  // other machine has none either.
  EXPECT_EQ(m_shop.LateJobs().size(), m_shop.OtherMachineLateJob().empty() ? 0u : 3u);
  const std::vector<std::string> jobs = m_shop.Jobs(PopulatedShop::kSerialMachine);
  for (const std::string& late : m_shop.LateJobs())
    EXPECT_TRUE(std::binary_search(jobs.begin(), jobs.end(), late)) << late;
  for (const char* ext : {".DST", ".dat", ".u01", ".EXP", ".ksm", ".10O", ".pes", ".pec", ".HUS", ".jpg"})
    EXPECT_TRUE(std::any_of(m_shop.GoodDesigns().begin(), m_shop.GoodDesigns().end(),
                            [&](const std::string& n) { return n.size() > 4 && n.substr(n.size() - 4) == ext; }))
        << ext;
}

// Started on a full shop the program once closed itself within seconds: it stays up through many
// 5 s ticks and a 60 s one, answering all the while, and the shift moves every late job of the
// shown machine.
TEST_F(ShopRun, StaysUpThroughItsTicksAndMovesTheLateJobs) {
  const std::vector<std::string> late = m_shop.LateJobs();
  const std::vector<std::string> jobsAtStart = m_shop.Jobs(PopulatedShop::kSerialMachine);
  std::unique_ptr<RunningProgram> program;
  Start(program, "ticks");

  // One late job a tick: after three ticks and a little, none is left under its old name.
  auto stillLate = [&] {
    const std::vector<std::string> jobs = m_shop.Jobs(PopulatedShop::kSerialMachine);
    return std::count_if(late.begin(), late.end(),
                         [&](const std::string& n) { return std::find(jobs.begin(), jobs.end(), n) != jobs.end(); });
  };
  const auto deadline = std::chrono::steady_clock::now() + 40s;
  while (stillLate() > 0 && std::chrono::steady_clock::now() < deadline) {
    ASSERT_TRUE(Pong(program->Ask({"ping"}))) << program->State();
    std::this_thread::sleep_for(500ms);
  }
  EXPECT_EQ(stillLate(), 0);
  // Each moved job is there under a later name: as many job files as before.
  EXPECT_EQ(m_shop.Jobs(PopulatedShop::kSerialMachine).size(), jobsAtStart.size());
  const COleDateTime now = COleDateTime::GetCurrentTime();
  for (const std::string& name : Added(jobsAtStart, m_shop.Jobs(PopulatedShop::kSerialMachine))) {
    EXPECT_TRUE(IsWellFormedJobName(name)) << name;
    EXPECT_GT(JobNameStart(name).m_dt, now.m_dt - 1.0 / 1440) << name;
  }

  // A job filed by another PC while the program runs shows in the queue once the 60 s tick has
  // read the folders again.
  const std::string filed = m_shop.FileJob(PopulatedShop::kSerialMachine, 600, "DE OTRO PC.dst");
  const std::string queue = program->AskUntil(
      {"queue", std::to_string(PopulatedShop::kSerialMachine)},
      [&](const std::string& a) { return Holds(a, filed); }, 75s);
  EXPECT_TRUE(Holds(queue, filed));
  // Up and answering past a 60 s tick the window handled, with the machine not shown left as it was.
  const std::string minuteTicks =
      program->AskUntil({"ticks", "minute"}, [](const std::string& a) { return std::atoi(a.c_str()) >= 1; }, 90s);
  EXPECT_GE(std::atoi(minuteTicks.c_str()), 1) << minuteTicks << "\n" << program->State();
  ASSERT_TRUE(Pong(program->Ask({"ping"}))) << program->State();
  if (!m_shop.OtherMachineLateJob().empty()) {
    const std::vector<std::string> other = m_shop.Jobs(PopulatedShop::kOtherMachine);
    EXPECT_NE(std::find(other.begin(), other.end(), m_shop.OtherMachineLateJob()), other.end());
  }
  EXPECT_EQ(program->Close(), 0) << program->Err();
  EXPECT_NE(program->Out().find("exit: planner options and settings"), std::string::npos) << program->Out();
}

// The broken and empty designs among the good ones: listed, clicked, and the program goes on.
TEST_F(ShopRun, BrokenDesignsInTheExplorerAreHarmless) {
  std::unique_ptr<RunningProgram> program;
  Start(program, "broken");
  PickDesign(*program, "Star.DST");
  for (const std::string& bad : m_shop.BadDesigns()) {
    EXPECT_NE(program->Ask({"pick", bad}), "error: no such design") << bad;
    ASSERT_TRUE(Pong(program->Ask({"ping"}))) << bad << "\n" << program->State();
  }
  // A work order asked for on a damaged design opens nothing that could be sent.
  ASSERT_EQ(program->Ask({"pick", "Roto.dst"}), m_shop.DesignsFolder() + "/Roto.dst");
  ASSERT_EQ(program->Ask({"menu", "send-to-embroidery"}), "queued");
  const std::string order = program->AskUntil({"order"}, [](const std::string& a) { return a != "none"; });
  ASSERT_NE(order, "none") << program->State();
  EXPECT_EQ(program->Ask({"order-fill", "1", PopulatedShop::kOperator, PopulatedShop::kClient, "5"}),
            "filled\t-\t-");
  EXPECT_EQ(program->Ask({"order-exit"}), "done");
  EXPECT_TRUE(Pong(program->Ask({"ping"}))) << program->State();
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// The rows of the shown machine's queue follow the late-job shift's renames.
TEST_F(ShopRun, TheQueueRowsFollowTheLateJobShift) {
  // Taken before the start: the start-up itself moves the first late job.
  const std::vector<std::string> late = m_shop.LateJobs();
  const std::vector<std::string> atStart = m_shop.Jobs(PopulatedShop::kSerialMachine);
  std::unique_ptr<RunningProgram> program;
  Start(program, "shift-queue");
  std::vector<std::string> moved;
  const auto deadline = std::chrono::steady_clock::now() + 40s;
  while (moved.size() < late.size() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(500ms);
    moved = Added(atStart, m_shop.Jobs(PopulatedShop::kSerialMachine));
  }
  ASSERT_EQ(moved.size(), late.size()) << program->State();
  const std::string queue = program->Ask({"queue", std::to_string(PopulatedShop::kSerialMachine)});
  for (const std::string& name : moved) EXPECT_TRUE(Holds(queue, name)) << name;
  for (const std::string& name : late) EXPECT_FALSE(Holds(queue, name)) << name;
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// A design picked in the explorer, saved as a pending work order, then dropped 90 minutes later
// in the planner.
struct SavedAndDragged {
  std::string saved;    // the job file's name once saved
  std::string renamed;  // its name after the drag
  std::string queueAfterSave;
  std::string plannerAfterSave;
  std::string queueAfterDrag;
  std::string plannerAfterDrag;
};

class ShopRunSaved : public ShopRun {
 protected:
  void SaveAndDrag(SavedAndDragged& r) {
    Start(m_program, "save");
    // The late jobs are shifted first, one a tick: a shift meanwhile would add a file of its own to
    // the queue and read the planner again, dropping the day picked below.
    WaitForTheLateJobsShifted();
    PickDesign(*m_program, "Star.DST");
    // Tomorrow clicked in the planner's month: the job starts there, so the late-job shift leaves
    // it alone while the test looks. On the page's last day the page is turned to tomorrow first.
    ASSERT_EQ(m_program->Ask({"menu", "view-month"}), "queued");
    if (!MonthPageHolds(*m_program, 1)) {
      const COleDateTime tomorrow = MinutesAfter(COleDateTime::GetCurrentTime(), 1440);
      ASSERT_EQ(m_program->Ask({"menu", "go-to-date"}), "queued");
      ASSERT_EQ(m_program->AskUntil({"date-dialog", tomorrow.Format("%Y%m%d")},
                                    [](const std::string& a) { return a == "answered"; }),
                "answered");
      ASSERT_EQ(m_program->Ask({"menu", "view-month"}), "queued");
      ASSERT_TRUE(MonthPageHolds(*m_program, 1)) << m_program->Ask({"planner-days"});
    }
    const std::string slot = m_program->Ask({"planner-select", "1440"});
    OpenFilledWorkOrder(*m_program, "Star.DST");
    r.saved = SaveAsPending(*m_program);
    ASSERT_FALSE(r.saved.empty());
    // A day picked in the month view gives a new order that day's first working hour (9:00 here).
    ASSERT_EQ(JobNameStart(r.saved).Format("%Y%m%d%H%M"), slot.substr(0, 8) + "0900");
    const std::string machine = std::to_string(PopulatedShop::kSerialMachine);
    r.queueAfterSave = m_program->Ask({"queue", machine});
    r.plannerAfterSave = m_program->Ask({"planner"});
    ASSERT_EQ(m_program->Ask({"planner-drag", Path(r.saved), "90"}), "moved") << m_program->Err();
    r.queueAfterDrag = m_program->Ask({"queue", machine});
    r.plannerAfterDrag = m_program->Ask({"planner"});
    for (const std::string& name : m_shop.Jobs(PopulatedShop::kSerialMachine))
      if (name != r.saved && IsWellFormedJobName(name) && GetJobDesign(name) == "STAR.DST" &&
          std::llround((JobNameStart(name).m_dt - JobNameStart(r.saved).m_dt) * 1440.0) == 90)
        r.renamed = name;
    ASSERT_FALSE(r.renamed.empty()) << "no job 90 minutes after " << r.saved;
  }
  std::string Path(const std::string& name) const {
    return m_shop.Queue(PopulatedShop::kSerialMachine) + "/" + name;
  }
  void WaitForTheLateJobsShifted() {
    const auto stillLate = [&] {
      const std::vector<std::string> jobs = m_shop.Jobs(PopulatedShop::kSerialMachine);
      return std::any_of(m_shop.LateJobs().begin(), m_shop.LateJobs().end(),
                         [&](const std::string& late) { return std::binary_search(jobs.begin(), jobs.end(), late); });
    };
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (stillLate() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(250ms);
    ASSERT_FALSE(stillLate()) << m_program->State();
  }
  std::unique_ptr<RunningProgram> m_program;
};

TEST_F(ShopRunSaved, ASavedJobIsInThePlannerAtOnceAndADragRenamesItsFile) {
  SavedAndDragged r;
  SaveAndDrag(r);
  EXPECT_EQ(GetJobStatus(r.saved), "NOP");
  EXPECT_EQ(GetJobOperator(r.saved), PopulatedShop::kOperator);
  EXPECT_EQ(GetJobClient(r.saved), PopulatedShop::kClient);
  EXPECT_TRUE(Holds(r.plannerAfterSave, Path(r.saved))) << r.plannerAfterSave;
  const std::vector<std::string> jobs = m_shop.Jobs(PopulatedShop::kSerialMachine);
  EXPECT_EQ(std::find(jobs.begin(), jobs.end(), r.saved), jobs.end());
  EXPECT_TRUE(Holds(r.plannerAfterDrag, Path(r.renamed))) << r.plannerAfterDrag;
  EXPECT_FALSE(Holds(r.plannerAfterDrag, Path(r.saved))) << r.plannerAfterDrag;
  EXPECT_EQ(m_program->Close(), 0) << m_program->Err();
}

// The machine's queue shows the saved job at once, not only at the next 60 s refill.
TEST_F(ShopRunSaved, TheQueueShowsASavedJobAtOnce) {
  SavedAndDragged r;
  SaveAndDrag(r);
  EXPECT_TRUE(Holds(r.queueAfterSave, r.saved)) << r.queueAfterSave;
  EXPECT_EQ(m_program->Close(), 0) << m_program->Err();
}

// The queue row of a job dragged in the planner follows its file's new name.
TEST_F(ShopRunSaved, TheQueueRowFollowsADrag) {
  SavedAndDragged r;
  SaveAndDrag(r);
  EXPECT_TRUE(Holds(r.queueAfterDrag, r.renamed)) << r.queueAfterDrag;
  EXPECT_FALSE(Holds(r.queueAfterDrag, r.saved)) << r.queueAfterDrag;
  EXPECT_EQ(m_program->Close(), 0) << m_program->Err();
}

// Sent to the serial machine: the far end of the cable gets the Tajima form of the design, byte
// for byte, and the job is filed as done.
TEST_F(ShopRun, ASentJobArrivesOverTheCableAndIsFiledDone) {
  CEmbroideryDesign read;
  CDesignBuffers buffers;
  ASSERT_TRUE(read.OpenFile(m_shop.DesignsFolder() + "/Star.DST", buffers));
  std::vector<GoldenRecord> records;
  for (unsigned i = 0; i < read.m_nStitches; ++i)
    records.push_back({read.m_pMoves[i].dx, read.m_pMoves[i].dy, read.m_pFlags[i]});
  std::vector<uint8_t> expected = GoldenBuffer(records);
  expected.insert(expected.end(), 180, 0);

  std::unique_ptr<RunningProgram> program;
  Start(program, "send");
  PickDesign(*program, "Star.DST");
  OpenFilledWorkOrder(*program, "Star.DST");
  const std::vector<std::string> before = m_shop.Jobs(PopulatedShop::kSerialMachine);
  std::vector<uint8_t> received;
  std::thread machine([&] { received = m_shop.MachineCable().ReadExactly(expected.size(), 60s); });
  EXPECT_EQ(program->Ask({"order-send"}), "done");
  machine.join();
  EXPECT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected);
  std::vector<std::string> done;
  for (const std::string& name :
       Added(before, m_shop.Jobs(PopulatedShop::kSerialMachine)))
    if (name.rfind("RDY_", 0) == 0 && GetJobDesign(name) == "STAR.DST") done.push_back(name);
  // The job is filed right after the transfer starts.
  for (int i = 0; done.empty() && i < 100; ++i) {
    std::this_thread::sleep_for(100ms);
    for (const std::string& name : Added(before, m_shop.Jobs(PopulatedShop::kSerialMachine)))
      if (name.rfind("RDY_", 0) == 0 && GetJobDesign(name) == "STAR.DST") done.push_back(name);
  }
  ASSERT_EQ(done.size(), 1u) << program->Err();
  EXPECT_EQ(GetJobMachine(done[0]), std::to_string(PopulatedShop::kSerialMachine));
  EXPECT_EQ(GetJobPieces(done[0]), "005");
  program->AskUntil({"order"}, [](const std::string& a) { return a == "none"; });
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// With "Registro" on, a design another program writes to the first listening port becomes a new
// work order for the first machine.
TEST_F(ShopRun, ADesignWrittenToTheListeningPortBecomesAWorkOrder) {
  std::unique_ptr<RunningProgram> program;
  Start(program, "receive");
  m_shop.ListeningCable().Write(SampleBytes("star/Star.DST"));
  // Two seconds without bytes end the design.
  const std::string order = program->AskUntil({"order"}, [](const std::string& a) { return a != "none"; }, 30s);
  ASSERT_NE(order, "none") << program->Err();
  EXPECT_TRUE(Holds(order, "machine=" + std::to_string(PopulatedShop::kSerialMachine))) << order;
  const std::vector<std::string> fields = Fields(order);
  ASSERT_FALSE(fields.empty());
  const std::string design = fields[0].substr(std::string("design=").size());
  EXPECT_EQ(design.rfind(m_shop.ProgramFolder(), 0), 0u) << design;
  EXPECT_TRUE(std::filesystem::exists(design)) << design;
  EXPECT_EQ(program->Ask({"order-exit"}), "done");
  EXPECT_EQ(program->AskUntil({"order"}, [](const std::string& a) { return a == "none"; }), "none");
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// A received design's order saved: its colours are written beside it in the program folder. The
// close deletes the design with its colours, and no colour file of another name, so the next design
// of that label opens with its own colours.
TEST_F(ShopRun, TheCloseDeletesAReceivedDesignWithItsColours) {
  std::unique_ptr<RunningProgram> program;
  Start(program, "receive-colours");
  const std::string other = m_shop.ProgramFolder() + "/otro.edr";
  std::ofstream(other) << "colours of no received design";
  m_shop.ListeningCable().Write(SampleBytes("star/Star.DST"));
  const std::string order = program->AskUntil({"order"}, [](const std::string& a) { return a != "none"; }, 30s);
  ASSERT_NE(order, "none") << program->Err();
  const std::vector<std::string> fields = Fields(order);
  ASSERT_FALSE(fields.empty());
  const std::string design = fields[0].substr(std::string("design=").size());
  const std::string colours = design.substr(0, design.size() - 3) + "edr";
  ASSERT_EQ(program->Ask({"order-fill", std::to_string(PopulatedShop::kSerialMachine), PopulatedShop::kOperator,
                          PopulatedShop::kClient, "5"}),
            "filled\tsave\tsend");
  EXPECT_EQ(program->Ask({"order-save"}), "done");
  EXPECT_EQ(program->AskUntil({"order"}, [](const std::string& a) { return a == "none"; }), "none") << program->Err();
  EXPECT_TRUE(std::filesystem::exists(colours)) << colours;
  EXPECT_EQ(program->Close(), 0) << program->Err();
  EXPECT_FALSE(std::filesystem::exists(design)) << design;
  EXPECT_FALSE(std::filesystem::exists(colours)) << colours;
  EXPECT_TRUE(std::filesystem::exists(other));
}

// With "Registro" off, the design received on the first listening port goes on as it came to the
// transmission box of the port's machine.
TEST_F(ShopRun, WithoutRegistroAReceivedDesignIsForwardedToTheBox) {
  m_shop.ForwardReceivedDesigns();
  std::unique_ptr<RunningProgram> program;
  Start(program, "forward");
  const std::vector<uint8_t> design = SampleBytes("star/Star.DST");
  m_shop.ListeningCable().Write(design);
  const std::vector<uint8_t> received = m_shop.Box().WaitForClose(30000);
  EXPECT_NE(std::search(received.begin(), received.end(), design.begin(), design.end()), received.end())
      << received.size() << " bytes\n" << program->Err();
  EXPECT_EQ(program->Ask({"order"}), "none");
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// A box that answers with its receipt as a bare line (no length byte), or resets the connection
// right after its receipt, has taken the forward: the status line says it went.
TEST_F(ShopRun, AForwardIsDoneWhateverFormTheReceiptTakesAndHoweverTheBoxHangsUp) {
  m_shop.ForwardReceivedDesigns();
  const std::vector<uint8_t> star = SampleBytes("star/Star.DST");
  for (FakeBox::Behaviour behaviour : {FakeBox::Behaviour::kConfirmsAsLine, FakeBox::Behaviour::kConfirmsThenResets}) {
    m_shop.BoxBehaves(behaviour);
    std::unique_ptr<RunningProgram> program;
    Start(program, "forward-receipt-" + std::to_string(static_cast<int>(behaviour)));
    m_shop.ListeningCable().Write(star);
    ASSERT_TRUE(m_shop.Box().WaitForSenderEnd(30000)) << program->Err();
    const std::string status = program->AskUntil(
        {"status"}, [](const std::string& a) { return a.find("Star.DST") != std::string::npos; }, 30s);
    EXPECT_EQ(status, std::string("Bordado Star.DST reenviado a ") + PopulatedShop::kBoxAddress)
        << static_cast<int>(behaviour);
    EXPECT_EQ(program->Close(), 0) << program->Err();
  }
}

// The open work order printed: in the print dialog the first printer is picked and Print pressed;
// where no printer is installed that is the print to a PDF file.
TEST_F(ShopRun, TheWorkOrderPrintsToPdf) {
  std::unique_ptr<RunningProgram> program;
  Start(program, "print");
  PickDesign(*program, "Star.DST");
  OpenFilledWorkOrder(*program, "Star.DST");
  ASSERT_EQ(program->Ask({"busy"}), "0");
  ASSERT_EQ(program->Ask({"menu", "print"}), "queued");
  ASSERT_EQ(program->AskUntil({"busy"}, [](const std::string& a) { return a == "1"; }), "1") << program->State();
  // The dialog lists its printers a moment after it is up.
  EXPECT_EQ(program->AskUntil({"print-dialog"}, [](const std::string& a) { return a == "printing"; }, 60s),
            "printing")
      << program->State();
  const std::string pdf = Scratch("print") + "/output.pdf";
  ASSERT_EQ(program->AskUntil({"busy"}, [](const std::string& a) { return a == "0"; }, 60s), "0") << program->State();
  if (!std::filesystem::exists(pdf)) {
    std::filesystem::create_directories(TOLVARINE_ARTIFACTS_DIR);
    program->Ask({"screenshot", std::string(TOLVARINE_ARTIFACTS_DIR) + "/shop-run-print.png"});
  }
  ASSERT_TRUE(std::filesystem::exists(pdf)) << program->Err();
  // Written whole: a PDF from its header to its end mark.
  std::string text;
  for (int i = 0; i < 50; ++i) {
    text = RunningProgram::Read(pdf);
    if (text.find("%%EOF") != std::string::npos) break;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
  EXPECT_NE(text.find("%%EOF"), std::string::npos);
  EXPECT_GT(text.size(), 2000u);  // a page with a drawing on it, not an empty one
  EXPECT_EQ(program->Ask({"order-exit"}), "done");
  EXPECT_EQ(program->Close(), 0) << program->Err();
}

// What one run did is there in the next: the saved job in the queue and the planner, the
// explorer's folder and the settings.
TEST_F(ShopRun, EverythingIsKeptAcrossARestart) {
  std::string saved;
  {
    std::unique_ptr<RunningProgram> program;
    Start(program, "first");
    PickDesign(*program, "Embroidermodder.pes");
    OpenFilledWorkOrder(*program, "Embroidermodder.pes");
    saved = SaveAsPending(*program);
    ASSERT_FALSE(saved.empty());
    ASSERT_EQ(program->Close(), 0) << program->Err();
  }
  const std::string settings = RunningProgram::Read(m_shop.SettingsFile());
  EXPECT_NE(settings.find("DockingLayout="), std::string::npos) << settings;
  EXPECT_NE(settings.find("Registro=1"), std::string::npos) << settings;

  std::unique_ptr<RunningProgram> program;
  Start(program, "second");
  // The saved job may have been moved on by the late-job shift since: found by its design (a job
  // file is always a DST).
  auto holdsTheJob = [](const std::string& answer) {
    for (const std::string& f : Fields(answer))
      if (IsWellFormedJobName(f.substr(f.find_last_of('/') + 1)) && f.find("RDY_") == std::string::npos &&
          GetJobDesign(f.substr(f.find_last_of('/') + 1)) == "EMBROIDERMODDER.DST")
        return true;
    return false;
  };
  const std::string queue = program->Ask({"queue", std::to_string(PopulatedShop::kSerialMachine)});
  EXPECT_TRUE(holdsTheJob(queue)) << saved << "\n" << queue;
  const std::string planner = program->Ask({"planner"});
  EXPECT_TRUE(holdsTheJob(planner)) << saved << "\n" << planner;
  // The explorer lists the designs folder again, as it did when the program closed.
  const std::string explorer = program->Ask({"explorer"});
  EXPECT_NE(explorer.find("Bordados"), std::string::npos) << explorer;
  EXPECT_EQ(program->Close(), 0) << program->Err();
  EXPECT_EQ(program->Err().find("assertion"), std::string::npos) << program->Err();
}

// Two programs on one shop, each with settings of its own: both shift the late jobs of the shown
// machine on their 5 s ticks, and once both are closed every job is there exactly once, whatever
// its start now.
TEST_F(ShopRun, TwoProgramsOnOneShopLoseAndDuplicateNoJob) {
  const int machines[] = {PopulatedShop::kSerialMachine, PopulatedShop::kNetworkMachine, PopulatedShop::kOtherMachine};
  std::map<int, std::vector<std::string>> before;
  for (int machine : machines) before[machine] = m_shop.Jobs(machine);

  // The second program's own settings home and cables; the data root is the same.
  const std::string config = m_shop.Root() + "/config-second";
  std::filesystem::copy(m_shop.ConfigHome(), config, std::filesystem::copy_options::recursive);
  PtyPair machineCable(901), listeningCable(902);
  std::map<std::string, std::string> env = m_shop.Environment();
  env["XDG_CONFIG_HOME"] = config;
  env["XDG_DATA_HOME"] = m_shop.Root() + "/data-second";
  env["TOLVARINE_SERIAL_MAP"] = "COM" + std::to_string(PopulatedShop::kSerialPort) + "=" + machineCable.SlavePath() +
                                ",COM" + std::to_string(PopulatedShop::kFirstListeningPort) + "=" +
                                listeningCable.SlavePath();
  std::unique_ptr<RunningProgram> first;
  Start(first, "first-of-two");
  auto second = std::make_unique<RunningProgram>(env, Scratch("second-of-two"));
  ASSERT_TRUE(Pong(second->Ask({"ping"}, 60s))) << second->State();

  // Both past several ticks of their own, time enough to shift every late job between them.
  for (RunningProgram* program : {first.get(), second.get()}) {
    const std::string ticks =
        program->AskUntil({"ticks", "late"}, [](const std::string& a) { return std::atoi(a.c_str()) >= 5; }, 60s);
    EXPECT_GE(std::atoi(ticks.c_str()), 5) << ticks << "\n" << program->State();
  }
  EXPECT_EQ(first->Close(), 0) << first->Err();
  EXPECT_EQ(second->Close(), 0) << second->Err();

  for (int machine : machines) {
    const std::vector<std::string> after = m_shop.Jobs(machine);
    EXPECT_EQ(after.size(), before[machine].size()) << "machine " << machine;
    for (const std::string& job : before[machine]) {
      const auto same = [&](const std::string& name) {
        return IsWellFormedJobName(job) ? SameJobApartFromStart(job, name) : name == job;
      };
      EXPECT_EQ(std::count_if(after.begin(), after.end(), same), 1) << job;
    }
  }
  const std::vector<std::string> serial = m_shop.Jobs(PopulatedShop::kSerialMachine);
  for (const std::string& late : m_shop.LateJobs())
    EXPECT_FALSE(std::binary_search(serial.begin(), serial.end(), late)) << late << " was not shifted";
}
