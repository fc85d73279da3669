// The notes, thread-code (.cc0) and colour (.edr) files beside a design.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "designs/EmbroideryDesign.h"
#include "platform/FileAccess.h"
#include "support/DesignFiles.h"
#include "support/TempRoot.h"

namespace tolv {
namespace {

using testing::SampleBytes;
using testing::WriteBytes;
using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& s) { return {s.begin(), s.end()}; }

Bytes Edr(const std::vector<COLORREF>& colours) {
  Bytes file;
  for (COLORREF c : colours)
    file.insert(file.end(), {uint8_t(RedOf(c)), uint8_t(GreenOf(c)), uint8_t(BlueOf(c)), 0});
  file.resize(1020, 0);
  return file;
}

size_t BlanksAfter(const std::array<char, 2048>& buffer, size_t from) {
  return static_cast<size_t>(std::count(buffer.begin() + static_cast<long>(from), buffer.end(), ' '));
}

TEST(CompanionFiles, DstReadsNotesCodesAndColours) {
  testing::TempRoot root;
  WriteBytes(root / "x.dst", SampleBytes("star/Star.DST"));
  WriteBytes(root / "x.Nst", Text("hola nota!"));
  WriteBytes(root / "x.cc0", Text("AB-12CD-34"));
  WriteBytes(root / "x.edr", Edr({MakeRgb(1, 2, 3), MakeRgb(4, 5, 6)}));

  CDesignBuffers buffers;
  CEmbroideryDesign d;
  ASSERT_TRUE(d.OpenFile(root / "x.dst", buffers)) << d.LastError();
  EXPECT_EQ(buffers.m_bHasNotes, 1);
  EXPECT_EQ(buffers.m_strNotesPath, root / "x.Nst");
  EXPECT_EQ(std::string(buffers.m_szNotes.data(), 10), "hola nota!");
  EXPECT_EQ(BlanksAfter(buffers.m_szNotes, 10), 2038u);
  EXPECT_EQ(buffers.m_strColorCodePath, root / "x.cc0");
  EXPECT_EQ(d.m_strColorCodes[0], "AB 12");
  EXPECT_EQ(d.m_strColorCodes[1], "CD 34");
  EXPECT_EQ(d.GetColor(0), MakeRgb(1, 2, 3));
  EXPECT_EQ(d.GetColor(1), MakeRgb(4, 5, 6));
}

TEST(CompanionFiles, PesReadsNotesAndCodesButNoColourFile) {
  testing::TempRoot root;
  WriteBytes(root / "x.pes", SampleBytes("star/Star.pes"));
  WriteBytes(root / "x.Nes", Text("nota"));
  WriteBytes(root / "x.cc0", Text("AB-12"));
  WriteBytes(root / "x.edr", Edr({MakeRgb(1, 2, 3)}));

  CDesignBuffers buffers;
  CEmbroideryDesign d;
  ASSERT_TRUE(d.OpenFile(root / "x.pes", buffers));
  EXPECT_EQ(buffers.m_bHasNotes, 1);
  EXPECT_EQ(buffers.m_strColorCodePath, root / "x.cc0");
  EXPECT_EQ(d.GetColor(0), MakeRgb(237, 23, 31));  // from the PEC palette, not the .edr
  EXPECT_EQ(std::string(buffers.m_szColorCodes.data(), 5), "     ");  // codes are for DST only
}

TEST(CompanionFiles, MissingCompanionsAreNormal) {
  testing::TempRoot root;
  WriteBytes(root / "y.DST", SampleBytes("star/Star.DST"));
  CDesignBuffers buffers;
  buffers.m_szColorCodes.fill('K');
  CEmbroideryDesign d;
  ASSERT_TRUE(d.OpenFile(root / "y.DST", buffers));
  EXPECT_EQ(buffers.m_bHasNotes, 0);
  EXPECT_EQ(buffers.m_strNotesPath, " ");
  EXPECT_EQ(buffers.m_strColorCodePath, " ");
}

TEST(CompanionFiles, LongNotesAreCutAndOtherCaseIsFound) {
  testing::TempRoot root;
  WriteBytes(root / "z.dst", SampleBytes("star/Star.DST"));
  WriteBytes(root / "z.nst", Bytes(5000, 'n'));  // copied from Windows in small letters
  CDesignBuffers buffers;
  CEmbroideryDesign d;
  EXPECT_TRUE(d.LoadNotesFile(root / "z.dst", buffers));
  EXPECT_TRUE(std::all_of(buffers.m_szNotes.begin(), buffers.m_szNotes.end(), [](char c) { return c == 'n'; }));
}

TEST(CompanionFiles, CodeFileSkippedWhenTheDesignHasNoCodes) {
  testing::TempRoot root;
  WriteBytes(root / "w.pes", SampleBytes("star/Star.pes"));
  WriteBytes(root / "w.cc0", Text("XX-01"));
  CDesignBuffers buffers;
  buffers.m_szColorCodes.fill(' ');
  buffers.m_szColorCodes[0] = '2';  // the design before had no codes
  buffers.m_strColorCodePath = "unchanged";
  CEmbroideryDesign d;
  ASSERT_TRUE(d.OpenFile(root / "w.pes", buffers));
  EXPECT_EQ(buffers.m_strColorCodePath, "unchanged");
  EXPECT_TRUE(d.LoadColorCodeFile(root / "w.pes", buffers));  // read when asked directly
  EXPECT_EQ(std::string(buffers.m_szColorCodes.data(), 5), "XX-01");
}

TEST(CompanionFiles, EdrWithAStopBlockReadsBack) {
  testing::TempRoot root;
  CDesignBuffers buffers;
  CEmbroideryDesign d;
  d.m_strPath = root / "job.dst";
  // Three blocks; the first ends with a stop.
  d.m_nColorChanges = 1;
  d.m_nStops = 1;
  buffers.m_abBlockIsStop = {};
  buffers.m_abBlockIsStop[0] = 1;
  const std::vector<COLORREF> job = {MakeRgb(10, 20, 30), MakeRgb(40, 50, 60), MakeRgb(70, 80, 90)};
  ASSERT_TRUE(d.WriteEdrFile(job, buffers));

  Bytes file;
  ASSERT_TRUE(ReadFileBytes(root / "job.edr", file).ok);
  ASSERT_EQ(file.size(), 1020u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 16),
            (Bytes{0, 0, 0, 0, 10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0}));
  EXPECT_TRUE(std::all_of(file.begin() + 16, file.begin() + 1016, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(Bytes(file.begin() + 1016, file.end()), (Bytes{0xFF, 0xFF, 0xFF, 0}));
  EXPECT_EQ(Bytes(buffers.m_abEdrImage.begin(), buffers.m_abEdrImage.end()), file);

  CEmbroideryDesign back;
  back.m_nColorChanges = 1;
  back.m_nStops = 1;
  ASSERT_TRUE(back.ReadEdrFile(root / "job.dst", buffers));
  EXPECT_EQ(back.GetColor(0), job[0]);
  EXPECT_EQ(back.GetColor(1), job[1]);
}

TEST(CompanionFiles, EdrNeverOverflowsItsEntries) {
  testing::TempRoot root;
  CDesignBuffers buffers;
  buffers.m_abBlockIsStop.fill(1);  // every block a stop: a zero entry before each colour
  CEmbroideryDesign d;
  d.m_strPath = root / "big.dst";
  d.m_nColorChanges = 400;
  const std::vector<COLORREF> job(400, MakeRgb(9, 9, 9));
  ASSERT_TRUE(d.WriteEdrFile(job, buffers));
  EXPECT_EQ(buffers.m_abEdrImage[4 * 254], 0xFF);
  EXPECT_EQ(buffers.m_abEdrImage[4 * 253 + 3], 0);

  // A colour file longer than the design's blocks, or shorter, reads only what both have.
  CEmbroideryDesign reader;
  reader.m_nColorChanges = 300;
  buffers.m_abBlockIsStop.fill(0);
  ASSERT_TRUE(reader.ReadEdrFile(root / "big.dst", buffers));
  WriteBytes(root / "short.edr", Bytes{1, 2, 3, 0, 4, 5});
  ASSERT_TRUE(reader.ReadEdrFile(root / "short.dst", buffers));
  EXPECT_EQ(reader.GetColor(0), MakeRgb(1, 2, 3));
}

TEST(CompanionFiles, EdrWriteToAMissingFolderFailsQuietly) {
  testing::TempRoot root;
  CDesignBuffers buffers;
  CEmbroideryDesign d;
  d.m_strPath = root / "no/such/folder/a.dst";
  EXPECT_FALSE(d.WriteEdrFile(buffers));
}

}  // namespace
}  // namespace tolv
