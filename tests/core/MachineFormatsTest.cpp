// DAT, U??, EXP, KSM, 10o and HUS: the record rules, the layouts real files use, and the writers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "designs/EmbroideryDesign.h"
#include "designs/MachineFormats.h"
#include "support/DesignFiles.h"
#include "support/TempRoot.h"

namespace tolv {
namespace {

using testing::MovesOf;
using testing::SampleBytes;
using Bytes = std::vector<uint8_t>;
using Moves = std::vector<std::pair<int, int>>;

Bytes WithHeader(size_t header, uint8_t fill, Bytes records) {
  Bytes file(header, fill);
  file.insert(file.end(), records.begin(), records.end());
  return file;
}

// Barudan records after the 129-byte DAT header.
Bytes Dat(Bytes records) { return WithHeader(129, ' ', std::move(records)); }

TEST(DatFormat, SignBitsJumpAndColourChange) {
  CEmbroideryDesign d;
  // E1 10 20: both sign bits, jump; 88: colour change; 89: colour change that is also a jump.
  const Bytes file = Dat({0x80, 5, 6, 0xE1, 0x10, 0x20, 0x88, 0, 0, 0x80, 1, 1, 0x89, 0, 0, 0x80, 2, 2,
                          0xF8, 0, 0});
  ASSERT_TRUE(ReadDat(d, file));
  EXPECT_EQ(MovesOf(d), (Moves{{6, 5}, {-32, -16}, {0, 0}, {1, 1}, {0, 0}, {2, 2}}));
  EXPECT_EQ(d.GetStitchFlags(1), 0x81);
  EXPECT_EQ(d.GetStitchFlags(2), 0xC0);
  EXPECT_EQ(d.GetStitchFlags(4), 0xC1);
  EXPECT_EQ(d.GetColorChangeCount(), 2u);
  EXPECT_EQ(d.m_anBlockStitches[1], 2);  // the change itself counts in its new block
  EXPECT_NEAR(d.m_dThreadLength, std::hypot(6, 5) + std::hypot(32, 16) + std::hypot(1, 1) + std::hypot(2, 2), 1e-9);
}

TEST(DatFormat, EmptyRecordsAreSkippedInDatButEndUxx) {
  CEmbroideryDesign dat, u;
  EXPECT_FALSE(ReadDat(dat, Dat(Bytes(300, 0))));
  EXPECT_EQ(dat.GetStitchCount(), 0u);
  EXPECT_FALSE(ReadU(u, WithHeader(256, '0', Bytes(300, 0))));
  EXPECT_EQ(u.GetStitchCount(), 0u);

  // In DAT an empty record between two stitches disappears; in U?? it ends the design.
  const Bytes records = {0x80, 1, 1, 0, 0, 0, 0x80, 2, 2, 0xF8, 0, 0};
  ASSERT_TRUE(ReadDat(dat, Dat(records)));
  EXPECT_EQ(dat.GetStitchCount(), 2u);
  ASSERT_TRUE(ReadU(u, WithHeader(256, '0', records)));
  EXPECT_EQ(u.GetStitchCount(), 1u);
}

TEST(DatFormat, RealLayoutsOfOtherPrograms) {
  // A 256-byte header with x, y in sign and magnitude: the shamrock's DAT starts with two moves.
  CEmbroideryDesign sunstar;
  ASSERT_TRUE(ReadDat(sunstar, SampleBytes("shamrockin/shamrockin.dat")));
  EXPECT_EQ(MovesOf(sunstar)[0], (std::pair{-36, -93}));
  EXPECT_EQ(sunstar.GetStitchFlags(0), 0x81);
  EXPECT_EQ(sunstar.GetColorChangeCount(), 0u);  // 87 before a trim is the last stitch, not a change

  // No header at all: the star's DAT, whose one real colour change is where its DST has it.
  CEmbroideryDesign headerless, dst;
  CDesignBuffers buffers;
  ASSERT_TRUE(ReadDat(headerless, SampleBytes("star/Star.dat")));
  ASSERT_TRUE(dst.OpenFile(testing::SamplePath("star/Star.DST"), buffers));
  EXPECT_EQ(headerless.GetStitchFlags(0), 0x81);
  EXPECT_EQ(MovesOf(headerless)[0], (std::pair{0, -75}));
  EXPECT_TRUE(headerless.GetStitchFlags(1457) & kFlagColorChange);
  headerless.CalcExtents();
  dst.CalcExtents();
  EXPECT_EQ(headerless.m_nMinX, dst.m_nMinX);
  EXPECT_EQ(headerless.m_nMaxY, dst.m_nMaxY);
}

TEST(KsmFormat, MagnitudesSignsAndControlCodes) {
  CEmbroideryDesign d;
  // 05 0A 60: dy -5, dx -10. 00 00 87 is a trim, 00 00 8C a colour change, 03 04 82 the
  // colour change this program writes. The last record is never read.
  const Bytes file = WithHeader(512, 0, {0x05, 0x0A, 0xE0, 0x00, 0x00, 0x87, 0x01, 0x02, 0x80,
                                         0x00, 0x00, 0x8C, 0x03, 0x04, 0x82, 0x07, 0x07, 0x80,
                                         0x00, 0x00, 0x88});
  ASSERT_TRUE(ReadKsm(d, file));
  EXPECT_EQ(MovesOf(d), (Moves{{-10, -5}, {0, 0}, {2, 1}, {0, 0}, {4, 3}, {7, 7}}));
  EXPECT_EQ(d.GetStitchFlags(1), 0x81);
  EXPECT_EQ(d.GetStitchFlags(3), 0xC0);
  EXPECT_EQ(d.GetStitchFlags(4), 0xC0);
  EXPECT_EQ(d.GetColorChangeCount(), 2u);

  CEmbroideryDesign star;
  ASSERT_TRUE(ReadKsm(star, SampleBytes("star/Star.ksm")));
  EXPECT_EQ(star.GetColorChangeCount(), 1u);
  EXPECT_TRUE(star.GetStitchFlags(1459) & kFlagColorChange);
}

TEST(MachineFormats, HeaderWithoutRecordsIsRefused) {
  for (size_t size : {size_t{128}, size_t{129}, size_t{131}}) {
    CEmbroideryDesign d;
    EXPECT_FALSE(ReadDat(d, Bytes(size, 0x80))) << size;
    EXPECT_FALSE(d.LastError().empty());
  }
  for (size_t size : {size_t{200}, size_t{256}, size_t{258}}) {
    CEmbroideryDesign d;
    EXPECT_FALSE(ReadU(d, Bytes(size, 0x80))) << size;
    EXPECT_FALSE(d.LastError().empty());
  }
  CEmbroideryDesign d;
  EXPECT_FALSE(ReadKsm(d, Bytes(512, 0)));
  EXPECT_FALSE(d.LastError().empty());
}

TEST(ExpFormat, EscapesForJumpAndColourChange) {
  CEmbroideryDesign d;
  Bytes file = {0x0A, 0x05, 0x80, 0x02, 0x14, 0x00, 0x80, 0x01, 0x00, 0x00, 0x0A, 0x0A};
  file.resize(100, 0);  // shorter files are refused; 00 00 pairs are empty moves
  ASSERT_TRUE(ReadExp(d, file));
  const Moves moves = MovesOf(d);
  ASSERT_GE(moves.size(), 4u);
  EXPECT_EQ((Moves{moves.begin(), moves.begin() + 4}), (Moves{{10, 5}, {20, 0}, {0, 0}, {10, 10}}));
  EXPECT_EQ(d.GetStitchFlags(1), 0x81);
  EXPECT_EQ(d.GetStitchFlags(2), 0xC0);
  EXPECT_EQ(d.GetStitchPos(2).x, d.GetStitchPos(1).x);
  EXPECT_EQ(d.GetColorChangeCount(), 1u);
  EXPECT_EQ(d.m_dThreadLength, 0.0);  // EXP counts no thread

  // A jump escape followed by a colour change escape is a colour change; 80 07 is a move of -128.
  Bytes other = {0x80, 0x04, 0x80, 0x03, 0x80, 0x07};
  other.resize(100, 0);
  ASSERT_TRUE(ReadExp(d, other));
  EXPECT_EQ(d.GetStitchFlags(0), 0xC0);
  EXPECT_EQ(MovesOf(d)[1], (std::pair{-128, 7}));
}

TEST(TenOFormat, StartsAtFirst8AAndStopsAtEndCodes) {
  auto file = [](size_t size) {
    Bytes f = {0x11, 0x22, 0x8A, 0x00, 0x00, 0x90, 0x05, 0x03, 0xE0, 0x02, 0x01, 0x85, 0x00, 0x00,
               0x80, 0x01, 0x01, 0x87, 0x00, 0x00};
    f.resize(size, 0);
    return f;
  };
  CEmbroideryDesign d;
  EXPECT_FALSE(Read10o(d, file(100)));
  ASSERT_TRUE(Read10o(d, file(110)));
  EXPECT_EQ(MovesOf(d), (Moves{{0, 0}, {3, 5}, {-1, -2}, {0, 0}, {1, 1}}));
  EXPECT_EQ(d.GetStitchFlags(1), 0x81);
  EXPECT_EQ(d.GetStitchFlags(3), 0xC0);
  EXPECT_EQ(d.GetStitchPos(0).x, 0);  // position 0 is the origin
  EXPECT_EQ(d.GetStitchPos(1).x, 3);
  EXPECT_EQ(d.GetStitchPos(1).y, -5);
}

TEST(HusFormat, CompressedStreamsDecode) {
  CEmbroideryDesign d;
  ASSERT_TRUE(ReadHus(d, SampleBytes("star/Star.HUS"))) << d.LastError();
  EXPECT_EQ(d.GetColorChangeCount(), 1u);
  EXPECT_EQ(d.GetStitchFlags(0), 0x81);
  EXPECT_EQ(MovesOf(d)[0], (std::pair{0, -80}));
  d.CalcExtents();
  // The header's extents: +X 296, +Y 311, -X -295, -Y -312.
  EXPECT_EQ(d.m_nMaxX, 296);
  EXPECT_EQ(d.m_nMinX, -295);
  EXPECT_EQ(d.m_nMaxY, 311);
  EXPECT_EQ(d.m_nMinY, -312);
}

TEST(HusFormat, DamageIsReportedNotDecodedAsNoise) {
  const Bytes good = SampleBytes("shamrockin/shamrockin.hus");
  struct Case {
    const char* what;
    Bytes file;
  };
  Bytes badMagic = good;
  badMagic[0] = 0;
  Bytes outside = good;
  outside[0x1C] = 0xFF;  // the y stream starts past the end
  Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() - 300));
  Bytes huge = good;
  huge[7] = 0x7F;  // a stitch count no file holds
  for (const Case& c : {Case{"magic", badMagic}, Case{"offset", outside}, Case{"truncated", cut},
                        Case{"count", huge}}) {
    CEmbroideryDesign d;
    EXPECT_FALSE(ReadHus(d, c.file)) << c.what;
    EXPECT_NE(d.LastError().find("HUS"), std::string::npos) << c.what;
  }
}

