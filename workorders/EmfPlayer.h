#pragma once
// Plays an enhanced metafile's drawing records on a page drawer, the way Windows plays a picture
// into a rectangle: the picture's frame, measured on its reference device, is stretched over the
// rectangle, and its records reach that device through the mapping mode, window and viewport they
// set. The same records as a placeable metafile's are drawn (pens, brushes, lines, polylines,
// polygons, rectangles, rounded rectangles, ellipses, arcs); every other one is passed over.
#include "workorders/EnhancedMetafile.h"
#include "workorders/PageDrawer.h"
#include "workorders/PictureWork.h"

namespace tolv {

// With `work`, every record and shape is charged to it and the playing stops once it is spent.
void PlayEnhancedMetafile(const EnhancedMetafile& picture, IPageDrawer& drawer, const PageRect& target,
                          CPictureWork* work = nullptr);

}  // namespace tolv
