// A hoop's outline picture may be an enhanced metafile: reading refuses a file that lies
// anywhere, and playing stretches the picture's frame over the rectangle, through the mapping
// mode, window and viewport its records set, with the pens, brushes and shapes it chooses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/EmfFiles.h"
#include "support/RecordingPageDrawer.h"
#include "support/TempRoot.h"
#include "support/WmfFiles.h"
#include "workorders/EmfPlayer.h"
#include "workorders/EnhancedMetafile.h"
#include "workorders/OutlinePicture.h"
#include "workorders/WmfPlayer.h"

using namespace tolv;
using tolv::testing::CRecordingPageDrawer;
using tolv::testing::DrawnShape;
using tolv::testing::EmfFile;

namespace {

constexpr COLORREF kBlack = MakeRgb(0, 0, 0);
constexpr COLORREF kWhite = MakeRgb(255, 255, 255);
constexpr COLORREF kRed = MakeRgb(200, 0, 0);
constexpr COLORREF kBlue = MakeRgb(0, 0, 220);

// The picture played into `target`; what was drawn.
std::vector<DrawnShape> Played(const EmfFile& file, PageRect target = {0, 0, 1000, 1000}) {
  const std::optional<EnhancedMetafile> picture = ReadEnhancedMetafile(file.Bytes());
  EXPECT_TRUE(picture);
  if (!picture) return {};
  CRecordingPageDrawer drawer;
  PlayEnhancedMetafile(*picture, drawer, target);
  return drawer.shapes;
}

std::vector<uint8_t> With(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

}  // namespace

TEST(EnhancedMetafileReading, TheHeaderGivesTheFrameAndAFileThatLiesGivesNoPicture) {
  const std::optional<EnhancedMetafile> good = ReadEnhancedMetafile(EmfFile(0, 0, 5000, 2500, 4).Bytes());
  ASSERT_TRUE(good);
  EXPECT_EQ(good->frameRight, 5000);
  EXPECT_EQ(good->frameBottom, 2500);
  EXPECT_EQ(good->handles, 4);
  EXPECT_EQ(good->devicePixelsX, 2000);
  EXPECT_EQ(good->deviceMillimetresX, 200);

  const std::vector<uint8_t> plain = EmfFile(0, 0, 100, 100).Rectangle(1, 1, 5, 5).Bytes();
  std::vector<uint8_t> tooLong = plain;
  tooLong.resize(kLargestWmfFile + 1);
  std::vector<uint8_t> countsMore = plain;
  countsMore[48] += 4;  // the header's count of bytes
  std::vector<uint8_t> cut = plain;
  cut.resize(plain.size() - 4);
  const std::vector<uint8_t> rectangle16(12, 0);
  const struct {
    const char* why;
    std::vector<uint8_t> bytes;
  } lies[] = {
      {"shorter than a header and an end", std::vector<uint8_t>(plain.begin(), plain.begin() + 100)},
      {"longer than 2,000,000 bytes", tooLong},
      {"no header record first", With(plain, 0, 2)},
      {"no signature", With(plain, 40, 'X')},
      {"a header shorter than its fields", With(plain, 4, 84)},
      {"more bytes counted than the file has", countsMore},
      {"a count of records that is not the file's", With(plain, 52, 9)},
      {"no end record", EmfFile(0, 0, 100, 100).Rectangle(1, 1, 5, 5).Bytes(false)},
      {"cut in the end record", cut},
      {"no object table", EmfFile(0, 0, 100, 100, 0).Bytes()},
      {"no reference device", With(plain, 80, 0)},
      {"a record size that is no multiple of 4", EmfFile(0, 0, 100, 100).Raw(emr::kRectangle, 26, std::vector<uint8_t>(18, 0)).Bytes()},
      {"a record shorter than its own type and size", EmfFile(0, 0, 100, 100).Raw(emr::kSaveDc, 4, {}).Bytes()},
      {"a record running past the file", EmfFile(0, 0, 100, 100).Raw(emr::kRectangle, 4000, std::vector<uint8_t>(16, 0)).Bytes()},
      {"a rectangle of three corners' worth", EmfFile(0, 0, 100, 100).Raw(emr::kRectangle, 20, rectangle16).Bytes()},
      {"more points than the polyline holds", EmfFile(0, 0, 100, 100).Record(emr::kPolyline, {0, 0, 0, 0, 3, 1, 1, 2, 2}).Bytes()},
      {"more points than the 16-bit polygon holds", EmfFile(0, 0, 100, 100).Record(emr::kPolygon16, {0, 0, 0, 0, 3, 1, 2}).Bytes()},
      {"a pen in the picture's own place", EmfFile(0, 0, 100, 100).Pen(0, kRed, 1).Bytes()},
      {"a brush outside the table", EmfFile(0, 0, 100, 100, 4).Brush(4, kRed).Bytes()},
      {"a second header", EmfFile(0, 0, 100, 100).Raw(emr::kHeader, 8, {}).Bytes()},
  };
  for (const auto& lie : lies) {
    EXPECT_FALSE(ReadEnhancedMetafile(lie.bytes)) << lie.why;
    EXPECT_FALSE(ReadOutlinePicture(lie.bytes)) << lie.why;
  }

  // What is no lie: a record the player does not draw (a text), and bytes after the counted ones.
  std::vector<uint8_t> textAndTail = EmfFile(0, 0, 100, 100).Raw(84, 12, {1, 2, 3, 4}).Bytes();
  textAndTail.insert(textAndTail.end(), {1, 2, 3});
  const std::optional<EnhancedMetafile> text = ReadEnhancedMetafile(textAndTail);
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->records.empty());
}

