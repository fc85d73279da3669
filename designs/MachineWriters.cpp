// Writers of DAT, KSM, 10o and EXP from a design's records. Moves are cut to 7 bits of magnitude
// (8 bits for EXP): these formats cannot carry longer ones.
#include <algorithm>
#include <cstdlib>

#include "designs/EmbroideryDesign.h"

namespace tolv {
namespace {

uint8_t Magnitude(int v) { return static_cast<uint8_t>(std::abs(v) & 0x7F); }

// Calls `write(move, isJump, isColorChange)` per record. A last record after a jump is written as
// a jump too, so the machine does not sew a stitch where the design only moved.
template <typename Write>
void ForEachRecord(const CEmbroideryDesign& d, Write write) {
  const size_t n = std::min<size_t>(d.m_nStitches, d.m_pMoves.size());
  for (size_t i = 0; i < n; ++i) {
    const int flags = d.m_pFlags[i];
    bool jump = flags & kFlagJump;
    if (i + 1 == n && n >= 2 && (d.m_pFlags[i - 1] & kFlagJump)) jump = true;
    write(d.m_pMoves[i], jump, (flags & kFlagColorChange) != 0);
  }
}

}  // namespace

std::vector<uint8_t> CEmbroideryDesign::WriteDat() const {
  std::vector<uint8_t> out(129, ' ');
  ForEachRecord(*this, [&](StitchMove m, bool jump, bool color) {
    int f = jump ? 0x81 : 0x80;
    if (color) f |= 0x08;
    if (m.dy < 0) f |= 0x40;
    if (m.dx < 0) f |= 0x20;
    out.insert(out.end(), {static_cast<uint8_t>(f), Magnitude(m.dy), Magnitude(m.dx)});
  });
  out.insert(out.end(), {0xF8, 0x00, 0x00});
  return out;
}

std::vector<uint8_t> CEmbroideryDesign::WriteKsm() const {
  std::vector<uint8_t> out(512, ' ');
  ForEachRecord(*this, [&](StitchMove m, bool jump, bool color) {
    int f = jump ? 0x81 : 0x80;
    if (color) f |= 0x02;
    if (m.dx < 0) f |= 0x40;
    if (m.dy < 0) f |= 0x20;
    out.insert(out.end(), {Magnitude(m.dy), Magnitude(m.dx), static_cast<uint8_t>(f)});
  });
  out.insert(out.end(), {0x00, 0x00, 0x90});
  return out;
}

std::vector<uint8_t> CEmbroideryDesign::Write10o() const {
  // Readers start at the first byte 8A, so the file opens with an empty 8A record.
  std::vector<uint8_t> out = {0x8A, 0x00, 0x00};
  ForEachRecord(*this, [&](StitchMove m, bool jump, bool color) {
    if (color) {
      out.insert(out.end(), {0x85, 0x00, 0x00});
      return;
    }
    int f = jump ? 0x90 : 0x80;
    if (m.dy < 0) f |= 0x40;
    if (m.dx < 0) f |= 0x20;
    out.insert(out.end(), {static_cast<uint8_t>(f), Magnitude(m.dy), Magnitude(m.dx)});
  });
  out.insert(out.end(), {0x87, 0x00, 0x00});
  return out;
}

// EXP ends where the file ends; no lead or end pair is written, since readers take any pair
// that is not an escape as a move.
std::vector<uint8_t> CEmbroideryDesign::WriteExp() const {
  std::vector<uint8_t> out;
  ForEachRecord(*this, [&](StitchMove m, bool jump, bool color) {
    if (color) out.insert(out.end(), {0x80, 0x01, 0x00, 0x00});
    if (jump) out.insert(out.end(), {0x80, 0x04});
    out.insert(out.end(), {static_cast<uint8_t>(m.dx & 0xFF), static_cast<uint8_t>(m.dy & 0xFF)});
  });
  return out;
}

}  // namespace tolv
