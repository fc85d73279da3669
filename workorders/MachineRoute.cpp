/*
 * Turns a machine's address text into a route: four bytes of a network address, a serial port
 * index, or no route at all. It also refuses serial ports the program itself listens on. A maker's
 * serial settings come from a fixed table, and each maker's position in that table is its type
 * index. The label helpers pull the maker and the address back out of a combo item such as "12
 * <Tajima>  COM12". They find the machine by the label's leading number in the MachineTable.
 */
#include "workorders/MachineRoute.h"

#include <array>
#include <utility>

#include "links/SerialPaneSettings.h"

namespace tolv {
namespace {

// Up to `maxDigits` decimal digits as a number; false when the text is not that.
bool ParseNumber(std::string_view text, size_t maxDigits, long& out) {
  // maxDigits keeps `out` far from overflowing a long. With 3 digits the largest value is 999, and
  // "007" reads as 7. A sign, a blank or any other character fails the whole text.
  if (text.empty() || text.size() > maxDigits) return false;
  out = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    out = out * 10 + (ch - '0');
  }
  return true;
}

bool ParseIpv4(std::string_view text, uint32_t& out) {
  uint32_t value = 0;
  for (int part = 0; part < 4; ++part) {
    size_t dot = part < 3 ? text.find('.') : text.size();
    if (dot == std::string_view::npos) return false;
    long n = 0;
    if (!ParseNumber(text.substr(0, dot), 3, n) || n > 255) return false;
    value = (value << 8) | static_cast<uint32_t>(n);
    text.remove_prefix(part < 3 ? dot + 1 : dot);
  }
  out = value;
  return true;
}

}  // namespace

MachineRoute RouteForAddress(std::string_view address) {
  MachineRoute route;
  // The prefix stops at the first digit 1 to 9, so a "0" stays in it. "COM0" and "COM012" get the
  // prefixes "COM0" and "COM0", which are not "COM", so they get no route and no problem.
  size_t firstDigit = address.find_first_of("123456789");
  route.portPrefix = std::string(address.substr(0, firstDigit));
  std::string_view rest = firstDigit == std::string_view::npos ? std::string_view{}
                                                                : address.substr(firstDigit);
  // Only the first three characters choose the network route. Any address starting "192" or "10."
  // is held to the IPv4 rules, and anything else in it makes a problem.
  const std::string_view head = address.substr(0, 3);
  if (head == "192" || head == "10.") {
    uint32_t ip = 0;
    if (!ParseIpv4(rest, ip)) {
      route.problem = "La dirección de red \"" + std::string(address) + "\" no es válida";
      return route;
    }
    route.kind = RouteKind::Network;
    route.networkAddress = ip;
    return route;
  }
  if (route.portPrefix == "COM") {
    long n = 0;
    // The port number must lie from 1 to kSerialPortCount. "COM12" gives n = 12 and the port index
    // 11.
    if (!ParseNumber(rest, 3, n) || n < 1 || n > kSerialPortCount) {
      route.problem = "El puerto \"" + std::string(address) + "\" no está entre COM1 y COM" +
                      std::to_string(kSerialPortCount);
      return route;
    }
    route.kind = RouteKind::Serial;
    route.serialPortIndex = static_cast<int>(n) - 1;
  }
  return route;
}

std::string MachineAddressProblem(std::string_view address) {
  const MachineRoute route = RouteForAddress(address);
  // Only a valid serial route can be refused here. An address with a parse problem returns empty,
  // so that problem is seen only through RouteForAddress. IsListeningPortNumber takes the 1-based
  // port number.
  if (route.kind != RouteKind::Serial || !IsListeningPortNumber(route.serialPortIndex + 1)) return {};
  return "El puerto " + std::string(address) +
         " es un puerto de escucha de Tolvarine: por él recibe los bordados de otros programas.\n"
         "Elija otro puerto para la máquina.";
}

MakerSerialSettings SerialSettingsForMaker(std::string_view maker) {
  // The index of each row is the typeIndex returned, so inserting or reordering rows changes the
  // type of every later maker.
  static constexpr std::array<std::pair<std::string_view, int>, 16> kMakers = {{
      {"Tajima", 6},      {"Barudan", 6},     {"Barudan_DS", 9}, {"Happy", 9},
      {"Brother", 6},     {"Swf", 9},         {"Beija", 6},      {"Ultramatic", 6},
      {"Tajima_TMBE", 9}, {"SERIAL9600", 6},  {"DISQUETERA", 6}, {"Barudan_2M", 6},
      {"Barudan_4M", 6},  {"Barudan_5M", 6},  {"Barudan_6M", 6}, {"SERIAL4800", 5},
  }};
  for (size_t i = 0; i < kMakers.size(); ++i)
    if (kMakers[i].first == maker) return {true, static_cast<int>(i), kMakers[i].second, 1};
  return {};
}

std::string UnknownMakerMessage(std::string_view maker) {
  return "Fabricante desconocido \"" + std::string(maker) +
         "\": no se cambió el tipo de máquina ni la velocidad del puerto serie";
}

std::string MakerFromLabel(std::string_view label) {
  size_t open = label.find('<');
  // The ">" is only looked for after the "<". A label with no "<", or with a "<" and no ">" after
  // it, gives "ND", while "<>" gives an empty maker.
  size_t close = open == std::string_view::npos ? open : label.find('>', open + 1);
  if (close == std::string_view::npos) return "ND";
  return std::string(label.substr(open + 1, close - open - 1));
}

std::string AddressFromLabel(std::string_view label) {
  size_t close = label.find('>');
  if (close == std::string_view::npos) return {};
  std::string_view rest = label.substr(close + 1);
  // At most two blanks are dropped, so "12 <Tajima>  COM12" gives "COM12", while three blanks
  // would leave one blank in front.
  for (int i = 0; i < 2 && !rest.empty() && rest.front() == ' '; ++i) rest.remove_prefix(1);
  return std::string(rest);
}

const MachineRecord* MachineOfLabel(const MachineTable& table, std::string_view label) {
  int number = MachineNumberFromLabel(label);
  // A label with no leading number gives 0 and never reaches the table.
  return number > 0 ? table.FindByNumber(number) : nullptr;
}

}  // namespace tolv
