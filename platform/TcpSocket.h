#pragma once
// The program's only TCP access: one client connection to an address the network map may redirect
// (NetworkMap.h). Calls block the calling thread, so they belong on a worker, never the UI thread;
// Abort() from any thread ends a connect, send or receive in progress at once.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/NetworkMap.h"

namespace tolv {

class CTcpSocket {
 public:
  CTcpSocket();
  ~CTcpSocket();
  CTcpSocket(const CTcpSocket&) = delete;
  CTcpSocket& operator=(const CTcpSocket&) = delete;

  // Connects to `address`:`port` as the network map resolves it; false with the reason when the
  // address is refused, unreachable or does not answer within `timeoutMs`.
  bool Connect(const std::string& address, int port, int timeoutMs, std::string& error);
  bool IsConnected() const { return m_fd.load() >= 0; }
  // Where the connection really went (after the map).
  const NetEndpoint& Target() const { return m_target; }

  // Writes every byte; false with the reason when the peer closed, the socket failed, or the peer
  // made no room for more within `stallTimeoutMs` (-1: no limit), as a peer that reads nothing
  // (`stalled`, when given, is set for that case).
  bool SendAll(std::span<const uint8_t> bytes, std::string& error, int stallTimeoutMs = -1, bool* stalled = nullptr);
  // Tells the peer nothing more will come (it reads the end of the stream); it may still answer.
  bool FinishSending(std::string& error);
  // Waits until the peer's machine has acknowledged every byte sent (up to `timeoutMs`). That
  // alone says the bytes reached its buffers, not that a program took them. A reset or failure
  // once every byte was acknowledged changes nothing; false with the reason when one came with
  // bytes still unacknowledged, or time ran out.
  bool WaitAcknowledged(int timeoutMs, std::string& error);
  // Waits up to `timeoutMs` (-1: no limit) for bytes; returns how many were read, 0 on time-out,
  // -1 when the peer closed or the socket failed (`error` says which; `peerFinished`, when given,
  // is set for an orderly end of the peer's stream and cleared for a failure).
  long Receive(uint8_t* buffer, size_t most, int timeoutMs, std::string& error, bool* peerFinished = nullptr);
  // Ends any call in progress and every later one, for good; safe from any thread.
  void Abort();
  void Close();

 private:
  std::atomic<int> m_fd{-1};
  int m_wakePipe[2] = {-1, -1};
  std::atomic<bool> m_bAborted{false};
  NetEndpoint m_target;
};

}  // namespace tolv
