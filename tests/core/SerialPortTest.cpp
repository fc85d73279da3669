#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <thread>

#include "platform/LineSpeed.h"
#include "platform/SerialDevices.h"
#include "platform/SerialPort.h"
#include "support/PtyPair.h"

using namespace tolv;
using namespace std::chrono_literals;
using tolv::testing::PtyPair;

namespace {
constexpr int kPort = 5;
}

TEST(SerialDevices, MapsPortNamesToDevices) {
  ClearSerialDevicePaths();
  EXPECT_EQ(SerialPortName(3), "COM3");
  EXPECT_EQ(SerialDevicePath(1), "/dev/ttyS0");
  EXPECT_EQ(SerialDevicePath(16), "/dev/ttyS15");
  SetSerialDevicePath(5, "/dev/pts/7");
  EXPECT_EQ(SerialDevicePath(5), "/dev/pts/7");
  EXPECT_EQ(LoadSerialDeviceMap("COM110=/tmp/a; com111 = /tmp/b ,bad,COMx=/c,COM2="), 2);
  EXPECT_EQ(SerialDevicePath(110), "/tmp/a");
  EXPECT_EQ(SerialDevicePath(111), "/tmp/b");
  SetSerialDevicePath(5, "");
  EXPECT_EQ(SerialDevicePath(5), "/dev/ttyS4");
  ClearSerialDevicePaths();
}

TEST(SerialPort, PortThatDoesNotExistGivesAClearFailure) {
  SetSerialDevicePath(9, "/dev/tolvarine-no-such-port");
  CSerialPort port;
  try {
    port.Open(9, 9600);
    FAIL() << "opened a port that does not exist";
  } catch (const CSerialException& e) {
    EXPECT_EQ(e.m_dwError, ENOENT);
    EXPECT_NE(std::string(e.what()).find("COM9"), std::string::npos);
    EXPECT_FALSE(e.GetErrorMessage().empty());
  }
  EXPECT_FALSE(port.IsOpen());
  SetSerialDevicePath(9, "");
}

TEST(SerialPort, AFileThatIsNotATerminalIsRefused) {
  SetSerialDevicePath(9, "/dev/null");
  CSerialPort port;
  try {
    port.Open(9, 9600);
    FAIL();
  } catch (const CSerialException& e) {
    EXPECT_EQ(e.m_dwError, ENOTTY);
  }
  SetSerialDevicePath(9, "");
}

TEST(SerialPort, ASecondOpenOfTheSamePortIsBusy) {
  PtyPair pty(kPort);
  CSerialPort first, second;
  first.Open(kPort, 9600);
  try {
    second.Open(kPort, 9600);
    FAIL();
  } catch (const CSerialException& e) {
    EXPECT_EQ(e.m_dwError, EBUSY);
  }
  first.Close();
  EXPECT_NO_THROW(second.Open(kPort, 9600));
}

TEST(SerialPort, CloseOnAClosedPortDoesNothing) {
  CSerialPort port;
  port.Close();
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  SerialQueueStatus status;
  EXPECT_FALSE(port.GetStatus(status));
}

TEST(SerialPort, OpensAtEverySpeedOfTheSpeedList) {
  PtyPair pty(kPort);
  for (uint32_t baud : {110u, 300u, 600u, 1200u, 2400u, 4800u, 9600u, 14400u, 19200u, 38400u,
                        56000u, 57600u, 115200u, 128000u, 256000u}) {
    CSerialPort port;
    port.Open(kPort, baud, CSerialPort::NoParity, 8, CSerialPort::OneStopBit,
              CSerialPort::CtsRtsFlowControl, true);
    SerialControlBlock block;
    port.GetState(block);
    EXPECT_EQ(block.nBaudRate, baud);
  }
}

TEST(SerialPort, ParityAndStopBitsTakeTheLineNumbering) {
  struct Case {
    CSerialPort::Parity parity;
    uint8_t bits;
  } cases[] = {{CSerialPort::EvenParity, kEvenParityBits}, {CSerialPort::MarkParity, kMarkParityBits},
               {CSerialPort::NoParity, kNoParityBits},     {CSerialPort::OddParity, kOddParityBits},
               {CSerialPort::SpaceParity, kSpaceParityBits}};
  for (const auto& c : cases) {
    SerialControlBlock block;
    CSerialPort::ApplyOpenChoices(block, 4800, c.parity, 7, CSerialPort::TwoStopBits,
                                  CSerialPort::NoFlowControl);
    EXPECT_EQ(block.nParity, c.bits);
    EXPECT_EQ(block.nByteSize, 7);
    EXPECT_EQ(block.nBaudRate, 4800u);
    EXPECT_EQ(block.nStopBits, kTwoStopBitsCode);
  }
  EXPECT_EQ(CSerialPort::NoParity, 2);
  EXPECT_EQ(kNoParityBits, 0);
  // Values beyond the tables keep what the line had.
  SerialControlBlock block;
  block.nParity = kMarkParityBits;
  block.nStopBits = kOnePointFiveStopBitsCode;
  CSerialPort::ApplyOpenChoices(block, 9600, static_cast<CSerialPort::Parity>(7), 8,
                                static_cast<CSerialPort::StopBits>(3), CSerialPort::NoFlowControl);
  EXPECT_EQ(block.nParity, kMarkParityBits);
  EXPECT_EQ(block.nStopBits, kOnePointFiveStopBitsCode);
}

