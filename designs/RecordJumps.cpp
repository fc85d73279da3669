#include "designs/RecordJumps.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace tolv {

namespace {

constexpr int kCentringStep = 110;
constexpr int kReturnStep = 120;

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// Makes the three arrays hold the records plus `extra` plus the spare room. False when that is
// more than a design may have or memory runs out.
bool MakeRoom(CEmbroideryDesign& d, size_t extra) {
  size_t need = size_t{d.m_nStitches} + extra + kSpareRecords;
  if (need > kMaxDesignRecords + kSpareRecords) return false;
  try {
    if (d.m_pMoves.size() < need) d.m_pMoves.resize(need);
    if (d.m_pPositions.size() < need) d.m_pPositions.resize(need);
    if (d.m_pFlags.size() < need) d.m_pFlags.resize(need);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

std::vector<StitchMove> SplitIntoJumps(int64_t dx, int64_t dy, int limit) {
  std::vector<StitchMove> jumps;
  int64_t x = dx, y = dy;
  while (x != 0 || y != 0) {
    int64_t n = std::max(Abs(x) / limit + 1, Abs(y) / limit + 1);
    StitchMove step{static_cast<int>(x / n), static_cast<int>(y / n)};
    jumps.insert(jumps.end(), static_cast<size_t>(n), step);
    // The remainder is below n; for very long moves n can pass the limit, so it is split again.
    x %= n;
    y %= n;
    if (Abs(x) < limit && Abs(y) < limit) {
      if (x != 0 || y != 0) jumps.push_back({static_cast<int>(x), static_cast<int>(y)});
      break;
    }
  }
  return jumps;
}

bool InsertCenteringJumps(CEmbroideryDesign& d) {
  const int64_t dX = Abs(d.m_nMinX) - Abs(d.m_nMaxX), dY = Abs(d.m_nMinY) - Abs(d.m_nMaxY);
  const int64_t hx = dX / 2, hy = dY / 2;
  if ((dX == 0 && dY == 0) || (hx == 0 && hy == 0)) return true;

  const int64_t qx = Abs(hx) / kCentringStep, qy = Abs(hy) / kCentringStep;
  int64_t n = 0;
  if (qx != 0 && qx >= qy) n = qx + 1;
  if (qy != 0 && qy >= qx) n = qy + 1;
  StitchMove step{static_cast<int>(n ? hx / n : hx), static_cast<int>(n ? hy / n : hy)};
  int64_t lastX = (n ? hx % n : hx) + dX % 2, lastY = (n ? hy % n : hy) + dY % 2;

  std::vector<StitchMove> jumps(static_cast<size_t>(n), step);
  // The last jump carries the remainder and the odd unit; only a design so far off centre that
  // it would need a jump the machine cannot make gets that jump split.
  if (Abs(lastX) < kReturnStep && Abs(lastY) < kReturnStep) {
    if (lastX != 0 || lastY != 0) jumps.push_back({static_cast<int>(lastX), static_cast<int>(lastY)});
  } else {
    auto rest = SplitIntoJumps(lastX, lastY, kCentringStep);
    jumps.insert(jumps.end(), rest.begin(), rest.end());
  }
  if (jumps.empty()) return true;
  if (!MakeRoom(d, jumps.size())) return false;

  const size_t k = jumps.size(), count = d.m_nStitches;
  std::move_backward(d.m_pMoves.begin(), d.m_pMoves.begin() + count, d.m_pMoves.begin() + count + k);
  std::move_backward(d.m_pFlags.begin(), d.m_pFlags.begin() + count, d.m_pFlags.begin() + count + k);
  std::copy(jumps.begin(), jumps.end(), d.m_pMoves.begin());
  std::fill_n(d.m_pFlags.begin(), k, int{kFlagJumpRecord});
  d.m_nStitches += static_cast<unsigned>(k);
  d.RecomputePositions();
  return true;
}

bool AppendReturnJumps(CEmbroideryDesign& d) {
  if (d.m_nStitches == 0 || d.m_pPositions.size() < d.m_nStitches) return true;
  const StitchPos last = d.m_pPositions[d.m_nStitches - 1];
  if (last.x == 0 && last.y == 0) return true;
  // Positions point Y down, moves Y up.
  std::vector<StitchMove> jumps = SplitIntoJumps(-int64_t{last.x}, last.y, kReturnStep);
  if (!MakeRoom(d, jumps.size())) return false;
  const size_t count = d.m_nStitches;
  std::copy(jumps.begin(), jumps.end(), d.m_pMoves.begin() + count);
  std::fill_n(d.m_pFlags.begin() + count, jumps.size(), int{kFlagJumpRecord});
  d.m_nStitches += static_cast<unsigned>(jumps.size());
  d.RecomputePositions();
  return true;
}

}  // namespace tolv
