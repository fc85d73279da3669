#pragma once
// A design drawn off screen into an image a page drawer can place: the pixels the drawing leaves
// untouched stay transparent, so a hoop outline or a fabric swatch under the image shows through.
#include <functional>

#include "designs/DrawingCanvas.h"
#include "workorders/PageDrawer.h"

namespace tolv {

// Runs `draw` on a width x height canvas and returns what it drew; an empty image for a size of
// 0 or less.
PageImage DrawnImage(int width, int height, const std::function<void(IDrawingCanvas&)>& draw);

}  // namespace tolv
