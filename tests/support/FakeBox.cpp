/*
 * Plays a transmission box on the loopback address for the tests. The constructor binds a port the
 * system picks and starts a thread in Serve. Serve accepts connections, gives each a new entry in
 * m_transfers under m_mutex, and hands it to ServeOne, Greet or nothing, by behaviour. ServeOne
 * reads until the peer ends its stream or the byte limit is reached, and EndTransfer then answers
 * and closes. m_conn is shared between that thread and the test's calls (Send, HangUp, the waits),
 * so it is atomic and set back to -1 whenever a connection is closed; the Wait methods check flags
 * and m_transfers every 5 ms until their deadline.
 */
#include "support/FakeBox.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "links/ComData.h"
#include "links/DeliveryReceipt.h"

namespace tolv::testing {

FakeBox::FakeBox(size_t closeAfter, Behaviour behaviour, size_t answerAfter)
    : m_closeAfter(closeAfter), m_behaviour(behaviour), m_answerAfter(answerAfter) {
  m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (closeAfter > 0 || behaviour == Behaviour::kNeverReads) {
    // A small window, so a sender cannot park a whole design in the buffers before the hang-up
    // (or, with a box that reads nothing, before the box would have to take it).
    int small = 4096;
    ::setsockopt(m_listen, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  }
  // Port 0 lets the system choose a free port; getsockname reads it back below for Port and
  // MapEntry.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  // A kRefuses box binds but never listens, so it holds its port while every connect is refused; a
  // failure to bind or listen throws before any thread exists.
  if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      (behaviour != Behaviour::kRefuses && ::listen(m_listen, 4) != 0))
    throw std::runtime_error("fake box cannot listen on 127.0.0.1");
  socklen_t len = sizeof addr;
  ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
  m_port = ntohs(addr.sin_port);
  // The thread starts last, once m_port and the listening socket are set, since Serve uses them.
  m_thread = std::thread([this] { Serve(); });
}

FakeBox::~FakeBox() {
  // Each loop on the serve thread checks m_bStop, so it has to be set before the join or the join
  // could wait on a thread that never leaves its polling.
  m_bStop = true;
  m_thread.join();
  if (m_conn >= 0) ::close(m_conn);
  ::close(m_listen);
}

std::string FakeBox::MapEntry(const std::string& address, int port) const {
  return address + ":" + std::to_string(port) + "=127.0.0.1:" + std::to_string(m_port);
}

void FakeBox::Serve() {
  if (m_behaviour == Behaviour::kNeverAccepts || m_behaviour == Behaviour::kRefuses) return;
  // A box that confirms takes one connection after another, as a real box does.
  for (bool first = true; !m_bStop; first = false) {
    pollfd fd{m_listen, POLLIN, 0};
    // Polls in 20 ms steps so a stop is seen even when no connection ever arrives.
    while (!m_bStop && ::poll(&fd, 1, 20) <= 0) {
    }
    if (m_bStop) return;
    m_conn = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    {
      std::lock_guard lock(m_mutex);
      // Each accepted connection gets its entry before any byte is read, so m_transfers.back() is
      // this connection's bytes from here on.
      m_transfers.emplace_back();
    }
    // A kNeverReads box returns with m_conn still open, so the sender's bytes pile up in the small
    // buffers set in the constructor.
    if (m_behaviour == Behaviour::kNeverReads) return;
    if (m_behaviour == Behaviour::kGreets) return Greet();
    ServeOne();
    if (first) m_bClosed = true;
    if (m_behaviour != Behaviour::kConfirms) return;
  }
}

void FakeBox::Greet() {
  const auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGreetingDelayMs);
  while (!m_bStop && std::chrono::steady_clock::now() < at) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (!m_bStop) SendRecord(kGreeting);
}

