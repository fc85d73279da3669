#include "designs/DstCodec.h"

#include <algorithm>
#include <cstdlib>

namespace tolv::dst {
namespace {

struct WeightBits {
  int weight;
  int byte;
  uint8_t xPlus, xMinus, yPlus, yMinus;
};
// Largest weight first: the encoder's greedy order.
constexpr std::array<WeightBits, 5> kWeights = {{
    {81, 2, 0x04, 0x08, 0x20, 0x10},
    {27, 1, 0x04, 0x08, 0x20, 0x10},
    {9, 0, 0x04, 0x08, 0x20, 0x10},
    {3, 1, 0x01, 0x02, 0x80, 0x40},
    {1, 0, 0x01, 0x02, 0x80, 0x40},
}};
constexpr std::array<int, 5> kThresholds = {41, 14, 5, 2, 1};

constexpr AxisBytes Encode(int value, bool yAxis) {
  AxisBytes bytes{};
  int rest = static_cast<int8_t>(static_cast<uint8_t>(value));
  for (size_t i = 0; i < kWeights.size(); ++i) {
    const WeightBits& w = kWeights[i];
    if (rest >= kThresholds[i]) {
      bytes[w.byte] |= yAxis ? w.yPlus : w.xPlus;
      rest -= w.weight;
    } else if (rest <= -kThresholds[i]) {
      bytes[w.byte] |= yAxis ? w.yMinus : w.xMinus;
      rest += w.weight;
    }
  }
  return bytes;
}

template <bool YAxis>
constexpr std::array<AxisBytes, 256> MakeEncodeTable() {
  std::array<AxisBytes, 256> table{};
  for (int v = 0; v < 256; ++v) table[v] = Encode(v, YAxis);
  return table;
}

constexpr std::array<std::array<DecodedByte, 256>, 3> MakeDecodeTables() {
  std::array<std::array<DecodedByte, 256>, 3> tables{};
  for (int k = 0; k < 3; ++k) {
    for (int b = 0; b < 256; ++b) {
      int dx = 0, dy = 0;
      for (const WeightBits& w : kWeights) {
        if (w.byte != k) continue;
        if (b & w.xPlus) dx += w.weight;
        if (b & w.xMinus) dx -= w.weight;
        if (b & w.yPlus) dy += w.weight;
        if (b & w.yMinus) dy -= w.weight;
      }
      tables[k][b] = {static_cast<int8_t>(dx), static_cast<int8_t>(dy)};
    }
  }
  return tables;
}

constexpr std::array<AxisBytes, 256> kXTable = MakeEncodeTable<false>();
constexpr std::array<AxisBytes, 256> kYTable = MakeEncodeTable<true>();

}  // namespace

constinit const std::array<std::array<DecodedByte, 256>, 3> kDecodeTables = MakeDecodeTables();

const AxisBytes& XBits(int value) { return kXTable[static_cast<uint8_t>(value)]; }
const AxisBytes& YBits(int value) { return kYTable[static_cast<uint8_t>(value)]; }

std::array<uint8_t, 3> EncodeRecord(int dx, int dy, bool jump, bool colourBit) {
  const AxisBytes& x = XBits(dx);
  const AxisBytes& y = YBits(dy);
  return {static_cast<uint8_t>(x[0] | y[0]), static_cast<uint8_t>(x[1] | y[1]),
          static_cast<uint8_t>(x[2] | y[2] | kFixedBits | (jump ? kJumpBit : 0) |
                               (colourBit ? kColourBit : 0))};
}

void AppendRecord(std::vector<uint8_t>& out, int dx, int dy, bool jump, bool colourBit) {
  const std::array<uint8_t, 3> record = EncodeRecord(dx, dy, jump, colourBit);
  out.insert(out.end(), record.begin(), record.end());
}

void AppendMove(std::vector<uint8_t>& out, int dx, int dy, bool jump, bool colourBit) {
  const long long longest = std::max(std::llabs(dx), std::llabs(dy));
  if (longest <= kMaxAxisMove) {
    AppendRecord(out, dx, dy, jump, colourBit);
    return;
  }
  const long long pieces = (longest + kMaxAxisMove - 1) / kMaxAxisMove;
  long long doneX = 0, doneY = 0;
  for (long long k = 1; k <= pieces; ++k) {
    const long long toX = dx * k / pieces, toY = dy * k / pieces;
    const bool last = k == pieces;
    AppendRecord(out, static_cast<int>(toX - doneX), static_cast<int>(toY - doneY), last ? jump : true,
                 last && colourBit);
    doneX = toX;
    doneY = toY;
  }
}

}  // namespace tolv::dst
