#include "links/ClientSocket.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "links/DeliveryReceipt.h"

namespace tolv {

std::vector<size_t> RawPieceSizes(size_t fileSize) {
  std::vector<size_t> pieces(fileSize / kRawPieceSize, kRawPieceSize);
  pieces.push_back(fileSize % kRawPieceSize);
  return pieces;
}

CClientSocket::CClientSocket(std::string name, int avatar, Post post)
    : m_strName(std::move(name)), m_nAvatar(avatar), m_post(std::move(post)) {
  m_worker = std::thread([this] { Run(); });
}

CClientSocket::~CClientSocket() {
  {
    std::lock_guard lock(m_mutex);
    m_bStop = true;
  }
  m_socket.Abort();
  m_wake.notify_all();
  m_worker.join();
  m_socket.Close();
}

void CClientSocket::Abort() { m_socket.Abort(); }

void CClientSocket::Queue(std::function<bool(std::string&)> work, Done done) {
  ++*m_pJobCount;
  {
    std::lock_guard lock(m_mutex);
    m_jobs.emplace_back(std::move(work), std::move(done));
  }
  m_wake.notify_all();
}

void CClientSocket::Finish(const Done& done, bool ok, std::string error) {
  // The job counts until its answer is posted, so whoever waits for the socket to be idle finds
  // the answer there; and it no longer counts once the owner takes the answer, which may come
  // first, so the answer sees the socket as its end left it. Whichever comes first lowers it.
  auto settled = std::make_shared<std::atomic<bool>>(false);
  auto settle = [jobs = m_pJobCount, settled] {
    if (!settled->exchange(true)) --*jobs;
  };
  if (done) m_post([done, ok, error = std::move(error), settle] {
    settle();
    done(ok, error);
  });
  settle();
}

void CClientSocket::Run() {
  for (;;) {
    std::pair<std::function<bool(std::string&)>, Done> job;
    {
      std::unique_lock lock(m_mutex);
      // While connected and idle, the peer's records are read every 20 ms.
      m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_bStop || !m_jobs.empty(); });
      if (m_bStop) break;
      if (m_jobs.empty()) {
        lock.unlock();
        ReadWhileIdle();
        continue;
      }
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    std::string error;
    const bool ok = job.first(error);
    Finish(job.second, ok, std::move(error));
  }
  // Jobs never started still get their answer.
  std::lock_guard lock(m_mutex);
  for (auto& job : m_jobs) Finish(job.second, false, "Conexión cerrada");
  m_jobs.clear();
}

void CClientSocket::ReadWhileIdle() {
  if (!m_bConnected) return;
  uint8_t buffer[4096];
  std::string error;
  const long n = m_socket.Receive(buffer, sizeof buffer, 0, error);
  if (n == 0) return;
  std::vector<ReceivedRecord> records;
  if (n > 0) {
    m_reader.Feed({buffer, static_cast<size_t>(n)}, records);
  } else {
    m_reader.Finish(records);
    m_bConnected = false;
    // The calls carry their own copies: the socket may be gone when they run.
    if (onPeerClosed) m_post([closed = onPeerClosed] { closed(); });
  }
  Deliver(records);
}

void CClientSocket::Deliver(std::vector<ReceivedRecord>& records) {
  if (records.empty()) return;
  bool post = false;
  for (ReceivedRecord& record : records) {
    std::string saved;
    if (record.hasPayload && !record.payloadRefused && !SaveReceivedPayload(record, saved, record.saveError))
      saved.clear();
    // The file is saved: its bytes need not wait too.
    std::vector<uint8_t>().swap(record.payload);
    std::lock_guard lock(m_inbox->mutex);
    if (m_inbox->records.size() < kMostWaitingRecords) {
      m_inbox->records.emplace_back(std::move(record), std::move(saved));
    } else {
      ++m_inbox->passedOver;
      if (!saved.empty()) ++m_inbox->passedOverFiles;
    }
    post = post || !std::exchange(m_inbox->bCallPosted, true);
  }
  if (!post) return;
  // The calls carry their own copies of the handlers: the socket may be gone when they run.
  m_post([inbox = m_inbox, handler = onRecord, passedOver = onRecordsPassedOver] {
    std::vector<std::pair<ReceivedRecord, std::string>> waiting;
    size_t count = 0, files = 0;
    {
      std::lock_guard lock(inbox->mutex);
      waiting.swap(inbox->records);
      count = std::exchange(inbox->passedOver, 0);
      files = std::exchange(inbox->passedOverFiles, 0);
      inbox->bCallPosted = false;
    }
    if (handler)
      for (const auto& [record, saved] : waiting) handler(record, saved);
    if (count > 0 && passedOver) passedOver(count, files);
  });
}

