// A hoop's outline picture may cost only so much to draw: the heavy pictures a shop could be sent
// within the file size limit are refused before anything of them is drawn, weighing them stops as
// soon as they have cost too much, and a busy picture of the shop's kind is drawn.
#include <gtest/gtest.h>

#include "support/EmfFiles.h"
#include "support/HeavyPictures.h"
#include "support/RecordingPageDrawer.h"
#include "support/WmfFiles.h"
#include "workorders/OutlinePicture.h"

using namespace tolv;
using tolv::testing::CRecordingPageDrawer;
using tolv::testing::WmfFile;

namespace {

// The hoop area of the work order as it opens, and one far larger.
constexpr PageRect kHoop{8, 8, 252, 232};
constexpr PageRect kLarge{0, 0, 1200, 1000};

}  // namespace

TEST(HeavyHoopPictures, EveryHeavyPictureIsRefusedAndWeighingItStopsEarly) {
  for (const tolv::testing::HeavyPicture& heavy : tolv::testing::HeavyPictures()) {
    SCOPED_TRACE(heavy.what);
    ASSERT_LE(heavy.bytes.size(), kLargestWmfFile);
    const std::optional<OutlinePicture> picture = ReadOutlinePicture(heavy.bytes);
    ASSERT_TRUE(picture);  // a picture, not a lie: it is its weight that refuses it
    EXPECT_FALSE(OutlinePictureFits(*picture, kHoop));
    // Played with its work, the drawer gets only what the work allows, a small part of it.
    CRecordingPageDrawer drawer;
    CPictureWork work(kHoop);
    PlayOutlinePicture(*picture, drawer, kHoop, &work);
    EXPECT_TRUE(work.Spent());
    size_t points = 0;
    for (const auto& shape : drawer.shapes) points += shape.points.size();
    EXPECT_LT(drawer.shapes.size(), 60000u);
    EXPECT_LT(points, 3000000u);
  }
}

TEST(HeavyHoopPictures, ABusyPictureIsNoHeavyOne) {
  // A busy picture of a thousand small filled boxes and a dotted ring is no heavy one.
  WmfFile busy(0, 0, 1000, 1000);
  busy.Brush(MakeRgb(200, 0, 0)).Select(0);
  for (int i = 0; i < 1000; ++i) busy.Rectangle(i % 40 * 25, i / 40 * 25, i % 40 * 25 + 20, i / 40 * 25 + 20);
  busy.Pen(MakeRgb(0, 0, 0), 0, 2).Select(1).HollowBrush().Select(2).Ellipse(0, 0, 1000, 1000);
  const std::optional<OutlinePicture> picture = ReadOutlinePicture(busy.Bytes());
  ASSERT_TRUE(picture);
  EXPECT_TRUE(OutlinePictureFits(*picture, kHoop));
  EXPECT_TRUE(OutlinePictureFits(*picture, kLarge));
}

// The work is charged for what drawing costs: many shapes, filled pixels, a dotted line's dashes
// and a filled polygon's crossings each count, and nothing but what is drawn.
TEST(HeavyHoopPictures, WorkIsChargedForWhatDrawingCosts) {
  auto workOf = [](const WmfFile& file) {
    const std::optional<OutlinePicture> picture = ReadOutlinePicture(file.Bytes());
    EXPECT_TRUE(picture);
    CRecordingPageDrawer drawer;
    CPictureWork work(kHoop, 1e18);
    if (picture) PlayOutlinePicture(*picture, drawer, kHoop, &work);
    return work.Total();
  };
  auto lines = [](int style) {
    WmfFile file(0, 0, 1000, 1000);
    file.Pen(0, 0, style).Select(0).Poly(wmf::kPolyline, {0, 0, 1000, 1000});
    return file;
  };
  EXPECT_GT(workOf(lines(2)), 2.5 * workOf(lines(0)));  // dotted
  auto filled = [](bool brush) {
    WmfFile file(0, 0, 1000, 1000);
    if (!brush) file.HollowBrush().Select(0);
    return file.Rectangle(0, 0, 1000, 1000);
  };
  EXPECT_GT(workOf(filled(true)), workOf(filled(false)) + 40000);  // the area's pixels
  auto polygon = [](int points) {  // filled, without outline
    WmfFile file(0, 0, 1000, 1000);
    return file.Pen(0, 0, 5).Select(0).Poly(wmf::kPolygon, tolv::testing::ZigZag(points));
  };
  EXPECT_GT(workOf(polygon(2000)), 3 * workOf(polygon(1000)));  // crossings grow with the square
}
