#include <gtest/gtest.h>

#include <array>

#include "designs/DstCodec.h"
#include "designs/EmbroideryDesign.h"

using namespace tolv;

namespace {

std::array<uint8_t, 3> Encode(int dx, int dy, bool jump = false) {
  return dst::EncodeRecord(dx, dy, jump, false);
}

}  // namespace

// Bytes worked out by hand from the bit table of the record (X: bits 0-3, Y: bits 4-7).
TEST(DstCodec, EncodesByTheBitTable) {
  struct Case {
    int dx, dy;
    bool jump;
    std::array<uint8_t, 3> bytes;
  } cases[] = {
      {0, 0, false, {0x00, 0x00, 0x03}},      // no bit at all
      {121, 0, false, {0x05, 0x05, 0x07}},    // +81 +27 +9 +3 +1
      {-121, 0, false, {0x0A, 0x0A, 0x0B}},   // every negative X bit
      {-2, 0, false, {0x01, 0x02, 0x03}},     // -3 +1
      {41, 0, false, {0x0A, 0x0A, 0x07}},     // +81 -27 -9 -3 -1
      {40, 0, false, {0x05, 0x05, 0x03}},     // +27 +9 +3 +1
      {0, 121, false, {0xA0, 0xA0, 0x23}},    // Y up: +81 +27 +9 +3 +1
      {0, -2, false, {0x80, 0x40, 0x03}},     // Y: -3 +1
      {0, -121, false, {0x50, 0x50, 0x13}},   // every negative Y bit
      {1, 1, true, {0x81, 0x00, 0x83}},       // the jump bit travels with Y
      {200, 0, false, {0x01, 0x06, 0x0B}},    // only the low 8 bits count: 200 is -56 (-81 +27 -3 +1)
      {256, 0, false, {0x00, 0x00, 0x03}},    // 256 is 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_EQ(Encode(c.dx, c.dy, c.jump), c.bytes);
  }
}

TEST(DstCodec, DecodesEveryEncodableMove) {
  for (int dx = -121; dx <= 121; ++dx) {
    for (int dy = -121; dy <= 121; dy += 11) {
      const auto t = Encode(dx, dy);
      const StitchMove m = CEmbroideryDesign::DecodeDstTriplet(t.data());
      ASSERT_EQ(m.dx, dx);
      ASSERT_EQ(m.dy, dy);
    }
  }
}

TEST(DstCodec, DecodesSpecialRecords) {
  const uint8_t change[3] = {0, 0, 0xC3}, end[3] = {0, 0, 0xF3}, all[3] = {0xFF, 0xFF, 0xFF};
  EXPECT_EQ(CEmbroideryDesign::DecodeDstTriplet(change).dx, 0);
  EXPECT_EQ(CEmbroideryDesign::DecodeDstTriplet(change).dy, 0);
  EXPECT_EQ(CEmbroideryDesign::DecodeDstTriplet(end).dy, 0);  // +81 and -81 cancel
  EXPECT_EQ(CEmbroideryDesign::DecodeDstTriplet(all).dx, 0);  // every +w with its -w
}

TEST(DstCodec, ValueBeyondRangeIsNotEncodable) {
  // 122 has no encoding: the greedy encoder gives 121, which is why the writers split long moves.
  const auto t = Encode(122, 0);
  EXPECT_EQ(CEmbroideryDesign::DecodeDstTriplet(t.data()).dx, 121);
}

TEST(DstCodec, SplitsLongMovesIntoJumps) {
  struct Case {
    int dx, dy;
    size_t records;
  } cases[] = {{121, -121, 1}, {122, 0, 2}, {-242, 5, 2}, {243, 0, 3}, {1000, -700, 9}, {0, -1680, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    std::vector<uint8_t> out;
    dst::AppendMove(out, c.dx, c.dy, false, true);
    ASSERT_EQ(out.size(), 3 * c.records);
    int x = 0, y = 0;
    for (size_t i = 0; i < c.records; ++i) {
      const StitchMove m = CEmbroideryDesign::DecodeDstTriplet(&out[3 * i]);
      EXPECT_LE(std::abs(m.dx), 121);
      EXPECT_LE(std::abs(m.dy), 121);
      x += m.dx;
      y += m.dy;
      const bool last = i + 1 == c.records;
      // Leading pieces are jumps; the last keeps the record's own bits.
      EXPECT_EQ(out[3 * i + 2] & 0xC0, last ? 0x40 : 0x80);
    }
    EXPECT_EQ(x, c.dx);
    EXPECT_EQ(y, c.dy);
  }
}
