// The real program on the populated shop with its message boxes open for real, held open while the
// test looks: a send the machine took whole is recorded before its box tells of it, so a program
// killed while that box waits leaves nothing to offer back at the next start; and a design received
// while a box waits for its answer opens its work order only once the box is answered.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ShopRun.h"
#include "links/NetworkLink.h"
#include "links/gui/SerialTX.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/DesignFiles.h"
#include "workorders/JobFileName.h"
#include "workorders/SendsUnderWay.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

// The question a start asks of a send it finds unended, whatever its reason.
constexpr const char* kOfferedBack = "La transmisión del bordado no terminó";

// The first line of a text, as the status line shows it.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class ShopRunBoxes : public ::testing::Test {
 protected:
  std::unique_ptr<RunningProgram> Start(const std::string& name) {
    auto program = std::make_unique<RunningProgram>(m_shop, m_shop.Root() + "/run-" + name);
    EXPECT_EQ(program->Ask({"ping"}, 60s).rfind("pong ", 0), 0u) << program->State();
    return program;
  }

  std::vector<std::string> Sends() const { return ListDirectory(SendsUnderWayFolder(m_shop.ProgramFolder())); }

  // The one job of `design` in the machine's queue; empty unless there is exactly one.
  std::string JobOf(int machine, const std::string& design) const {
    std::string found;
    int count = 0;
    for (const std::string& name : m_shop.Jobs(machine))
      if (IsWellFormedJobName(name) && GetJobDesign(name) == design) found = name, ++count;
    return count == 1 ? found : std::string();
  }

  // Opens a pending job of `machine` for `design` filed for tomorrow, filled so Send is on, with
  // real boxes from now on: the box that tells of the send's end stays up until the test answers it.
  void OpenWithBoxesOpen(RunningProgram& program, int machine, const std::string& design) {
    const std::string planned = m_shop.Queue(machine) + "/" + m_shop.FileJob(machine, 1440, design);
    ASSERT_EQ(program.Ask({"boxes", "open"}), "open");
    ASSERT_EQ(program.Ask({"open-job", planned}), "queued");
    const std::string order = program.AskUntil({"order"}, [](const std::string& a) { return a != "none"; });
    ASSERT_TRUE(Holds(order, "job=" + planned)) << order << "\n" << program.Err();
    ASSERT_EQ(program.Ask({"order-fill", std::to_string(machine), PopulatedShop::kOperator, PopulatedShop::kClient,
                           "12"}),
              "filled\tsave\tsend");
  }

  // The Tajima's job sent, the machine reading its cable as it comes.
  void SendToTheSerialMachine(RunningProgram& program, const std::string& design) {
    OpenWithBoxesOpen(program, PopulatedShop::kSerialMachine, design);
    if (HasFatalFailure()) return;
    std::vector<uint8_t> taken;
    std::thread machine([&] { taken = m_shop.MachineCable().ReadUntilQuiet(3s); });
    EXPECT_EQ(program.Ask({"order-send"}), "done");
    machine.join();
    EXPECT_FALSE(taken.empty()) << program.Err();
  }

  // Waits for the box that tells of the send's end; its text ("none" when none came).
  std::string AwaitBox(RunningProgram& program) {
    return program.AskUntil({"box"}, [](const std::string& a) { return a != "none"; }, 30s);
  }

  // What holds while the box of a delivered send waits: its text, the send's mark gone from the
  // program folder, the job done, and the status line saying how the send ended.
  void ExpectRecordedWhileTheBoxWaits(RunningProgram& program, int machine, const std::string& design,
                                      const std::string& done) {
    const std::string box = AwaitBox(program);
    ASSERT_EQ(box.rfind(FirstLine(done), 0), 0u) << box << "\n" << program.Err();
    EXPECT_TRUE(Sends().empty()) << "the send's mark is still there while its box waits";
    const std::string job = JobOf(machine, design);
    EXPECT_EQ(GetJobStatus(job), "RDY") << job;
    EXPECT_EQ(program.Ask({"status"}), FirstLine(done));
    EXPECT_EQ(program.Ask({"box"}), box) << "the box is still up";
  }

  // A start after the program was killed with that box up asks nothing of the send and leaves the
  // job done, its file as it was.
  void ExpectNothingOfferedBackAfterAKill(int machine, const std::string& design) {
    const std::string job = JobOf(machine, design);
    ASSERT_FALSE(job.empty());
    const std::string bytes = RunningProgram::Read(m_shop.Queue(machine) + "/" + job);
    auto program = Start("after-the-kill");
    EXPECT_EQ(program->Err().find(kOfferedBack), std::string::npos) << program->Err();
    EXPECT_EQ(JobOf(machine, design), job);
    EXPECT_TRUE(RunningProgram::Read(m_shop.Queue(machine) + "/" + job) == bytes) << "the done job's bytes changed";
    EXPECT_TRUE(Sends().empty());
    EXPECT_EQ(program->Close(), 0) << program->Err();
  }

  PopulatedShop m_shop;
};

}  // namespace

