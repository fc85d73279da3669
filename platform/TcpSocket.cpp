#include "platform/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace tolv {
namespace {

std::string SystemText(int code) { return std::strerror(code); }

// Waits for `events` on fd or a byte on the wake pipe; 1 ready, 0 time-out, -1 aborted or failed.
int WaitFor(int fd, short events, int wakeFd, int timeoutMs) {
  pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
  for (;;) {
    int n = ::poll(fds, 2, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) return 0;
    if (fds[1].revents) return -1;
    return 1;
  }
}

}  // namespace

CTcpSocket::CTcpSocket() {
  // The wake pipe lives as long as the socket: Abort() may come from any thread at any time.
  if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) m_wakePipe[0] = m_wakePipe[1] = -1;
}

CTcpSocket::~CTcpSocket() {
  Close();
  for (int end : m_wakePipe)
    if (end >= 0) ::close(end);
}

bool CTcpSocket::Connect(const std::string& address, int port, int timeoutMs, std::string& error) {
  Close();
  const NetEndpoint asked{address, port};
  m_target = ResolveNetworkTarget(address, port);
  if (std::string why = RefusalForTarget(asked, m_target); !why.empty()) {
    error = why;
    return false;
  }
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(static_cast<uint16_t>(m_target.port));
  inet_pton(AF_INET, m_target.host.c_str(), &peer.sin_addr);

  if (m_wakePipe[0] < 0) {
    error = "No se pudo preparar la conexión";
    return false;
  }
  if (m_bAborted) {
    error = "Cancelado";
    return false;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    error = SystemText(errno);
    Close();
    return false;
  }
  int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
  if (rc != 0 && errno != EINPROGRESS) {
    error = SystemText(errno);
    ::close(fd);
    Close();
    return false;
  }
  if (rc != 0) {
    int ready = WaitFor(fd, POLLOUT, m_wakePipe[0], timeoutMs);
    int soError = 0;
    socklen_t len = sizeof soError;
    if (ready == 1) ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
    if (ready != 1 || soError != 0) {
      error = ready == 0 ? "Tiempo de espera agotado" : ready < 0 ? "Cancelado" : SystemText(soError);
      ::close(fd);
      Close();
      return false;
    }
  }
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  m_fd = fd;
  return true;
}

bool CTcpSocket::SendAll(std::span<const uint8_t> bytes, std::string& error, int stallTimeoutMs, bool* stalled) {
  if (stalled) *stalled = false;
  size_t done = 0;
  while (done < bytes.size()) {
    int fd = m_fd.load();
    if (fd < 0 || m_bAborted) {
      error = "Conexión cerrada";
      return false;
    }
    ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int ready = WaitFor(fd, POLLOUT, m_wakePipe[0], stallTimeoutMs);
      if (ready != 1) {
        if (stalled) *stalled = ready == 0;
        error = ready == 0 ? "La otra parte no recibe los datos" : "Cancelado";
        return false;
      }
      continue;
    }
    error = n < 0 ? SystemText(errno) : "Conexión cerrada";
    return false;
  }
  return true;
}

bool CTcpSocket::FinishSending(std::string& error) {
  int fd = m_fd.load();
  if (fd < 0 || m_bAborted) {
    error = "Conexión cerrada";
    return false;
  }
  if (::shutdown(fd, SHUT_WR) != 0) {
    error = SystemText(errno);
    return false;
  }
  return true;
}

bool CTcpSocket::WaitAcknowledged(int timeoutMs, std::string& error) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int fd = m_fd.load();
    if (fd < 0 || m_bAborted) {
      error = "Conexión cerrada";
      return false;
    }
    // Every byte acknowledged settles it, whatever came after: a peer that took them all may
    // reset its end at once (a box switched off right after its answer). The count of bytes
    // still unacknowledged stays as it was when a reset came.
    int unsent = 0;
    if (::ioctl(fd, SIOCOUTQ, &unsent) == 0 && unsent == 0) return true;
    int soError = 0;
    socklen_t len = sizeof soError;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
    if (soError != 0) {
      error = SystemText(soError);
      return false;
    }
    pollfd p{fd, 0, 0};
    ::poll(&p, 1, 0);
    if (p.revents & POLLERR) {
      error = "La otra parte cerró la conexión";
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      error = "Tiempo de espera agotado";
      return false;
    }
    // The acknowledgements arrive inside the kernel, with no event to wait on: look again soon,
    // unless an abort comes first.
    pollfd wake{m_wakePipe[0], POLLIN, 0};
    if (::poll(&wake, 1, 10) > 0) {
      error = "Cancelado";
      return false;
    }
  }
}

long CTcpSocket::Receive(uint8_t* buffer, size_t most, int timeoutMs, std::string& error, bool* peerFinished) {
  if (peerFinished) *peerFinished = false;
  int fd = m_fd.load();
  if (fd < 0 || m_bAborted) {
    error = "Conexión cerrada";
    return -1;
  }
  int ready = WaitFor(fd, POLLIN, m_wakePipe[0], timeoutMs);
  if (ready == 0) return 0;
  if (ready < 0) {
    error = "Cancelado";
    return -1;
  }
  for (;;) {
    ssize_t n = ::recv(fd, buffer, most, 0);
    if (n > 0) return n;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    error = n == 0 ? "La otra parte cerró la conexión" : SystemText(errno);
    if (peerFinished) *peerFinished = n == 0;
    return -1;
  }
}

void CTcpSocket::Abort() {
  m_bAborted = true;
  if (m_wakePipe[1] >= 0) {
    const uint8_t byte = 1;
    [[maybe_unused]] ssize_t n = ::write(m_wakePipe[1], &byte, 1);
  }
}

void CTcpSocket::Close() {
  int fd = m_fd.exchange(-1);
  if (fd >= 0) ::close(fd);
}

}  // namespace tolv
