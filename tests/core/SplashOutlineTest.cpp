// The splash window's outline cut from its picture.
#include <gtest/gtest.h>

#include "app/SplashOutline.h"

using namespace tolv;

namespace {

// A picture from rows of '#' (opaque) and '.' (the transparent magenta).
std::vector<uint8_t> Picture(const std::vector<std::string>& rows) {
  std::vector<uint8_t> rgb;
  for (const std::string& row : rows)
    for (char c : row) {
      if (c == '#')
        rgb.insert(rgb.end(), {10, 20, 30});
      else
        rgb.insert(rgb.end(), {255, 0, 255});
    }
  return rgb;
}

constexpr RgbColour kMagenta{255, 0, 255};

}  // namespace

TEST(SplashOutline, RunsRowByRowFromTheBottomUp) {
  auto rgb = Picture({".##.", "####", "#..#"});
  EXPECT_EQ(OpaqueRuns(rgb, 4, 3, kMagenta),
            (std::vector<RECT>{{0, 2, 1, 3}, {3, 2, 4, 3}, {0, 1, 4, 2}, {1, 0, 3, 1}}));
}

TEST(SplashOutline, TransparentSideColumnsNarrowEveryRow) {
  auto rgb = Picture({"..##..", ".####.", "..##.."});
  for (const RECT& run : OpaqueRuns(rgb, 6, 3, kMagenta)) {
    EXPECT_GE(run.left, 1);
    EXPECT_LE(run.right, 5);
    EXPECT_EQ(run.Height(), 1);
  }
}

TEST(SplashOutline, ALonePixelInTheLastColumnIsOneRectangleInItsRowOnly) {
  auto rgb = Picture({"...", "..#", "..."});
  EXPECT_EQ(OpaqueRuns(rgb, 3, 3, kMagenta), (std::vector<RECT>{{2, 1, 3, 2}}));
}

TEST(SplashOutline, NoTransparentColourKeepsTheWholeRectangle) {
  auto rgb = Picture({"..", ".."});
  for (RgbColour none : {RgbColour{-1, 0, 255}, RgbColour{255, -1, 255}, RgbColour{255, 0, -1}})
    EXPECT_EQ(OpaqueRuns(rgb, 2, 2, none), (std::vector<RECT>{{0, 0, 2, 2}}));
  EXPECT_TRUE(OpaqueRuns(rgb, 2, 2, kMagenta).empty());
  EXPECT_TRUE(OpaqueRuns(rgb, 3, 2, kMagenta).empty());  // fewer bytes than the size says
}
