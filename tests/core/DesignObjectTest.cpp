/*
 * Tests the embroidery design object: its empty defaults, which file-name extensions reach a
 * reader, how a failed open is reported, the cap on colour changes, the colour codes read from the
 * header, the extents built from the running sums of the moves, and copying for sending. The
 * helpers build DST bytes with DstFile, write them into a temporary root and open them through
 * OpenFile with a fresh CDesignBuffers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DstTestFiles.h"
#include "designs/EmbroideryDesign.h"
#include "platform/FileAccess.h"
#include "support/TempRoot.h"

using namespace tolv;
using tolv::testing::DstFile;
using tolv::testing::SamplePath;
using tolv::testing::TempRoot;

namespace {

// A failed write is a non-fatal expectation, so the test goes on and the later OpenFile on that
// path fails.
std::string Save(const TempRoot& root, const std::string& name, const DstFile& f) {
  const std::string path = root / name;
  EXPECT_TRUE(WriteFileAtomic(path, f.Bytes()));
  return path;
}

// `blocks` colour blocks of ten stitches each.
DstFile FileOfBlocks(int blocks) {
  DstFile f;
  for (int b = 0; b < blocks; ++b) {
    // A change goes before every block but the first, so n blocks give n - 1 changes, e.g. 26
    // blocks give 25.
    if (b > 0) f.Change();
    // The x move alternates -5, +5, so each block zigzags upward by 1 per stitch.
    for (int s = 0; s < 10; ++s) f.Stitch(s % 2 ? 5 : -5, 1);
  }
  f.PadTo(200).End();
  return f;
}

}  // namespace

TEST(DesignObject, StartsEmptyWithTheDefaultPalette) {
  CEmbroideryDesign d;
  EXPECT_EQ(d.GetLabel(), "N/D");
  EXPECT_EQ(d.GetStitchCount(), 0u);
  EXPECT_EQ(d.m_crBackground, 0xA0A0A0u);
  struct Case {
    int entry;
    COLORREF colour;
  } cases[] = {{0, 0xFC8800}, {1, 0x3C3CFC}, {10, 0x00009C}, {19, 0x7878FC}, {20, 0},        {21, 0x3C3CFC},
               {37, 0xFC8800}, {40, 0},      {60, 0},        {80, 0},        {99, 0x7878FC}, {100, 0}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(d.GetColor(c.entry), c.colour) << c.entry;
  // Even an empty design answers for record 0, and its extents are at least 1 wide, never 0.
  EXPECT_EQ(d.GetStitchFlags(0), 1);
  EXPECT_EQ(d.GetStitchPos(0).x, 0);
  EXPECT_EQ(d.CalcExtents().cx, 1);
}

TEST(DesignObject, ExtensionSpellingChoosesTheReader) {
  TempRoot root;
  const DstFile f = FileOfBlocks(2);
  struct Case {
    const char* name;
    bool opens;
  } cases[] = {{"a.DST", true}, {"a.dst", true}, {"a.Dst", false}, {"a.dSt", false}, {"a.txt", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    // The path is recorded even when the open fails, and LastError is empty exactly when it
    // succeeds.
    EXPECT_EQ(d.OpenFile(Save(root, c.name, f), buffers), c.opens);
    EXPECT_EQ(d.LastError().empty(), c.opens);
    EXPECT_EQ(d.GetFilePath(), root / c.name);
  }
}

TEST(DesignObject, EveryMachineSpellingReachesAReader) {
  TempRoot root;
  const DstFile f = FileOfBlocks(2);
  // Only the DST reader takes these bytes; what matters is that no other spelling is "unknown".
  for (const char* name : {"a.DAT", "a.dat", "a.EXP", "a.exp", "a.KSM", "a.ksm", "a.10o", "a.10O", "a.u01",
                           "a.U05", "a.PEC", "a.pec", "a.HUS", "a.hus", "a.PES", "a.pes", "a.JPG", "a.jpg"}) {
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    d.OpenFile(Save(root, name, f), buffers);
    // "desconocido" in the error marks an extension that no reader takes.
    EXPECT_EQ(d.LastError().find("desconocido"), std::string::npos) << name;
  }
  // Mixed spellings and unlisted extensions get that error instead.
  for (const char* name : {"a.Dst", "a.Pes", "a.10x", "a.jpeg"}) {
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    EXPECT_FALSE(d.OpenFile(Save(root, name, f), buffers));
    EXPECT_NE(d.LastError().find("desconocido"), std::string::npos) << name;
  }
}

TEST(DesignObject, FailedOpenDoesNotPassForTheLastDesign) {
  TempRoot root;
  CEmbroideryDesign d;
  CDesignBuffers buffers;
  ASSERT_TRUE(d.OpenFile(SamplePath("star/Star.DST"), buffers));
  // This fails on the mixed spelling "Dst", not on the bytes, which opened in the tests above.
  EXPECT_FALSE(d.OpenFile(Save(root, "star.Dst", FileOfBlocks(2)), buffers));
  EXPECT_FALSE(d.LastError().empty());
  EXPECT_FALSE(d.OpenFile(root / "missing.dst", buffers));
  // The error for a missing file names it.
  EXPECT_NE(d.LastError().find("missing.dst"), std::string::npos);
  EXPECT_FALSE(d.OpenFile("", buffers));
  // After failed opens the label is back to "N/D", so the star design loaded first is not shown as
  // current.
  EXPECT_EQ(d.GetLabel(), "N/D");
}

TEST(DesignObject, OneStitchIsNoDesign) {
  TempRoot root;
  DstFile f;
  f.Stitch(10, 10).End().PadTo(60, 0, 0);  // records after the end do not count
  CEmbroideryDesign d;
  CDesignBuffers buffers;
  EXPECT_FALSE(d.OpenFile(Save(root, "one.dst", f), buffers));
  // The open is refused, yet the single stitch still counts.
  EXPECT_EQ(d.GetStitchCount(), 1u);
}

TEST(DesignObject, ColourChangesAreCappedAt56) {
  TempRoot root;
  struct Case {
    int blocks;
    unsigned changes;
  } cases[] = {{26, 25}, {56, 55}, {57, 56}, {60, 56}, {200, 56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    DstFile f = FileOfBlocks(c.blocks);
    ASSERT_TRUE(d.OpenFile(Save(root, "blocks.dst", f), buffers));
    EXPECT_EQ(d.GetColorChangeCount(), c.changes);
  }
}

TEST(DesignObject, BlockCodesSkipStopsAndChenillePairs) {
  TempRoot root;
  // Blocks 0 and 1, block 2 between two bare changes (a stop), the chenille pair 3 + 4, block 5.
  DstFile f;
  // From header byte 128 the codes come five characters to a block, six blocks here.
  std::memcpy(&f.HeaderByte(128), "AB-12ZZZZZCD456fXXXXFYYYYGGGGG", 30);
  // Changes after records 10 and 30 and at 40 end blocks; the two in a row at 20 close block 2 as
  // a stop.
  f.PadTo(10).Change().PadTo(20).Change().Change().PadTo(30).Change().PadTo(40).Change().PadTo(60).End();
  for (const char* name : {"codes.DST", "codes.dst"}) {
    SCOPED_TRACE(name);
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    ASSERT_TRUE(d.OpenFile(Save(root, name, f), buffers));
    EXPECT_EQ(d.GetColorChangeCount(), 3u);
    EXPECT_EQ(d.m_nStops, 2u);
    // Only the upper-case file is read with its codes kept in the design; the lower-case one
    // blanks them in the shared buffer.
    if (std::string(name) == "codes.DST") {
      EXPECT_EQ(d.m_strColorCodes[0], "AB 12");  // '-' is a blank
      EXPECT_EQ(d.m_strColorCodes[1], "ZZZZZ");
      EXPECT_EQ(d.m_strColorCodes[2], "fXXXX");  // block 2 is a stop
      EXPECT_EQ(d.m_strColorCodes[3], "GGGGG");  // block 4 is the pair's second half
      EXPECT_TRUE(d.HasColorCode(0));
      EXPECT_TRUE(d.HasDstColorCodes());
    } else {
      // Without a codes companion the header's codes are blanked in the shared text.
      EXPECT_EQ(std::string(buffers.m_szColorCodes.data(), 25), std::string(25, ' '));
      EXPECT_EQ(std::string(buffers.m_szColorCodes.data() + 25, 5), "GGGGG");
      EXPECT_EQ(d.m_strColorCodes[0], "AB-12");  // as the header gave them
    }
  }
}

TEST(DesignObject, ExtentsFollowTheRunningSums) {
  CEmbroideryDesign d;
  ASSERT_TRUE(d.AllocateRecords(4));
  d.m_pMoves[0] = {10, 5};
  // The running sums skip this record: x goes 10, 10, 30, 25 and y goes 5, 5, -25, -25.
  d.m_pMoves[1] = {-32, -128};  // counts as no move
  d.m_pMoves[2] = {20, -30};
  d.m_pMoves[3] = {-5, 0};
  d.m_nStitches = 4;
  const DesignSize size = d.CalcExtents();
  // The origin always counts, so the minimum x stays 0 even though no sum is below 10.
  EXPECT_EQ(d.m_nMinX, 0);  // never below the origin
  EXPECT_EQ(d.m_nMaxX, 30);
  EXPECT_EQ(d.m_nMaxY, 5);
  EXPECT_EQ(d.m_nMinY, -25);
  EXPECT_EQ(d.m_nEndX, 25);
  EXPECT_EQ(d.m_nEndY, -25);
  // Width is 30 - 0 = 30 and height 5 - (-25) = 30.
  EXPECT_EQ(size.cx, 30);
  EXPECT_EQ(size.cy, 30);
  // With no stitches the extents fall back to 1, the maxima are reset, and the stored width is
  // left as it was.
  d.m_nStitches = 0;
  EXPECT_EQ(d.CalcExtents().cx, 1);
  EXPECT_EQ(d.m_nWidth, 30);  // kept
  EXPECT_EQ(d.m_nMaxX, 0);
}

TEST(DesignObject, CopyForSendingTakesRecordsNotLabel) {
  CEmbroideryDesign source;
  CDesignBuffers buffers;
  ASSERT_TRUE(source.OpenFile(SamplePath("star/Star.DST"), buffers));
  source.m_colors[5] = 0x123456;
  source.m_colors[70] = 0x654321;
  CEmbroideryDesign copy;
  copy.m_pRawBytes = {1, 2, 3};
  copy.m_nStops = 7;
  // CopyFrom takes the stitches, moves, flags, block counts, path and the first 60 colours; it
  // leaves the label at "N/D", keeps m_nStops and clears the raw bytes.
  copy.CopyFrom(source);
  EXPECT_EQ(copy.GetStitchCount(), source.GetStitchCount());
  EXPECT_EQ(copy.GetColorChangeCount(), 1u);
  EXPECT_EQ(copy.GetColor(5), 0x123456u);
  EXPECT_NE(copy.GetColor(70), 0x654321u);  // only the first 60 colours
  EXPECT_EQ(copy.GetStitchPos(1000).x, source.GetStitchPos(1000).x);
  EXPECT_EQ(copy.GetStitchFlags(2565), source.GetStitchFlags(2565));
  EXPECT_EQ(copy.m_anBlockStitches[1], source.m_anBlockStitches[1]);
  EXPECT_EQ(copy.GetFilePath(), source.GetFilePath());
  EXPECT_EQ(copy.GetLabel(), "N/D");
  EXPECT_EQ(copy.m_nStops, 7u);
  EXPECT_TRUE(copy.m_pRawBytes.empty());
}
