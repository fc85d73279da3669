#pragma once
// The routes a prepared design can take to a machine, as the send dispatcher sees them. Each
// route owns the bytes it is given from the moment it accepts them, and says whether the
// transfer started; its end is reported later by the route itself.
#include <cstdint>
#include <string>
#include <vector>

namespace tolv {

class CEmbroideryDesign;

// The one route a send takes, chosen whole: a machine's address sets the network route, the
// serial one or none; no address leads to the parallel card.
enum class RouteKind { None, Network, Serial, Parallel };

class ISerialRoute {
 public:
  virtual ~ISerialRoute() = default;
  virtual bool IsSending() const = 0;
  // The serial pane's machine type; empty when its list has no selection.
  virtual std::string MachineType() const = 0;
  // (Re)opens the port from the pane's choices; false with the reason when it cannot.
  virtual bool OpenLink(std::string& error) = 0;
  // Starts writing `bytes` in the background; false with the reason when it could not start
  // (the bytes are then released and the port closed).
  virtual bool Send(std::vector<uint8_t> bytes, CEmbroideryDesign& design, std::string& error) = 0;
};

class IParallelRoute {
 public:
  virtual ~IParallelRoute() = default;
  virtual bool IsTransmitting() const = 0;  // bytes of a transfer already went out
  virtual void SelectPort() = 0;
  virtual void InitCardPorts() = 0;
  // False with the reason when the port could not be had or the pump could not start.
  virtual bool StartTransmission(std::vector<uint8_t> bytes, CEmbroideryDesign& design,
                                 std::string& error) = 0;
};

class INetworkRoute {
 public:
  virtual ~INetworkRoute() = default;
  virtual bool IsConnected() const = 0;
  virtual bool IsSending() const = 0;
  // The whole transmission buffer (512-byte head, triplets, end mark); true when it went out.
  virtual bool SendDesign(std::vector<uint8_t> buffer) = 0;
};

}  // namespace tolv
