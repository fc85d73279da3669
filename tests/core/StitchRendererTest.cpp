#include <gtest/gtest.h>

#include <cstdlib>

#include "designs/LineRaster.h"
#include "designs/StitchRenderer.h"
#include "support/TestDesigns.h"

using namespace tolv;
using tolv::testing::RecordingCanvas;

TEST(LineRaster, CoversEveryOctantOnePixelPerStep) {
  const DevicePoint from{10, 10};
  const DevicePoint ends[] = {{20, 13}, {13, 20}, {7, 20}, {0, 13}, {0, 7}, {7, 0}, {13, 0}, {20, 7},
                              {10, 25}, {-5, 10}, {25, 25}, {11, 10}};
  for (DevicePoint to : ends) {
    std::vector<DevicePoint> points;
    RasterizeLine(from, to, points);
    ASSERT_EQ(static_cast<int>(points.size()), ChebyshevLength(from, to)) << to.x << "," << to.y;
    EXPECT_EQ(points.back(), to);
    DevicePoint prev = from;
    for (DevicePoint p : points) {
      EXPECT_LE(std::abs(p.x - prev.x), 1);
      EXPECT_LE(std::abs(p.y - prev.y), 1);
      prev = p;
    }
  }
}

TEST(LineRaster, BrightPointIsAThirdAlongGrowingAndTwoThirdsShrinking) {
  EXPECT_EQ(BrightPoint({0, 0}, {30, 5}, 30), 10);
  EXPECT_EQ(BrightPoint({30, 0}, {0, 5}, 30), 20);
  EXPECT_EQ(BrightPoint({0, 0}, {5, 30}, 30), 10);
  EXPECT_EQ(BrightPoint({0, 30}, {5, 0}, 30), 20);
  // Short runs keep both halves at least one pixel; a single pixel divides by nothing.
  EXPECT_EQ(BrightPoint({0, 0}, {2, 0}, 2), 1);
  EXPECT_EQ(BrightPoint({2, 0}, {0, 0}, 2), 1);
  EXPECT_EQ(ShadeIndex(0, 1, BrightPoint({0, 0}, {1, 0}, 1)), 0);
  for (int k = 0; k < 2; ++k) EXPECT_LE(ShadeIndex(k, 2, 1), 255);
}

TEST(LineRaster, LongLinesArePiecedWithinTheBuffer) {
  int pieces = 0, total = 0;
  DevicePoint reached{0, 0};
  ForEachLinePiece({0, 0}, {20000, 7}, kMaxLinePoints, [&](DevicePoint a, DevicePoint b) {
    EXPECT_EQ(a, reached);
    EXPECT_LE(ChebyshevLength(a, b), kMaxLinePoints);
    total += ChebyshevLength(a, b);
    reached = b;
    ++pieces;
  });
  EXPECT_EQ(pieces, 4);
  EXPECT_EQ(total, 20000);
  EXPECT_EQ(reached, (DevicePoint{20000, 7}));
}

TEST(StitchRenderer, WhiteThreadGivesGreysAndAFixedShadow) {
  CStitchRenderer r;
  EXPECT_EQ(r.m_nMode, 1);
  r.SetThreadColor(MakeRgb(255, 255, 255));
  EXPECT_EQ(r.m_nMode, 0);
  EXPECT_EQ(r.Shade(0), MakeRgb(80, 80, 80));
  EXPECT_EQ(r.Shade(1), MakeRgb(127, 127, 127));
  EXPECT_EQ(r.Shade(255), MakeRgb(254, 254, 254));
  for (int k = 2; k < 256; ++k) EXPECT_GE(RedOf(r.Shade(k)), RedOf(r.Shade(k - 1)));
}

TEST(StitchRenderer, BlackThreadIsBlackThroughout) {
  CStitchRenderer r;
  r.SetThreadColor(0);
  for (int k = 0; k < 256; ++k) EXPECT_EQ(r.Shade(k), 0u) << k;
}

