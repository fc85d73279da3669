#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "DstTestFiles.h"
#include "designs/DstFormat.h"
#include "designs/EmbroideryDesign.h"
#include "platform/FileAccess.h"
#include "support/TempRoot.h"

using namespace tolv;
using tolv::testing::DstFile;
using tolv::testing::SamplePath;
using tolv::testing::TempRoot;

namespace {

struct SampleFacts {
  const char* path;
  unsigned stitches, colourChanges;
  int maxX, maxY, minX, minY, endX, endY;
  const char* label;
};

// Worked out once from the file bytes with a separate bit-by-bit decoder: records before the
// 00 00 F3 end record, bare 00 00 C3 colour changes, running sums of the moves (Y up).
const SampleFacts kSamples[] = {
    {"star/Star.DST", 2566, 1, 296, 311, -295, -312, 0, 0, "Star.DST        "},
    {"shamrockin/shamrockin.dst", 1476, 0, 250, 285, -249, -208, -67, -143, "Untitled        "},
    {"logo/Embroidermodder.dst", 3522, 0, 1112, 257, -1113, -257, 0, 0, "Embroidermodder "},
};

class DstRead : public ::testing::Test {
 protected:
  CEmbroideryDesign design;
  CDesignBuffers buffers;
  bool Read(const DstFile& f) { return ReadDst(design, f.Bytes(), 0, buffers); }
};

}  // namespace

TEST_F(DstRead, EverySampleOpensWithItsCountsAndExtents) {
  for (const SampleFacts& s : kSamples) {
    SCOPED_TRACE(s.path);
    CEmbroideryDesign d;
    CDesignBuffers b;
    ASSERT_TRUE(d.OpenFile(SamplePath(s.path), b)) << d.LastError();
    EXPECT_TRUE(d.LastError().empty());
    EXPECT_EQ(d.GetStitchCount(), s.stitches);
    EXPECT_EQ(d.GetColorChangeCount(), s.colourChanges);
    EXPECT_EQ(d.m_nStops, 0u);
    EXPECT_EQ(d.m_nMaxX, s.maxX);
    EXPECT_EQ(d.m_nMaxY, s.maxY);
    EXPECT_EQ(d.m_nMinX, s.minX);
    EXPECT_EQ(d.m_nMinY, s.minY);
    EXPECT_EQ(d.m_nWidth, s.maxX - s.minX);
    EXPECT_EQ(d.m_nHeight, s.maxY - s.minY);
    EXPECT_EQ(d.m_nEndX, s.endX);
    EXPECT_EQ(d.m_nEndY, s.endY);
    EXPECT_EQ(d.GetLabel(), s.label);
    // Positions point Y down and end where the moves end.
    const StitchPos last = d.GetStitchPos(s.stitches - 1);
    EXPECT_EQ(last.x, s.endX);
    EXPECT_EQ(last.y, -s.endY);
    // A blank program area: default palette, background from the blank bytes.
    std::array<COLORREF, kMaxColors> palette;
    CEmbroideryDesign::FillDefaultPalette(palette);
    EXPECT_EQ(d.m_colors, palette);
    EXPECT_EQ(d.m_crBackground, 0x808080u);
    // Thread length: every block's share adds up to the whole.
    double blocks = 0;
    for (unsigned b = 0; b <= s.colourChanges; ++b) blocks += d.m_adBlockLength[b];
    EXPECT_GT(d.m_dThreadLength, 0);
    EXPECT_NEAR(blocks, d.m_dThreadLength, 1e-6);
  }
}

TEST_F(DstRead, FlagsFollowTheThirdByte) {
  DstFile f;
  f.Stitch(10, 20).Jump(-50, 100).Change().Stitch(3, 4).PadTo(40).End();
  ASSERT_TRUE(Read(f));
  EXPECT_EQ(design.GetStitchCount(), 40u);
  EXPECT_EQ(design.GetStitchFlags(0), 0x80);
  EXPECT_EQ(design.GetStitchFlags(1), 0x81);
  EXPECT_EQ(design.GetStitchFlags(2), 0xC0);
  EXPECT_EQ(design.GetStitchFlags(3), 0x80);
  // The colour change repeats the position; Y points down.
  EXPECT_EQ(design.GetStitchPos(1).x, -40);
  EXPECT_EQ(design.GetStitchPos(1).y, -120);
  EXPECT_EQ(design.GetStitchPos(2).x, -40);
  EXPECT_EQ(design.GetStitchPos(2).y, -120);
  EXPECT_EQ(design.GetStitchPos(3).y, -124);
  EXPECT_EQ(design.m_anBlockStitches[0], 2);
  EXPECT_EQ(design.m_anBlockStitches[1], 37);
  // (sqrt(dx^2 + dy^2) + 1) x 2.15 per stitch: block 1 is one 3-4-5 stitch and 36 unit stitches.
  EXPECT_NEAR(design.m_adBlockLength[1], 6 * 2.15 + 36 * 2 * 2.15, 1e-9);
}

