#include "links/NetworkLink.h"

#include <stdexcept>

namespace tolv {

std::string BoxAddressPrefix(const std::string& firstMachineAddress,
                             const std::string& storedGateway, bool& store) {
  store = false;
  const size_t dot = firstMachineAddress.rfind('.');
  if (firstMachineAddress.rfind("192", 0) == 0 && dot != std::string::npos) {
    store = true;
    return firstMachineAddress.substr(0, dot + 1);
  }
  return storedGateway.empty() ? std::string(kDefaultGateway) : storedGateway;
}

std::string BoxAddress(const std::string& prefix, int receivePort) {
  return prefix + std::to_string(200 + receivePort);
}

bool CNetworkRoute::SendDesign(std::vector<uint8_t> buffer) {
  CClientSocket* socket = m_socket();
  if (!socket || !socket->IsConnected() || m_bSending) return false;
  std::vector<uint8_t> message;
  try {
    message = BuildDesignMessage(m_job(), buffer, m_buffers);
  } catch (const std::invalid_argument&) {
    return false;
  }
  m_bSending = true;
  socket->SendDesign(std::move(message), [this](bool ok, const std::string& error) {
    m_bSending = false;
    if (m_onSent) m_onSent(ok, error);
  });
  return true;
}

}  // namespace tolv