TEST(StitchRenderer, ColouredThreadKeepsItsHue) {
  CStitchRenderer r;
  r.SetThreadColor(MakeRgb(200, 0, 0));
  EXPECT_EQ(r.Shade(255), MakeRgb(199, 0, 0));
  EXPECT_EQ(r.Shade(128), MakeRgb(150, 0, 0));
  EXPECT_EQ(r.Shade(0), MakeRgb(80, 0, 0));
}

TEST(StitchRenderer, ShortStitchesFollowTheirOwnRules) {
  CStitchRenderer r;
  r.SetThreadColor(MakeRgb(255, 255, 255));
  RecordingCanvas none, one, two, three;
  r.DrawStitch(none, 5, 5, 5, 5, "nada");
  EXPECT_TRUE(none.ops.empty());

  r.DrawStitch(one, 5, 5, 6, 6, "nada");
  ASSERT_EQ(one.ops.size(), 2u);
  EXPECT_EQ(one.ops[0].colour, r.Shade(20));
  EXPECT_EQ(one.ops[1].colour, r.Shade(100));
  EXPECT_EQ(one.ops[1].x, 6);

  r.DrawStitch(two, 5, 5, 7, 5, "nada");
  EXPECT_EQ(two.Count('L'), 1u);
  ASSERT_EQ(two.Count('S'), 1u);
  EXPECT_EQ(two.Of('S')[0].colour, r.Shade(40));

  r.DrawStitch(three, 5, 5, 8, 5, "nada");
  EXPECT_EQ(three.Count('L'), 1u);
  EXPECT_EQ(three.Count('S'), 2u);
}

TEST(StitchRenderer, ThickStitchFillsSquaresDarkAtTheStart) {
  CStitchRenderer r;
  r.SetThreadColor(MakeRgb(255, 255, 255));
  RecordingCanvas c, cord;
  EXPECT_EQ(r.DrawStitch(c, 0, 0, 12, 0, "nada"), (DevicePoint{0, 0}));
  auto fills = c.Of('F');
  ASSERT_EQ(fills.size(), 12u);
  EXPECT_EQ(fills[0].x, 1 - 2);
  EXPECT_EQ(fills[0].w, 3);
  EXPECT_EQ(fills[0].colour, r.Shade(0));      // k = 0, halved
  EXPECT_EQ(fills[4].colour, r.Shade(4 * 63));  // bright point at 12 / 3
  ASSERT_EQ(c.Count('S'), 1u);
  EXPECT_EQ(c.Of('S')[0].x, 12 - 2);
  EXPECT_EQ(c.Of('S')[0].colour, r.Shade(0));
  r.DrawStitch(cord, 0, 0, 12, 0, "Cordon");
  EXPECT_EQ(cord.Of('F')[0].w, 4);
}

TEST(StitchRenderer, ThinStitchSetsOnePixelPerPointBrightAtAThird) {
  CStitchRenderer r;
  r.SetThreadColor(MakeRgb(255, 255, 255));
  auto brightest = [&](int x0, int x1) {
    RecordingCanvas c;
    r.DrawThinStitch(c, x0, 3, x1, 3);
    auto px = c.Of('S');
    EXPECT_EQ(px.size(), static_cast<size_t>(std::abs(x1 - x0)));
    size_t best = 0;
    for (size_t k = 0; k < px.size(); ++k)
      if (RedOf(px[k].colour) > RedOf(px[best].colour)) best = k;
    return px[best].x;
  };
  EXPECT_EQ(brightest(0, 30), 11);   // point k = 10, one pixel after the start
  EXPECT_EQ(brightest(30, 0), 9);    // k = 20 going left
}

TEST(StitchRenderer, AStitchLongerThanTheBufferIsDrawnWhole) {
  CStitchRenderer r;
  r.SetThreadColor(MakeRgb(10, 200, 30));
  RecordingCanvas c;
  r.DrawThinStitch(c, 0, 0, 3 * kMaxLinePoints + 11, 1);
  EXPECT_EQ(c.Count('S'), static_cast<size_t>(3 * kMaxLinePoints + 11));
  EXPECT_EQ(c.ops.back().x, 3 * kMaxLinePoints + 11);
}
