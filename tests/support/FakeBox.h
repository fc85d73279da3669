#pragma once
// A transmission box played by the test: listens on 127.0.0.1 (never any other address) on a
// port the system picks, takes one connection and records what arrives.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tolv::testing {

class FakeBox {
 public:
  // With `closeAfter` > 0 the box hangs up hard once that many bytes arrived. With `holdReading`
  // it takes nothing until LetRead(), through a small window: a send to it stays undelivered.
  explicit FakeBox(size_t closeAfter = 0, bool holdReading = false);
  ~FakeBox();
  int Port() const { return m_port; }
  // "192.168.1.200:80=127.0.0.1:<port>": the network map entry that sends `address` here.
  std::string MapEntry(const std::string& address, int port) const;
  // Waits until the peer closed (or the box did), at most `timeoutMs`; the bytes received.
  std::vector<uint8_t> WaitForClose(int timeoutMs);
  void Send(const std::vector<uint8_t>& bytes);
  void LetRead() { m_bHold = false; }

 private:
  void Serve();
  int m_listen = -1;
  std::atomic<int> m_conn{-1};
  int m_port = 0;
  size_t m_closeAfter;
  std::mutex m_mutex;
  std::vector<uint8_t> m_bytes;
  std::atomic<bool> m_bClosed{false};
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bHold{false};
  std::thread m_thread;
};

}  // namespace tolv::testing
