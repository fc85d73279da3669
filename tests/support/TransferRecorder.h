#pragma once
// Records what a serial transfer reports, from whichever thread reports it.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "links/SerialTransmission.h"

namespace tolv::testing {

class TransferRecorder : public ISerialTransferListener {
 public:
  void OnSerialProgress(const SerialProgressReport& progress) override {
    {
      std::lock_guard lock(m_mutex);
      m_progress.push_back(progress);
    }
    m_changed.notify_all();
  }
  void OnSerialEnded(TransferEnd end, const std::string& detail) override {
    {
      std::lock_guard lock(m_mutex);
      m_ends.push_back(end);
      m_detail = detail;
    }
    m_changed.notify_all();
  }
  // The first end reported within `timeout`.
  std::optional<TransferEnd> WaitForEnd(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait_for(lock, timeout, [this] { return !m_ends.empty(); })) return std::nullopt;
    return m_ends.front();
  }
  // Whether `count` progress reports, or an end, came within `timeout`.
  bool WaitForProgress(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_progress.size() >= count || !m_ends.empty(); });
  }
  std::vector<TransferEnd> Ends() {
    std::lock_guard lock(m_mutex);
    return m_ends;
  }
  std::vector<SerialProgressReport> Progress() {
    std::lock_guard lock(m_mutex);
    return m_progress;
  }
  std::string Detail() {
    std::lock_guard lock(m_mutex);
    return m_detail;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<SerialProgressReport> m_progress;
  std::vector<TransferEnd> m_ends;
  std::string m_detail;
};

}  // namespace tolv::testing
