#pragma once
// A transmission box played by the test: listens on 127.0.0.1 (never any other address) on a
// port the system picks and records what arrives, each connection apart. By default it reads until
// the sender has finished, answers with its receipt of every byte it read (DeliveryReceipt.h) and
// hangs up, as a box that took the whole transfer, and takes the next connection; a box of any
// other behaviour takes one connection only.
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
  enum class Behaviour {
    kConfirms,            // reads to the end of the sender's stream, sends its receipt, closes
    kConfirmsWhenTold,    // as kConfirms, but holds the receipt until Confirm()
    kMiscounts,           // as kConfirms, with a receipt of another count than it read
    kConfirmsAsLine,      // as kConfirms, its receipt the text alone ended by 0x0A (no length byte)
    kMiscountsAsLine,     // as kConfirmsAsLine, with a receipt of one byte more than it read
    kConfirmsThenResets,  // as kConfirms, then resets the connection rather than closing it
    kFloodsThenConfirms,  // as kConfirms, with `answerAfter` records ("ok") sent before the receipt
    kClosesUnconfirmed,   // reads to the end of the sender's stream and closes, with no receipt
    kAnswersOk,           // sends an "OK" record once `answerAfter` bytes arrived, reads on, stays
    kGreets,              // sends a greeting record kGreetingDelayMs after taking the connection
                          // and reads nothing
    kNeverAccepts,        // listens, but never takes the connection
    kRefuses,             // holds its port without listening: every connection is refused
    kNeverReads,          // takes the connection and reads nothing
  };
  static constexpr int kGreetingDelayMs = 2000;
  static constexpr const char* kGreeting = "KT3 lista";

  // With `closeAfter` > 0 the box hangs up hard once that many bytes arrived.
  explicit FakeBox(size_t closeAfter = 0) : FakeBox(closeAfter, Behaviour::kConfirms, 0) {}
  explicit FakeBox(Behaviour behaviour, size_t answerAfter = 0) : FakeBox(0, behaviour, answerAfter) {}
  ~FakeBox();
  int Port() const { return m_port; }
  // "192.168.1.200:80=127.0.0.1:<port>": the network map entry that sends `address` here.
  std::string MapEntry(const std::string& address, int port) const;
  // Waits until the peer closed (or the box did), at most `timeoutMs`; the bytes received.
  std::vector<uint8_t> WaitForClose(int timeoutMs);
  // Waits until `count` connections have come and gone, at most `timeoutMs`; each one's bytes.
  std::vector<std::vector<uint8_t>> WaitForTransfers(size_t count, int timeoutMs);
  // Waits until a sender has ended its stream, the box having read all of it, at most `timeoutMs`.
  bool WaitForSenderEnd(int timeoutMs);
  // Lets a kConfirmsWhenTold box send its receipt.
  void Confirm() { m_bConfirm = true; }
  // Ends the connection in progress in order, as a box that is switched off properly.
  void HangUp();
  void Send(const std::vector<uint8_t>& bytes);

 private:
  FakeBox(size_t closeAfter, Behaviour behaviour, size_t answerAfter);
  void Serve();
  void ServeOne();
  void Greet();
  // The sender ended its stream: the receipt the behaviour gives, then the hang-up.
  void EndTransfer();
  void SendRecord(const std::string& text);
  // The text and 0x0A, with no length byte before it.
  void SendLine(const std::string& text);
  int m_listen = -1;
  std::atomic<int> m_conn{-1};
  int m_port = 0;
  size_t m_closeAfter;
  Behaviour m_behaviour;
  size_t m_answerAfter;
  std::mutex m_mutex;
  std::vector<std::vector<uint8_t>> m_transfers;  // one per connection, in order
  std::atomic<bool> m_bClosed{false};
  std::atomic<bool> m_bSenderEnded{false};
  std::atomic<bool> m_bConfirm{false};
  std::atomic<bool> m_bStop{false};
  std::thread m_thread;
};

}  // namespace tolv::testing
