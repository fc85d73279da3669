#include "workorders/JobDurations.h"

#include <algorithm>

namespace tolv {
namespace {

long long AtLeastOne(long long value) { return value <= 0 ? 1 : value; }

}  // namespace

long long PendingJobMinutes(long long stitches, long long pieces, long long heads) {
  pieces = AtLeastOne(pieces);
  heads = AtLeastOne(heads);
  stitches = std::max(stitches, 0LL);
  return stitches * pieces / 750 / std::min(heads, pieces);
}

long long PlannerJobMinutes(long long stitches, long long pieces, long long heads) {
  long long minutes = PendingJobMinutes(stitches <= 0 ? 10 : stitches, pieces, heads);
  return minutes == 0 ? kShortestPlannedJobMinutes : minutes;
}

long long MovedJobMinutes(long long minutes) { return minutes <= 0 ? kShortestPlannedJobMinutes : minutes; }

}  // namespace tolv
