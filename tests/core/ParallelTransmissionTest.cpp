#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "designs/EmbroideryDesign.h"
#include "links/ParallelTransmission.h"
#include "links/SendBuffer.h"
#include "links/SendDispatcher.h"
#include "platform/PortClock.h"
#include "platform/RecordingPortIo.h"
#include "platform/Sound.h"
#include "support/ParallelScripts.h"
#include "support/RecordingSound.h"
#include "support/TempRoot.h"
#include "support/TestDesigns.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;

namespace {

constexpr int kCard = 0x300;
constexpr int kCardIndex = 0;
constexpr int kLpt1Index = 6;

class PumpListener : public IParallelTransferListener {
 public:
  void OnParallelProgress(const ParallelProgress& progress) override {
    std::lock_guard lock(m_mutex);
    last = progress;
    ++progressCount;
  }
  void OnParallelEnded(ParallelEnd end, const std::string& detail) override {
    std::lock_guard lock(m_mutex);
    ends.push_back(end);
    details.push_back(detail);
    m_changed.notify_all();
  }
  void OnParallelTestDone(bool completed) override {
    std::lock_guard lock(m_mutex);
    tests.push_back(completed);
    m_changed.notify_all();
  }
  bool WaitForEnd(size_t count = 1, std::chrono::milliseconds timeout = 10s) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return ends.size() >= count; });
  }
  bool WaitForTest(std::chrono::milliseconds timeout = 10s) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return !tests.empty(); });
  }

  std::vector<ParallelEnd> ends;
  std::vector<std::string> details;
  std::vector<bool> tests;
  ParallelProgress last;
  int progressCount = 0;

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
};

// A clock whose time moves only when paused, but where each pause also lets a little real time
// pass, so that another thread can act while the pump is inside a long wait.
class SlowManualClock final : public IPortClock {
 public:
  int64_t NowMicros() const override { return m_clock.NowMicros(); }
  void Pause(int64_t micros) override {
    std::this_thread::sleep_for(100us);
    m_clock.Pause(micros);
  }

 private:
  CManualPortClock m_clock;
};

template <class Clock = CManualPortClock>
struct PumpFixture {
  Clock clock;
  CRecordingPortIo io{clock};
  PumpListener listener;
  RecordingSoundOutput speaker;
  CSoundPlayer sound{speaker};
  CEmbroideryDesign design;
  CParallelTransmission pump{&listener, [this](int, std::string&) { return io.NewHandle(); }, &clock};

  PumpFixture(int machine, int portIndex = kCardIndex) {
    pump.SetMachine(machine);
    pump.SetPortIndex(portIndex);
    pump.SetSoundPlayer(&sound);
  }
  template <class Condition>
  bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
      if (std::chrono::steady_clock::now() > deadline) return false;
      else std::this_thread::sleep_for(1ms);
    return true;
  }
};

}  // namespace

// The whole conversation with each type of machine for a three-byte send on an I/O card: the
// card set up, the idle lines, a look at the ready line before each byte, the byte and its
// strobe, and the idle lines again at the end.
TEST(ParallelPump, EveryMachineTypeSeesItsWholeSequence) {
  const std::vector<uint8_t> bytes = {0x12, 0x80, 0xFE};
  for (int machine = 0; machine < kParallelMachineTypes; ++machine) {
    SCOPED_TRACE(kParallelMachineNames[machine]);
    PumpFixture f(machine);
    f.io.SetReadSource(PromptCardMachine(machine, kCard));
    std::string error;
    ASSERT_TRUE(f.pump.StartTransmission(bytes, f.design, error)) << error;
    ASSERT_TRUE(f.listener.WaitForEnd());
    EXPECT_EQ(f.listener.ends, std::vector<ParallelEnd>{ParallelEnd::Completed});

    const StrobeCase& strobe = StrobeFor(machine);
    const ResetCase& reset = ResetFor(machine);
    const uint8_t ready = PromptCardMachine(machine, kCard)(0, {});
    std::vector<LineStep> expected = {{'d', 0, 0}};  // after the control word
    int at = 0;
    for (LineStep s : reset.start) expected.push_back({s.line, s.value, at + s.ms});
    if (!reset.start.empty()) at += reset.start.back().ms;
    expected.push_back({'r', ready, at});
    for (uint8_t byte : bytes) {
      for (const LineStep& s : StrobeSteps(strobe, byte, at)) expected.push_back(s);
      at += strobe.totalMs;
      expected.push_back({'r', ready, at});
    }
    for (LineStep s : reset.end) expected.push_back({s.line, s.value, at + s.ms});

    const auto accesses = f.io.Accesses();
    ASSERT_FALSE(accesses.empty());
    EXPECT_EQ(accesses.front(), (PortAccess{true, kCard + 3, 0x8A, 0}));
    const auto seen = AsLineSteps(accesses, kCard, false);
    EXPECT_EQ(seen, expected) << "seen " << Describe(seen) << "\nwanted " << Describe(expected);

    // The bytes and the port are let go at a normal end; the sound plays whatever the option.
    EXPECT_FALSE(f.pump.IsTransmitting());
    EXPECT_EQ(f.pump.Length(), 0);
    EXPECT_EQ(f.io.OpenHandles(), 0);
    EXPECT_EQ(f.speaker.played, std::vector<int>{kSoundParallelDone});
    EXPECT_EQ(f.listener.last.nPercent, 100);
    EXPECT_EQ(f.listener.last.nRecordsSent, 1);
  }
}

