/*
 * Paints the two squares a planner view shows for a job: a swatch in the set colour, and a box
 * holding the design's thumbnail.
 */
#include "planner/JobListBox.h"

#include "designs/EmbroideryDesign.h"

namespace tolv {

void CJobListBox::DrawColorSwatch(int x, int y, IPlannerCanvas& canvas) const {
  // Only the low three bytes of the swatch colour are used as the fill.
  canvas.FillRect({x, y, x + kThumbnailSize, y + kThumbnailSize}, m_clrSwatch & 0xFFFFFF);
}

void CJobListBox::DrawDesignThumbnail(int x, int y, IPlannerCanvas& canvas, CEmbroideryDesign& design) const {
  const RECT box{x, y, x + kThumbnailSize, y + kThumbnailSize};
  canvas.FillRect(box, kThumbnailBack);
  // The box is filled first, so a sparse design still shows as an empty square.
  if (design.GetStitchCount() > kFewestStitches) canvas.DrawDesignThumbnail(design, box);
}

}  // namespace tolv
