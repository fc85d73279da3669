// The hoops' outline pictures (placeable metafiles): reading refuses a file that lies anywhere,
// and playing stretches the picture's window over the rectangle it is played into, with the
// pens, brushes and shapes the picture chooses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/RecordingPageDrawer.h"
#include "support/TempRoot.h"
#include "support/WmfFiles.h"
#include "workorders/HoopPictures.h"
#include "workorders/PlaceableWmf.h"
#include "workorders/WmfPlayer.h"

using namespace tolv;
using tolv::testing::CRecordingPageDrawer;
using tolv::testing::DrawnShape;
using tolv::testing::WmfFile;

namespace {

const std::string kShipped = std::string(TOLVARINE_SAMPLES_DIR) + "/../../../res";
constexpr COLORREF kBlack = MakeRgb(0, 0, 0);
constexpr COLORREF kWhite = MakeRgb(255, 255, 255);
constexpr COLORREF kRed = MakeRgb(200, 0, 0);
constexpr COLORREF kBlue = MakeRgb(0, 0, 220);

std::vector<DrawnShape> Play(const PlaceableWmf& picture, PageRect target) {
  CRecordingPageDrawer drawer;
  PlayPlaceableWmf(picture, drawer, target);
  return drawer.shapes;
}

// The picture played into `target`; what was drawn.
std::vector<DrawnShape> Played(const WmfFile& file, PageRect target = {0, 0, 1000, 1000}) {
  const std::optional<PlaceableWmf> picture = ReadPlaceableWmf(file.Bytes());
  EXPECT_TRUE(picture);
  return picture ? Play(*picture, target) : std::vector<DrawnShape>{};
}

}  // namespace

TEST(HoopPictureReading, TheHeaderGivesTheSizeAndAFileThatLiesGivesNoPicture) {
  const std::optional<PlaceableWmf> good = ReadPlaceableWmf(WmfFile(0, 0, 1440, 720).Bytes());
  ASSERT_TRUE(good);
  EXPECT_EQ(good->extentX, 2540);
  EXPECT_EQ(good->extentY, 1270);

  auto with = [](std::vector<uint8_t> bytes, size_t at, uint8_t value) {
    bytes[at] = value;
    return bytes;
  };
  const std::vector<uint8_t> plain = WmfFile(0, 0, 10, 10).Bytes();
  std::vector<uint8_t> tooShort(plain.begin(), plain.begin() + 31);
  std::vector<uint8_t> tooLong = plain;
  tooLong.resize(kLargestWmfFile + 1);
  std::vector<uint8_t> cutInARecord = WmfFile(0, 0, 10, 10).Rectangle(1, 1, 5, 5).Bytes(false);
  cutInARecord.pop_back();
  const struct {
    const char* why;
    std::vector<uint8_t> bytes;
  } lies[] = {
      {"shorter than 32 bytes", tooShort},
      {"longer than 2,000,000 bytes", tooLong},
      {"no placeable metafile", with(plain, 0, 0)},
      {"no resolution", WmfFile(0, 0, 10, 10, 8, 0).Bytes()},
      {"a metafile header of 7 words", with(plain, kPlaceableWmfHeaderBytes + 2, 7)},
      {"a metafile of no known kind", with(plain, kPlaceableWmfHeaderBytes, 3)},
      {"a record shorter than its own size and function", WmfFile(0, 0, 10, 10).Raw(2, wmf::kLineTo, {}).Bytes()},
      {"a record running past the file", WmfFile(0, 0, 10, 10).Raw(100, wmf::kRectangle, {1, 2, 3, 4}).Bytes(false)},
      {"a record cut short", cutInARecord},
      {"a rectangle with three corners' worth", WmfFile(0, 0, 10, 10).Record(wmf::kRectangle, {1, 2, 3}).Bytes()},
      {"more points than the polyline holds", WmfFile(0, 0, 10, 10).Record(wmf::kPolyline, {2, 1, 1}).Bytes()},
      {"a polygon of minus one point", WmfFile(0, 0, 10, 10).Record(wmf::kPolygon, {-1}).Bytes()},
      {"a pen without its colour's last word", WmfFile(0, 0, 10, 10).Record(wmf::kCreatePenIndirect, {0, 1, 0, 0}).Bytes()},
  };
  for (const auto& lie : lies) EXPECT_FALSE(ReadPlaceableWmf(lie.bytes)) << lie.why;

  // What is no lie: a file that ends on a record without the end record, a record the player does
  // not draw (a text), and whatever follows the end record.
  EXPECT_TRUE(ReadPlaceableWmf(WmfFile(0, 0, 10, 10).Rectangle(1, 1, 5, 5).Bytes(false)));
  std::vector<uint8_t> textAndTail = WmfFile(0, 0, 10, 10).Record(0x0521, {2, 0x4241, 5, 5}).Bytes();
  textAndTail.insert(textAndTail.end(), {1, 2, 3});
  const std::optional<PlaceableWmf> text = ReadPlaceableWmf(textAndTail);
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->records.empty());

  tolv::testing::TempRoot root;
  std::ofstream(root / "big.wmf") << std::string(kLargestWmfFile + 1, 'x');
  EXPECT_FALSE(LoadWmfFile(root / "big.wmf"));
  EXPECT_FALSE(LoadWmfFile(root / "missing.wmf"));
}

