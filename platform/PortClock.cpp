#include "platform/PortClock.h"

#include <chrono>
#include <thread>

namespace tolv {
namespace {

// Below this a sleep's wake-up lateness would stretch a strobe pulse, so the pause spins.
constexpr int64_t kSpinMicros = 3000;

}  // namespace

int64_t CMonotonicPortClock::NowMicros() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void CMonotonicPortClock::Pause(int64_t micros) {
  if (micros <= 0) return;
  const int64_t target = NowMicros() + micros;
  if (micros > kSpinMicros)
    std::this_thread::sleep_for(std::chrono::microseconds(micros - kSpinMicros));
  while (NowMicros() < target) {
  }
}

void CMonotonicPortClock::Doze(int64_t micros) {
  if (micros > 0) std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

}  // namespace tolv
