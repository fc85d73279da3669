#include "planner/JobListBox.h"

#include "designs/EmbroideryDesign.h"

namespace tolv {

void CJobListBox::DrawColorSwatch(int x, int y, IPlannerCanvas& canvas) const {
  canvas.FillRect({x, y, x + kBoxSize, y + kBoxSize}, m_clrSwatch & 0xFFFFFF);
}

void CJobListBox::DrawDesignThumbnail(int x, int y, IPlannerCanvas& canvas, CEmbroideryDesign& design) const {
  const RECT box{x, y, x + kBoxSize, y + kBoxSize};
  canvas.FillRect(box, kThumbnailBack);
  if (design.GetStitchCount() > kFewestStitches) canvas.DrawDesignThumbnail(design, box);
}

void CJobListBox::DrawImageEntry(int x, int y, IPlannerCanvas& canvas, CEmbroideryDesign& design) const {
  canvas.DrawDesignThumbnail(design, {x, y, x + kBoxSize, y + kBoxSize});
  const int swatchX = x + kBoxSize + 2;
  DrawColorSwatch(swatchX, y, canvas);
  canvas.FrameRect({swatchX, y, swatchX + kBoxSize, y + kBoxSize}, 0x000000);
}

}  // namespace tolv