TEST(HoopPicturePlaying, ThePicturesWindowIsStretchedOverTheRectangle) {
  // The box maps onto the rectangle: x by 0.1 and y by 0.2, from (10, 20).
  WmfFile boxed(0, 0, 1000, 1000);
  boxed.Rectangle(100, 200, 300, 400);
  std::vector<DrawnShape> shapes = Played(boxed, {10, 20, 110, 220});
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].kind, DrawnShape::kRectangle);
  EXPECT_EQ(shapes[0].rect, (PageRect{20, 60, 40, 100}));
  // Windows' own pen and brush until the picture chooses: black, one pixel, filled white.
  ASSERT_TRUE(shapes[0].pen && shapes[0].fill);
  EXPECT_EQ(shapes[0].pen->colour, kBlack);
  EXPECT_EQ(shapes[0].pen->width, 1);
  EXPECT_EQ(*shapes[0].fill, kWhite);

  // The window the records set goes over the box; a window of no width maps nothing, and a
  // window turned over (a negative extent) turns the picture over.
  WmfFile windowed(0, 0, 1000, 1000);
  windowed.Window(-50, -50, 100, 100).Ellipse(-50, -50, 0, 0);
  windowed.Window(0, 0, 0, 100).Ellipse(0, 0, 10, 10);
  windowed.Window(0, 0, 100, -100).Ellipse(0, 0, 50, 50);
  shapes = Played(windowed, {0, 0, 200, 200});
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].rect, (PageRect{0, 0, 100, 100}));
  EXPECT_EQ(shapes[1].rect, (PageRect{0, -100, 100, 0}));
}

TEST(HoopPicturePlaying, PensBrushesAndShapesAreDrawnAsThePictureChoosesThem) {
  WmfFile picture(0, 0, 1000, 1000, 4);
  picture.Pen(kRed, 20).Brush(kBlue).HollowBrush().Pen(kBlack, 0, 5);  // objects 0 to 3
  picture.Select(0).Select(2).Record(wmf::kRoundRect, {200, 100, 900, 800, 100, 0});
  picture.Select(1).Poly(wmf::kPolygon, {0, 0, 1000, 0, 500, 1000});
  picture.Poly(wmf::kPolyline, {0, 0, 100, 100, 200, 0});
  picture.Record(wmf::kMoveTo, {500, 0}).Record(wmf::kLineTo, {500, 1000});
  picture.Select(3).Rectangle(0, 0, 10, 10).Poly(wmf::kPolyline, {0, 0, 5, 5});  // no pen: fill only, no line
  std::vector<DrawnShape> shapes = Played(picture, {0, 0, 500, 500});
  ASSERT_EQ(shapes.size(), 5u);
  EXPECT_EQ(shapes[0].kind, DrawnShape::kRoundedRectangle);
  EXPECT_EQ(shapes[0].rect, (PageRect{0, 50, 400, 450}));
  EXPECT_EQ(shapes[0].cornerWidth, 50);
  EXPECT_EQ(shapes[0].cornerHeight, 100);
  ASSERT_TRUE(shapes[0].pen);
  EXPECT_EQ(shapes[0].pen->colour, kRed);
  EXPECT_EQ(shapes[0].pen->width, 10);  // 20 units at half scale
  EXPECT_FALSE(shapes[0].fill);          // hollow: the fabric shows through
  EXPECT_EQ(shapes[1].kind, DrawnShape::kPolygon);
  EXPECT_EQ(shapes[1].points, (std::vector<PagePoint>{{0, 0}, {500, 0}, {250, 500}}));
  EXPECT_EQ(shapes[1].fill, kBlue);
  EXPECT_EQ(shapes[2].kind, DrawnShape::kPolyline);
  EXPECT_EQ(shapes[2].points, (std::vector<PagePoint>{{0, 0}, {50, 50}, {100, 0}}));
  EXPECT_EQ(shapes[3].kind, DrawnShape::kLine);
  EXPECT_EQ(shapes[3].rect, (PageRect{0, 250, 500, 250}));
  EXPECT_EQ(shapes[4].kind, DrawnShape::kRectangle);
  EXPECT_FALSE(shapes[4].pen);
  EXPECT_EQ(shapes[4].fill, kBlue);
}

