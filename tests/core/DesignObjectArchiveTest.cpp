#include <gtest/gtest.h>

#include "DstTestFiles.h"
#include "designs/EmbroideryDesign.h"
#include "designs/JobHeader.h"
#include "platform/Archive.h"
#include "support/TempRoot.h"

using namespace tolv;
using tolv::testing::FillDesign;
using tolv::testing::Record;
using tolv::testing::SamplePath;

namespace {

std::vector<uint8_t> Store(CEmbroideryDesign& d) {
  CArchive ar;
  d.Serialize(ar);
  return ar.TakeBuffer();
}

void Load(CEmbroideryDesign& d, const std::vector<uint8_t>& bytes) {
  CArchive ar(bytes);
  d.Serialize(ar);
  EXPECT_EQ(ar.Remaining(), 0u);
}

}  // namespace

TEST(DesignArchive, SampleRoundTrips) {
  CEmbroideryDesign original;
  CDesignBuffers buffers;
  ASSERT_TRUE(original.OpenFile(SamplePath("star/Star.DST"), buffers));
  for (int i = 0; i < 50; ++i) original.m_colors[i] = MakeRgb(i, 2 * i, 3 * i);
  const std::vector<uint8_t> bytes = Store(original);
  const unsigned n = original.GetStitchCount();
  ASSERT_EQ(bytes.size(), 2 + 200 + 3 * (n + 1u));
  EXPECT_EQ(bytes[0] | bytes[1] << 8, static_cast<int>(n));

  CEmbroideryDesign back;
  Load(back, bytes);
  ASSERT_EQ(back.GetStitchCount(), n);
  EXPECT_EQ(back.GetColorChangeCount(), 1u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(back.GetColor(i), original.GetColor(i));
  for (unsigned i = 0; i < n; ++i) {
    ASSERT_EQ(back.m_pMoves[i].dx, original.m_pMoves[i].dx) << i;
    ASSERT_EQ(back.m_pMoves[i].dy, original.m_pMoves[i].dy) << i;
    ASSERT_EQ(back.GetStitchFlags(i), original.GetStitchFlags(i)) << i;
    ASSERT_EQ(back.GetStitchPos(i).y, original.GetStitchPos(i).y) << i;
  }
  EXPECT_EQ(back.m_nWidth, original.m_nWidth);
  EXPECT_EQ(back.m_nHeight, original.m_nHeight);
  EXPECT_GT(back.m_dThreadLength, 0);
}

TEST(DesignArchive, EmptyDesignIsCountColoursAndEnd) {
  CEmbroideryDesign empty;
  const std::vector<uint8_t> bytes = Store(empty);
  ASSERT_EQ(bytes.size(), 205u);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[202], 0);
  EXPECT_EQ(bytes[203], 0);
  EXPECT_EQ(bytes[204], 0xF3);
  CEmbroideryDesign back;
  FillDesign(back, {{1, 1, 0x80}, {2, 2, 0x80}});
  Load(back, bytes);
  EXPECT_EQ(back.GetStitchCount(), 0u);
  EXPECT_EQ(back.GetColorChangeCount(), 0u);
}

TEST(DesignArchive, RecordsThatTheStoredFormCannotHoldAsTheyAre) {
  CEmbroideryDesign d;
  FillDesign(d, {{10, 10, 0x80},
           {0, -81, 0x83},    // a stop with a move: survives as bit 0x40 of the third byte
           {5, 5, 0x83},      // a stop whose bytes would read as a colour change
           {40, -20, 0xC0},   // a colour change that carries a move
           {300, 0, 0x80},    // longer than one record can hold
           {1, 1, 0x81},
           {2, 2, 0x80}});    // after a jump: stored as a jump
  const std::vector<uint8_t> bytes = Store(d);
  EXPECT_EQ(d.GetStitchFlags(6), 0x81);  // changed in the design too
  CEmbroideryDesign back;
  Load(back, bytes);
  // 7 records + the split stop + the split change + 2 more for the long stitch.
  ASSERT_EQ(back.GetStitchCount(), 11u);
  EXPECT_EQ(back.m_pRawBytes[3 * 1 + 2] & 0x40, 0x40);
  EXPECT_EQ(back.GetStitchFlags(1), 0x81);
  EXPECT_EQ(back.GetStitchFlags(2), 0x81);
  EXPECT_EQ(back.GetStitchFlags(3), 0xC0);
  EXPECT_EQ(back.GetStitchFlags(4), 0xC0);
  EXPECT_EQ(back.GetStitchFlags(5), 0x80);
  EXPECT_EQ(back.GetColorChangeCount(), 2u);
  // Nothing moved: every original position is still reached.
  EXPECT_EQ(back.GetStitchPos(5).x, d.GetStitchPos(3).x);
  EXPECT_EQ(back.GetStitchPos(5).y, d.GetStitchPos(3).y);
  EXPECT_EQ(back.GetStitchPos(10).x, d.GetStitchPos(6).x);
  EXPECT_EQ(back.GetStitchPos(10).y, d.GetStitchPos(6).y);
}

