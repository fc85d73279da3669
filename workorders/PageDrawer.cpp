/*
 * Shades a rectangle with one-unit columns, each coloured by a fraction of its place within the
 * left third or within the remaining part, so FillSplitGradient's look depends only on the
 * rectangle's width.
 */
#include "workorders/PageDrawer.h"

#include <cmath>

namespace tolv {

namespace {

// Each channel moves from a's value toward b's by t and is rounded: t 0 gives a, t 1 gives b, t
// 0.5 the midpoint.
COLORREF Mix(COLORREF a, COLORREF b, double t) {
  auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return MakeRgb(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)),
                 channel(BlueOf(a), BlueOf(b)));
}

}  // namespace

void FillSplitGradient(IPageDrawer& drawer, const PageRect& d, COLORREF a, COLORREF b,
                       bool flatHalves) {
  const int width = d.Width();
  if (width <= 0 || d.Height() <= 0) return;
  const int third = width / 3;
  for (int x = 0; x < width; ++x) {
    COLORREF c;
    if (x < third) {
      double t = third > 0 ? static_cast<double>(x) / third : 0;
      c = !flatHalves ? Mix(a, b, t) : t < 0.5 ? a : Mix(a, b, (t - 0.5) * 2);
    } else {
      int span = width - third;
      double t = span > 0 ? static_cast<double>(x - third) / span : 0;
      c = !flatHalves ? Mix(b, a, t) : t >= 0.5 ? a : Mix(b, a, t * 2);
    }
    drawer.DrawRectangle({d.left + x, d.top, d.left + x + 1, d.bottom}, std::nullopt, c);
  }
}

}  // namespace tolv
