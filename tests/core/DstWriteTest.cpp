#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DstTestFiles.h"
#include "designs/DstFormat.h"
#include "designs/EmbroideryDesign.h"
#include "designs/JobHeader.h"
#include "support/TempRoot.h"

using namespace tolv;
using tolv::testing::FillDesign;
using tolv::testing::Record;
using tolv::testing::SamplePath;

namespace {

// A zig-zag design of `blocks` colour blocks, each closed by a bare colour change.
std::vector<Record> Blocks(int blocks, int stitchesPerBlock = 12) {
  std::vector<Record> r;
  for (int b = 0; b < blocks; ++b) {
    if (b > 0) r.push_back({0, 0, 0xC0});
    for (int s = 0; s < stitchesPerBlock; ++s) r.push_back({s % 2 ? 30 : -25, b % 3 - 1, 0x80});
  }
  return r;
}

CJobHeader JobWithColours() {
  CJobHeader job;
  job.name = "estrella ñandú grande y larga";
  for (int k = 0; k < kJobHeaderBlocks; ++k) job.colour[k] = MakeRgb(255 - 3 * k, 7 * k + 1, 4 * k + 2);
  return job;
}

std::string Text(const std::vector<uint8_t>& file, size_t at, size_t length) {
  return std::string(reinterpret_cast<const char*>(file.data() + at), length);
}

void ExpectSameRecords(const CEmbroideryDesign& a, const CEmbroideryDesign& b) {
  ASSERT_EQ(a.GetStitchCount(), b.GetStitchCount());
  for (unsigned i = 0; i < a.GetStitchCount(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(a.m_pMoves[i].dx, b.m_pMoves[i].dx);
    ASSERT_EQ(a.m_pMoves[i].dy, b.m_pMoves[i].dy);
    ASSERT_EQ(a.GetStitchFlags(i), b.GetStitchFlags(i));
    ASSERT_EQ(a.GetStitchPos(i).x, b.GetStitchPos(i).x);
    ASSERT_EQ(a.GetStitchPos(i).y, b.GetStitchPos(i).y);
  }
}

COLORREF RoundedDown(COLORREF c) { return MakeRgb(RedOf(c) & ~3, GreenOf(c) & ~3, BlueOf(c) & ~3); }

}  // namespace

TEST(DstWrite, JobFileOfEverySampleReadsBackWhole) {
  for (const char* path : {"star/Star.DST", "shamrockin/shamrockin.dst", "logo/Embroidermodder.dst"}) {
    SCOPED_TRACE(path);
    CEmbroideryDesign original;
    CDesignBuffers buffers;
    ASSERT_TRUE(original.OpenFile(SamplePath(path), buffers));
    const CJobHeader job = JobWithColours();
    const std::vector<uint8_t> file = original.WriteDstForJob(job, buffers);

    // Every record is written: ST: is the design's own count.
    EXPECT_EQ(Text(file, 20, 11), "ST:" + std::string(7 - std::to_string(original.GetStitchCount()).size(), ' ') +
                                      std::to_string(original.GetStitchCount()) + "\r");
    EXPECT_EQ(file.size(), 512 + 3 * (original.GetStitchCount() + 1));

    CEmbroideryDesign back;
    CDesignBuffers backBuffers;
    ASSERT_TRUE(ReadDst(back, file, 0, backBuffers)) << back.LastError();
    ExpectSameRecords(original, back);
    EXPECT_EQ(back.GetColorChangeCount(), original.GetColorChangeCount());
    EXPECT_EQ(back.GetLabel(), "ESTRELLA ÑANDÚ G");  // capitals, cut to 16 characters
    EXPECT_EQ(back.m_crBackground, MakeRgb(168, 168, 168));
    for (int k = 0; k < 36; ++k) EXPECT_EQ(back.GetColor(k), RoundedDown(job.colour[k])) << k;
  }
}

TEST(DstWrite, JobColoursOfAll56BlocksRoundTrip) {
  CEmbroideryDesign design;
  FillDesign(design, Blocks(40));
  CDesignBuffers buffers;
  buffers.m_szColorCodes[0] = '2';  // no codes
  const CJobHeader job = JobWithColours();
  const std::vector<uint8_t> file = design.WriteDstForJob(job, buffers);
  EXPECT_EQ(Text(file, 31, 7), "CO: 39\r");
  EXPECT_EQ(Text(file, 128, 200), std::string(200, ' '));
  EXPECT_EQ(Text(file, 489, 3), "***");

  CEmbroideryDesign back;
  ASSERT_TRUE(ReadDst(back, file, 0, buffers));
  ExpectSameRecords(design, back);
  for (int k = 0; k < 56; ++k) EXPECT_EQ(back.GetColor(k), RoundedDown(job.colour[k])) << k;
}

TEST(DstWrite, HeaderFieldsSitAtTheirOffsets) {
  CEmbroideryDesign design;
  // Extents: X from -2 to 5 and Y from -40 to 0.
  FillDesign(design, {{-2, 0, 0x80}, {7, -40, 0x80}, {0, 0, 0x80}});
  uint8_t buffer[200];
  std::memset(buffer, 0x55, sizeof buffer);
  design.WriteDstHeaderText(buffer, "Bordado");
  const std::vector<uint8_t> text(buffer, buffer + sizeof buffer);
  EXPECT_EQ(Text(text, 0, 20), "LA:Bordado         \r");
  EXPECT_EQ(Text(text, 20, 11), "ST:      3\r");
  EXPECT_EQ(Text(text, 31, 7), "CO:  0\r");
  EXPECT_EQ(Text(text, 38, 36), "+X:    4\r-X:    3\r+Y:   20\r-Y:   20\r");
  EXPECT_EQ(Text(text, 74, 40), "AX:+    0\rAY:+    0\rMX:+    0\rMY:+    0\r");
  EXPECT_EQ(Text(text, 114, 11), "PD:******\r\x1A");
  EXPECT_EQ(buffer[125], 0x55);  // nothing after the text is touched
}

TEST(DstWrite, LongMovesBecomeSeveralRecords) {
  CEmbroideryDesign design;
  FillDesign(design, {{10, 10, 0x80}, {500, -300, 0x81}, {-130, 0, 0x80}, {5, 5, 0x80}});
  CDesignBuffers buffers;
  const std::vector<uint8_t> file = design.WriteDstForJob(CJobHeader{}, buffers);
  // 500 needs 5 records and -130 needs 2: 9 records in all, and ST: says so.
  EXPECT_EQ(Text(file, 20, 11), "ST:      9\r");
  ASSERT_EQ(file.size(), 512 + 3 * 10u);

  CEmbroideryDesign back;
  // Pad to the reader's smallest size with records after the end.
  std::vector<uint8_t> padded = file;
  padded.resize(700, 0);
  ASSERT_TRUE(ReadDst(back, padded, 0, buffers));
  ASSERT_EQ(back.GetStitchCount(), 9u);
  for (unsigned i = 1; i <= 5; ++i) EXPECT_EQ(back.GetStitchFlags(i), 0x81) << i;  // the long jump
  EXPECT_EQ(back.GetStitchFlags(6), 0x81);  // the long stitch's leading jump
  EXPECT_EQ(back.GetStitchFlags(7), 0x80);  // and its needle drop
  EXPECT_EQ(back.GetStitchPos(5).x, design.GetStitchPos(1).x);
  EXPECT_EQ(back.GetStitchPos(5).y, design.GetStitchPos(1).y);
  EXPECT_EQ(back.GetStitchPos(8).x, design.GetStitchPos(3).x);
  EXPECT_EQ(back.GetStitchPos(8).y, design.GetStitchPos(3).y);
}

TEST(DstWrite, CodesStopAt40BlocksAndNeverReachTheColours) {
  CEmbroideryDesign design;
  FillDesign(design, Blocks(45));
  CDesignBuffers buffers;
  for (int b = 0; b < 45; ++b) {
    const std::string code = "C00" + std::to_string(10 + b).substr(0, 2);
    std::memcpy(&buffers.m_szColorCodes[5 * b], code.data(), 5);
  }
  const std::vector<uint8_t> file = design.WriteDstForJob(JobWithColours(), buffers);
  EXPECT_EQ(Text(file, 128, 5), "C0010");
  EXPECT_EQ(Text(file, 323, 5), "C0049");
  EXPECT_EQ(Text(file, 328, 3), "   ");
  EXPECT_EQ(file[331], RedOf(JobWithColours().colour[36]) / 4);

  CEmbroideryDesign back;
  CDesignBuffers backBuffers;
  ASSERT_TRUE(ReadDst(back, file, 0, backBuffers));
  EXPECT_EQ(back.m_strColorCodes[39], "C0049");
  EXPECT_EQ(back.GetColor(36), RoundedDown(JobWithColours().colour[36]));
}

TEST(DstWrite, ColourChangeWithAMoveKeepsBoth) {
  CEmbroideryDesign design;
  std::vector<Record> records = Blocks(2, 150);
  records[150] = {40, -20, 0xC0};  // a stitch that starts the new colour
  records.push_back({50, 60, 0xC1});  // a jump that starts a colour
  records.push_back({1, 1, 0x80});
  FillDesign(design, records);
  CDesignBuffers buffers;
  CEmbroideryDesign back;
  ASSERT_TRUE(ReadDst(back, design.WriteDstForJob(CJobHeader{}, buffers), 0, buffers));
  // The stitch goes as a bare change and a stitch after it; the jump stays one record.
  ASSERT_EQ(back.GetStitchCount(), design.GetStitchCount() + 1);
  EXPECT_EQ(back.GetStitchFlags(150), 0xC0);
  EXPECT_EQ(back.GetStitchFlags(151), 0x80);
  EXPECT_EQ(back.GetStitchFlags(back.GetStitchCount() - 2), 0xC1);
  EXPECT_EQ(back.GetColorChangeCount(), 2u);
  const unsigned last = design.GetStitchCount() - 1;
  EXPECT_EQ(back.GetStitchPos(last + 1).x, design.GetStitchPos(last).x);
  EXPECT_EQ(back.GetStitchPos(last + 1).y, design.GetStitchPos(last).y);
}

TEST(DstWrite, ReceivedDesignWriterUsesBordadoAndMakesTheLastStitchAJump) {
  CEmbroideryDesign design;
  std::vector<Record> records = Blocks(1, 200);
  records[198].flags = 0x81;
  FillDesign(design, records);
  const std::vector<uint8_t> file = design.WriteDst();
  EXPECT_EQ(Text(file, 0, 20), "LA:Bordado         \r");
  EXPECT_EQ(Text(file, 20, 11), "ST:    200\r");
  EXPECT_EQ(Text(file, 125, 387), std::string(387, ' '));
  EXPECT_EQ(design.GetStitchFlags(199), 0x81);  // changed in the design too
  CEmbroideryDesign back;
  CDesignBuffers buffers;
  ASSERT_TRUE(ReadDst(back, file, 0, buffers));
  ExpectSameRecords(design, back);
}

TEST(DstWrite, AbsurdExtentsKeepTheHeaderInPlace) {
  CEmbroideryDesign design;
  std::vector<Record> records(2000, {121, -121, 0x81});
  FillDesign(design, records);  // 242,000 units wide: more than five digits
  const std::vector<uint8_t> file = design.WriteDst();
  EXPECT_EQ(Text(file, 38, 3), "+X:");
  EXPECT_EQ(Text(file, 65, 3), "-Y:");
  EXPECT_EQ(Text(file, 114, 11), "PD:******\r\x1A");
}