TEST(ParallelPump, PrinterPortSendsTheSameBytesWithInvertedControlLines) {
  PumpFixture f(kParTajima, kLpt1Index);
  f.io.SetFixedRead(0x80);  // not busy
  std::string error;
  ASSERT_TRUE(f.pump.StartTransmission({0x0F}, f.design, error)) << error;
  ASSERT_TRUE(f.listener.WaitForEnd());
  std::vector<std::pair<int, int>> writes;
  for (const PortAccess& a : f.io.Accesses())
    if (a.bWrite) writes.push_back({a.nPort, a.value});
  // No card set-up; idle c = 1, byte 0x0F inverted, strobe c = 0 then 1, d = 0, idle c = 1.
  const std::vector<std::pair<int, int>> expected = {
      {0x37A, 0x0A}, {0x378, 0xF0}, {0x37A, 0x0B}, {0x37A, 0x0A}, {0x378, 0x00}, {0x37A, 0x0A}};
  EXPECT_EQ(writes, expected);
}

TEST(ParallelPump, BusyMachineIsWaitedForAndTheWindowIsNeverHeld) {
  PumpFixture f(kParBrother);
  // Ready only on every fourth look: the pump keeps trying at its next steps.
  int looks = 0;
  f.io.SetReadSource([&](int, const std::vector<PortAccess>&) {
    return static_cast<uint8_t>(++looks % 4 == 0 ? 0x00 : 0x01);
  });
  std::string error;
  ASSERT_TRUE(f.pump.StartTransmission({1, 2, 3, 4, 5}, f.design, error));
  EXPECT_TRUE(f.pump.IsTransmitting());  // the start returned before the machine took anything
  ASSERT_TRUE(f.listener.WaitForEnd());
  std::vector<int> data;
  for (const PortAccess& a : f.io.Accesses())
    if (a.bWrite && a.nPort == kCard) data.push_back(a.value);
  EXPECT_EQ(data, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(ParallelPump, CancelInTheMiddleStopsJoinsAndThenFrees) {
  PumpFixture f(kParTajima);
  // Two bytes go, then the machine stays busy for good.
  f.io.SetReadSource([](int, const std::vector<PortAccess>& soFar) {
    int strobes = 0;
    for (const PortAccess& a : soFar) strobes += a.bWrite && a.nPort == kCard + 2 && a.value == 0;
    return static_cast<uint8_t>(strobes >= 2 ? 0x01 : 0x00);
  });
  std::string error;
  ASSERT_TRUE(f.pump.StartTransmission(std::vector<uint8_t>(600, 0x33), f.design, error));
  ASSERT_TRUE(f.WaitUntil([&] { return f.pump.Sent() == 2; }));
  f.pump.CancelTransmission();

  EXPECT_EQ(f.listener.ends, std::vector<ParallelEnd>{ParallelEnd::Cancelled});
  EXPECT_FALSE(f.pump.IsTransmitting());
  EXPECT_EQ(f.pump.Sent(), 0);
  EXPECT_EQ(f.pump.Length(), 0);
  EXPECT_EQ(f.io.OpenHandles(), 0);
  EXPECT_TRUE(f.speaker.played.empty());
  // The data lines are dropped last, once the pump has stopped touching the port.
  const auto accesses = f.io.Accesses();
  EXPECT_EQ(accesses.back(), (PortAccess{true, kCard, 0, accesses.back().nMicros}));
  int dataBytes = 0;
  for (const PortAccess& a : accesses) dataBytes += a.bWrite && a.nPort == kCard && a.value == 0xCC;
  EXPECT_EQ(dataBytes, 2);

  // A second cancel, and a new send afterwards, find everything in order.
  f.pump.CancelTransmission();
  EXPECT_EQ(f.listener.ends.size(), 1u);
  f.io.SetReadSource(nullptr);
  ASSERT_TRUE(f.pump.StartTransmission({7}, f.design, error)) << error;
  ASSERT_TRUE(f.listener.WaitForEnd(2));
  EXPECT_EQ(f.listener.ends.back(), ParallelEnd::Completed);
}

TEST(ParallelPump, CancelDuringALongResetDoesNotWaitItOut) {
  PumpFixture<SlowManualClock> f(kParHappy);
  std::string error;
  ASSERT_TRUE(f.pump.StartTransmission({1, 2, 3}, f.design, error));
  ASSERT_TRUE(f.WaitUntil([&] { return f.clock.NowMicros() >= 20'000; }));
  f.pump.CancelTransmission();
  // Well inside the first second of the two-second reset, and no byte went out.
  EXPECT_LT(f.clock.NowMicros(), 1'000'000);
  EXPECT_EQ(f.listener.ends, std::vector<ParallelEnd>{ParallelEnd::Cancelled});
  for (const PortAccess& a : f.io.Accesses()) EXPECT_FALSE(a.bWrite && a.nPort == kCard && a.value != 0);
}

TEST(ParallelPump, UltramaticThatNeverAnswersEndsTheSendWithAReason) {
  PumpFixture f(kParUltramatic);
  f.io.SetFixedRead(0x00);  // ready, but the acknowledge line never rises
  std::string error;
  ASSERT_TRUE(f.pump.StartTransmission({0x21, 0x22}, f.design, error));
  ASSERT_TRUE(f.listener.WaitForEnd());
  EXPECT_EQ(f.listener.ends, std::vector<ParallelEnd>{ParallelEnd::NoAnswer});
  EXPECT_EQ(f.listener.details[0], kTextParallelNoAnswer);
  EXPECT_EQ(f.pump.Length(), 0);
  EXPECT_EQ(f.io.OpenHandles(), 0);
  EXPECT_TRUE(f.speaker.played.empty());
  int bytesOut = 0;
  for (const PortAccess& a : f.io.Accesses()) bytesOut += a.bWrite && a.value == 0x21;
  EXPECT_EQ(bytesOut, 2);  // the first byte's two writes, and nothing of the second
}

TEST(ParallelPump, CancelDuringTheUltramaticHandshake) {
  PumpFixture<SlowManualClock> f(kParUltramatic);
  f.io.SetFixedRead(0x00);
  std::string error;
  ASSERT_TRUE(f.pump.StartTransmission({0x21}, f.design, error));
  ASSERT_TRUE(f.WaitUntil([&] { return f.clock.NowMicros() >= 10'000; }));
  f.pump.CancelTransmission();
  EXPECT_EQ(f.listener.ends, std::vector<ParallelEnd>{ParallelEnd::Cancelled});
  EXPECT_LT(f.clock.NowMicros(), int64_t{kHandshakeTimeoutMs} * 1000);
}

TEST(ParallelPump, TestWalksLpt1ControlLinesOnThePumpThread) {
  PumpFixture f(kParBarudan, kCardIndex);
  std::string error;
  ASSERT_TRUE(f.pump.RunTest(error)) << error;
  // A send cannot start on a port that is being tested.
  EXPECT_FALSE(f.pump.StartTransmission({1}, f.design, error));
  EXPECT_EQ(error, kTextParallelBusy);
  ASSERT_TRUE(f.listener.WaitForTest());
  EXPECT_EQ(f.listener.tests, std::vector<bool>{true});
  const auto accesses = f.io.Accesses();
  ASSERT_EQ(accesses.size(), 16u);
  for (int value = 0; value < 16; ++value) {
    EXPECT_EQ(accesses[value], (PortAccess{true, 0x37A, static_cast<uint8_t>(value ^ 0x0B),
                                           int64_t{value} * 500'000}));
  }
  EXPECT_FALSE(f.pump.IsTesting());
  EXPECT_EQ(f.io.OpenHandles(), 0);
}

TEST(ParallelPump, BreakStopsARunningTest) {
  PumpFixture<SlowManualClock> f(kParTajima);
  std::string error;
  ASSERT_TRUE(f.pump.RunTest(error));
  ASSERT_TRUE(f.WaitUntil([&] { return f.clock.NowMicros() >= 5'000; }));
  f.pump.CancelTransmission();
  EXPECT_EQ(f.listener.tests, std::vector<bool>{false});
  EXPECT_TRUE(f.listener.ends.empty());
  EXPECT_FALSE(f.pump.IsTesting());
}

TEST(ParallelPump, DestroyedMidSendLeavesNothingRunning) {
  auto f = std::make_unique<PumpFixture<>>(kParTajima);
  f->io.SetFixedRead(0x01);  // never ready
  std::string error;
  ASSERT_TRUE(f->pump.StartTransmission(std::vector<uint8_t>(100, 1), f->design, error));
  std::this_thread::sleep_for(5ms);
  f.reset();  // the pump is joined before its bytes, the port and the listener go
}

TEST(ParallelPump, MissingPortGivesTheReasonAndNoPump) {
  TempRoot root;  // an empty folder stands for /dev: no parport0 in it
  ::setenv("TOLVARINE_PARPORT_DIR", root.Path().c_str(), 1);
  PumpListener listener;
  CParallelTransmission pump(&listener);  // the system's ports
  pump.SetMachine(kParTajima);
  pump.SetPortIndex(kLpt1Index);
  pump.SelectPort();
  pump.InitCardPorts();
  CEmbroideryDesign design;
  std::string error;
  EXPECT_FALSE(pump.StartTransmission({1, 2, 3}, design, error));
  EXPECT_NE(error.find("no tiene el puerto paralelo " + root.Path() + "/parport0"), std::string::npos)
      << error;
  EXPECT_EQ(pump.OpenError(), error);
  EXPECT_FALSE(pump.IsTransmitting());
  error.clear();
  EXPECT_FALSE(pump.RunTest(error));
  EXPECT_NE(error.find("parport0"), std::string::npos);
  ::unsetenv("TOLVARINE_PARPORT_DIR");
  EXPECT_TRUE(listener.ends.empty());
}

namespace {
class SilentFeedback : public ISendFeedback {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetStatusText(const std::string&) override {}
  std::vector<std::string> messages;
};
}  // namespace

TEST(ParallelPump, DispatcherRouteSendsTheBufferOrSaysWhyNot) {
  TempRoot root;
  PumpFixture f(kParBrother);
  FillDesign(f.design, ZigZag(5, 10, 10));
  SendRoutes routes;
  routes.kind = RouteKind::Parallel;
  routes.pParallel = &f.pump;
  SilentFeedback feedback;
  SendResult result = TransmitDesign(f.design, routes, feedback);
  ASSERT_TRUE(result.bStarted) << result.message;
  ASSERT_TRUE(f.listener.WaitForEnd());
  int dataWrites = 0;
  for (const PortAccess& a : f.io.Accesses()) dataWrites += a.bWrite && a.nPort == kCard;
  // The card's two set-ups (the dispatcher's and the start's), then every byte of the buffer.
  const int length = static_cast<int>(BuildSendBuffer(f.design).size());
  EXPECT_EQ(dataWrites, 2 + length);
  EXPECT_GT(length, 512 + 3);

  // The port is missing: the user is told so, with the reason.
  ::setenv("TOLVARINE_PARPORT_DIR", root.Path().c_str(), 1);
  CParallelTransmission lpt;
  lpt.SetPortIndex(kLpt1Index);
  routes.pParallel = &lpt;
  result = TransmitDesign(f.design, routes, feedback);
  ::unsetenv("TOLVARINE_PARPORT_DIR");
  EXPECT_FALSE(result.bStarted);
  EXPECT_EQ(result.refusal, SendRefusal::StartFailed);
  EXPECT_NE(result.message.find("parport0"), std::string::npos) << result.message;
}