TEST(SerialPort, FlowControlTable) {
  struct Row {
    CSerialPort::FlowControl flow;
    bool cts, dsr;
    LineControl dtr, rts;
    bool xonxoff;
  } rows[] = {
      {CSerialPort::NoFlowControl, false, false, kLineEnable, kLineEnable, false},
      {CSerialPort::CtsRtsFlowControl, true, true, kLineEnable, kLineHandshake, false},
      {CSerialPort::CtsDtrFlowControl, true, false, kLineHandshake, kLineEnable, false},
      {CSerialPort::DsrRtsFlowControl, false, true, kLineEnable, kLineHandshake, false},
      {CSerialPort::DsrDtrFlowControl, false, true, kLineHandshake, kLineEnable, false},
      {CSerialPort::XonXoffFlowControl, false, false, kLineEnable, kLineEnable, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.flow);
    SerialControlBlock block;
    block.bDsrSensitivity = true;
    CSerialPort::ApplyOpenChoices(block, 9600, CSerialPort::NoParity, 8, CSerialPort::OneStopBit,
                                  row.flow);
    EXPECT_EQ(block.bOutxCtsFlow, row.cts);
    EXPECT_EQ(block.bOutxDsrFlow, row.dsr);
    EXPECT_EQ(block.nDtrControl, row.dtr);
    EXPECT_EQ(block.nRtsControl, row.rts);
    EXPECT_EQ(block.bOutX, row.xonxoff);
    EXPECT_EQ(block.bInX, row.xonxoff);
    EXPECT_FALSE(block.bDsrSensitivity);
    if (row.xonxoff) {
      EXPECT_EQ(block.cXonChar, 0x11);
      EXPECT_EQ(block.cXoffChar, 0x13);
      EXPECT_EQ(block.nXonLim, 100);
      EXPECT_EQ(block.nXoffLim, 100);
    }
  }
}

TEST(SerialPort, FlowValueAboveFiveChangesOnlyDsrSensitivity) {
  SerialControlBlock block;
  block.bOutxCtsFlow = block.bOutX = block.bDsrSensitivity = true;
  block.nRtsControl = kLineHandshake;
  SerialControlBlock expected = block;
  expected.bDsrSensitivity = false;
  CSerialPort::ApplyOpenChoices(block, expected.nBaudRate, CSerialPort::NoParity,
                                expected.nByteSize, CSerialPort::OneStopBit,
                                static_cast<CSerialPort::FlowControl>(6));
  EXPECT_EQ(block, expected);
}

TEST(SerialPort, OpenAppliesTheFlowChoiceToTheLine) {
  PtyPair pty(kPort);
  CSerialPort port;
  port.Open(kPort, 9600, CSerialPort::NoParity, 8, CSerialPort::TwoStopBits,
            CSerialPort::XonXoffFlowControl);
  SerialControlBlock block;
  port.GetState(block);
  EXPECT_TRUE(block.bOutX);
  EXPECT_TRUE(block.bInX);
  EXPECT_EQ(block.nStopBits, kTwoStopBitsCode);
  port.Open(kPort, 9600, CSerialPort::NoParity, 8, CSerialPort::OneStopBit,
            CSerialPort::CtsRtsFlowControl);
  port.GetState(block);
  EXPECT_FALSE(block.bOutX);
  EXPECT_TRUE(block.bOutxCtsFlow);
  EXPECT_TRUE(block.bOutxDsrFlow);
  EXPECT_EQ(block.nStopBits, kOneStopBitCode);
}

TEST(SerialPort, BytesCrossTheCableBothWaysUnchanged) {
  PtyPair pty(kPort);
  CSerialPort port;
  port.Open(kPort, 9600, CSerialPort::NoParity, 8, CSerialPort::OneStopBit,
            CSerialPort::NoFlowControl, true);
  port.SetZeroReadTimeout();
  port.SetZeroWriteTimeout();
  std::vector<uint8_t> all(256);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(port.Write(all.data(), all.size()), all.size());
  EXPECT_EQ(pty.ReadExactly(256, 2000ms), all);  // no CR/LF translation, no stripping

  pty.Write({0x0D, 0x0A, 0x11, 0x13, 0xFF});
  std::this_thread::sleep_for(50ms);
  uint8_t in[16] = {};
  ASSERT_EQ(port.Read(in, sizeof in), 5u);
  EXPECT_EQ(in[2], 0x11);
  EXPECT_EQ(port.Read(in, sizeof in), 0u);  // zero read time-out: returns at once
}

