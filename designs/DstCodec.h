#pragma once
// The DST record: three bytes carrying dx and dy in balanced ternary (weights 1, 3, 9, 27, 81, each
// +, - or unused) plus the jump and colour-change bits. Table-driven both ways: decoding is the
// hot loop of every DST open.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "designs/EmbroideryDesign.h"

namespace tolv::dst {

constexpr int kMaxAxisMove = 121;  // 81 + 27 + 9 + 3 + 1
constexpr size_t kHeaderSize = 512;
constexpr size_t kHeaderTextSize = 125;
constexpr uint8_t kJumpBit = 0x80;
constexpr uint8_t kColourBit = 0x40;
constexpr uint8_t kFixedBits = 0x03;
constexpr uint8_t kColourChangeByte = 0xC3;  // 00 00 C3: colour change without a move
constexpr uint8_t kEndByte = 0xF3;           // 00 00 F3: end of design

// The header's label, and the program area's thread codes and colours.
constexpr size_t kLabelLength = 16;
constexpr size_t kCodeAreaStart = 128;
constexpr size_t kCodeLength = 5;
constexpr int kCodeBlocks = 40;     // codes that fit in bytes 128 to 327
constexpr int kHeaderColours = 56;  // colours of the program area

// The three byte contributions of one axis value; only its low 8 bits count, as a signed number.
using AxisBytes = std::array<uint8_t, 3>;
const AxisBytes& XBits(int value);
const AxisBytes& YBits(int value);

struct DecodedByte {
  int8_t dx;
  int8_t dy;
};
// Contribution of byte k (0, 1, 2) of a record to its move.
extern const std::array<std::array<DecodedByte, 256>, 3> kDecodeTables;

inline StitchMove DecodeTriplet(uint8_t b0, uint8_t b1, uint8_t b2) {
  const DecodedByte a = kDecodeTables[0][b0], b = kDecodeTables[1][b1], c = kDecodeTables[2][b2];
  return {a.dx + b.dx + c.dx, a.dy + b.dy + c.dy};
}

inline bool IsEnd(uint8_t b2) { return (b2 & kEndByte) == kEndByte; }

// The three bytes of one record for a move within +-121 on both axes.
std::array<uint8_t, 3> EncodeRecord(int dx, int dy, bool jump, bool colourBit);
// Appends one record for a move within +-121 on both axes.
void AppendRecord(std::vector<uint8_t>& out, int dx, int dy, bool jump, bool colourBit);
// Appends a move of any length: a move beyond +-121 goes as evenly split leading jumps, and the
// last piece carries the record's own jump and colour bits.
void AppendMove(std::vector<uint8_t>& out, int dx, int dy, bool jump, bool colourBit);
inline void AppendBare(std::vector<uint8_t>& out, uint8_t b2) {
  out.push_back(0);
  out.push_back(0);
  out.push_back(b2);
}

}  // namespace tolv::dst