TEST(HoopPicturePlaying, ObjectsTakeTheLowestFreePlaceAndSavedStatesComeBack) {
  // A font takes place 0 though it draws nothing; the pen takes 1. Deleting the font frees 0 for
  // the brush. A table of two places has no room for the third object, so selecting its place
  // selects nothing.
  WmfFile picture(0, 0, 100, 100, 2);
  picture.Record(wmf::kCreateFontIndirect, {10, 0, 0, 0, 400, 0, 0, 0, 0});
  picture.Pen(kRed, 0).Record(wmf::kDeleteObject, {0}).Brush(kBlue).Pen(kBlue, 0);
  picture.Select(1).Select(0).Select(2).Rectangle(0, 0, 10, 10);
  // A saved state comes back with its pen, brush and window.
  picture.Record(wmf::kSaveDc, {}).Window(0, 0, 50, 50).Record(wmf::kDeleteObject, {0});
  picture.HollowBrush().Select(0).Rectangle(0, 0, 10, 10);
  picture.Record(wmf::kRestoreDc, {-1}).Rectangle(0, 0, 10, 10);
  picture.Record(wmf::kRestoreDc, {-1}).Record(wmf::kRestoreDc, {5}).Rectangle(0, 0, 10, 10);  // nothing saved
  std::vector<DrawnShape> shapes = Played(picture, {0, 0, 100, 100});
  ASSERT_EQ(shapes.size(), 4u);
  ASSERT_TRUE(shapes[0].pen);
  EXPECT_EQ(shapes[0].pen->colour, kRed);
  EXPECT_EQ(shapes[0].fill, kBlue);
  EXPECT_EQ(shapes[1].rect, (PageRect{0, 0, 20, 20}));
  EXPECT_FALSE(shapes[1].fill);
  EXPECT_EQ(shapes[2].rect, (PageRect{0, 0, 10, 10}));
  EXPECT_EQ(shapes[2].fill, kBlue);
  EXPECT_EQ(shapes[3].fill, kBlue);
}

TEST(HoopPicturePlaying, AnArcRunsCounterclockwiseFromStartToEnd) {
  // The upper right quarter of a circle of radius 100 round (100, 100): from its right end up to
  // its top. The other way round is the other three quarters.
  WmfFile quarter(0, 0, 200, 200);
  quarter.Record(wmf::kArc, {0, 100, 100, 200, 200, 200, 0, 0});
  quarter.Record(wmf::kArc, {100, 200, 0, 100, 200, 200, 0, 0});
  std::vector<DrawnShape> shapes = Played(quarter, {0, 0, 200, 200});
  ASSERT_EQ(shapes.size(), 2u);
  const std::vector<PagePoint>& arc = shapes[0].points;
  ASSERT_GE(arc.size(), 3u);
  EXPECT_EQ(arc.front(), (PagePoint{200, 100}));
  EXPECT_EQ(arc.back(), (PagePoint{100, 0}));
  for (const PagePoint& p : arc) EXPECT_TRUE(p.x >= 100 && p.y <= 100) << p.x << "," << p.y;
  const std::vector<PagePoint>& rest = shapes[1].points;
  EXPECT_EQ(rest.front(), (PagePoint{100, 0}));
  EXPECT_EQ(rest.back(), (PagePoint{200, 100}));
  EXPECT_TRUE(std::any_of(rest.begin(), rest.end(), [](const PagePoint& p) { return p.x == 0; }));
}

TEST(HoopPicturePlaying, TheShippedPicturesDrawHollowOutlinesOverTheFabric) {
  HoopLists lists;
  lists.imagesFolder = kShipped + "/imagenes";
  for (const char* name : {"circular.WMF", "rectangular.WMF", "grafico1.WMF"}) {
    SCOPED_TRACE(name);
    const std::optional<OutlinePicture> picture = lists.LoadOutline(name);
    ASSERT_TRUE(picture);
    ASSERT_TRUE(std::holds_alternative<PlaceableWmf>(picture->picture));
    const std::vector<DrawnShape> shapes = Play(std::get<PlaceableWmf>(picture->picture), {8, 8, 252, 232});
    ASSERT_FALSE(shapes.empty());
    // Well within the work a picture may cost, here and in a far larger hoop area: drawn whole.
    EXPECT_TRUE(OutlinePictureFits(*picture, {0, 0, 1200, 1000}));
    CRecordingPageDrawer weighed;
    CPictureWork work({8, 8, 252, 232});
    PlayOutlinePicture(*picture, weighed, {8, 8, 252, 232}, &work);
    EXPECT_FALSE(work.Spent());
    EXPECT_EQ(weighed.shapes.size(), shapes.size());
    for (const DrawnShape& s : shapes) {
      // Within the rectangle, and every outline hollow: the hoop keeps its fabric colour.
      if (s.kind != DrawnShape::kLine) {
        EXPECT_TRUE(s.rect.left >= 8 && s.rect.right <= 252) << s.kind;
      }
      const bool smallMark = s.rect.Width() < 60;  // a clamp or a bracket, filled in the ring's colour
      if (!smallMark) {
        EXPECT_FALSE(s.fill) << s.kind;
      }
    }
  }
  lists.imagesFolder = kShipped + "/no-such-folder";
  EXPECT_FALSE(lists.LoadOutline("circular.WMF"));
  lists.imagesFolder.clear();
  EXPECT_FALSE(lists.LoadOutline("circular.WMF"));
}
