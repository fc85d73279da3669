#pragma once
// How a job reaches its machine: the route its address sets (network box, serial port, or none),
// and the serial settings its maker needs. The machine itself is always found by its number in
// the machine table; the label "12 <Tajima>  COM12" is only what the combo shows.
#include <cstdint>
#include <string>
#include <string_view>

#include "links/SendRoutes.h"
#include "workorders/MachineRecords.h"

namespace tolv {

struct MachineRoute {
  RouteKind kind = RouteKind::None;
  std::string portPrefix;       // the address up to its first digit 1 to 9 ("COM", "" for an IP)
  int serialPortIndex = -1;     // serial: the port list's index, port number - 1
  uint32_t networkAddress = 0;  // network: (a << 24) | (b << 16) | (c << 8) | d
  // Why an address that looks like a route cannot be used ("192.168.1", "COM99"); empty else.
  std::string problem;
};
// "192..." and "10." are the network route, "COM" and a number the serial route; any other
// address ("Disquette", "Tarjeta") sets none.
MachineRoute RouteForAddress(std::string_view address);
// Why no machine can be set up on `address`: the far ends of the program's own listening ports
// ("COM10" to "COM15") are where other programs send it designs. Empty for any other address.
std::string MachineAddressProblem(std::string_view address);
// What the machines dialog says about the ports it leaves out of its list.
inline constexpr const char* kListeningPortsNote =
    "COM10 a COM15 no se ofrecen: por ellos recibe Tolvarine los bordados de otros programas.";
// The address that makes the diskette button the way out.
inline constexpr std::string_view kDisketteAddress = "Disquette";

// The serial settings a maker needs: machine type index, speed index and flow control 1.
struct MakerSerialSettings {
  bool known = false;  // makers are matched exactly, case and all
  int typeIndex = -1;
  int baudIndex = -1;
  int flowIndex = 1;
};
MakerSerialSettings SerialSettingsForMaker(std::string_view maker);
// What the status line says for a maker that has no serial settings.
std::string UnknownMakerMessage(std::string_view maker);

// The maker between "<" and ">" of a machine label; "ND" when there is none.
std::string MakerFromLabel(std::string_view label);
// The text after ">" and the two blanks that follow it.
std::string AddressFromLabel(std::string_view label);

// The machine a combo item stands for, by the number it starts with; null when the table has no
// such machine.
const MachineRecord* MachineOfLabel(const MachineTable& table, std::string_view label);

}  // namespace tolv