void FakeBox::SendRecord(const std::string& text) {
  // The boxes' records have the form every station writes.
  CComData record;
  record.m_strFrom = text;
  const std::vector<uint8_t> bytes = record.StoreShortForm();
  // The check and the send use the same loaded value; a failed send is ignored.
  if (int conn = m_conn.load(); conn >= 0)
    [[maybe_unused]] ssize_t sent = ::send(conn, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void FakeBox::SendLine(const std::string& text) {
  std::string line = text + "\n";
  if (int conn = m_conn.load(); conn >= 0)
    [[maybe_unused]] ssize_t sent = ::send(conn, line.data(), line.size(), MSG_NOSIGNAL);
}

void FakeBox::EndTransfer() {
  // Set before any receipt, so WaitForSenderEnd sees the end even while a kConfirmsWhenTold box
  // still waits for Confirm.
  m_bSenderEnded = true;
  size_t read = 0;
  {
    std::lock_guard lock(m_mutex);
    read = m_transfers.back().size();
  }
  switch (m_behaviour) {
    case Behaviour::kConfirmsWhenTold:
      while (!m_bStop && !m_bConfirm) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      [[fallthrough]];
    case Behaviour::kConfirms: SendRecord(ReceiptText(read)); break;
    // With 300 bytes read the receipt says 299; with none read it says 1, so its count never
    // matches what arrived.
    case Behaviour::kMiscounts: SendRecord(ReceiptText(read == 0 ? 1 : read - 1)); break;
    case Behaviour::kConfirmsAsLine: SendLine(ReceiptText(read)); break;
    case Behaviour::kMiscountsAsLine: SendLine(ReceiptText(read + 1)); break;
    case Behaviour::kFloodsThenConfirms: {
      CComData record;
      record.m_strFrom = "ok";
      const std::vector<uint8_t> one = record.StoreShortForm();
      std::vector<uint8_t> flood;
      flood.reserve(one.size() * m_answerAfter);
      for (size_t i = 0; i < m_answerAfter; ++i) flood.insert(flood.end(), one.begin(), one.end());
      // send may take only part of the buffer, so the loop goes on from `at` until everything is
      // sent, a send fails or the box stops.
      for (size_t at = 0; at < flood.size() && !m_bStop;) {
        const ssize_t n = ::send(m_conn, flood.data() + at, flood.size() - at, MSG_NOSIGNAL);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      SendRecord(ReceiptText(read));
      break;
    }
    case Behaviour::kConfirmsThenResets: {
      SendRecord(ReceiptText(read));
      linger hard{1, 0};  // switched off at once: a reset follows the receipt
      ::setsockopt(m_conn, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
      break;
    }
    // kClosesUnconfirmed and every other behaviour only close, with no receipt.
    default: break;
  }
  ::close(m_conn.exchange(-1));
}

void FakeBox::ServeOne() {
  uint8_t buffer[1024];
  bool answered = false;
  // Only a kAnswersOk box closes without EndTransfer, and so without a receipt, when the peer ends
  // its stream.
  const bool readsToTheEnd = m_behaviour != Behaviour::kAnswersOk;
  while (!m_bStop) {
    pollfd c{m_conn, POLLIN, 0};
    if (::poll(&c, 1, 20) <= 0) continue;
    size_t most = sizeof buffer;
    // With a limit, each recv asks for no more than the bytes left, so the transfer holds exactly
    // closeAfter bytes at the reset; a limit of 5000 with 4500 held reads at most 500.
    if (m_closeAfter) {
      std::lock_guard lock(m_mutex);
      most = std::min(most, m_closeAfter - m_transfers.back().size());
    }
    ssize_t n = ::recv(m_conn, buffer, most, 0);
    // A zero-byte read is the peer ending its stream.
    if (n == 0 && readsToTheEnd) return EndTransfer();
    if (n <= 0) {
      // The connection is over either way; the next one must not find this one's socket.
      ::close(m_conn.exchange(-1));
      return;
    }
    std::lock_guard lock(m_mutex);
    std::vector<uint8_t>& bytes = m_transfers.back();
    bytes.insert(bytes.end(), buffer, buffer + n);
    // The OK goes out once, on the first read that brings the total to answerAfter or more;
    // reading goes on after it.
    if (m_behaviour == Behaviour::kAnswersOk && !answered && bytes.size() >= m_answerAfter) {
      SendRecord("OK");
      answered = true;
    }
    if (m_closeAfter && bytes.size() >= m_closeAfter) {
      linger hard{1, 0};  // a reset, as a box that loses power mid-transfer
      ::setsockopt(m_conn, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
      ::close(m_conn.exchange(-1));
      return;
    }
  }
}

// m_bClosed is set only after the first connection's ServeOne, so a box that never accepts, never
// reads or greets waits out the whole timeout; the first connection's bytes are returned either
// way.
std::vector<uint8_t> FakeBox::WaitForClose(int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!m_bClosed && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::lock_guard lock(m_mutex);
  return m_transfers.empty() ? std::vector<uint8_t>() : m_transfers.front();
}

// Returns once more than `count` connections were taken, or exactly `count` with none open; on
// timeout, whatever has arrived so far.
std::vector<std::vector<uint8_t>> FakeBox::WaitForTransfers(size_t count, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    {
      std::lock_guard lock(m_mutex);
      // The last one is whole once its connection is gone.
      if (m_transfers.size() >= count && (m_transfers.size() > count || m_conn < 0)) return m_transfers;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::lock_guard lock(m_mutex);
  return m_transfers;
}

bool FakeBox::WaitForSenderEnd(int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!m_bSenderEnded && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return m_bSenderEnded;
}

void FakeBox::HangUp() {
  // Only shuts the connection down; the descriptor stays in m_conn and is closed by the serve
  // thread or the destructor.
  if (int conn = m_conn.load(); conn >= 0) ::shutdown(conn, SHUT_RDWR);
}

void FakeBox::Send(const std::vector<uint8_t>& bytes) {
  // Waits up to 200 steps of 5 ms, about a second, for a connection to be taken; with none by
  // then, nothing is sent.
  for (int i = 0; i < 200 && m_conn < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (m_conn >= 0) [[maybe_unused]] ssize_t n = ::send(m_conn, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

}  // namespace tolv::testing
