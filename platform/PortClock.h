#pragma once
// The clock the printer-port and I/O-card timings run on. Strobe widths are a few milliseconds, so
// the real clock is the monotonic one and short pauses spin rather than sleep (a sleep may come
// back several milliseconds late). A test clock moves only when paused, so a recorded sequence of
// port accesses carries exact times whatever the machine running the test is doing.
#include <atomic>
#include <cstdint>

namespace tolv {

class IPortClock {
 public:
  virtual ~IPortClock() = default;
  virtual int64_t NowMicros() const = 0;
  // Lets about `micros` pass; returns early never, late as little as it can.
  virtual void Pause(int64_t micros) = 0;
  // Lets about `micros` pass without holding the processor; may come back late.
  virtual void Doze(int64_t micros) { Pause(micros); }
};

// steady_clock; pauses of a few milliseconds spin, longer ones sleep until their last stretch.
class CMonotonicPortClock final : public IPortClock {
 public:
  int64_t NowMicros() const override;
  void Pause(int64_t micros) override;
  void Doze(int64_t micros) override;
};

// Time that passes only when paused: for tests against the recording backend.
class CManualPortClock final : public IPortClock {
 public:
  int64_t NowMicros() const override { return m_nNow.load(); }
  void Pause(int64_t micros) override { m_nNow += micros > 0 ? micros : 0; }

 private:
  std::atomic<int64_t> m_nNow{0};
};

}  // namespace tolv
