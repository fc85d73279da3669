#include "links/ParallelLines.h"

#include <algorithm>

#include "platform/PortClock.h"
#include "platform/PortIo.h"

namespace tolv {
namespace {

constexpr std::array<int, kParallelPortCount> kPortBases = {0x300, 0x304, 0x308, 0x30C, 0x380,
                                                            0x220, 0x378, 0x278, 0x3BC, 0x20C};
// The lines a printer port's hardware inverts on the control register.
constexpr uint8_t kInvertedControlLines = 0x0B;
constexpr uint8_t kPrinterBusyLine = 0x80;
constexpr uint8_t kCardReadyLine = 0x01;
constexpr uint8_t kAcknowledgeLine = 0x01;
constexpr int kAcknowledgeReads = 3;
// Between two looks at a line that has not yet answered.
constexpr int64_t kPollMicros = 1000;
// The end of a wait that is spun rather than slept.
constexpr int64_t kSpinStretchMicros = 2000;

}  // namespace

const std::array<const char*, kParallelMachineTypes> kParallelMachineNames = {
    "Tajima",     "Barudan",    "Barudan_DS", "Happy",      "Brother",    "Swf",
    "Beija",      "Ultramatic", "Tajima_TMBE", "SERIAL9600", "DISQUETERA", "Barudan_2M",
    "Barudan_4M", "Barudan_5M", "Barudan_6M", "SERIAL4800"};

const std::array<const char*, kParallelPortCount> kParallelPortItems = {
    "PUERTO 1", "PUERTO 2", "PUERTO 3", "PUERTO 4", "PUERTO 5",
    "PUERTO 6", "LPT1",     "LPT2",     "LPT3",     ""};

int ParallelPortBase(int index) {
  return index >= 0 && index < kParallelPortCount ? kPortBases[index] : -1;
}

bool IsPrinterPortBase(int base) {
  return base == 0x378 || base == 0x278 || base == 0x3BC || base == kConfiguredLptBase;
}

bool IsBarudanFamily(int machine) {
  return machine == kParBarudan || machine == kParBarudanDS ||
         (machine >= kParBarudan2M && machine <= kParBarudan6M);
}

int BarudanStrobeMs(int machine) {
  switch (machine) {
    case kParBarudan: return 1;
    case kParBarudan2M: return 2;
    case kParBarudanDS: return 3;
    case kParBarudan4M: return 4;
    case kParBarudan5M: return 5;
    case kParBarudan6M: return 6;
    default: return 0;
  }
}

bool InvertsData(int machine) {
  return machine == kParTajima || machine == kParHappy || machine == kParTajimaTMBE;
}

CParallelLines::CParallelLines(IPortIo& io, IPortClock& clock, const std::atomic<bool>& stop,
                               int machine, const ParallelPorts& ports)
    : m_io(io),
      m_clock(clock),
      m_bStop(stop),
      m_nMachine(machine),
      m_ports(ports),
      m_bPrinterPort(IsPrinterPortBase(ports.nBase)) {}

void CParallelLines::PortOut(int port, uint8_t value) {
  if (m_bPrinterPort && port == m_ports.nBase + 2) value ^= kInvertedControlLines;
  m_io.Out(port, value);
}

uint8_t CParallelLines::PortIn(int port) { return m_io.In(port); }

bool CParallelLines::IsMachineReady() {
  const uint8_t status = PortIn(m_ports.nStatusPort);
  const bool barudan = IsBarudanFamily(m_nMachine);
  if (m_bPrinterPort) return ((status & kPrinterBusyLine) != 0) != barudan;
  return ((status & kCardReadyLine) == 0) != barudan;
}

bool CParallelLines::DelayMilliseconds(int n) {
  const int64_t total = static_cast<int64_t>(n & 0xFFFF) * 1000;
  const int64_t target = m_clock.NowMicros() + total;
  // The pump runs at the top priority: it sleeps through a long wait in slices short enough to see
  // a stop within a millisecond, and spins only the last stretch, which a sleep could overrun.
  for (int64_t now = m_clock.NowMicros(); now < target; now = m_clock.NowMicros()) {
    if (m_bStop.load()) return false;
    const int64_t left = target - now;
    if (left > kSpinStretchMicros) m_clock.Doze(std::min<int64_t>(left - kSpinStretchMicros, 1000));
    else m_clock.Pause(left);
  }
  return !m_bStop.load();
}

LineResult CParallelLines::WaitForAcknowledge(bool set) {
  const int64_t deadline = m_clock.NowMicros() + int64_t{kHandshakeTimeoutMs} * 1000;
  int inARow = 0;
  while (inARow < kAcknowledgeReads) {
    if (m_bStop.load()) return LineResult::Stopped;
    const bool line = (PortIn(m_ports.nStatusPort) & kAcknowledgeLine) != 0;
    if (line == set) {
      ++inARow;
      continue;
    }
    inARow = 0;
    if (m_clock.NowMicros() >= deadline) return LineResult::TimedOut;
    m_clock.Doze(kPollMicros);
  }
  return LineResult::Done;
}

LineResult CParallelLines::WriteByteWithStrobe(uint8_t byte) {
  if (InvertsData(m_nMachine)) byte = static_cast<uint8_t>(~byte);
  const int d = m_ports.nDataPort, c = m_ports.nControlPort;
  PortOut(d, byte);
  // Each step: a line write, then its wait; a false wait means the user stopped the send.
  auto wait = [this](int ms) { return DelayMilliseconds(ms); };
  bool ok = true;
  if (IsBarudanFamily(m_nMachine)) {
    ok = wait(1) && (PortOut(c, 3), wait(BarudanStrobeMs(m_nMachine))) && (PortOut(c, 2), wait(1));
    PortOut(d, 0);
  } else if (m_nMachine == kParTajimaTMBE) {
    ok = wait(1) && (PortOut(c, 0), wait(2)) && (PortOut(c, 1), wait(1));
    PortOut(d, 0);
  } else if (m_nMachine == kParTajima) {
    ok = wait(1) && (PortOut(c, 0), wait(1)) && (PortOut(c, 1), wait(1));
    PortOut(d, 0);
  } else if (m_nMachine == kParHappy) {
    ok = (PortOut(c, 13), wait(2)) && (PortOut(c, 12), wait(1)) && (PortOut(c, 13), wait(2)) &&
         (PortOut(c, 1), wait(2));
  } else if (m_nMachine == kParUltramatic) {
    PortOut(d, byte);
    if (!wait(1)) return LineResult::Stopped;
    LineResult answer = WaitForAcknowledge(true);
    if (answer == LineResult::Done) answer = WaitForAcknowledge(false);
    if (answer == LineResult::Done && !wait(3)) answer = LineResult::Stopped;
    PortOut(d, 0);
    return answer;
  }
  return ok ? LineResult::Done : LineResult::Stopped;
}

LineResult CParallelLines::ResetLines(bool final) {
  const int d = m_ports.nDataPort, c = m_ports.nControlPort;
  if (m_nMachine == kParUltramatic) {
    PortOut(d, 0);
  } else if (m_nMachine == kParHappy) {
    const bool ok = (PortOut(c, 13), DelayMilliseconds(1000)) &&
                    (PortOut(c, final ? 4 : 9), DelayMilliseconds(1000));
    // Even a stopped reset leaves the machine's lines idle.
    PortOut(c, 13);
    if (!ok) return LineResult::Stopped;
  } else if (IsBarudanFamily(m_nMachine)) {
    PortOut(d, 0);
    if (!final) PortOut(c, 14);
  } else if (m_nMachine == kParTajima || m_nMachine == kParTajimaTMBE) {
    PortOut(c, 1);
  }
  return LineResult::Done;
}

void CParallelLines::InitCardPorts() {
  if (m_bPrinterPort) return;
  PortOut(m_ports.nBase + 3, k8255ControlWord);
  PortOut(m_ports.nDataPort, 0);
}

}  // namespace tolv
