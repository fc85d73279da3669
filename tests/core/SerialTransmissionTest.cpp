#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "designs/EmbroideryDesign.h"
#include "links/SerialProgress.h"
#include "links/SerialTransmission.h"
#include "platform/LineSpeed.h"
#include "platform/SerialDevices.h"
#include "support/PtyPair.h"
#include "support/TransferRecorder.h"

using namespace tolv;
using namespace std::chrono_literals;
using tolv::testing::PtyPair;
using tolv::testing::TransferRecorder;

namespace {

constexpr int kPort = 5;

std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
  return bytes;
}

struct Fixture {
  PtyPair pty{kPort};
  TransferRecorder recorder;
  CSerialTransmission serial{&recorder};
  CEmbroideryDesign design;
  Fixture() { serial.Settings().nPortIndex = kPort - 1; }
};

}  // namespace

TEST(SerialPaneSettings, MachineChoiceSetsTheSpeed) {
  SerialPaneSettings settings;
  settings.nBaudIndex = 2;
  settings.OnMachineChanged(kMachineBrother);
  EXPECT_EQ(settings.BaudRate(), 38400u);
  settings.OnMachineChanged(0);
  EXPECT_EQ(settings.BaudRate(), 9600u);
  settings.nBaudIndex = 13;
  settings.OnMachineChanged(kMachineUltramatic);
  EXPECT_EQ(settings.BaudRate(), 128000u);  // Ultramatic keeps the speed
  EXPECT_EQ(settings.MachineType(), "Ultramatic");
  settings.nMachineIndex = -1;
  EXPECT_EQ(settings.MachineType(), "");

  SerialPaneSettings brother;
  brother.nMachineIndex = kMachineBrother;
  brother.nFlowIndex = 4;
  brother.nParityIndex = 1;
  brother.InitPane();
  EXPECT_EQ(brother.nBaudIndex, kBaudIndex38400);
  EXPECT_EQ(brother.nFlowIndex, 1);
  EXPECT_EQ(brother.nParityIndex, 0);
  EXPECT_EQ(std::string(kSerialSpeedItems[12]), "115200 ");
}

TEST(SerialProgress, Arithmetic) {
  EXPECT_EQ(ProgressPercent(1000, 1000), 0);
  EXPECT_EQ(ProgressPercent(1000, 250), 75);
  EXPECT_EQ(ProgressPercent(1000, 0), 100);
  EXPECT_EQ(ProgressPercent(0, 0), 100);
  EXPECT_EQ(ProgressPercent(10, 50), 0);
  EXPECT_EQ(RecordsSent(100, 512 + 300), 0);
  EXPECT_EQ(RecordsSent(100, 512 + 150), 50);
  EXPECT_EQ(RecordsSent(100, 100), 100);
  EXPECT_EQ(RecordsSent(100, 512 + 3000), 0);
  EXPECT_TRUE(IsTransferComplete(0, false));
  EXPECT_FALSE(IsTransferComplete(199, false));
  EXPECT_TRUE(IsTransferComplete(199, true));
  EXPECT_FALSE(IsTransferComplete(200, true));
}

TEST(SerialTransmission, SendsEveryByteAndReportsOneCompletion) {
  Fixture f;
  std::string error;
  ASSERT_TRUE(f.serial.OpenLink(error)) << error;
  auto bytes = Pattern(20000);
  ASSERT_TRUE(f.serial.Send(bytes, f.design, error)) << error;
  EXPECT_TRUE(f.serial.IsSending());
  EXPECT_EQ(f.pty.ReadExactly(bytes.size(), 5000ms), bytes);
  ASSERT_EQ(f.recorder.WaitForEnd(5000ms), TransferEnd::Completed);
  EXPECT_FALSE(f.serial.IsSending());
  EXPECT_EQ(f.serial.TotalBytes(), 0u);
  f.serial.StopTransmission();  // nothing running: no second end
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(f.recorder.Ends().size(), 1u);
  // The port is closed at the end and the next transfer reopens it.
  ASSERT_TRUE(f.serial.OpenLink(error));
  ASSERT_TRUE(f.serial.Send(Pattern(10), f.design, error));
  EXPECT_EQ(f.pty.ReadExactly(10, 2000ms).size(), 10u);
}

