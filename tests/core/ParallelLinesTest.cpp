/*
 * Tests the parallel-port line layer against a CRecordingPortIo that logs each read and write,
 * stamped with the time of a CManualPortClock that moves only when the code under test pauses.
 * Each test builds CParallelLines over that log, the clock and a shared stop flag, drives one
 * operation, and compares the raw accesses, or the line steps AsLineSteps derives from them, with
 * scripts from ParallelScripts. Other tests cover the port table, opening printer ports and I/O
 * cards, naming printer port devices, and copying settings.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "links/ParallelLines.h"
#include "platform/PortClock.h"
#include "platform/PortIo.h"
#include "platform/RecordingPortIo.h"
#include "support/ParallelScripts.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

// Default base of an I/O card: port C sits at base + 2 and the control word goes to base + 3.
constexpr int kCard = 0x300;
constexpr int kLpt1 = 0x378;

// Every fixture starts its clock at zero, so access times count from the start of the test; Lines
// may be called more than once, and all the objects it makes write into the same io log.
struct LinesFixture {
  CManualPortClock clock;
  CRecordingPortIo io{clock};
  std::atomic<bool> stop{false};
  CParallelLines Lines(int machine, int base = kCard) {
    return CParallelLines(io, clock, stop, machine, ParallelPorts::ForBase(base));
  }
};

// Machines whose ready line reads with the opposite polarity to every other type.
const int kBarudanFamily[] = {kParBarudan, kParBarudanDS, kParBarudan2M,
                              kParBarudan4M, kParBarudan5M, kParBarudan6M};

bool InBarudanFamily(int machine) {
  for (int m : kBarudanFamily)
    if (m == machine) return true;
  return false;
}

}  // namespace

TEST(ParallelPortTable, EntriesGiveTheirRegistersAndKind) {
  struct Row { int index; int base; bool printer; };
  // Index 6 is the LPT1 row that the next tests use for kLpt1; only 0x378, 0x278 and 0x3BC count
  // as printer ports.
  const Row rows[] = {{0, 0x300, false}, {1, 0x304, false}, {2, 0x308, false}, {3, 0x30C, false},
                      {4, 0x380, false}, {5, 0x220, false}, {6, 0x378, true},  {7, 0x278, true},
                      {8, 0x3BC, true},  {9, 0x20C, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(ParallelPortBase(row.index), row.base);
    EXPECT_EQ(IsPrinterPortBase(row.base), row.printer);
  }
  // Indexes outside 0..9 give -1 rather than a base.
  EXPECT_EQ(ParallelPortBase(-1), -1);
  EXPECT_EQ(ParallelPortBase(10), -1);
  EXPECT_TRUE(IsPrinterPortBase(kConfiguredLptBase));
  const ParallelPorts lpt1 = ParallelPorts::ForBase(ParallelPortBase(6));
  EXPECT_EQ(lpt1.nDataPort, 0x378);
  EXPECT_EQ(lpt1.nStatusPort, 0x379);
  EXPECT_EQ(lpt1.nControlPort, 0x37A);
  EXPECT_STREQ(kParallelPortItems[6], "LPT1");
  EXPECT_STREQ(kParallelMachineNames[kParSerial4800], "SERIAL4800");
}

// Only the printer port's control register is changed on its way out, by XOR with 0x0B, so the 3
// written there is logged as 0x08.
TEST(ParallelLines, PrinterControlLinesAreInvertedOnTheWireOnly) {
  LinesFixture f;
  CParallelLines lpt = f.Lines(kParTajima, kLpt1);
  lpt.PortOut(0x37A, 3);
  lpt.PortOut(0x378, 3);  // data lines are not inverted
  CParallelLines card = f.Lines(kParTajima, kCard);
  card.PortOut(0x302, 3);  // nor is an I/O card's port C
  const std::vector<PortAccess> expected = {
      {true, 0x37A, 0x08, 0}, {true, 0x378, 0x03, 0}, {true, 0x302, 0x03, 0}};
  EXPECT_EQ(f.io.Accesses(), expected);
}

// Printer port: a non-Barudan machine is ready when bit 7 is set (0x80 and 0xFF) and busy when it
// is clear (0x7F and 0x00). Card: it is ready when bit 0 is clear (0x00 and 0xFE). Barudan
// machines read the other way in both cases.
TEST(ParallelLines, ReadyPolarityPerMachineTypeAndPortKind) {
  for (int machine = 0; machine < kParallelMachineTypes; ++machine) {
    SCOPED_TRACE(kParallelMachineNames[machine]);
    const bool barudan = InBarudanFamily(machine);
    LinesFixture f;
    // Printer port: the busy line (bit 7); an I/O card: bit 0. Other bits play no part.
    CParallelLines lpt = f.Lines(machine, kLpt1);
    f.io.QueueReads({0x80, 0x7F, 0xFF, 0x00});
    EXPECT_EQ(lpt.IsMachineReady(), !barudan);
    EXPECT_EQ(lpt.IsMachineReady(), barudan);
    EXPECT_EQ(lpt.IsMachineReady(), !barudan);
    EXPECT_EQ(lpt.IsMachineReady(), barudan);
    CParallelLines card = f.Lines(machine, kCard);
    f.io.QueueReads({0x00, 0xFE, 0x01, 0xFF});
    EXPECT_EQ(card.IsMachineReady(), !barudan);
    EXPECT_EQ(card.IsMachineReady(), !barudan);
    EXPECT_EQ(card.IsMachineReady(), barudan);
    EXPECT_EQ(card.IsMachineReady(), barudan);
    // A ready check only reads, from the status register 0x379 or from the card's port B at 0x301.
    for (const PortAccess& a : f.io.Accesses()) {
      EXPECT_FALSE(a.bWrite);
      EXPECT_TRUE(a.nPort == 0x379 || a.nPort == 0x301);
    }
  }
}

// Each machine's strobe is checked on both kinds of port, with a read source that answers as that
// machine would. The clock must end at exactly totalMs, so no wait can be longer than its script
// allows.
TEST(ParallelLines, StrobePatternAndTimingOfEveryMachineType) {
  ASSERT_EQ(StrobeCases().size(), static_cast<size_t>(kParallelMachineTypes));
  for (const StrobeCase& c : StrobeCases()) {
    for (int base : {kCard, kLpt1}) {
      SCOPED_TRACE(std::string(kParallelMachineNames[c.machine]) + (base == kCard ? " card" : " LPT1"));
      LinesFixture f;
      // On a printer port the Ultramatic's acknowledge is bit 0 of the status lines too.
      f.io.SetReadSource(PromptCardMachine(c.machine, base));
      CParallelLines lines = f.Lines(c.machine, base);
      EXPECT_EQ(lines.WriteByteWithStrobe(0x5A), LineResult::Done);
      const auto seen = AsLineSteps(f.io.Accesses(), base, base == kLpt1);
      const auto expected = StrobeSteps(c, 0x5A, 0);
      EXPECT_EQ(seen, expected) << "seen " << Describe(seen) << "\nwanted " << Describe(expected);
      EXPECT_EQ(f.clock.NowMicros(), c.totalMs * 1000);
    }
  }
}

// ResetLines(false) writes the idle state used before a send and ResetLines(true) the state used
// after it; each must match its own script.
TEST(ParallelLines, IdleStateBeforeAndAfterASendPerMachineType) {
  ASSERT_EQ(ResetCases().size(), static_cast<size_t>(kParallelMachineTypes));
  for (const ResetCase& c : ResetCases()) {
    for (bool final : {false, true}) {
      SCOPED_TRACE(std::string(kParallelMachineNames[c.machine]) + (final ? " end" : " start"));
      LinesFixture f;
      EXPECT_EQ(f.Lines(c.machine).ResetLines(final), LineResult::Done);
      EXPECT_EQ(AsLineSteps(f.io.Accesses(), kCard, false), final ? c.end : c.start);
    }
  }
}

// A printer port gets no set-up writes; a card at 0x220 gets the control word 0x8A at 0x223 and
// then 0 on its data port.
TEST(ParallelLines, CardPortsAreSetUpPrinterPortsLeftAlone) {
  LinesFixture f;
  f.Lines(kParTajima, kLpt1).InitCardPorts();
  EXPECT_TRUE(f.io.Accesses().empty());
  f.Lines(kParTajima, 0x220).InitCardPorts();
  const std::vector<PortAccess> expected = {{true, 0x223, 0x8A, 0}, {true, 0x220, 0x00, 0}};
  EXPECT_EQ(f.io.Accesses(), expected);
}

// 65536 + 2 ms keeps only its low 16 bits and waits 2 ms. With stop set, the wait returns false at
// once and the clock stays at 2000 µs.
TEST(ParallelLines, DelayCountsOnlyTheLow16BitsAndGivesUpOnStop) {
  LinesFixture f;
  CParallelLines lines = f.Lines(kParTajima);
  EXPECT_TRUE(lines.DelayMilliseconds(65536 + 2));
  EXPECT_EQ(f.clock.NowMicros(), 2000);
  f.stop = true;
  EXPECT_FALSE(lines.DelayMilliseconds(1000));
  EXPECT_EQ(f.clock.NowMicros(), 2000);
}

TEST(ParallelLines, UltramaticHandshakeTimesOutWhenTheMachineNeverAnswers) {
  struct Case { const char* name; uint8_t status; };
  // Never raises its acknowledge line; raises it and never drops it.
  for (const Case& c : {Case{"silent", 0x00}, Case{"stuck", 0x01}}) {
    SCOPED_TRACE(c.name);
    LinesFixture f;
    f.io.SetFixedRead(c.status);
    CParallelLines lines = f.Lines(kParUltramatic);
    EXPECT_EQ(lines.WriteByteWithStrobe(0x5A), LineResult::TimedOut);
    const auto accesses = f.io.Accesses();
    ASSERT_FALSE(accesses.empty());
    // The data lines are dropped even so, and the wait lasted its time-out and no more.
    EXPECT_EQ(accesses.back(), (PortAccess{true, kCard, 0, accesses.back().nMicros}));
    const int64_t waited = accesses.back().nMicros - 1000;
    EXPECT_GE(waited, int64_t{kHandshakeTimeoutMs} * 1000);
    EXPECT_LE(waited, int64_t{kHandshakeTimeoutMs} * 1000 + 2000);
  }
}

TEST(ParallelLines, UltramaticHandshakeGivesUpOnStop) {
  LinesFixture f;
  int reads = 0;
  f.io.SetReadSource([&](int, const std::vector<PortAccess>&) {
    // Stop is raised on the tenth read, so the handshake ends early with Stopped, well under 20 ms
    // of clock time.
    if (++reads == 10) f.stop = true;  // the user cancels while the machine is silent
    return uint8_t{0};
  });
  CParallelLines lines = f.Lines(kParUltramatic);
  EXPECT_EQ(lines.WriteByteWithStrobe(0x5A), LineResult::Stopped);
  EXPECT_LT(f.clock.NowMicros(), 20'000);
  EXPECT_EQ(f.io.Accesses().back().value, 0);
}

TEST(ParallelLines, StoppedHappyResetStillLeavesTheLinesIdle) {
  LinesFixture f;
  f.stop = true;
  EXPECT_EQ(f.Lines(kParHappy).ResetLines(true), LineResult::Stopped);
  // Even with stop already set, a Happy reset still writes port C as 13 twice before it returns
  // Stopped.
  const std::vector<LineStep> expected = {{'c', 13, 0}, {'c', 13, 0}};
  EXPECT_EQ(AsLineSteps(f.io.Accesses(), kCard, false), expected);
}

TEST(ParallelPortAccess, MissingPrinterPortAndRefusedCardAreSaidClearly) {
  std::string error;
  EXPECT_EQ(OpenPrinterPort("/nonexistent/parport0", 0x378, error), nullptr);
  EXPECT_NE(error.find("no tiene el puerto paralelo /nonexistent/parport0"), std::string::npos) << error;

  // The kernel's refusal, without asking the kernel: this test may run as root.
  auto refuse = [](unsigned long, unsigned long, int) -> int {
    errno = EPERM;
    return -1;
  };
  error.clear();
  EXPECT_EQ(OpenIoCard(0x300, error, refuse), nullptr);
  EXPECT_NE(error.find("0x300"), std::string::npos) << error;
  EXPECT_NE(error.find("CAP_SYS_RAWIO"), std::string::npos) << error;
}

TEST(ParallelPortAccess, PrinterPortDevicesFollowTheirBase) {
  ::setenv("TOLVARINE_PARPORT_DIR", "/tmp/ports/", 1);
  EXPECT_EQ(PrinterPortDevice(0x378, kConfiguredLptBase), "/tmp/ports/parport0");
  EXPECT_EQ(PrinterPortDevice(0x278, kConfiguredLptBase), "/tmp/ports/parport1");
  EXPECT_EQ(PrinterPortDevice(0x3BC, kConfiguredLptBase), "/tmp/ports/parport2");
  EXPECT_EQ(PrinterPortDevice(kConfiguredLptBase, kConfiguredLptBase), "/tmp/ports/parport3");
  // A card base has no device, which shows as an empty path.
  EXPECT_EQ(PrinterPortDevice(0x300, kConfiguredLptBase), "");
  ::unsetenv("TOLVARINE_PARPORT_DIR");
  EXPECT_EQ(PrinterPortDevice(0x378, kConfiguredLptBase), "/dev/parport0");
}

// With the real monotonic clock, each wait lasts at least the number of milliseconds asked for.
TEST(ParallelLines, MonotonicClockNeverCutsAWaitShort) {
  CMonotonicPortClock clock;
  CRecordingPortIo io{clock};
  std::atomic<bool> stop{false};
  CParallelLines lines(io, clock, stop, kParTajima, ParallelPorts::ForBase(kCard));
  for (int ms : {1, 3, 7}) {
    const int64_t start = clock.NowMicros();
    EXPECT_TRUE(lines.DelayMilliseconds(ms));
    EXPECT_GE(clock.NowMicros() - start, ms * 1000);
  }
}

TEST(ParallelSettings, StartOnTheCardAndACopyForSendingTakesItsOwnPorts) {
  ParallelSettings settings;
  EXPECT_EQ(settings.nCardBase, 0x300);
  settings.nCardBase = 0x304;
  const ParallelSettings copy = SendingCopySettings(settings);
  // The copy's ports are fixed at 512, 513 and 514 whatever nCardBase holds, and the card base
  // itself is carried across unchanged.
  EXPECT_EQ(copy.nPortA, 512);
  EXPECT_EQ(copy.nPortB, 513);
  EXPECT_EQ(copy.nPortC, 514);
  EXPECT_EQ(copy.nCardBase, 0x304);
}