// The fuzz target's seeds are pictures, each with something drawn.
TEST(EnhancedMetafileReading, TheFuzzSeedsArePictures) {
  const std::string seeds = std::string(TOLVARINE_SAMPLES_DIR) + "/../../fuzz/corpus/fuzz_enhanced_metafile";
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<EnhancedMetafile> picture = ReadEnhancedMetafile(bytes);
    ASSERT_TRUE(picture);
    CRecordingPageDrawer drawer;
    PlayEnhancedMetafile(*picture, drawer, {0, 0, 200, 200});
    EXPECT_FALSE(drawer.shapes.empty());
    ++read;
  }
  EXPECT_EQ(read, 3);
}

// A picture file that reads as an enhanced metafile is that picture, whatever its name says.
TEST(EnhancedMetafileReading, APictureFileThatIsAnEnhancedMetafileIsRead) {
  tolv::testing::TempRoot root;
  EmfFile(0, 0, 100, 100).Rectangle(1, 1, 5, 5).Write(root / "circular.WMF");
  const std::optional<OutlinePicture> picture = LoadWmfFile(root / "circular.WMF");
  ASSERT_TRUE(picture);
  EXPECT_TRUE(std::holds_alternative<EnhancedMetafile>(picture->picture));
}

TEST(EnhancedMetafilePlaying, TheFrameIsStretchedOverTheRectangleThroughTheWindow) {
  // A frame of 100 mm is 1000 pixels of the reference device: x by 0.1 and y by 0.2, from (10, 20).
  std::vector<DrawnShape> shapes = Played(EmfFile(0, 0, 10000, 10000).Rectangle(100, 200, 300, 400), {10, 20, 110, 220});
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].rect, (PageRect{20, 60, 40, 100}));
  // Windows' own pen and brush until the picture chooses: a black line of one pixel, white inside.
  EXPECT_EQ(shapes[0].pen, (PagePen{kBlack, 1, PenStyle::kSolid}));
  EXPECT_EQ(shapes[0].fill, kWhite);

  // A frame that starts away from 0 starts the rectangle; the picture's own window and viewport
  // map its units; a window of no width maps nothing; the fixed measures count upwards.
  EmfFile windowed(1000, 1000, 11000, 11000);
  windowed.Window(-50, -50, 100, 100).Ellipse(-50, -50, 0, 0);
  windowed.Record(emr::kSetWindowExtEx, {0, 100}).Ellipse(0, 0, 10, 10);
  windowed.Record(emr::kSetMapMode, {2}).Record(emr::kSetWindowOrgEx, {0, 0}).Record(emr::kSetViewportOrgEx, {100, 1100});
  windowed.Rectangle(0, 0, 500, 500);  // 0.1 mm a unit: a pixel of the reference device, y up
  shapes = Played(windowed, {0, 0, 200, 200});
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].rect, (PageRect{-20, -20, 80, 80}));
  EXPECT_EQ(shapes[1].rect, (PageRect{0, 100, 100, 200}));
}