// The Tajima takes the design whole over its cable: "Transmisión Realizada" waits for its OK with
// the send already recorded, and the program is killed there.
TEST_F(ShopRunBoxes, ASerialSendTheMachineTookIsRecordedBeforeItsBoxAndSurvivesAKill) {
  {
    auto program = Start("serial-delivered");
    if (HasFatalFailure()) return;
    SendToTheSerialMachine(*program, "ENTREGADO.DST");
    if (HasFatalFailure()) return;
    ExpectRecordedWhileTheBoxWaits(*program, PopulatedShop::kSerialMachine, "ENTREGADO.DST", kTextTransferDone);
  }  // killed with the box up
  ExpectNothingOfferedBackAfterAKill(PopulatedShop::kSerialMachine, "ENTREGADO.DST");
}

// The Barudan's box confirms every byte: "Transmission Performed" waits for its OK with the send
// already recorded, and the program is killed there.
TEST_F(ShopRunBoxes, ANetworkSendTheBoxTookIsRecordedBeforeItsBoxAndSurvivesAKill) {
  {
    auto program = Start("network-delivered");
    if (HasFatalFailure()) return;
    OpenWithBoxesOpen(*program, PopulatedShop::kNetworkMachine, "POR RED.DST");
    if (HasFatalFailure()) return;
    ASSERT_EQ(program->Ask({"order-send"}), "done");
    ASSERT_FALSE(m_shop.Box().WaitForClose(30000).empty()) << program->Err();
    ExpectRecordedWhileTheBoxWaits(*program, PopulatedShop::kNetworkMachine, "POR RED.DST", kTextTransmissionDone);
  }  // killed with the box up
  ExpectNothingOfferedBackAfterAKill(PopulatedShop::kNetworkMachine, "POR RED.DST");
}

// A design arrives on the listening port while the box of a send waits for its OK, the order that
// sent it long closed: it is not handed on (no order opens over the box, which would then be out
// of reach) until the box is answered; then its order opens, and the program closes as usual.
TEST_F(ShopRunBoxes, ADesignReceivedWhileABoxWaitsOpensItsOrderOnceTheBoxIsAnswered) {
  m_shop.BoxBehaves(FakeBox::Behaviour::kConfirmsWhenTold);
  auto program = Start("received-under-a-box");
  if (HasFatalFailure()) return;
  OpenWithBoxesOpen(*program, PopulatedShop::kNetworkMachine, "POR RED.DST");
  if (HasFatalFailure()) return;
  ASSERT_EQ(program->Ask({"order-send"}), "done");
  ASSERT_EQ(program->AskUntil({"order"}, [](const std::string& a) { return a == "none"; }), "none");
  ASSERT_TRUE(m_shop.Box().WaitForSenderEnd(30000)) << program->Err();
  m_shop.Box().Confirm();
  const std::string box = AwaitBox(*program);
  ASSERT_EQ(box.rfind(FirstLine(kTextTransmissionDone), 0), 0u) << box << "\n" << program->Err();

  const std::vector<uint8_t> star = SampleBytes("star/Star.DST");
  m_shop.ListeningCable().Write(star);
  const std::string size = std::to_string(star.size());
  ASSERT_EQ(program->AskUntil({"gathered", "0"}, [&](const std::string& a) { return a == size; }, 30s), size)
      << program->Err();
  // Two seconds without bytes end the design, which then waits its turn.
  ASSERT_EQ(program->AskUntil({"gathered", "0"}, [](const std::string& a) { return a == "0"; }, 30s), "0");
  std::this_thread::sleep_for(2s);
  EXPECT_EQ(program->Ask({"order"}), "none") << "an order opened over the box";
  EXPECT_EQ(program->Ask({"box"}), box);
  const std::string received = m_shop.ProgramFolder() + "/Star.DST.dst";
  EXPECT_FALSE(std::filesystem::exists(received)) << "handed on while the box waits";
  program->Ask({"screenshot", std::string(TOLVARINE_ARTIFACTS_DIR) + "/shop-run-box-waits.png"});

  ASSERT_EQ(program->Ask({"box-answer", "ok"}), "answered");
  const std::string order = program->AskUntil({"order"}, [](const std::string& a) { return a != "none"; }, 30s);
  EXPECT_TRUE(Holds(order, "design=" + received)) << order << "\n" << program->Err();
  EXPECT_EQ(program->Ask({"box"}), "none");
  EXPECT_EQ(program->Ask({"order-exit"}), "done");
  EXPECT_EQ(program->AskUntil({"order"}, [](const std::string& a) { return a == "none"; }), "none");
  EXPECT_EQ(program->Close(), 0) << program->Err();
}