TEST(SerialTransmission, ProgressMovesWhileTheMachineReads) {
  Fixture f;
  std::string error;
  ASSERT_TRUE(f.serial.OpenLink(error));
  f.design.m_nStitches = 100000;
  const size_t total = 512 + 300000;
  ASSERT_TRUE(f.serial.Send(Pattern(total), f.design, error));
  // The status tick runs at idle priority: on a busy computer, a machine that read on at once could
  // take everything between two of its looks. So the machine waits for the tick's first look, and
  // after each piece gives the tick time to see the queue move, until it has seen it move. The wait
  // is short: a pseudo-terminal may hold its writer, and so the queue, until more is read.
  ASSERT_TRUE(f.recorder.WaitForProgress(1, 5000ms));
  auto moved = [&] {
    const auto progress = f.recorder.Progress();
    return progress.size() >= 2 && progress.back().nPercent > progress.front().nPercent;
  };
  std::vector<uint8_t> received;
  while (received.size() < total) {
    const size_t seen = f.recorder.Progress().size();
    auto more = f.pty.ReadExactly(std::min<size_t>(20000, total - received.size()), 5000ms);
    if (more.empty()) break;
    received.insert(received.end(), more.begin(), more.end());
    if (!moved() && received.size() < total) f.recorder.WaitForProgress(seen + 1, 1000ms);
  }
  EXPECT_EQ(received.size(), total);
  ASSERT_EQ(f.recorder.WaitForEnd(5000ms), TransferEnd::Completed);
  auto progress = f.recorder.Progress();
  ASSERT_GE(progress.size(), 2u);
  EXPECT_LT(progress.front().nPercent, progress.back().nPercent);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i].nPercent, progress[i - 1].nPercent);
  EXPECT_LE(progress.back().nRecordsSent, 100000);
}

TEST(SerialTransmission, AStalledMachineIsNotReportedOverAndOver) {
  Fixture f;
  std::string error;
  ASSERT_TRUE(f.serial.OpenLink(error));
  ASSERT_TRUE(f.serial.Send(Pattern(400000), f.design, error));
  EXPECT_FALSE(f.pty.ReadExactly(1000, 2000ms).empty());
  std::this_thread::sleep_for(100ms);  // the queue stands still
  const size_t before = f.recorder.Progress().size();
  std::this_thread::sleep_for(200ms);  // some 200 status ticks
  EXPECT_LE(f.recorder.Progress().size(), before + 2);
  EXPECT_TRUE(f.serial.IsSending());
  f.serial.StopTransmission();
}

TEST(SerialTransmission, StopAndCancelMidTransferEndAsWhatTheyWere) {
  for (TransferEnd how : {TransferEnd::Stopped, TransferEnd::Cancelled}) {
    SCOPED_TRACE(TransferEndName(how));
    Fixture f;
    std::string error;
    ASSERT_TRUE(f.serial.OpenLink(error));
    ASSERT_TRUE(f.serial.Send(Pattern(400000), f.design, error));
    auto first = f.pty.ReadExactly(1000, 2000ms);  // the machine takes a little, then stalls
    EXPECT_FALSE(first.empty());
    f.serial.StopTransmission(how);
    EXPECT_FALSE(f.serial.IsSending());
    EXPECT_EQ(f.recorder.Ends(), std::vector<TransferEnd>{how});
    EXPECT_LT(f.pty.ReadUntilQuiet(100ms).size(), 400000u);
    // The line is free again.
    ASSERT_TRUE(f.serial.OpenLink(error)) << error;
  }
}

