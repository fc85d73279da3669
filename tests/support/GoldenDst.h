#pragma once
// DST bytes worked out by hand from the format's bit table, independent of the program's encoder:
// the expected bytes of the send tests.
#include <cstdint>
#include <vector>

#include "designs/EmbroideryDesign.h"

namespace tolv::testing {

// One record: byte 0 y+1 y-1 y+9 y-9 x-9 x+9 x-1 x+1; byte 1 the same for 3 and 27; byte 2 jump,
// colour/stop, y+81 y-81 x-81 x+81, 1, 1.
inline std::vector<uint8_t> GoldenTriplet(int dx, int dy, bool jump, bool colourBit) {
  uint8_t b[3] = {0, 0, 3};
  struct Weight {
    int value, byte;
    uint8_t xPlus, xMinus, yPlus, yMinus;
  } weights[] = {{81, 2, 0x04, 0x08, 0x20, 0x10}, {27, 1, 0x04, 0x08, 0x20, 0x10},
                 {9, 0, 0x04, 0x08, 0x20, 0x10},  {3, 1, 0x01, 0x02, 0x80, 0x40},
                 {1, 0, 0x01, 0x02, 0x80, 0x40}};
  const int thresholds[] = {41, 14, 5, 2, 1};
  for (int axis = 0; axis < 2; ++axis) {
    int rest = axis == 0 ? dx : dy;
    for (int k = 0; k < 5; ++k) {
      const Weight& w = weights[k];
      if (rest >= thresholds[k]) {
        b[w.byte] |= axis == 0 ? w.xPlus : w.yPlus;
        rest -= w.value;
      } else if (rest <= -thresholds[k]) {
        b[w.byte] |= axis == 0 ? w.xMinus : w.yMinus;
        rest += w.value;
      }
    }
  }
  if (jump) b[2] |= 0x80;
  if (colourBit) b[2] |= 0x40;
  return {b[0], b[1], b[2]};
}

// A design of the given moves and flag words.
struct GoldenRecord {
  int dx, dy, flags;
};
inline void MakeDesign(CEmbroideryDesign& design, const std::vector<GoldenRecord>& records) {
  design.AllocateRecords(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    design.m_pMoves[i] = {records[i].dx, records[i].dy};
    design.m_pFlags[i] = records[i].flags;
  }
  design.m_nStitches = static_cast<unsigned>(records.size());
  design.RecomputePositions();
}

// The transmission buffer the records give: 512 zeros, every record, 00 00 F3.
inline std::vector<uint8_t> GoldenBuffer(const std::vector<GoldenRecord>& records) {
  std::vector<uint8_t> out(512, 0);
  for (size_t i = 0; i < records.size(); ++i) {
    const GoldenRecord& r = records[i];
    std::vector<uint8_t> t;
    if ((r.flags & 0x40) && r.dx == 0 && r.dy == 0) t = {0, 0, 0xC3};
    else t = GoldenTriplet(r.dx, r.dy, (r.flags & 0x81) == 0x81, (r.flags & 0x42) != 0);
    out.insert(out.end(), t.begin(), t.end());
  }
  out.insert(out.end(), {0, 0, 0xF3});
  return out;
}

}  // namespace tolv::testing
