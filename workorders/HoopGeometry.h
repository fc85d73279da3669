#pragma once
// Where the work order draws the hoop and the design inside it: the hoop's outline in the hoop
// area, the design at its true proportion to the hoop, and how far a transmission has come.
#include "platform/Rect.h"
#include "workorders/HoopTables.h"

namespace tolv {

// The area of the work-order pane the hoop is drawn in.
inline constexpr RECT kHoopArea{20, 149, 241, 467};

// How far the top and bottom of a cap or rectangular hoop move in, so that the outline keeps the
// hoop's proportion in an area of `areaHeight`. A hoop taller than wide, or one without a size,
// moves nothing: the outline never turns inside out.
int HoopInset(int areaHeight, double hoopWidth, double hoopHeight);

// The hoop area once the outline's inset is taken (caps and rectangles; circles fill the area).
RECT HoopOutline(const RECT& area, const HoopPreset& hoop);

// The design's place in the hoop's outline. The scales are hoop size over design size; a design
// more than 1.25 times the hoop in either direction, or of no size, is not drawn.
struct DesignPlacement {
  double scaleX = 0;
  double scaleY = 0;
  RECT rect;             // centred in the outline
  bool drawable = false;  // both scales above 0.8
};
DesignPlacement PlaceDesignInHoop(const RECT& outline, double hoopWidth, double hoopHeight,
                                  int designWidth, int designHeight);

}  // namespace tolv
