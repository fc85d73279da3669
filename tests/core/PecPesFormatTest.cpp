// PEC and PES (the PEC block: label, palette colours, stitch data) and a design behind a JPEG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "designs/EmbroideryDesign.h"
#include "designs/PecPalette.h"
#include "designs/PecPesFormat.h"
#include "support/DesignFiles.h"
#include "support/TempRoot.h"
#include "support/TinyJpeg.h"

namespace tolv {
namespace {

using testing::MovesOf;
using testing::SampleBytes;
using Bytes = std::vector<uint8_t>;
using Moves = std::vector<std::pair<int, int>>;

// A PEC block: label, colour count byte and palette indexes, stitch data at 532.
Bytes PecBlock(const std::string& label, uint8_t countByte, const Bytes& indexes, const Bytes& stitches) {
  Bytes block(532 + stitches.size(), ' ');
  std::memcpy(block.data(), "LA:", 3);
  std::memcpy(block.data() + 3, label.data(), std::min<size_t>(label.size(), 16));
  block[48] = countByte;
  std::copy(indexes.begin(), indexes.end(), block.begin() + 49);
  std::copy(stitches.begin(), stitches.end(), block.begin() + 532);
  return block;
}

Bytes PecFile(const Bytes& block) {
  Bytes file(8 + block.size());
  std::memcpy(file.data(), "#PEC0001", 8);
  std::copy(block.begin(), block.end(), file.begin() + 8);
  return file;
}

// A PES image whose PEC block sits `gap` bytes after its 12-byte start.
Bytes PesFile(const Bytes& block, size_t gap = 20) {
  Bytes file = {'#', 'P', 'E', 'S', '0', '0', '0', '1'};
  const uint32_t offset = static_cast<uint32_t>(12 + gap);
  for (int k = 0; k < 4; ++k) file.push_back(static_cast<uint8_t>(offset >> (8 * k)));
  file.resize(offset, 0);
  file.insert(file.end(), block.begin(), block.end());
  return file;
}

TEST(PecFormat, ShortAndLongCoordinates) {
  CEmbroideryDesign d;
  // 05 7B: (5, -5) in the file, a move of (5, 5); 8F FF 10: a long X of -1, so a jump.
  // FE B0 02: a colour change.
  ASSERT_TRUE(ReadPec(d, PecFile(PecBlock("TEST", 0, {5}, {0x05, 0x7B, 0x8F, 0xFF, 0x10, 0xFE, 0xB0, 0x02,
                                                          0x01, 0x01, 0xFF, 0x00}))));
  EXPECT_EQ(MovesOf(d), (Moves{{5, 5}, {-1, -16}, {0, 0}, {1, -1}}));
  EXPECT_EQ(d.GetStitchFlags(0), 0x80);
  EXPECT_EQ(d.GetStitchFlags(1), 0x81);
  EXPECT_EQ(d.GetStitchFlags(2), 0xC0);
  EXPECT_EQ(d.GetColorChangeCount(), 1u);
  EXPECT_EQ(d.GetLabel(), "TEST");
  EXPECT_EQ(d.GetColor(0), MakeRgb(237, 23, 31));  // index 5: thread 800
}

TEST(PecFormat, LongMovesBecomeJumpsADstRecordCanCarry) {
  struct Case {
    int dx, dy;
    size_t jumps;
  };
  for (const Case c : {Case{1200, 0, 11}, Case{2000, 300, 17}, Case{-2048, 2047, 18}, Case{1679, -7, 14}, Case{119, -5, 1}}) {
    auto code = [](int v) {
      const int u = v & 0xFFF;
      return Bytes{static_cast<uint8_t>(0x90 | (u >> 8)), static_cast<uint8_t>(u & 0xFF)};
    };
    Bytes stitches = code(c.dx);
    const Bytes y = code(-c.dy);  // the file's Y grows downward
    stitches.insert(stitches.end(), y.begin(), y.end());
    stitches.insert(stitches.end(), {0x01, 0x01, 0xFF, 0x00});
    CEmbroideryDesign d;
    ASSERT_TRUE(ReadPec(d, PecFile(PecBlock("L", 0, {1}, stitches))));
    ASSERT_EQ(d.GetStitchCount(), c.jumps + 1) << c.dx;
    int sx = 0, sy = 0;
    for (size_t i = 0; i < c.jumps; ++i) {
      EXPECT_EQ(d.GetStitchFlags(static_cast<unsigned>(i)), 0x81);
      EXPECT_LE(std::abs(d.m_pMoves[i].dx), 121);
      EXPECT_LE(std::abs(d.m_pMoves[i].dy), 121);
      sx += d.m_pMoves[i].dx;
      sy += d.m_pMoves[i].dy;
    }
    EXPECT_EQ(sx, c.dx);
    EXPECT_EQ(sy, c.dy);
  }
  // (1200, 0): ten steps of 109 and a last one of 110.
  CEmbroideryDesign d;
  ASSERT_TRUE(ReadPec(d, PecFile(PecBlock("L", 0, {1}, {0x94, 0xB0, 0x00, 0xFF, 0x00}))));
  EXPECT_EQ(MovesOf(d).front(), (std::pair{109, 0}));
  EXPECT_EQ(MovesOf(d).back(), (std::pair{110, 0}));
}

TEST(PecFormat, ColourCountAndPaletteLimits) {
  const Bytes stitches = {0x01, 0x01, 0x02, 0x02, 0xFF, 0x00};
  CEmbroideryDesign negative;
  ASSERT_TRUE(ReadPec(negative, PecFile(PecBlock("N", 0x80, {1, 2, 3}, stitches))));
  CEmbroideryDesign palette;
  for (int i = 0; i < kMaxColors; ++i) EXPECT_EQ(negative.GetColor(i), palette.GetColor(i));

  // 128 colours: only the 100 the table holds are taken; index 0 and 99 are outside the palette.
  Bytes indexes(128, 3);
  indexes[0] = 0;
  indexes[1] = 99;
  CEmbroideryDesign many;
  ASSERT_TRUE(ReadPec(many, PecFile(PecBlock("M", 127, indexes, stitches))));
  EXPECT_EQ(many.GetColor(0), MakeRgb(255, 255, 0));  // thread 205
  EXPECT_EQ(many.GetColor(1), MakeRgb(255, 255, 0));
  EXPECT_EQ(many.GetColor(99), MakeRgb(0, 135, 119));  // index 3: thread 534
  EXPECT_EQ(many.GetColor(100), 0u);

  EXPECT_EQ(PecIndexToThread(65), 5);
  EXPECT_EQ(PecIndexToThread(66), 205);
  const Rgb grey = ThreadToRgb(5);
  EXPECT_EQ(MakeRgb(grey.red, grey.green, grey.blue), MakeRgb(168, 168, 168));
}

TEST(PesFormat, VersionsInTheSamples) {
  struct Case {
    const char* sample;
    const char* label;
    int colours;
    COLORREF first;
  };
  for (const Case c : {Case{"star/Star.pes", "Star", 2, MakeRgb(237, 23, 31)},
                       Case{"shamrockin/shamrockin.pes", "Shamrockin", 1, MakeRgb(112, 188, 31)},
                       Case{"logo/Embroidermodder.pes", "Embroiderm", 1, MakeRgb(11, 61, 145)}}) {
    CDesignBuffers buffers;
    CEmbroideryDesign d;
    ASSERT_TRUE(ReadPes(d, SampleBytes(c.sample), 0, buffers)) << c.sample;
    EXPECT_EQ(d.GetLabel(), c.label);
    EXPECT_EQ(d.GetColorChangeCount() + 1, unsigned(c.colours)) << c.sample;
    EXPECT_EQ(d.GetColor(0), c.first) << c.sample;
  }
  // The PES and the PEC of the shamrock carry the same stitches.
  CDesignBuffers buffers;
  CEmbroideryDesign pes, pec;
  ASSERT_TRUE(ReadPes(pes, SampleBytes("shamrockin/shamrockin.pes"), 0, buffers));
  ASSERT_TRUE(ReadPec(pec, SampleBytes("shamrockin/shamrockin.pec")));
  EXPECT_EQ(MovesOf(pes), MovesOf(pec));
}

TEST(PesFormat, OffsetsOutsideTheFileFail) {
  const Bytes block = PecBlock("X", 0, {1}, {0x01, 0x01, 0x02, 0x02, 0xFF, 0x00});
  Bytes beyond = PesFile(block);
  beyond[8] = beyond[9] = beyond[10] = beyond[11] = 0xFF;  // far past the end
  Bytes nearEnd = PesFile(block);
  const uint32_t last = static_cast<uint32_t>(nearEnd.size() - 100);  // no room for the block
  for (int k = 0; k < 4; ++k) nearEnd[8 + k] = static_cast<uint8_t>(last >> (8 * k));
  const Bytes shortFile = {'#', 'P', 'E', 'S', '0', '0'};
  CDesignBuffers buffers;
  for (const Bytes* file : std::initializer_list<const Bytes*>{&beyond, &nearEnd, &shortFile}) {
    CEmbroideryDesign d;
    EXPECT_FALSE(ReadPes(d, *file, 0, buffers));
    EXPECT_FALSE(d.LastError().empty());
  }
  CEmbroideryDesign ok;
  EXPECT_TRUE(ReadPes(ok, PesFile(block), 0, buffers));
}

Bytes TinyJpeg() { return Bytes(std::begin(testing::kTinyJpeg), std::end(testing::kTinyJpeg)); }

// A JPEG made by hand: start, a JFIF segment, a comment holding an FF D9 that is no end, a scan
// whose data has stuffed FF 00 and a restart marker, then the end marker.
Bytes HandmadeJpeg() {
  return {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
          0x00, 0x01, 0x00, 0x00, 0xFF, 0xFE, 0x00, 0x06, 'a', 0xFF, 0xD9, 'b', 0xFF, 0xDA, 0x00, 0x08,
          0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xD9};
}

Bytes Wrapped(const Bytes& design, Bytes picture = TinyJpeg()) {
  Bytes file = std::move(picture);
  file.resize(file.size() + 4096, 0);  // the gap writers leave after the picture
  file.insert(file.end(), design.begin(), design.end());
  return file;
}

TEST(JpegWrapped, PesOrDstBehindAPicture) {
  testing::TempRoot root;
  CEmbroideryDesign pes, fromPes, dst, fromDst;
  CDesignBuffers opened;
  ASSERT_TRUE(pes.OpenFile(testing::SamplePath("star/Star.pes"), opened));
  ASSERT_TRUE(dst.OpenFile(testing::SamplePath("star/Star.DST"), opened));

  testing::WriteBytes(root / "pes.jpg", Wrapped(SampleBytes("star/Star.pes")));
  ASSERT_TRUE(fromPes.OpenFile(root / "pes.jpg", opened)) << fromPes.LastError();
  EXPECT_EQ(MovesOf(fromPes), MovesOf(pes));
  EXPECT_EQ(fromPes.GetLabel(), "Star");

  // DST header offsets count from the design's start.
  testing::WriteBytes(root / "dst.JPG", Wrapped(SampleBytes("star/Star.DST")));
  ASSERT_TRUE(fromDst.OpenFile(root / "dst.JPG", opened)) << fromDst.LastError();
  EXPECT_EQ(MovesOf(fromDst), MovesOf(dst));
  EXPECT_EQ(fromDst.GetLabel(), dst.GetLabel());
  EXPECT_EQ(fromDst.GetColorChangeCount(), dst.GetColorChangeCount());

  // An end marker inside a comment segment is not the picture's end.
  CDesignBuffers buffers;
  CEmbroideryDesign handmade;
  ASSERT_TRUE(ReadJpgWrapped(handmade, Wrapped(SampleBytes("star/Star.pes"), HandmadeJpeg()), buffers));
  EXPECT_EQ(MovesOf(handmade), MovesOf(pes));
}

TEST(JpegWrapped, LargePictureFoundFromItsLastQuarter) {
  // A picture bigger than the design: the end marker is also where the older scan looks for it.
  Bytes picture = TinyJpeg();
  picture.insert(picture.begin() + 2, {0xFF, 0xE1, 0x7F, 0xFF});  // a large application segment
  picture.insert(picture.begin() + 6, 0x7FFF - 2, 0x11);
  CDesignBuffers buffers;
  CEmbroideryDesign d;
  ASSERT_TRUE(ReadJpgWrapped(d, Wrapped(SampleBytes("shamrockin/shamrockin.pes"), picture), buffers));
  EXPECT_EQ(d.GetLabel(), "Shamrockin");
}

TEST(JpegWrapped, NoDesignBehindThePicture) {
  CDesignBuffers buffers;
  Bytes noGap = TinyJpeg();
  const Bytes star = SampleBytes("star/Star.pes");
  noGap.insert(noGap.end(), star.begin(), star.end());  // no gap: not where a design is looked for
  Bytes otherTag = Wrapped(Bytes(600, 'Z'));
  for (const Bytes* file : std::initializer_list<const Bytes*>{&noGap, &otherTag}) {
    CEmbroideryDesign d;
    EXPECT_FALSE(ReadJpgWrapped(d, *file, buffers));
    EXPECT_FALSE(d.LastError().empty());
  }
  CEmbroideryDesign picture;
  EXPECT_FALSE(ReadJpgWrapped(picture, TinyJpeg(), buffers));
}

}  // namespace
}  // namespace tolv
