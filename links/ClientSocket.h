#pragma once
// The network link to a transmission box or another station: one TCP connection whose I/O runs on
// the socket's own worker, one job at a time, so the UI thread never waits on the network. Each
// job's end is handed back through `post` (the UI thread's queue in the program), never called
// from inside the caller. Between jobs the worker reads what the peer sends: records and their
// file payloads (saved in the designs folder).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "links/ComData.h"
#include "platform/TcpSocket.h"

namespace tolv {

inline constexpr int kConnectTimeoutMs = 5000;
// How long a box may take to make room for more bytes, and, once the last byte is sent, to answer
// with its receipt (a slow wireless link).
inline constexpr int kDeliveryTimeoutMs = 60000;
inline constexpr const char* kTextNotConfirmed = "La bordadora no confirmó la recepción";
inline constexpr const char* kTextClosedUnread = "La bordadora cerró la conexión sin recibir todo";
inline constexpr const char* kTextClosedUnconfirmed = "La bordadora cerró la conexión sin confirmar la recepción";
inline constexpr const char* kTextMiscounted = "La bordadora no recibió lo enviado";
inline constexpr const char* kTextNotReading = "La bordadora no recibe los datos";
inline constexpr size_t kRawPieceSize = 512;
// Records the peer sent that may wait for the owner's thread at once; more are only counted.
inline constexpr size_t kMostWaitingRecords = 256;

// The pieces a raw file forward sends: 512 bytes each until one is shorter; that last one, empty
// when the size is a multiple of 512, closes the sequence.
std::vector<size_t> RawPieceSizes(size_t fileSize);

class CClientSocket {
 public:
  using Post = std::function<void(std::function<void()>)>;
  using Done = std::function<void(bool ok, const std::string& error)>;

  // `name` and `avatar` are the station's sign-in; `post` runs a completion on the owner's thread.
  CClientSocket(std::string name, int avatar, Post post);
  // Ends a job in progress and waits for the worker: nothing runs on a dead socket.
  ~CClientSocket();
  CClientSocket(const CClientSocket&) = delete;
  CClientSocket& operator=(const CClientSocket&) = delete;

  const std::string& GetName() const { return m_strName; }
  int GetAvatar() const { return m_nAvatar; }
  bool IsConnected() const { return m_bConnected.load(); }
  // A job is queued or running, or its answer is not yet posted to the owner's thread.
  bool IsBusy() const { return m_pJobCount->load() > 0; }

  void Connect(const std::string& address, int port, Done done);
  // The record's short form.
  void SendRecord(const CComData& record, Done done);
  // A text record (code 3) from this station. Its short form carries the sign-in name only.
  void SendText(const std::string& text, Done done);
  // A design message already built (BuildDesignMessage). Delivered (ok) only once the box has
  // taken it: it answered with its receipt of every byte sent (DeliveryReceipt.h) and its end has
  // acknowledged them all. Bytes that merely left this machine, sat unread at the far end, or
  // drew any other record, are not delivered.
  void SendDesign(std::vector<uint8_t> message, Done done);
  // Bytes raw, in 512-byte pieces, then the connection is closed; delivered as a design is.
  void SendRaw(std::vector<uint8_t> bytes, Done done);
  // How long a delivery may wait on the box (kDeliveryTimeoutMs unless set).
  void SetDeliveryTimeout(int ms) { m_nDeliveryTimeoutMs = ms; }
  // Ends the job in progress (it reports failure) and the connection.
  void Abort();

  // A record the peer sent, with the path its payload was saved to (empty when none; the bytes
  // are in that file, not in the record); on the owner's thread.
  std::function<void(const ReceivedRecord&, const std::string& savedPath)> onRecord;
  // The peer sent records faster than the owner's thread took them: `records` more than could
  // wait were passed over, `savedFiles` of them with a payload saved all the same; on the owner's
  // thread, after the records that waited.
  std::function<void(size_t records, size_t savedFiles)> onRecordsPassedOver;
  // The peer closed the connection between jobs; on the owner's thread.
  std::function<void()> onPeerClosed;

 private:
  void Queue(std::function<bool(std::string&)> work, Done done);
  void Run();
  void ReadWhileIdle();
  // Hands records taken off the wire to the owner (a payload is saved first). A peer that floods
  // the link must neither flood the owner's queue nor grow memory: the records wait in the inbox,
  // at most kMostWaitingRecords of them, and one call on the owner's thread takes all that wait.
  void Deliver(std::vector<ReceivedRecord>& records);
  // After the last byte of a transfer of `sent` bytes: waits for the box's receipt of them all.
  bool AwaitDelivery(size_t sent, std::string& error);
  // Sends every byte, unless the box makes no room for more within the delivery time-out.
  bool SendAllOrStall(std::span<const uint8_t> bytes, std::string& error);
  bool SendPieces(std::span<const uint8_t> bytes, std::string& error);
  void Finish(const Done& done, bool ok, std::string error);

  // Shared with the call that empties it: that call may run after the socket is gone.
  struct Inbox {
    std::mutex mutex;
    std::vector<std::pair<ReceivedRecord, std::string>> records;  // with the path of its saved payload
    size_t passedOver = 0;
    size_t passedOverFiles = 0;
    bool bCallPosted = false;
  };

  std::string m_strName;
  int m_nAvatar;
  Post m_post;
  CTcpSocket m_socket;
  CComRecordReader m_reader;
  std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
  std::atomic<bool> m_bConnected{false};
  // Jobs queued, running or unanswered; shared with the answers posted, which may outlive the socket.
  std::shared_ptr<std::atomic<int>> m_pJobCount = std::make_shared<std::atomic<int>>(0);
  std::atomic<int> m_nDeliveryTimeoutMs{kDeliveryTimeoutMs};
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::pair<std::function<bool(std::string&)>, Done>> m_jobs;
  bool m_bStop = false;
  std::thread m_worker;
};

}  // namespace tolv
