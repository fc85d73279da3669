#pragma once
// The network side of sending: the route the send dispatcher takes for a networked machine (the
// design message over the current socket), and the forward of a design received on a listening
// port to the transmission box of that port's machine.
#include <atomic>
#include <functional>
#include <string>

#include "links/ClientSocket.h"
#include "links/ComData.h"
#include "links/SendRoutes.h"

namespace tolv {

inline constexpr int kBoxPort = 80;
inline constexpr const char* kDefaultGateway = "192.168.1.";
inline constexpr const char* kTextTransmissionDone =
    "Transmission Performed\na record will be created in the agenda of this machine.";
inline constexpr const char* kTextTransmissionFailed = "La transmisión por la red no se completó";

// The prefix of the box addresses: everything up to the last dot of the first machine's address
// when that is a 192 network address (it is then stored as the gateway), else the stored gateway.
// `store` says whether the prefix is to be written back.
std::string BoxAddressPrefix(const std::string& firstMachineAddress,
                             const std::string& storedGateway, bool& store);
// The box of listening port `receivePort` (0 to 5): prefix + (200 + port).
std::string BoxAddress(const std::string& prefix, int receivePort);

// Sends the transmission buffer as a design message over whatever socket `socket` gives (the
// session's current one). The transfer ends on the owner's thread with `onSent`.
class CNetworkRoute final : public INetworkRoute {
 public:
  CNetworkRoute(std::function<CClientSocket*()> socket, std::function<DesignMessageJob()> job,
                CDesignBuffers& buffers, std::function<void(bool ok, const std::string&)> onSent)
      : m_socket(std::move(socket)), m_job(std::move(job)), m_buffers(buffers),
        m_onSent(std::move(onSent)) {}

  bool IsConnected() const override {
    CClientSocket* s = m_socket();
    return s && s->IsConnected();
  }
  // A forward on the same socket counts too: a job never joins another transfer.
  bool IsSending() const override {
    CClientSocket* s = m_socket();
    return m_bSending.load() || (s && s->IsBusy());
  }
  bool SendDesign(std::vector<uint8_t> buffer) override;

 private:
  std::function<CClientSocket*()> m_socket;
  std::function<DesignMessageJob()> m_job;
  CDesignBuffers& m_buffers;
  std::function<void(bool ok, const std::string&)> m_onSent;
  std::atomic<bool> m_bSending{false};
};

}  // namespace tolv
