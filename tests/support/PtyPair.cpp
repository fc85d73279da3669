#include "support/PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "platform/SerialDevices.h"

namespace tolv::testing {

PtyPair::PtyPair(int port) : m_port(port) {
  char name[256] = {};
  termios raw{};
  cfmakeraw(&raw);
  if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0)
    throw std::runtime_error("openpty failed");
  m_slavePath = name;
  // Neither end goes to the programs a test starts: a program holding the master would keep the
  // cable up after the test hung it up. The program opens the slave by its path.
  for (int fd : {m_master, m_slave}) fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
  fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
  SetSerialDevicePath(port, m_slavePath);
}

PtyPair::~PtyPair() {
  SetSerialDevicePath(m_port, "");
  CloseMaster();
  if (m_slave >= 0) close(m_slave);
}

std::vector<uint8_t> PtyPair::ReadAvailable(size_t most) {
  std::vector<uint8_t> out;
  uint8_t buffer[4096];
  while (out.size() < most) {
    ssize_t n = read(m_master, buffer, std::min(sizeof buffer, most - out.size()));
    if (n <= 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

std::vector<uint8_t> PtyPair::ReadExactly(size_t count, std::chrono::milliseconds timeout) {
  std::vector<uint8_t> out;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{m_master, POLLIN, 0};
    poll(&fd, 1, 20);
    auto more = ReadAvailable(count - out.size());
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

std::vector<uint8_t> PtyPair::ReadUntilQuiet(std::chrono::milliseconds quiet) {
  std::vector<uint8_t> out;
  for (;;) {
    pollfd fd{m_master, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(quiet.count())) <= 0) break;
    auto more = ReadAvailable();
    if (more.empty()) break;
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

void PtyPair::Write(const std::vector<uint8_t>& bytes) {
  // A pty takes a few kilobytes at a time: the rest goes as the other end reads (10 s at most).
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = write(m_master, bytes.data() + at, bytes.size() - at);
    if (n > 0) {
      at += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    pollfd fd{m_master, POLLOUT, 0};
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || poll(&fd, 1, 10000) <= 0) break;
  }
}

void PtyPair::CloseMaster() {
  if (m_master >= 0) close(m_master);
  m_master = -1;
}

}  // namespace tolv::testing
