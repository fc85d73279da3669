#pragma once
// The drawing helpers that paint a job's design thumbnail and its fabric swatch in the planner's
// views, one way for every view. It is never a list on screen: a view sets its swatch colour
// before drawing.
#include "planner/PlannerCanvas.h"
#include "platform/ColorRef.h"

namespace tolv {

class CEmbroideryDesign;

// A job's design thumbnail and its swatch are squares of this side, the swatch this far right of
// the thumbnail's left edge; a view's rows and lines of jobs are sized for them.
constexpr int kThumbnailSize = 16;
constexpr int kSwatchOffset = kThumbnailSize + 2;
constexpr int kImageEntryAdvance = kSwatchOffset + kThumbnailSize;

class CJobListBox {
 public:
  static constexpr COLORREF kThumbnailBack = 0xFAFAFA;
  // A design of this many stitches or fewer shows only its empty box.
  static constexpr unsigned kFewestStitches = 10;

  // A 16 x 16 square at (x, y) in the swatch colour.
  void DrawColorSwatch(int x, int y, IPlannerCanvas& canvas) const;
  // A 16 x 16 box at (x, y) in 0xFAFAFA holding the design fitted into it.
  void DrawDesignThumbnail(int x, int y, IPlannerCanvas& canvas, CEmbroideryDesign& design) const;

  COLORREF m_clrSwatch = 0xFFFFFF;
};

}  // namespace tolv