TEST(DesignArchive, RefusesMoreRecordsThanTheCountHolds) {
  CEmbroideryDesign fits, tooBig;
  FillDesign(fits, std::vector<Record>(65535, {1, 0, 0x80}));
  EXPECT_EQ(Store(fits).size(), 2 + 200 + 3 * 65536u);
  FillDesign(tooBig, std::vector<Record>(65536, {1, 0, 0x80}));
  CArchive ar;
  EXPECT_THROW(tooBig.Serialize(ar), CArchiveException);
  EXPECT_TRUE(ar.Buffer().empty());  // nothing half written
  EXPECT_NE(tooBig.LastError().find("65535"), std::string::npos);
}

TEST(DesignArchive, ShortOrLyingStreamsThrow) {
  CEmbroideryDesign d;
  FillDesign(d, {{10, 10, 0x80}, {0, 0, 0xC0}, {5, 5, 0x80}});
  const std::vector<uint8_t> bytes = Store(d);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    CEmbroideryDesign back;
    std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
    CArchive ar(part);
    EXPECT_THROW(back.Serialize(ar), CArchiveException) << cut;
  }
  std::vector<uint8_t> lying = bytes;
  lying[0] = lying[1] = 0xFF;  // 65535 records announced
  CEmbroideryDesign back;
  CArchive ar(lying);
  EXPECT_THROW(back.Serialize(ar), CArchiveException);
}

TEST(DesignArchive, ManyColourChangesLoadCapped) {
  std::vector<Record> records;
  for (int b = 0; b < 80; ++b) records.insert(records.end(), {{3, 3, 0x80}, {0, 0, 0xC0}});
  CEmbroideryDesign d, back;
  FillDesign(d, records);
  Load(back, Store(d));
  EXPECT_EQ(back.GetStitchCount(), 160u);
  EXPECT_EQ(back.GetColorChangeCount(), 56u);
}

TEST(JobHeader, ArchiveRoundTrip) {
  CJobHeader job;
  job.name = "ROSA.DST";
  job.stitches = 12345;
  job.colours = 3;
  job.width = 12;
  job.height = 7;
  job.client = "Muñoz";
  job.cost = 1.5;
  job.threadCost = 0.25;
  job.month = "Diciembre";
  job.year = "2026";
  job.day = "12";
  job.machine = 2;
  job.pieces = 40;
  for (int i = 0; i < 3; ++i) {
    job.threadLength[i] = 1.25 * i;
    job.colour[i] = MakeRgb(10 * i, 20, 30);
    job.threadCode[i] = "18" + std::to_string(i);
    job.threadName[i] = "Rojo pasión";
  }
  CArchive out;
  job.Serialize(out);
  CJobHeader back;
  CArchive in(out.Buffer());
  back.Serialize(in);
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(back.name, job.name);
  EXPECT_EQ(back.client, "Muñoz");
  EXPECT_EQ(back.stitches, 12345);
  EXPECT_EQ(back.colours, 3);
  EXPECT_EQ(back.width, 12);
  EXPECT_EQ(back.cost, 1.5);
  EXPECT_EQ(back.month, "Diciembre");
  EXPECT_EQ(back.pieces, 40);
  EXPECT_EQ(back.colour[2], job.colour[2]);
  EXPECT_EQ(back.threadLength[2], 2.5);
  EXPECT_EQ(back.threadCode[1], "181");
  EXPECT_EQ(back.threadName[0], "Rojo pasión");
}

TEST(JobHeader, RefusesMoreBlocksThanTheTable) {
  CJobHeader job;
  job.colours = 61;
  CArchive out;
  EXPECT_THROW(job.Serialize(out), CArchiveException);
  job.colours = 0;
  CArchive ok;
  job.Serialize(ok);
  std::vector<uint8_t> bytes = ok.Buffer();
  bytes[1 + 4] = 61;  // the colours field after the empty name and the stitch count
  CJobHeader back;
  CArchive in(bytes);
  EXPECT_THROW(back.Serialize(in), CArchiveException);
}
