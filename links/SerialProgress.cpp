#include "links/SerialProgress.h"

#include <algorithm>

namespace tolv {

bool IsTransferComplete(uint32_t queued, bool dsrKnownOff) {
  return queued == 0 || (dsrKnownOff && queued < kDsrOffCompletionBytes);
}

int ProgressPercent(size_t total, size_t queued) {
  if (total == 0) return 100;
  size_t sent = total - std::min(queued, total);
  return static_cast<int>(sent * 100 / total);
}

int RecordsSent(int stitches, size_t queued) {
  long long pending = queued > 512 ? static_cast<long long>((queued - 512) / 3) : 0;
  return static_cast<int>(std::clamp<long long>(stitches - pending, 0, std::max(stitches, 0)));
}

}  // namespace tolv
