#include "designs/DstRecords.h"

#include <algorithm>

#include "designs/DstCodec.h"

namespace tolv {
namespace {

bool IsJump(int flags) { return (flags & kFlagJumpRecord) == kFlagJumpRecord; }

// The stored form's reader takes any third byte of exactly C3 as a colour change and drops its
// move, so such a record goes as its move first and a bare colour change after.
void AppendArchiveStop(std::vector<uint8_t>& out, StitchMove m, bool jump) {
  const size_t at = out.size();
  dst::AppendMove(out, m.dx, m.dy, jump, true);
  if (out.back() == dst::kColourChangeByte && (m.dx != 0 || m.dy != 0)) {
    out.resize(at);
    dst::AppendMove(out, m.dx, m.dy, jump, false);
    dst::AppendBare(out, dst::kColourChangeByte);
  }
}

// A jump that changes colour is one DST record, unless its bits would read back as a stop; then
// the jump goes first and a bare colour change after it.
void AppendJumpColourChange(std::vector<uint8_t>& out, StitchMove m) {
  const size_t at = out.size();
  dst::AppendMove(out, m.dx, m.dy, true, true);
  const uint8_t b2 = out.back();
  if ((b2 & 0xD0) == 0xD0 && (b2 & 0xDB) != 0xDB) {
    out.resize(at);
    dst::AppendMove(out, m.dx, m.dy, true, false);
    dst::AppendBare(out, dst::kColourChangeByte);
  }
}

}  // namespace

std::vector<uint8_t> EncodeDesignRecords(CEmbroideryDesign& design, RecordStyle style) {
  const size_t n = std::min({size_t{design.m_nStitches}, design.m_pMoves.size(), design.m_pFlags.size()});
  std::vector<uint8_t> out;
  out.reserve(3 * (n + 16));
  if (style != RecordStyle::kJob && n >= 2 && IsJump(design.m_pFlags[n - 2]))
    design.m_pFlags[n - 1] = kFlagJumpRecord;

  for (size_t i = 0; i < n; ++i) {
    const StitchMove m = design.m_pMoves[i];
    const int flags = design.m_pFlags[i];
    const bool moving = m.dx != 0 || m.dy != 0;
    const bool jump = IsJump(flags);
    if (flags & kFlagColorChange) {
      // A colour change with a move: a jump record carries both in DST; otherwise the move
      // becomes the first stitch after a bare colour change.
      if (!moving) {
        dst::AppendBare(out, dst::kColourChangeByte);
      } else if (style == RecordStyle::kArchive || !jump) {
        dst::AppendBare(out, dst::kColourChangeByte);
        dst::AppendMove(out, m.dx, m.dy, jump, false);
      } else {
        AppendJumpColourChange(out, m);
      }
    } else if (style == RecordStyle::kArchive && (flags & kFlagStop)) {
      AppendArchiveStop(out, m, jump);
    } else {
      dst::AppendMove(out, m.dx, m.dy, jump, (flags & kFlagStop) != 0);
    }
  }
  return out;
}

}  // namespace tolv
