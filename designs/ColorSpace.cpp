#include "designs/ColorSpace.h"

#include <algorithm>
#include <cmath>

namespace tolv {

void CColorSpace::RgbToHsv(double r, double g, double b, double& h, double& s, double& v) {
  double max = std::max({r, g, b});
  double min = std::min({r, g, b});
  v = max;
  s = max != 0 ? (max - min) / max : 0;
  if (s == 0) {
    h = kUndefinedHue;
    return;
  }
  double delta = max - min;
  if (r == max) h = (g - b) / delta;
  else if (g == max) h = 2 + (b - r) / delta;
  else h = 4 + (r - g) / delta;
  h *= 60;
  if (h < 0) h += 360;
}

void CColorSpace::HsvToRgb(double h, double s, double v, double& r, double& g, double& b) {
  if (s == 0) {
    r = g = b = v;
    return;
  }
  if (h == 360) h = 0;
  double sector = h / 60;
  int i = static_cast<int>(std::floor(sector));
  double f = sector - i;
  double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;  // sector 5 (and an undefined hue that slipped through)
  }
}

COLORREF DarkenColor(COLORREF color) {
  double h, s, v, r, g, b;
  CColorSpace::RgbToHsv(RedOf(color), GreenOf(color), BlueOf(color), h, s, v);
  CColorSpace::HsvToRgb(h, s / 2, v, r, g, b);
  return MakeRgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}

}  // namespace tolv