TEST(DesignFormats, ExtensionSpellings) {
  testing::TempRoot root;
  struct Case {
    const char* sample;
    const char* name;
    bool opens;
  };
  for (const Case& c : {Case{"star/Star.dat", "a.DAT", true}, Case{"star/Star.dat", "a.dat", true},
                        Case{"star/Star.u01", "a.U05", true}, Case{"star/Star.u01", "a.u01", true},
                        Case{"star/Star.10O", "a.10O", true}, Case{"star/Star.10O", "a.10o", true},
                        Case{"star/Star.HUS", "a.HUS", true}, Case{"star/Star.HUS", "a.hus", true},
                        Case{"star/Star.HUS", "a.Hus", false}, Case{"star/Star.ksm", "a.Ksm", false},
                        Case{"star/Star.EXP", "a.exp", true}, Case{"star/Star.ksm", "a.KSM", true},
                        Case{"shamrockin/shamrockin.pec", "a.PEC", true},
                        Case{"shamrockin/shamrockin.pec", "a.pec", true},
                        Case{"shamrockin/shamrockin.pec", "a.Pec", false}, Case{"star/Star.pes", "a.PES", true},
                        Case{"star/Star.pes", "a.pes", true}, Case{"star/Star.pes", "a.pEs", false}}) {
    const std::string path = root / c.name;
    testing::WriteBytes(path, SampleBytes(c.sample));
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    EXPECT_EQ(d.OpenFile(path, buffers), c.opens) << c.name << ": " << d.LastError();
    EXPECT_EQ(d.LastError().empty(), c.opens) << c.name;
  }
}

