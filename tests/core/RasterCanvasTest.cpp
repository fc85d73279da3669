#include <gtest/gtest.h>

#include "designs/DesignPainter.h"
#include "designs/EmbroideryDesign.h"
#include "designs/LineRaster.h"
#include "designs/RasterCanvas.h"
#include "support/TestDesigns.h"

using namespace tolv;

namespace {
const COLORREF kWhite = MakeRgb(255, 255, 255), kInk = MakeRgb(10, 20, 30);

int Inked(const CRasterCanvas& c) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) n += c.Pixel(x, y) != kWhite;
  return n;
}
}  // namespace

TEST(RasterCanvas, LinesIncludeTheirFirstPixelAndLeaveOutTheLast) {
  struct Case {
    DevicePoint from, to;
  } cases[] = {{{1, 1}, {9, 4}}, {{9, 4}, {1, 1}}, {{5, 0}, {5, 9}}, {{0, 9}, {9, 0}}, {{2, 2}, {3, 7}}};
  for (const Case& c : cases) {
    CRasterCanvas canvas(10, 10, kWhite);
    canvas.SelectPen(kInk);
    canvas.MoveTo(c.from.x, c.from.y);
    canvas.LineTo(c.to.x, c.to.y);
    EXPECT_EQ(canvas.Pixel(c.from.x, c.from.y), kInk);
    EXPECT_EQ(canvas.Pixel(c.to.x, c.to.y), kWhite);
    EXPECT_EQ(Inked(canvas), ChebyshevLength(c.from, c.to));
  }
}

TEST(RasterCanvas, FarAwayLinesAreClippedToTheSamePixels) {
  // The same line, once drawn whole and once from far outside: the pixels inside agree.
  CRasterCanvas near(20, 20, kWhite), far(20, 20, kWhite);
  near.SelectPen(kInk);
  far.SelectPen(kInk);
  near.MoveTo(-40, -20);
  near.LineTo(60, 30);
  far.MoveTo(-400000, -200000);
  far.LineTo(600000, 300000);
  EXPECT_GT(Inked(near), 15);
  EXPECT_EQ(near.Rgb(), far.Rgb());

  CRasterCanvas huge(20, 20, kWhite);
  huge.MoveTo(-(1 << 29), 5);
  huge.LineTo(1 << 29, 5);  // half a billion steps if it were walked whole
  EXPECT_EQ(Inked(huge), 20);
  huge.FillRect(-(1 << 29), -(1 << 29), 1 << 30, 1 << 30, kInk);
  EXPECT_EQ(Inked(huge), 400);
}

TEST(RasterCanvas, FittedDrawingOfAFlatDesignLeavesItBlank) {
  CEmbroideryDesign flat;
  tolv::testing::FillDesign(flat, {{0, 0}, {40, 0}, {40, 0}});
  CRasterCanvas canvas(30, 30, kWhite);
  CDesignPainter(flat).DrawFitted(canvas, {0, 0, 30, 30}, false);
  CDesignPainter(flat).DrawFitted(canvas, {0, 0, 30, 30}, true);
  EXPECT_EQ(Inked(canvas), 0);
}