TEST_F(DstRead, TwoBareChangesInARowAreAChangeAndAStop) {
  DstFile f;
  f.PadTo(10).Change().Change().PadTo(40).End();
  ASSERT_TRUE(Read(f));
  EXPECT_EQ(design.GetStitchFlags(10), 0xC0);
  EXPECT_EQ(design.GetStitchFlags(11), 0xC2);
  EXPECT_EQ(design.m_nStops, 1u);
  EXPECT_EQ(design.GetColorChangeCount(), 1u);  // the stop is not a colour change
  EXPECT_EQ(buffers.m_abBlockIsStop[0], 0);
  EXPECT_EQ(buffers.m_abBlockIsStop[1], 1);
}

TEST_F(DstRead, JumpWithColourBitsAndMoveIsAStopAfterTheFirstChange) {
  DstFile f;
  // y -81 gives 0xD0 bits: a change before any other, a stop after one.
  f.PadTo(5).Add(0, -81, true, true).PadTo(10).Add(0, -81, true, true).PadTo(40).End();
  ASSERT_TRUE(Read(f));
  EXPECT_EQ(design.GetStitchFlags(5), 0xC1);
  EXPECT_EQ(design.GetStitchFlags(10), 0x83);
  EXPECT_EQ(design.m_nStops, 1u);
  EXPECT_EQ(design.GetColorChangeCount(), 1u);
  EXPECT_EQ(buffers.m_abBlockIsStop[1], 1);
  // Both records still move the needle.
  EXPECT_EQ(design.GetStitchPos(10).y, 162);
}

TEST_F(DstRead, ChenillePairMarksTheSecondBlock) {
  DstFile f;
  std::memcpy(&f.HeaderByte(128), "a1234A1234", 10);
  f.PadTo(10).Change().PadTo(40).End();
  ASSERT_TRUE(Read(f));
  EXPECT_EQ(buffers.m_abBlockIsStop[1], 1);
  EXPECT_EQ(design.m_nStops, 1u);
  EXPECT_EQ(design.GetColorChangeCount(), 0u);
  EXPECT_EQ(design.m_strColorCodes[0], "a1234");
  EXPECT_EQ(design.m_strColorCodes[1], "A1234");
  // The pair's second block is one thread with the first: its stitches add no length.
  EXPECT_EQ(design.m_adBlockLength[1], 0);
}

TEST_F(DstRead, WithoutEndRecordEveryWholeRecordCounts) {
  DstFile f;
  f.PadTo(250).Append({1, 2});  // a torn last record
  ASSERT_TRUE(Read(f));
  EXPECT_EQ(design.GetStitchCount(), 250u);
  EXPECT_EQ(design.GetStitchPos(250).x, 250);  // the record after the last repeats the position
}

TEST_F(DstRead, HeaderColoursBeyond35OnlyWhenAnnounced) {
  for (int announced : {35, 12}) {
    SCOPED_TRACE(announced);
    DstFile f("COLOURS", announced);
    std::memcpy(&f.HeaderByte(489), "***", 3);
    for (size_t at = 492; at < 512; ++at) f.HeaderByte(at) = 10;   // colours 0..5 and 6's red, green
    f.HeaderByte(488) = 20;                                       // colour 6's blue
    for (size_t at = 401; at < 488; ++at) f.HeaderByte(at) = 30;  // colours 7..35
    for (size_t at = 331; at < 391; ++at) f.HeaderByte(at) = 63;  // colours 36..55
    f.PadTo(40).End();
    CEmbroideryDesign d;
    ASSERT_TRUE(ReadDst(d, f.Bytes(), 0, buffers));
    EXPECT_EQ(d.m_crBackground, MakeRgb(168, 168, 168));
    EXPECT_EQ(d.GetColor(0), MakeRgb(40, 40, 40));
    EXPECT_EQ(d.GetColor(6), MakeRgb(40, 40, 80));
    EXPECT_EQ(d.GetColor(35), MakeRgb(120, 120, 120));
    std::array<COLORREF, kMaxColors> palette;
    CEmbroideryDesign::FillDefaultPalette(palette);
    EXPECT_EQ(d.GetColor(36), announced > 30 ? MakeRgb(252, 252, 252) : palette[36]);
    EXPECT_EQ(d.GetColor(55), announced > 30 ? MakeRgb(252, 252, 252) : palette[55]);
    EXPECT_EQ(d.GetColor(56), palette[56]);
  }
}

