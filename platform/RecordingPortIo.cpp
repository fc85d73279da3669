#include "platform/RecordingPortIo.h"

namespace tolv {

class CRecordingHandle final : public IPortIo {
 public:
  explicit CRecordingHandle(CRecordingPortIo& owner) : m_owner(owner) {
    std::lock_guard lock(m_owner.m_mutex);
    ++m_owner.m_nHandles;
  }
  ~CRecordingHandle() override {
    std::lock_guard lock(m_owner.m_mutex);
    --m_owner.m_nHandles;
  }
  void Out(int port, uint8_t value) override { m_owner.Out(port, value); }
  uint8_t In(int port) override { return m_owner.In(port); }

 private:
  CRecordingPortIo& m_owner;
};

void CRecordingPortIo::Out(int port, uint8_t value) {
  std::lock_guard lock(m_mutex);
  m_accesses.push_back({true, port, value, m_clock.NowMicros()});
}

uint8_t CRecordingPortIo::In(int port) {
  std::lock_guard lock(m_mutex);
  uint8_t value = m_fixed;
  if (!m_queued.empty()) {
    value = m_queued.front();
    m_queued.pop_front();
  } else if (m_source) {
    value = m_source(port, m_accesses);
  }
  m_accesses.push_back({false, port, value, m_clock.NowMicros()});
  return value;
}

void CRecordingPortIo::QueueReads(std::initializer_list<uint8_t> values) {
  std::lock_guard lock(m_mutex);
  m_queued.insert(m_queued.end(), values);
}

void CRecordingPortIo::SetReadSource(
    std::function<uint8_t(int port, const std::vector<PortAccess>& so_far)> source) {
  std::lock_guard lock(m_mutex);
  m_source = std::move(source);
}

void CRecordingPortIo::SetFixedRead(uint8_t value) {
  std::lock_guard lock(m_mutex);
  m_fixed = value;
}

std::vector<PortAccess> CRecordingPortIo::Accesses() const {
  std::lock_guard lock(m_mutex);
  return m_accesses;
}

void CRecordingPortIo::ClearAccesses() {
  std::lock_guard lock(m_mutex);
  m_accesses.clear();
}

std::unique_ptr<IPortIo> CRecordingPortIo::NewHandle() {
  return std::make_unique<CRecordingHandle>(*this);
}

int CRecordingPortIo::OpenHandles() const {
  std::lock_guard lock(m_mutex);
  return m_nHandles;
}

}  // namespace tolv
