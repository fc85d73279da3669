#include "platform/NetworkMap.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/MapEntries.h"

namespace tolv {
namespace {

struct MapKey {
  std::string address;
  int port = 0;  // 0: every port
  bool operator<(const MapKey& o) const {
    return address != o.address ? address < o.address : port < o.port;
  }
};

std::mutex g_mapMutex;
std::map<MapKey, NetEndpoint>& Map() {
  static std::map<MapKey, NetEndpoint> map;
  return map;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// "host[:port]"; port 0 when absent, false when malformed.
bool SplitHostPort(std::string_view text, std::string& host, int& port) {
  text = Trim(text);
  port = 0;
  size_t colon = text.find(':');
  std::string_view h = text.substr(0, colon);
  if (colon != std::string_view::npos) {
    std::string_view p = text.substr(colon + 1);
    auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), port);
    if (ec != std::errc() || end != p.data() + p.size() || port < 1 || port > 65535) return false;
  }
  if (!IsDottedIpv4(h)) return false;
  host = std::string(h);
  return true;
}

}  // namespace

bool IsDottedIpv4(std::string_view text) {
  in_addr a{};
  return inet_pton(AF_INET, std::string(text).c_str(), &a) == 1;
}

bool IsLoopbackAddress(std::string_view host) {
  in_addr a{};
  if (inet_pton(AF_INET, std::string(host).c_str(), &a) != 1) return false;
  return (ntohl(a.s_addr) >> 24) == 127;
}

bool LoopbackOnly() {
  const char* value = std::getenv("TOLVARINE_LOOPBACK_ONLY");
  return value && std::string_view(value) == "1";
}

int LoadNetworkMap(std::string_view text) {
  std::lock_guard lock(g_mapMutex);
  return ForEachMapEntry(text, [](std::string_view from, std::string_view to) {
    MapKey key;
    NetEndpoint target;
    if (!SplitHostPort(from, key.address, key.port) || !SplitHostPort(to, target.host, target.port))
      return false;
    Map()[key] = target;
    return true;
  });
}

void ClearNetworkMap() {
  std::lock_guard lock(g_mapMutex);
  Map().clear();
}

NetEndpoint ResolveNetworkTarget(const std::string& address, int port) {
  std::lock_guard lock(g_mapMutex);
  auto it = Map().find({address, port});
  if (it == Map().end()) it = Map().find({address, 0});
  if (it == Map().end()) return {address, port};
  NetEndpoint target = it->second;
  if (target.port == 0) target.port = port;
  return target;
}

std::string RefusalForTarget(const NetEndpoint& asked, const NetEndpoint& target) {
  if (!IsDottedIpv4(target.host)) return "Dirección no válida: " + target.host;
  if (target.port < 1 || target.port > 65535) return "Puerto no válido";
  const bool loopback = IsLoopbackAddress(target.host);
  if (LoopbackOnly() && !loopback)
    return "Sólo se permiten conexiones locales (127.0.0.1): " + target.host;
  if (!loopback && target.host != asked.host)
    return "Una dirección redirigida sólo puede llevar a 127.0.0.1: " + target.host;
  return {};
}

}  // namespace tolv