TEST(EnhancedMetafilePlaying, PensBrushesAndShapesAreDrawnAsThePictureChoosesThem) {
  EmfFile picture(0, 0, 10000, 10000, 6);
  picture.Pen(1, kRed, 20).Brush(2, kBlue).Brush(3, 0, 1).Pen(4, kBlack, 0, 5);
  picture.Select(1).Select(3).Record(emr::kRoundRect, {0, 100, 800, 900, 200, 100});
  picture.Select(2).Poly(emr::kPolygon, {0, 0, 1000, 0, 500, 1000});
  picture.Poly(emr::kPolyline16, {0, 0, 100, 100, 200, 0});
  picture.Record(emr::kMoveToEx, {0, 500}).Record(emr::kLineTo, {1000, 500});
  picture.Select(4).Rectangle(0, 0, 10, 10).Poly(emr::kPolyline, {0, 0, 5, 5});  // no pen: fill only, no line
  picture.Select(emr::kStockObject | 7).Select(emr::kStockObject | 5).Poly(emr::kPolygon16, {0, 0, 10, 0, 0, 10});
  picture.Record(emr::kDeleteObject, {2}).Select(2).Ellipse(0, 0, 10, 10);  // a deleted brush selects nothing
  std::vector<DrawnShape> shapes = Played(picture, {0, 0, 500, 500});
  ASSERT_EQ(shapes.size(), 7u);
  // The first five as the placeable player draws the same records.
  tolv::testing::WmfFile twin(0, 0, 1000, 1000, 4);
  twin.Pen(kRed, 20).Brush(kBlue).HollowBrush().Pen(kBlack, 0, 5);
  twin.Select(0).Select(2).Record(wmf::kRoundRect, {100, 200, 900, 800, 100, 0});
  twin.Select(1).Poly(wmf::kPolygon, {0, 0, 1000, 0, 500, 1000}).Poly(wmf::kPolyline, {0, 0, 100, 100, 200, 0});
  twin.Record(wmf::kMoveTo, {500, 0}).Record(wmf::kLineTo, {500, 1000});
  twin.Select(3).Rectangle(0, 0, 10, 10).Poly(wmf::kPolyline, {0, 0, 5, 5});
  const std::optional<PlaceableWmf> placeable = ReadPlaceableWmf(twin.Bytes());
  ASSERT_TRUE(placeable);
  CRecordingPageDrawer drawer;
  PlayPlaceableWmf(*placeable, drawer, {0, 0, 500, 500});
  ASSERT_EQ(drawer.shapes.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const DrawnShape &emf = shapes[i], &wmf = drawer.shapes[i];
    EXPECT_EQ(emf.kind, wmf.kind);
    EXPECT_EQ(emf.rect, wmf.rect);
    EXPECT_EQ(emf.pen, wmf.pen);
    EXPECT_EQ(emf.fill, wmf.fill);
    EXPECT_EQ(emf.points, wmf.points);
    EXPECT_EQ(emf.cornerWidth, wmf.cornerWidth);
    EXPECT_EQ(emf.cornerHeight, wmf.cornerHeight);
  }
  EXPECT_EQ(shapes[0].cornerWidth, 100);  // 200 units at half scale
  EXPECT_FALSE(shapes[0].fill);           // hollow: the fabric shows through
  EXPECT_EQ(shapes[5].kind, DrawnShape::kPolygon);  // the stock black pen and hollow brush
  ASSERT_TRUE(shapes[5].pen);
  EXPECT_EQ(shapes[5].pen->colour, kBlack);
  EXPECT_FALSE(shapes[5].fill);
  EXPECT_FALSE(shapes[6].fill);
}

TEST(EnhancedMetafilePlaying, SavedStatesComeBackAndArcsRunCounterclockwise) {
  EmfFile picture(0, 0, 2000, 2000, 4);  // 200 pixels
  picture.Brush(1, kBlue).Select(1);
  picture.Record(emr::kSaveDc, {}).Window(0, 0, 100, 100, 200, 200).Brush(2, kRed).Select(2).Rectangle(0, 0, 10, 10);
  picture.Record(emr::kRestoreDc, {-1}).Rectangle(0, 0, 10, 10);
  // The upper right quarter of a circle of radius 100 round (100, 100).
  picture.Record(emr::kArc, {0, 0, 200, 200, 200, 100, 100, 0});
  std::vector<DrawnShape> shapes = Played(picture, {0, 0, 200, 200});
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].rect, (PageRect{0, 0, 20, 20}));
  EXPECT_EQ(shapes[0].fill, kRed);
  EXPECT_EQ(shapes[1].rect, (PageRect{0, 0, 10, 10}));
  EXPECT_EQ(shapes[1].fill, kBlue);
  // The arc runs as the placeable player draws the same arc: counterclockwise from its start.
  tolv::testing::WmfFile same(0, 0, 200, 200);
  same.Record(wmf::kArc, {0, 100, 100, 200, 200, 200, 0, 0});
  const std::optional<PlaceableWmf> placeable = ReadPlaceableWmf(same.Bytes());
  ASSERT_TRUE(placeable);
  CRecordingPageDrawer drawer;
  PlayPlaceableWmf(*placeable, drawer, {0, 0, 200, 200});
  ASSERT_EQ(drawer.shapes.size(), 1u);
  EXPECT_EQ(shapes[2].points, drawer.shapes[0].points);
  ASSERT_FALSE(shapes[2].points.empty());
  EXPECT_EQ(shapes[2].points.front(), (PagePoint{200, 100}));
  EXPECT_EQ(shapes[2].points.back(), (PagePoint{100, 0}));
}
