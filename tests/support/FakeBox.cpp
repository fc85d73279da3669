#include "support/FakeBox.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace tolv::testing {

FakeBox::FakeBox(size_t closeAfter, bool holdReading) : m_closeAfter(closeAfter), m_bHold(holdReading) {
  m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (closeAfter > 0 || holdReading) {
    // A small window, so a sender cannot park a whole design in the buffers before the hang-up.
    int small = 4096;
    ::setsockopt(m_listen, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(m_listen, 4) != 0)
    throw std::runtime_error("fake box cannot listen on 127.0.0.1");
  socklen_t len = sizeof addr;
  ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
  m_port = ntohs(addr.sin_port);
  m_thread = std::thread([this] { Serve(); });
}

FakeBox::~FakeBox() {
  m_bStop = true;
  m_thread.join();
  if (m_conn >= 0) ::close(m_conn);
  ::close(m_listen);
}

std::string FakeBox::MapEntry(const std::string& address, int port) const {
  return address + ":" + std::to_string(port) + "=127.0.0.1:" + std::to_string(m_port);
}

void FakeBox::Serve() {
  pollfd fd{m_listen, POLLIN, 0};
  while (!m_bStop && ::poll(&fd, 1, 20) <= 0) {
  }
  if (m_bStop) return;
  m_conn = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
  uint8_t buffer[1024];
  while (!m_bStop) {
    if (m_bHold) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    pollfd c{m_conn, POLLIN, 0};
    if (::poll(&c, 1, 20) <= 0) continue;
    size_t most = sizeof buffer;
    if (m_closeAfter) {
      std::lock_guard lock(m_mutex);
      most = std::min(most, m_closeAfter - m_bytes.size());
    }
    ssize_t n = ::recv(m_conn, buffer, most, 0);
    if (n <= 0) break;
    std::lock_guard lock(m_mutex);
    m_bytes.insert(m_bytes.end(), buffer, buffer + n);
    if (m_closeAfter && m_bytes.size() >= m_closeAfter) {
      linger hard{1, 0};  // a reset, as a box that loses power mid-transfer
      ::setsockopt(m_conn, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
      ::close(m_conn);
      m_conn = -1;
      break;
    }
  }
  m_bClosed = true;
}

std::vector<uint8_t> FakeBox::WaitForClose(int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!m_bClosed && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::lock_guard lock(m_mutex);
  return m_bytes;
}

void FakeBox::Send(const std::vector<uint8_t>& bytes) {
  for (int i = 0; i < 200 && m_conn < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (m_conn >= 0) [[maybe_unused]] ssize_t n = ::send(m_conn, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

}  // namespace tolv::testing