TEST_F(DstRead, BlankMarkKeepsTheDefaultPalette) {
  DstFile f("PLAIN", 35);
  for (size_t at = 401; at < 512; ++at) f.HeaderByte(at) = 7;
  std::memcpy(&f.HeaderByte(489), "   ", 3);
  f.PadTo(40).End();
  ASSERT_TRUE(Read(f));
  std::array<COLORREF, kMaxColors> palette;
  CEmbroideryDesign::FillDefaultPalette(palette);
  EXPECT_EQ(design.m_colors, palette);
}

TEST_F(DstRead, SizeLimits) {
  struct Case {
    size_t fileSize;
    bool opens;
  } cases[] = {{0, false}, {100, false}, {511, false}, {512, false}, {596, false},
               {597, true}, {899997, true}, {899998, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileSize);
    std::vector<uint8_t> bytes(c.fileSize, 0);
    if (c.fileSize >= 512) {
      DstFile f;
      bytes.assign(f.Bytes().begin(), f.Bytes().end());
      while (bytes.size() < c.fileSize) bytes.push_back(bytes.size() % 3 == 2 ? 0x03 : 0x01);
    }
    CEmbroideryDesign d;
    EXPECT_EQ(ReadDst(d, bytes, 0, buffers), c.opens);
    EXPECT_EQ(d.LastError().empty(), c.opens);
    if (!c.opens) {
      EXPECT_EQ(d.GetStitchCount(), 0u);
    }
  }
}

TEST_F(DstRead, ImageAtAnOffsetReadsFromThere) {
  DstFile f("INSIDE");
  f.Stitch(7, 7).PadTo(40).End();
  std::vector<uint8_t> wrapped(1000, 0xFF);
  wrapped.insert(wrapped.end(), f.Bytes().begin(), f.Bytes().end());
  ASSERT_TRUE(ReadDst(design, wrapped, 1000, buffers));
  EXPECT_EQ(design.GetStitchCount(), 40u);
  EXPECT_EQ(design.GetLabel().substr(0, 6), "INSIDE");
  EXPECT_FALSE(ReadDst(design, wrapped, wrapped.size() - 100, buffers));
  EXPECT_FALSE(ReadDst(design, wrapped, wrapped.size() + 5, buffers));
}

TEST_F(DstRead, MoreBlocksThanTheTablesHold) {
  // 120 colour changes and as many stops: the block tables hold 56 and 71 entries.
  DstFile f("MANY", 999);
  for (int b = 0; b < 120; ++b) f.Stitch(1, 1).Change().Change();
  f.PadTo(400).End();
  ASSERT_TRUE(Read(f));
  EXPECT_EQ(design.m_nStops, 120u);
  EXPECT_EQ(design.GetColorChangeCount(), 120u);  // 240 changes less 120 stops
}

TEST_F(DstRead, HostileBytesNeverReadOutOfBounds) {
  std::mt19937 random(1234);
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> bytes(512 + random() % 3000);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    // Many colour bits, so the stop and chenille rules are walked as well.
    if (round % 2) for (size_t i = 514; i < bytes.size(); i += 3) bytes[i] |= 0xC3;
    CEmbroideryDesign d;
    CDesignBuffers b;
    std::memcpy(b.m_szColorCodes.data(), "aAbBcCdDeEfFgGhH", 16);
    const bool ok = ReadDst(d, bytes, 0, b);
    if (ok) {
      EXPECT_LE(d.GetStitchCount(), (bytes.size() - 512) / 3);
      d.CalcExtents();
      d.MarkStops(b);
    } else {
      EXPECT_FALSE(d.LastError().empty());
    }
  }
}

TEST_F(DstRead, MarkStopsRecountsFromTheRawRecords) {
  DstFile f;
  f.PadTo(10).Change().Change().PadTo(20).Change().PadTo(40).End();
  ASSERT_TRUE(Read(f));
  EXPECT_EQ(design.GetColorChangeCount(), 2u);
  buffers.m_abBlockIsStop.fill(1);
  design.MarkStops(buffers);
  EXPECT_EQ(design.GetColorChangeCount(), 3u);  // counts the stop too
  EXPECT_EQ(design.m_nStops, 1u);
  EXPECT_EQ(buffers.m_abBlockIsStop[0], 0);
  EXPECT_EQ(buffers.m_abBlockIsStop[1], 1);
  EXPECT_EQ(buffers.m_abBlockIsStop[2], 0);
  EXPECT_EQ(buffers.m_abBlockIsStop[3], 0);
}
