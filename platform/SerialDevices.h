#pragma once
// Serial ports are named "COMn" everywhere in the program and its settings. This maps a port
// number to the device that stands for it: an explicit entry when one is set (by the settings, or
// by a test that wires COM5 to a pty), else TOLVARINE_SERIAL_MAP ("COM5=/dev/pts/3,COM6=..."),
// else /dev/ttyS(n-1).
#include <string>
#include <string_view>

namespace tolv {

std::string SerialPortName(int port);  // "COM5"
std::string SerialDevicePath(int port);

// An empty path removes the entry.
void SetSerialDevicePath(int port, const std::string& path);
void ClearSerialDevicePaths();
// Reads "COMn=path" entries separated by commas, semicolons or line ends; returns how many were
// taken. Entries that are not of that form are skipped.
int LoadSerialDeviceMap(std::string_view text);

}  // namespace tolv