TEST(SerialPort, BackgroundWriteReportsProgressAndEnd) {
  PtyPair pty(kPort);
  // The buffers outlive the port, whose background writer may still be using them.
  std::vector<uint8_t> bytes(300000, 0x5A);
  SerialOverlapped overlapped;
  CSerialPort port;
  port.Open(kPort, 9600, CSerialPort::NoParity, 8, CSerialPort::OneStopBit,
            CSerialPort::CtsRtsFlowControl, true);
  port.WriteOverlapped(bytes.data(), bytes.size(), overlapped);
  // Nobody reads yet: the writer stalls with bytes still queued.
  std::this_thread::sleep_for(50ms);
  SerialQueueStatus status;
  ASSERT_TRUE(port.GetStatus(status));
  EXPECT_GT(status.cbOutQue, 0u);
  EXPECT_FALSE(overlapped.Done());
  auto received = pty.ReadExactly(bytes.size(), 10000ms);
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_EQ(port.GetOverlappedResult(overlapped, true), bytes.size());
  ASSERT_TRUE(port.GetStatus(status));
  EXPECT_EQ(status.cbOutQue, 0u);
}

TEST(SerialPort, AbortAndCloseEndABackgroundWrite) {
  PtyPair pty(kPort);
  // The buffers outlive the port, whose background writer may still be using them.
  std::vector<uint8_t> bytes(300000, 1);
  SerialOverlapped overlapped;
  SerialOverlapped second;
  CSerialPort port;
  port.Open(kPort, 9600);
  port.WriteOverlapped(bytes.data(), bytes.size(), overlapped);
  EXPECT_THROW(port.WriteOverlapped(bytes.data(), bytes.size(), overlapped), CSerialException);
  port.Purge(CSerialPort::kAbortWrites);
  EXPECT_TRUE(overlapped.Done());
  EXPECT_EQ(overlapped.nError, ECANCELED);
  port.WriteOverlapped(bytes.data(), bytes.size(), second);
  port.Close();
  EXPECT_TRUE(second.Done());
}

TEST(SerialPort, FarEndHangingUpFailsTheWrite) {
  PtyPair pty(kPort);
  // The buffers outlive the port, whose background writer may still be using them.
  std::vector<uint8_t> bytes(300000, 2);
  SerialOverlapped overlapped;
  CSerialPort port;
  port.Open(kPort, 9600);
  port.WriteOverlapped(bytes.data(), bytes.size(), overlapped);
  std::this_thread::sleep_for(30ms);
  pty.CloseMaster();
  ASSERT_TRUE(overlapped.done.WaitFor(3000ms));
  EXPECT_EQ(overlapped.nError, EIO);
  EXPECT_THROW(port.GetOverlappedResult(overlapped, false), CSerialException);
}

TEST(SerialPort, XoffFromTheFarEndHoldsTheOutput) {
  PtyPair pty(kPort);
  // The buffers outlive the port, whose background writer may still be using them.
  std::vector<uint8_t> bytes(100, 7);
  SerialOverlapped overlapped;
  CSerialPort port;
  port.Open(kPort, 9600, CSerialPort::NoParity, 8, CSerialPort::OneStopBit,
            CSerialPort::XonXoffFlowControl);
  pty.Write({0x13});
  std::this_thread::sleep_for(30ms);
  port.WriteOverlapped(bytes.data(), bytes.size(), overlapped);
  EXPECT_TRUE(pty.ReadExactly(1, 100ms).empty());
  pty.Write({0x11});
  EXPECT_EQ(pty.ReadExactly(100, 2000ms).size(), 100u);
  // The bytes stay ours until the write has ended.
  EXPECT_EQ(port.GetOverlappedResult(overlapped, true), bytes.size());
}

TEST(SerialPort, PseudoTerminalHasNoModemLines) {
  PtyPair pty(kPort);
  CSerialPort port;
  port.Open(kPort, 9600, CSerialPort::NoParity, 8, CSerialPort::OneStopBit,
            CSerialPort::CtsRtsFlowControl);
  uint32_t status = 0xDEAD;
  EXPECT_FALSE(port.GetModemStatus(status));
  EXPECT_FALSE(port.HasModemLines());
  // Raising lines that are not there is no failure; the other escapes work.
  EXPECT_NO_THROW(port.SetDTR());
  EXPECT_NO_THROW(port.ClearRTS());
  EXPECT_NO_THROW(port.SetXOFF());
  EXPECT_NO_THROW(port.SetXON());
  EXPECT_THROW(port.Escape(42), CSerialException);
  EXPECT_NO_THROW(port.Purge(CSerialPort::kAbortReads | CSerialPort::kClearWriteQueue |
                             CSerialPort::kClearReadQueue));
}

TEST(SerialPort, OperationsOnAClosedPortThrow) {
  CSerialPort port;
  uint8_t byte = 0;
  EXPECT_THROW(port.Write(&byte, 1), CSerialException);
  EXPECT_THROW(port.SetDTR(), CSerialException);
  uint32_t status;
  EXPECT_THROW(port.GetModemStatus(status), CSerialException);
}
