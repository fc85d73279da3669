#include "platform/SerialDevices.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/MapEntries.h"

namespace tolv {
namespace {

struct DeviceMap {
  std::mutex mutex;
  std::map<int, std::string> paths;
  bool environmentRead = false;
};

DeviceMap& Map() {
  static DeviceMap map;
  return map;
}

// "COM12" -> 12; 0 when the text is not a port name.
int ParsePortName(std::string_view name) {
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
  if (name.size() < 4 || name.size() > 7) return 0;
  for (int i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return 0;
  int port = 0;
  for (char c : name.substr(3)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    port = port * 10 + (c - '0');
  }
  return port;
}

int LoadEntries(std::string_view text, std::map<int, std::string>& into) {
  return ForEachMapEntry(text, [&](std::string_view name, std::string_view path) {
    int port = ParsePortName(name);
    while (!path.empty() && std::isspace(static_cast<unsigned char>(path.front()))) path.remove_prefix(1);
    while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back()))) path.remove_suffix(1);
    if (port <= 0 || path.empty()) return false;
    into[port] = std::string(path);
    return true;
  });
}

}  // namespace

std::string SerialPortName(int port) { return "COM" + std::to_string(port); }

std::string SerialDevicePath(int port) {
  DeviceMap& map = Map();
  std::lock_guard lock(map.mutex);
  if (!map.environmentRead) {
    map.environmentRead = true;
    std::map<int, std::string> fromEnvironment;
    if (const char* text = std::getenv("TOLVARINE_SERIAL_MAP")) LoadEntries(text, fromEnvironment);
    for (auto& [port, path] : fromEnvironment) map.paths.try_emplace(port, path);  // code wins
  }
  if (auto it = map.paths.find(port); it != map.paths.end()) return it->second;
  return "/dev/ttyS" + std::to_string(port - 1);
}

void SetSerialDevicePath(int port, const std::string& path) {
  DeviceMap& map = Map();
  std::lock_guard lock(map.mutex);
  if (path.empty()) map.paths.erase(port);
  else map.paths[port] = path;
}

void ClearSerialDevicePaths() {
  DeviceMap& map = Map();
  std::lock_guard lock(map.mutex);
  map.paths.clear();
}

int LoadSerialDeviceMap(std::string_view text) {
  DeviceMap& map = Map();
  std::lock_guard lock(map.mutex);
  return LoadEntries(text, map.paths);
}

}  // namespace tolv
