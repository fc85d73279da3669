#pragma once
// Byte-wide port input and output for printer ports and 8255 I/O cards. A printer port goes
// through the kernel's parallel-port driver (ppdev, /dev/parportN), which keeps the register
// offsets: base is the data lines, base + 1 the status lines, base + 2 the control lines. An
// I/O card has no driver and is reached with direct port instructions, which the kernel grants
// only to root or a process holding CAP_SYS_RAWIO. Values are written and read as the register
// holds them; the logical-level conventions belong to the caller.
#include <cstdint>
#include <memory>
#include <string>

namespace tolv {

class IPortIo {
 public:
  virtual ~IPortIo() = default;
  virtual void Out(int port, uint8_t value) = 0;
  virtual uint8_t In(int port) = 0;
  // Why the last access failed (a port adapter pulled out mid-send); empty while all is well.
  virtual std::string Failure() const { return {}; }
};

// The printer-port device behind a base address: LPT1 (0x378) is parport0, LPT2 (0x278)
// parport1, LPT3 (0x3BC) parport2 and the configured base parport3, in the folder named by
// TOLVARINE_PARPORT_DIR (/dev when unset). Empty for a base that is no printer port.
std::string PrinterPortDevice(int base, int configuredBase);

// Opens and claims the printer port; null with the reason when the machine lacks it or it is not
// ours to use.
std::unique_ptr<IPortIo> OpenPrinterPort(const std::string& device, int base, std::string& error);

// How the kernel is asked for direct port access (ioperm's shape); replaceable so that the refusal
// can be shown without touching the machine's ports.
using PortPermissionFn = int (*)(unsigned long from, unsigned long count, int turnOn);

// Direct access to the four registers of an I/O card at `base`; null with the reason when the
// kernel refuses it. `grant` null means the kernel's ioperm.
std::unique_ptr<IPortIo> OpenIoCard(int base, std::string& error, PortPermissionFn grant = nullptr);

}  // namespace tolv
