#pragma once
// What a machine wired to a printer port or an 8255 I/O card sees on its lines: the port table,
// the machine types, when a machine is ready for a byte, and the strobe and reset patterns of
// each type. Every wait here is a millisecond count on the port clock and gives up as soon as the
// stop flag is raised, so a cancel never waits out a pattern; a wait for the machine's answer also
// gives up after a time-out, since a machine that was switched off never answers.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace tolv {

class IPortClock;
class IPortIo;

enum ParallelMachine {
  kParTajima = 0,
  kParBarudan = 1,
  kParBarudanDS = 2,
  kParHappy = 3,
  kParBrother = 4,
  kParSwf = 5,
  kParBeija = 6,
  kParUltramatic = 7,
  kParTajimaTMBE = 8,
  kParSerial9600 = 9,
  kParDisquetera = 10,
  kParBarudan2M = 11,
  kParBarudan4M = 12,
  kParBarudan5M = 13,
  kParBarudan6M = 14,
  kParSerial4800 = 15,
};
inline constexpr int kParallelMachineTypes = 16;
// The machine list shows the first fifteen; the last type exists only as a stored value.
inline constexpr int kParallelMachinesListed = 15;
extern const std::array<const char*, kParallelMachineTypes> kParallelMachineNames;

inline constexpr int kParallelPortCount = 10;
extern const std::array<const char*, kParallelPortCount> kParallelPortItems;
// The base address of a port list entry; -1 for an index outside the list.
int ParallelPortBase(int index);
// A printer-port base address configured for a card in a PCI slot.
inline constexpr int kConfiguredLptBase = 0xB800;
// Printer ports go through their driver and invert three control lines; any other base is an
// 8255 I/O card.
bool IsPrinterPortBase(int base);

struct ParallelPorts {
  int nDataPort = 0;     // base: data lines (8255 port A)
  int nStatusPort = 0;   // base + 1: status lines (8255 port B)
  int nControlPort = 0;  // base + 2: control lines (8255 port C)
  int nBase = 0;
  static ParallelPorts ForBase(int base) { return {base, base + 1, base + 2, base}; }
};

// The printer-port and I/O-card settings a design goes out with.
struct ParallelSettings {
  int nCardBase = 0x300;  // 8255 I/O-card base address
  int nPortA = 0x300;
  int nPortB = 0x301;
  int nPortC = 0x302;
};
// A copy of a design made for sending talks to the card through its own fixed ports.
inline ParallelSettings SendingCopySettings(ParallelSettings settings) {
  settings.nPortA = 512;
  settings.nPortB = 513;
  settings.nPortC = 514;
  return settings;
}

bool IsBarudanFamily(int machine);
// The width in ms of a Barudan family type's strobe pulse.
int BarudanStrobeMs(int machine);
// Types whose data lines carry each byte inverted.
bool InvertsData(int machine);

// 8255 mode 0: port A out, port B in, port C upper half in, lower half out.
inline constexpr uint8_t k8255ControlWord = 0x8A;
// How long a machine may take to raise or drop its acknowledge line in the Ultramatic handshake.
inline constexpr int kHandshakeTimeoutMs = 3000;

enum class LineResult { Done, Stopped, TimedOut };

class CParallelLines {
 public:
  CParallelLines(IPortIo& io, IPortClock& clock, const std::atomic<bool>& stop, int machine,
                 const ParallelPorts& ports);

  // Writes the logical line levels: a printer port's control register has lines 0, 1 and 3
  // inverted in the hardware, so they are inverted here once.
  void PortOut(int port, uint8_t value);
  uint8_t PortIn(int port);

  bool IsMachineReady();
  LineResult WriteByteWithStrobe(uint8_t byte);
  // The idle state of the lines, at the start of a send (`final` false) or after it.
  LineResult ResetLines(bool final);
  // Sets an I/O card's directions and drops its data lines; a printer port needs nothing.
  void InitCardPorts();
  // Lets n ms pass (only the low 16 bits count); false when stopped first.
  bool DelayMilliseconds(int n);

 private:
  // Waits for status bit 0 to read `set` three times in a row.
  LineResult WaitForAcknowledge(bool set);

  IPortIo& m_io;
  IPortClock& m_clock;
  const std::atomic<bool>& m_bStop;
  int m_nMachine;
  ParallelPorts m_ports;
  bool m_bPrinterPort;
};

}  // namespace tolv