bool CClientSocket::AwaitDelivery(size_t sent, std::string& error) {
  // The end of our stream tells the box the transfer is whole; a raw file has no other end mark.
  if (!m_socket.FinishSending(error)) return false;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(m_nDeliveryTimeoutMs.load());
  auto left = [&deadline] {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(ms.count(), 0));
  };
  // Only the box's receipt of this very transfer answers it; every other record goes on to the
  // owner as any record the box sends.
  std::optional<size_t> receipt;
  auto take = [this, &receipt](std::vector<ReceivedRecord>& records) {
    for (const ReceivedRecord& record : records)
      if (!record.hasPayload && !receipt) receipt = ReceiptCount(record.text);
    Deliver(records);
  };
  uint8_t buffer[4096];
  while (!receipt) {
    if (left() == 0) {
      error = kTextNotConfirmed;
      return false;
    }
    bool finished = false;
    const long n = m_socket.Receive(buffer, sizeof buffer, left(), error, &finished);
    std::vector<ReceivedRecord> records;
    if (n > 0) {
      m_reader.Feed({buffer, static_cast<size_t>(n)}, records);
      take(records);
      continue;
    }
    if (n == 0) continue;
    if (!finished) return false;
    // A receipt may be the last thing the box wrote before it hung up.
    m_reader.Finish(records);
    take(records);
    if (receipt) break;
    error = kTextClosedUnconfirmed;
    return false;
  }
  if (*receipt != sent) {
    // Both counts, whichever is the larger: the user tells a short read from a box that counts wrong.
    error = std::string(kTextMiscounted) + ": confirmó " + std::to_string(*receipt) + " bytes y se enviaron " +
            std::to_string(sent);
    return false;
  }
  // The box's word alone is not enough: its end must also have acknowledged every byte.
  if (!m_socket.WaitAcknowledged(left(), error)) {
    error = std::string(kTextClosedUnread) + ": " + error;
    return false;
  }
  error.clear();
  return true;
}

bool CClientSocket::SendAllOrStall(std::span<const uint8_t> bytes, std::string& error) {
  // A box that stops reading would otherwise hold the transfer, and the job, for ever.
  bool stalled = false;
  if (m_socket.SendAll(bytes, error, m_nDeliveryTimeoutMs.load(), &stalled)) return true;
  if (stalled) error = kTextNotReading;
  return false;
}

bool CClientSocket::SendPieces(std::span<const uint8_t> bytes, std::string& error) {
  size_t at = 0;
  for (size_t piece : RawPieceSizes(bytes.size())) {
    if (!SendAllOrStall(bytes.subspan(at, piece), error)) return false;
    at += piece;
  }
  return true;
}

void CClientSocket::Connect(const std::string& address, int port, Done done) {
  Queue(
      [this, address, port](std::string& error) {
        m_bConnected = false;
        m_reader = CComRecordReader();
        const bool ok = m_socket.Connect(address, port, kConnectTimeoutMs, error);
        m_bConnected = ok;
        return ok;
      },
      std::move(done));
}

void CClientSocket::SendRecord(const CComData& record, Done done) {
  Queue(
      [this, bytes = record.StoreShortForm()](std::string& error) {
        if (!m_bConnected) {
          error = "No hay conexión";
          return false;
        }
        return SendAllOrStall(bytes, error);
      },
      std::move(done));
}

void CClientSocket::SendText(const std::string& text, Done done) {
  CComData record;
  record.m_strFrom = m_strName;
  record.m_nAvatar = m_nAvatar;
  record.m_strText = text;
  record.m_nCode = 3;
  SendRecord(record, std::move(done));
}

void CClientSocket::SendDesign(std::vector<uint8_t> message, Done done) {
  Queue(
      [this, message = std::move(message)](std::string& error) {
        if (!m_bConnected) {
          error = "No hay conexión";
          return false;
        }
        const bool ok = SendAllOrStall(message, error) && AwaitDelivery(message.size(), error);
        // Our side of the stream is ended either way: nothing more can go on this connection.
        m_bConnected = false;
        return ok;
      },
      std::move(done));
}

void CClientSocket::SendRaw(std::vector<uint8_t> bytes, Done done) {
  Queue(
      [this, bytes = std::move(bytes)](std::string& error) {
        if (!m_bConnected) {
          error = "No hay conexión";
          return false;
        }
        const bool ok = SendPieces(bytes, error) && AwaitDelivery(bytes.size(), error);
        m_bConnected = false;
        m_socket.Close();
        return ok;
      },
      std::move(done));
}

}  // namespace tolv