TEST(MachineFormats, SecondOpenStartsThreadLengthAfresh) {
  testing::TempRoot root;
  CEmbroideryDesign d;
  CDesignBuffers buffers;
  ASSERT_TRUE(d.OpenFile(testing::SamplePath("star/Star.ksm"), buffers));
  const double first = d.m_dThreadLength;
  ASSERT_TRUE(d.OpenFile(testing::SamplePath("star/Star.ksm"), buffers));
  EXPECT_DOUBLE_EQ(d.m_dThreadLength, first);
  EXPECT_GT(first, 0);
}

TEST(MachineWriters, WhatIsWrittenReadsBack) {
  CEmbroideryDesign source;
  ASSERT_TRUE(ReadKsm(source, SampleBytes("star/Star.ksm")));
  const Moves moves = MovesOf(source);

  CEmbroideryDesign dat, ksm, ten, exp;
  ASSERT_TRUE(ReadDat(dat, source.WriteDat()));
  EXPECT_EQ(MovesOf(dat), moves);
  EXPECT_EQ(dat.GetColorChangeCount(), source.GetColorChangeCount());

  ASSERT_TRUE(ReadKsm(ksm, source.WriteKsm()));
  EXPECT_EQ(MovesOf(ksm), moves);
  EXPECT_EQ(ksm.GetColorChangeCount(), source.GetColorChangeCount());

  ASSERT_TRUE(ReadExp(exp, source.WriteExp()));
  source.CalcExtents();
  exp.CalcExtents();
  EXPECT_EQ(exp.m_nWidth, source.m_nWidth);
  EXPECT_EQ(exp.m_nHeight, source.m_nHeight);
  EXPECT_EQ(exp.GetColorChangeCount(), source.GetColorChangeCount());

  // 10o writes a colour change as a record of its own without a move, after its leading 8A record.
  ASSERT_TRUE(Read10o(ten, source.Write10o()));
  ten.CalcExtents();
  EXPECT_EQ(ten.GetColorChangeCount(), source.GetColorChangeCount());
  EXPECT_EQ(ten.GetStitchCount(), source.GetStitchCount() + 1);
}

}  // namespace
}  // namespace tolv
