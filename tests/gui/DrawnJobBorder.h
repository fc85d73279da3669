#pragma once
// Where the planner control shows a job's top and bottom borders: the rows of the frame's colour
// in one column of the control's own painting, where a user sees them and presses.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <utility>

#include "planner/gui/PlannerManagerCtrl.h"

namespace tolv::testing {

// The highest and lowest pixel rows of `frame` in column x, from 8 pixels above a job's part to 8
// below it; -1 and -1 where the colour is not painted.
inline std::pair<int, int> DrawnBorderRows(CBCGPPlannerManagerCtrl2& ctrl, int x, const RECT& part, COLORREF frame) {
  const wxSize size = ctrl.GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    ctrl.PaintOn(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  const int red = frame & 0xFF, green = (frame >> 8) & 0xFF, blue = (frame >> 16) & 0xFF;
  int top = -1, bottom = -1;
  for (int y = std::max(0, part.top - 8); y < std::min(size.y, part.bottom + 8); ++y)
    if (image.GetRed(x, y) == red && image.GetGreen(x, y) == green && image.GetBlue(x, y) == blue) {
      if (top < 0) top = y;
      bottom = y;
    }
  return {top, bottom};
}

}  // namespace tolv::testing
