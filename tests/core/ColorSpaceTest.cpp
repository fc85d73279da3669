#include <gtest/gtest.h>

#include "designs/ColorSpace.h"

using namespace tolv;

TEST(ColorSpace, GreysHaveNoHue) {
  for (int grey : {0, 80, 255}) {
    double h, s, v;
    CColorSpace::RgbToHsv(grey, grey, grey, h, s, v);
    EXPECT_EQ(h, CColorSpace::kUndefinedHue);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, grey);
  }
}

TEST(ColorSpace, RoundTripsPrimariesAndMixes) {
  struct Case { int r, g, b; double hue; } cases[] = {
      {255, 0, 0, 0}, {0, 255, 0, 120}, {0, 0, 255, 240}, {255, 255, 0, 60}, {255, 0, 128, 329.88}};
  for (const auto& c : cases) {
    double h, s, v, r, g, b;
    CColorSpace::RgbToHsv(c.r, c.g, c.b, h, s, v);
    EXPECT_NEAR(h, c.hue, 0.01);
    CColorSpace::HsvToRgb(h, s, v, r, g, b);
    EXPECT_NEAR(r, c.r, 1e-9);
    EXPECT_NEAR(g, c.g, 1e-9);
    EXPECT_NEAR(b, c.b, 1e-9);
  }
}

TEST(ColorSpace, DarkenHalvesSaturationKeepsValue) {
  EXPECT_EQ(DarkenColor(MakeRgb(255, 0, 0)), MakeRgb(255, 127, 127));
  EXPECT_EQ(DarkenColor(MakeRgb(100, 100, 100)), MakeRgb(100, 100, 100));
  EXPECT_EQ(DarkenColor(0), 0u);
}
