#include "platform/MemoryTuning.h"

#include <malloc.h>

namespace tolv {
namespace {
// glibc's largest allowed value; well above the record arrays of the largest DST the readers accept
// (900,000 bytes, about 6 MB of records).
constexpr int kMmapThreshold = 32 << 20;
constexpr int kTrimThreshold = 256 << 20;
}  // namespace

void KeepFreedMemoryForDesigns() {
  ::mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  ::mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}

}  // namespace tolv
