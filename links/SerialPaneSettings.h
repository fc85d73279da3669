#pragma once
// What the serial pane offers and keeps: its lists (port, speed, parity, stop bits, machine type,
// flow control), the speed table behind the speed list, and the choices the application stores.
#include <array>
#include <cstdint>
#include <string>

namespace tolv {

inline constexpr std::array<const char*, 15> kSerialSpeedItems = {
    "110",   "300",   "600",   "1200",  "2400",    "4800",   "9600",  "14400",
    "19200", "38400", "56000", "57600", "115200 ", "128000", "256000"};
inline constexpr std::array<uint32_t, 15> kSerialSpeedTable = {
    110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
inline constexpr std::array<const char*, 5> kSerialParityItems = {"None", "Even", "Odd", "Mark", "Space"};
inline constexpr std::array<const char*, 3> kSerialStopBitItems = {"1", "1.5", "2"};
inline constexpr std::array<const char*, 8> kSerialMachineItems = {
    "Tajima", "Barudan", "Barudan_DS", "Happy", "Brother", "Swf", "Beija", "Ultramatic"};
inline constexpr std::array<const char*, 6> kSerialFlowItems = {
    "NoFlowControl",     "CtsRtsFlowControl", "CtsDtrFlowControl",
    "DsrRtsFlowControl", "DsrDtrFlowControl", "XonXoffFlowControl"};
// "COM1" to "COM30": every port the machines dialog offers can be sent to.
inline constexpr int kSerialPortCount = 30;
// The far ends of the program's own listening ports, "COM10" to "COM15": other embroidery programs
// send their designs there, so no machine can be set up on one of them.
inline constexpr int kFirstListeningPortNumber = 10;
inline constexpr int kListeningPortNumbers = 6;
inline constexpr bool IsListeningPortNumber(int port) {
  return port >= kFirstListeningPortNumber && port < kFirstListeningPortNumber + kListeningPortNumbers;
}

inline constexpr int kBaudIndex9600 = 6;
inline constexpr int kBaudIndex38400 = 9;
inline constexpr int kMachineBrother = 4;
inline constexpr int kMachineUltramatic = 7;

// Names under which the application keeps the choices.
inline constexpr const char* kKeySerialPort = "PuertoSerial";
inline constexpr const char* kKeySerialMachine = "MaquinaSer";
inline constexpr const char* kKeyBaudIndex = "Baudio";
inline constexpr const char* kKeyFlowControl = "FlowCtrl";
inline constexpr const char* kKeySerialViewer = "Visor TXM Serial";

struct SerialPaneSettings {
  int nPortIndex = 0;                  // port list; the port number is the index + 1
  int nMachineIndex = 0;               // machine list; -1 when the list has no selection
  int nBaudIndex = kBaudIndex9600;     // speed list
  int nFlowIndex = 1;                  // flow-control list = the port's flow-control value
  int nParityIndex = 0;                // shown only: the link always opens without parity
  int nStopBitIndex = 0;               // shown only: the link always opens with one stop bit
  bool bViewer = true;                 // "Visor"

  // The pane's first selection: a "Brother" machine selects 38400 baud; parity "None", one stop
  // bit and CTS/RTS flow control.
  void InitPane();
  // A new machine type: 38400 baud for "Brother", 9600 for the others up to "Beija";
  // "Ultramatic" keeps the speed.
  void OnMachineChanged(int index);

  int PortNumber() const { return nPortIndex + 1; }
  // 0 when the speed index is outside the list.
  uint32_t BaudRate() const;
  // The machine list's text; empty when nothing is selected.
  std::string MachineType() const;
};

}  // namespace tolv
