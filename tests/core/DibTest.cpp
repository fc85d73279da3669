/*
 * Tests a bitmap class that builds, writes, reads, decodes and archives device-independent
 * bitmaps. Most cases start from hand-built byte images written with a little-endian helper and
 * check them through the class's public fields and calls. Reading a file or byte buffer either
 * loads the whole image or leaves the object empty with a fixed error message, and only a loaded
 * image decodes to RGB. The archive form puts six bytes ahead of the image bytes and is checked
 * for round trip, empty input, a wrong marker and truncation.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "designs/Dib.h"
#include "platform/Archive.h"
#include "platform/FileAccess.h"
#include "support/TempRoot.h"

using namespace tolv;

namespace {

// Returns w x h RGB triples with red x*40, green y*60 and blue 200, so for 5 x 3 the largest
// values, 160 and 120, still fit a byte.
std::vector<uint8_t> Pixels(int w, int h) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgb.insert(rgb.end(), {uint8_t(x * 40), uint8_t(y * 60), uint8_t(200)});
  return rgb;
}

// Writes v little-endian into four bytes starting at at; b must already hold them.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A 2 x 2, 8-bit image with a four-entry palette.
std::vector<uint8_t> PaletteBmp() {
  // 14-byte file header, 40-byte info header, four 4-byte palette entries and two pixel rows each
  // padded to 4 bytes.
  std::vector<uint8_t> b(14 + 40 + 16 + 8, 0);
  b[0] = 'B', b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  // Pixel offset 70, just past the palette.
  Put32(b, 10, 14 + 40 + 16);
  Put32(b, 14, 40);
  Put32(b, 18, 2);
  Put32(b, 22, 2);
  b[26] = 1, b[28] = 8;
  Put32(b, 46, 4);  // colours used
  // Entry 0 black, 1 red, 2 green, 3 blue, read as blue, green, red and a spare byte.
  const uint8_t palette[16] = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};  // BGRx
  std::memcpy(&b[54], palette, 16);
  const uint8_t rows[8] = {1, 2, 0, 0, 3, 9, 0, 0};  // bottom row first; 9 is outside the table
  std::memcpy(&b[70], rows, 8);
  return b;
}

}  // namespace

TEST(Dib, WrittenAndReadBack) {
  tolv::testing::TempRoot root;
  CDib dib;
  ASSERT_TRUE(dib.CreateFromRgb(5, 3, Pixels(5, 3)));
  EXPECT_EQ(dib.m_nBitCount, 24);
  ASSERT_TRUE(dib.Write(root / "picture.bmp"));
  CDib back;
  ASSERT_TRUE(back.Read(root / "picture.bmp")) << back.LastError();
  // A 5-pixel row of 3 bytes is 15, padded to 16, so three rows add 48.
  EXPECT_EQ(back.m_nSize, 14u + 40 + 16 * 3);
  EXPECT_EQ(back.Image(), dib.Image());
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(back.DecodeRgb(rgb, w, h));
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(rgb, Pixels(5, 3));
}

TEST(Dib, PaletteImagesDecodeThroughTheirTable) {
  CDib dib;
  ASSERT_TRUE(dib.ReadBytes(PaletteBmp())) << dib.LastError();
  std::vector<uint8_t> rgb;
  int w, h;
  ASSERT_TRUE(dib.DecodeRgb(rgb, w, h));
  // Top row: entry 3 (blue) and 9, outside the table (black); bottom row: red and green.
  EXPECT_EQ(rgb, std::vector<uint8_t>({0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0}));
}

// Stored order puts red and green on the bottom row and blue and index 9, decoded as black, on the
// top.
TEST(Dib, AFittedDecodeShrinksByAveragingAndNeverEnlarges) {
  CDib dib;
  ASSERT_TRUE(dib.ReadBytes(PaletteBmp())) << dib.LastError();
  std::vector<uint8_t> whole, fitted;
  int w = 0, h = 0;
  ASSERT_TRUE(dib.DecodeRgb(whole, w, h));
  ASSERT_TRUE(dib.DecodeRgbFitted(10, 10, fitted, w, h));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(fitted, whole);
  // One pixel for all four: blue, black, red and green averaged.
  ASSERT_TRUE(dib.DecodeRgbFitted(1, 1, fitted, w, h));
  // Each channel sums to 255 over four pixels: 63.75, which comes out as 64.
  EXPECT_EQ(fitted, (std::vector<uint8_t>{64, 64, 64}));
  // A zero target size fails, and so does an object that holds no image.
  EXPECT_FALSE(dib.DecodeRgbFitted(0, 1, fitted, w, h));
  EXPECT_FALSE(CDib().DecodeRgbFitted(1, 1, fitted, w, h));
}

TEST(Dib, LyingHeadersAreRefused) {
  struct Case {
    const char* what;
    void (*spoil)(std::vector<uint8_t>&);
  } cases[] = {
      {"BA instead of BM", [](std::vector<uint8_t>& b) { b[1] = 'A'; }},
      {"bits past the end", [](std::vector<uint8_t>& b) { Put32(b, 10, 5000); }},
      {"bits inside the palette", [](std::vector<uint8_t>& b) { Put32(b, 10, 60); }},
      {"info header longer than the file", [](std::vector<uint8_t>& b) { Put32(b, 14, 4000); }},
      {"info header too short", [](std::vector<uint8_t>& b) { Put32(b, 14, 12); }},
      {"rows past the end", [](std::vector<uint8_t>& b) { Put32(b, 22, 3); }},
      {"huge width", [](std::vector<uint8_t>& b) { Put32(b, 18, 0x7FFFFFFF); }},
      {"zero width", [](std::vector<uint8_t>& b) { Put32(b, 18, 0); }},
      {"zero height", [](std::vector<uint8_t>& b) { Put32(b, 22, 0); }},
      {"odd bit count", [](std::vector<uint8_t>& b) { b[28] = 7; }},
      {"palette larger than 256", [](std::vector<uint8_t>& b) { Put32(b, 46, 0x40000000); }},
      {"compressed", [](std::vector<uint8_t>& b) { Put32(b, 30, 1); }},
      {"truncated header", [](std::vector<uint8_t>& b) { b.resize(30); }},
      {"two bytes", [](std::vector<uint8_t>& b) { b.resize(2); }},
  };
  // Each case spoils a fresh copy, so no spoiling carries over to the next case.
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = PaletteBmp();
    c.spoil(bytes);
    CDib dib;
    EXPECT_FALSE(dib.ReadBytes(bytes)) << c.what;
    EXPECT_EQ(dib.LastError(), "Invalid bitmap file") << c.what;
    // A refused read leaves nothing behind: no image, bit count 0 and nothing to decode.
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.m_nBitCount, 0);
    std::vector<uint8_t> rgb;
    int w, h;
    EXPECT_FALSE(dib.DecodeRgb(rgb, w, h));
  }
}

// The three masks of a bit-field image sit right after the first 40 bytes of the info header,
// inside a longer header or after a short one: they must be in the file either way.
TEST(Dib, BitFieldMasksMustBeInsideTheFile) {
  auto bitFields = [](uint32_t infoSize, size_t fileSize) {
    std::vector<uint8_t> b(fileSize, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(fileSize));
    Put32(b, 10, 14 + infoSize);  // pixels right after the header
    Put32(b, 14, infoSize);
    Put32(b, 18, 1);
    Put32(b, 22, 1);
    b[26] = 1;
    b[28] = 16;
    Put32(b, 30, 3);  // bit fields
    return b;
  };
  CDib dib;
  // 44 bytes of header, one row of 4 bytes: the file ends before the third mask.
  EXPECT_FALSE(dib.ReadBytes(bitFields(44, 14 + 44 + 4)));
  EXPECT_EQ(dib.LastError(), "Invalid bitmap file");
  // A 40-byte header leaves room for the masks before the pixels.
  std::vector<uint8_t> withMasks = bitFields(40, 14 + 40 + 12 + 4);
  // The pixels move past the 12 mask bytes to offset 66.
  Put32(withMasks, 10, 14 + 40 + 12);
  Put32(withMasks, 54, 0x7C00);
  Put32(withMasks, 58, 0x03E0);
  Put32(withMasks, 62, 0x001F);
  // Mask 0x001F takes the low 5 bits, so 0x1F is full blue and decodes to 255.
  withMasks[66] = 0x1F;  // blue at full
  ASSERT_TRUE(dib.ReadBytes(withMasks)) << dib.LastError();
  std::vector<uint8_t> rgb;
  int w, h;
  ASSERT_TRUE(dib.DecodeRgb(rgb, w, h));
  EXPECT_EQ(rgb, (std::vector<uint8_t>{0, 0, 255}));
}

TEST(Dib, TopDownRowsAndMissingFiles) {
  std::vector<uint8_t> bytes = PaletteBmp();
  // A negative height stores rows top-down, while Height still reports 2.
  Put32(bytes, 22, static_cast<uint32_t>(-2));
  CDib dib;
  ASSERT_TRUE(dib.ReadBytes(bytes));
  EXPECT_EQ(dib.Height(), 2);
  std::vector<uint8_t> rgb;
  int w, h;
  ASSERT_TRUE(dib.DecodeRgb(rgb, w, h));
  // The first stored row, entries 1 and 2, is now the top, so the first pixel is red.
  EXPECT_EQ(rgb[0], 255);  // entry 1 (red) is now the top left

  tolv::testing::TempRoot root;
  CDib missing;
  EXPECT_FALSE(missing.Read(root / "none.bmp"));
  EXPECT_EQ(missing.LastError().rfind("Read error: ", 0), 0u) << missing.LastError();
  EXPECT_NE(missing.LastError().find("none.bmp"), std::string::npos) << missing.LastError();
}

TEST(Dib, ArchiveFormRoundTripsAndRefusesOtherMarkers) {
  CDib dib;
  ASSERT_TRUE(dib.ReadBytes(PaletteBmp()));
  CArchive out;
  dib.Serialize(out);
  std::vector<uint8_t> stored = out.TakeBuffer();
  // The six leading bytes are the only addition to the image's own bytes.
  ASSERT_EQ(stored.size(), 6 + PaletteBmp().size());
  EXPECT_EQ(stored[0], 0x42);
  EXPECT_EQ(stored[1], 0x41);

  CArchive in(stored);
  CDib back;
  back.Serialize(in);
  EXPECT_EQ(back.Image(), PaletteBmp());
  EXPECT_EQ(back.m_nBitCount, 8);

  // The marker followed by four zero bytes reads as an empty image and sets no error.
  const std::vector<uint8_t> empty = {0x42, 0x41, 0, 0, 0, 0};
  CArchive emptyIn(empty);
  CDib none;
  none.Serialize(emptyIn);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_TRUE(none.LastError().empty());

  std::vector<uint8_t> wrong = stored;
  wrong[0] = 0x43;
  CArchive wrongIn(wrong);
  CDib refused;
  refused.Serialize(wrongIn);
  EXPECT_TRUE(refused.IsEmpty());
  EXPECT_EQ(refused.LastError(), "Invalid DIB archive");

  // Twenty bytes cut the image short, and reading it throws but still leaves the object empty.
  std::vector<uint8_t> shortImage(stored.begin(), stored.begin() + 20);
  CArchive shortIn(shortImage);
  CDib cut;
  EXPECT_THROW(cut.Serialize(shortIn), CArchiveException);
  EXPECT_TRUE(cut.IsEmpty());
}
