#include "links/ClientSocket.h"

#include <fstream>

#include "platform/FileAccess.h"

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
  ++m_nJobs;
  {
    std::lock_guard lock(m_mutex);
    m_jobs.emplace_back(std::move(work), std::move(done));
  }
  m_wake.notify_all();
}

void CClientSocket::Finish(const Done& done, bool ok, std::string error) {
  if (!done) return;
  m_post([done, ok, error = std::move(error)] { done(ok, error); });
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
    --m_nJobs;
    Finish(job.second, ok, std::move(error));
  }
  // Jobs never started still get their answer.
  std::lock_guard lock(m_mutex);
  for (auto& job : m_jobs) {
    --m_nJobs;
    Finish(job.second, false, "Conexión cerrada");
  }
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
  for (ReceivedRecord& record : records) {
    std::string saved, why;
    if (record.hasPayload && !record.payloadRefused) SaveReceivedPayload(record, saved, why);
    if (onRecord)
      m_post([handler = onRecord, record = std::move(record), saved] { handler(record, saved); });
  }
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
        return m_socket.SendAll(bytes, error);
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
        return m_socket.SendAll(message, error) && m_socket.WaitDelivered(kDeliveryTimeoutMs, error);
      },
      std::move(done));
}

void CClientSocket::SendFileRaw(const std::string& path, Done done) {
  Queue(
      [this, path](std::string& error) {
        if (!m_bConnected) {
          error = "No hay conexión";
          return false;
        }
        // A folder or a pipe where the file should be is refused with its reason, not waited on.
        if (FileResult checked = CheckReadableFile(path); !checked) {
          error = "No se pudo abrir " + path + ": " + checked.error;
          return false;
        }
        std::ifstream file(path, std::ios::binary);
        if (!file) {
          error = "No se pudo abrir " + path;
          return false;
        }
        uint8_t piece[kRawPieceSize];
        bool ok = true;
        for (;;) {
          file.read(reinterpret_cast<char*>(piece), kRawPieceSize);
          const auto got = static_cast<size_t>(file.gcount());
          if (got > 0 && !m_socket.SendAll({piece, got}, error)) {
            ok = false;
            break;
          }
          if (got < kRawPieceSize) break;
        }
        if (ok) ok = m_socket.WaitDelivered(kDeliveryTimeoutMs, error);
        m_bConnected = false;
        m_socket.Close();
        return ok;
      },
      std::move(done));
}

}  // namespace tolv
