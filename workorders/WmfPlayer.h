#pragma once
// Plays a placeable metafile's drawing records on a page drawer, the way Windows plays a picture
// into a rectangle: the picture's window (its bounding box, or the origin and extent its records
// set) is stretched over the rectangle. Pens, brushes, lines, polylines, polygons, rectangles,
// rounded rectangles, ellipses and arcs are drawn; every other record (texts, bitmaps, regions,
// clipping) is passed over, so a picture drawn for Windows shows its outlines and fills.
#include "workorders/PageDrawer.h"
#include "workorders/PictureWork.h"
#include "workorders/PlaceableWmf.h"

namespace tolv {

// With `work`, every record and shape is charged to it and the playing stops once it is spent.
void PlayPlaceableWmf(const PlaceableWmf& picture, IPageDrawer& drawer, const PageRect& target,
                      CPictureWork* work = nullptr);

}  // namespace tolv
