#pragma once
// RGB <-> HSV on doubles. Hue in degrees (0..360, 999 for a grey), saturation 0..1, value in the
// unit of the components (0..255 here).
#include "platform/ColorRef.h"

namespace tolv {

class CColorSpace {
 public:
  static constexpr double kUndefinedHue = 999.0;
  virtual ~CColorSpace() = default;
  static void RgbToHsv(double r, double g, double b, double& h, double& s, double& v);
  static void HsvToRgb(double h, double s, double v, double& r, double& g, double& b);
};

// The colour with its HSV saturation halved; hue and value stay, each channel truncated.
COLORREF DarkenColor(COLORREF color);

}  // namespace tolv
