#pragma once
// Machines and boxes keep their stored addresses ("192.168.1.200", port 80). This maps such an
// address to the host and port this machine really connects to: an entry of the settings
// ("Red"/"Direcciones") or of TOLVARINE_NETWORK_MAP ("192.168.1.200:80=127.0.0.1:5080,..."), the
// environment going over the settings. An entry without a port on its left side stands for every
// port of that address; one without a port on its right keeps the asked port.
//
// Only numeric IPv4 addresses are taken: nothing here asks a name server.
#include <string>
#include <string_view>

namespace tolv {

struct NetEndpoint {
  std::string host;  // dotted IPv4
  int port = 0;
  bool operator==(const NetEndpoint&) const = default;
};

// Reads "addr[:port]=host[:port]" entries separated by commas, semicolons or line ends; returns
// how many were taken. Malformed entries are skipped.
int LoadNetworkMap(std::string_view text);
void ClearNetworkMap();
// Where a connection asked for `address`:`port` goes.
NetEndpoint ResolveNetworkTarget(const std::string& address, int port);

bool IsDottedIpv4(std::string_view text);
bool IsLoopbackAddress(std::string_view host);  // 127.0.0.0/8
// TOLVARINE_LOOPBACK_ONLY=1: every address that is not loopback is refused (tests and CI).
bool LoopbackOnly();

// Why a connection to `target`, asked as `asked`, may not be made; empty when it may. A map
// entry may only lead to loopback, so a typing error in the map never reaches a stranger.
std::string RefusalForTarget(const NetEndpoint& asked, const NetEndpoint& target);

}  // namespace tolv
