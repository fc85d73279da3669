/*
 * Places the hoop and the design in the work-order pane: HoopOutline takes the inset HoopInset
 * works out from the hoop's proportion, and PlaceDesignInHoop centres the design in that outline
 * at its size relative to the hoop.
 */
#include "workorders/HoopGeometry.h"

#include <algorithm>
#include <cmath>

namespace tolv {

int HoopInset(int areaHeight, double hoopWidth, double hoopHeight) {
  // The negated tests also turn away NaN sizes.
  if (areaHeight <= 0 || !(hoopWidth > 0) || !(hoopHeight > 0) || hoopHeight >= hoopWidth) return 0;
  // For the 318-pixel area and a 360 x 200 hoop: 318 x (1 - 0.556) x 0.5 = 70.7, truncated to 70
  // pixels at top and bottom.
  return static_cast<int>(areaHeight * (1.0 - hoopHeight / hoopWidth) * 0.5);
}

RECT HoopOutline(const RECT& area, const HoopPreset& hoop) {
  if (hoop.shape == HoopShape::kCircular) return area;
  const int inset = HoopInset(area.Height(), hoop.width, hoop.height);
  return {area.left, area.top + inset, area.right, area.bottom - inset};
}

DesignPlacement PlaceDesignInHoop(const RECT& outline, double hoopWidth, double hoopHeight,
                                  int designWidth, int designHeight) {
  DesignPlacement place;
  if (designWidth == 0 || designHeight == 0 || !(hoopWidth > 0) || !(hoopHeight > 0)) return place;
  place.scaleX = hoopWidth / std::abs(double(designWidth));
  place.scaleY = hoopHeight / std::abs(double(designHeight));
  place.drawable = place.scaleX > 0.8 && place.scaleY > 0.8;
  if (!place.drawable) return place;  // no rectangle for a design that will not be drawn
  // A design half the hoop's width has scaleX 2, so in a 221-wide outline it gets 110 pixels,
  // starting 55 in.
  const int width = static_cast<int>(outline.Width() / place.scaleX);
  const int height = static_cast<int>(outline.Height() / place.scaleY);
  const int left = outline.left + (outline.Width() - width) / 2;
  const int top = outline.top + (outline.Height() - height) / 2;
  place.rect = {left, top, left + width, top + height};
  return place;
}

}  // namespace tolv