TEST(SerialTransmission, FarEndHangingUpIsALostLine) {
  Fixture f;
  std::string error;
  ASSERT_TRUE(f.serial.OpenLink(error));
  ASSERT_TRUE(f.serial.Send(Pattern(400000), f.design, error));
  f.pty.ReadExactly(1000, 2000ms);
  f.pty.CloseMaster();
  ASSERT_EQ(f.recorder.WaitForEnd(5000ms), TransferEnd::LineLost);
  EXPECT_NE(f.recorder.Detail().find("COM5"), std::string::npos);
  EXPECT_FALSE(f.serial.IsSending());
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(f.recorder.Ends().size(), 1u);
}

TEST(SerialTransmission, RefusalsSayWhy) {
  Fixture f;
  std::string error;
  // Not opened yet.
  EXPECT_FALSE(f.serial.Send(Pattern(10), f.design, error));
  EXPECT_FALSE(error.empty());
  // No such port.
  f.serial.Settings().nPortIndex = 12;
  SetSerialDevicePath(13, "/dev/tolvarine-missing");
  EXPECT_FALSE(f.serial.OpenLink(error));
  EXPECT_NE(error.find("COM13"), std::string::npos);
  SetSerialDevicePath(13, "");
  // Busy: a transfer is already running.
  f.serial.Settings().nPortIndex = kPort - 1;
  ASSERT_TRUE(f.serial.OpenLink(error));
  ASSERT_TRUE(f.serial.Send(Pattern(400000), f.design, error));
  EXPECT_FALSE(f.serial.OpenLink(error));
  EXPECT_FALSE(f.serial.Send(Pattern(10), f.design, error));
  EXPECT_TRUE(f.serial.IsSending());
  f.serial.StopTransmission();
  EXPECT_TRUE(f.recorder.Ends().size() == 1u);
}

TEST(SerialTransmission, LinkOpensEightBitsNoParityOneStopWhateverTheListsShow) {
  Fixture f;
  f.serial.Settings().nBaudIndex = 13;
  f.serial.Settings().nParityIndex = 1;   // "Even"
  f.serial.Settings().nStopBitIndex = 2;  // "2"
  std::string error;
  ASSERT_TRUE(f.serial.OpenLink(error)) << error;
  // The line as the driver holds it, seen through a second descriptor of the same device.
  const int fd = ::open(f.pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  termios line{};
  ASSERT_EQ(::tcgetattr(fd, &line), 0);
  uint32_t baud = 0;
  EXPECT_EQ(GetLineSpeed(fd, baud), 0);
  ::close(fd);
  EXPECT_EQ(baud, 128000u);
  EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(line.c_cflag & PARENB, 0u);
  EXPECT_EQ(line.c_cflag & CSTOPB, 0u);
}

TEST(SerialTransmission, StopWithNothingRunningOnlyClearsTheCount) {
  Fixture f;
  f.serial.StopTransmission();
  EXPECT_FALSE(f.serial.IsSending());
  EXPECT_EQ(f.serial.TotalBytes(), 0u);
  EXPECT_TRUE(f.recorder.Ends().empty());
  // The port opened for the next send stays open and usable.
  std::string error;
  ASSERT_TRUE(f.serial.OpenLink(error)) << error;
  f.serial.StopTransmission();
  ASSERT_TRUE(f.serial.Send(Pattern(100), f.design, error)) << error;
  EXPECT_EQ(f.pty.ReadExactly(100, 2000ms), Pattern(100));
  EXPECT_EQ(f.recorder.WaitForEnd(2000ms), TransferEnd::Completed);
}

TEST(SerialTransmission, StopFromBothThreadsAtOnceEndsOnce) {
  for (int round = 0; round < 20; ++round) {
    Fixture f;
    std::string error;
    ASSERT_TRUE(f.serial.OpenLink(error));
    ASSERT_TRUE(f.serial.Send(Pattern(5000), f.design, error));
    std::thread other([&] { f.serial.StopTransmission(TransferEnd::Cancelled); });
    f.pty.ReadExactly(5000, 200ms);  // lets the status thread complete it meanwhile
    f.serial.StopTransmission();
    other.join();
    f.recorder.WaitForEnd(2000ms);
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(f.recorder.Ends().size(), 1u);
  }
}
