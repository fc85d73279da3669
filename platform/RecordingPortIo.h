#pragma once
// A port backend that touches no hardware: it keeps every access with the port, the value and the
// time on its clock, and answers reads from a script. Tests check the exact line sequence a
// machine would see; a demonstration can run the panes on a machine without ports.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/PortClock.h"
#include "platform/PortIo.h"

namespace tolv {

struct PortAccess {
  bool bWrite = false;
  int nPort = 0;
  uint8_t value = 0;
  int64_t nMicros = 0;
  bool operator==(const PortAccess&) const = default;
};

class CRecordingPortIo final : public IPortIo {
 public:
  explicit CRecordingPortIo(const IPortClock& clock) : m_clock(clock) {}

  void Out(int port, uint8_t value) override;
  // The next queued value, else what the source says, else the fixed value.
  uint8_t In(int port) override;

  void QueueReads(std::initializer_list<uint8_t> values);
  // Called for reads once the queue is empty, with the port and the accesses so far.
  void SetReadSource(std::function<uint8_t(int port, const std::vector<PortAccess>& so_far)> source);
  void SetFixedRead(uint8_t value);

  std::vector<PortAccess> Accesses() const;
  void ClearAccesses();
  // A handle the code under test may own and destroy; the recording stays with this object,
  // which must outlive every handle.
  std::unique_ptr<IPortIo> NewHandle();
  // Handles not yet destroyed: a finished send must have released its port.
  int OpenHandles() const;

 private:
  friend class CRecordingHandle;
  const IPortClock& m_clock;
  mutable std::mutex m_mutex;
  std::vector<PortAccess> m_accesses;
  std::deque<uint8_t> m_queued;
  std::function<uint8_t(int, const std::vector<PortAccess>&)> m_source;
  uint8_t m_fixed = 0;
  int m_nHandles = 0;
};

}  // namespace tolv
