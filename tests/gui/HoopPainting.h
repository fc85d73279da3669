#pragma once
// The work order's hoop area painted into a bitmap of its size, as the pane paints it on screen.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "workorders/gui/WorkOrderBar.h"

namespace tolv::testing {

inline wxImage PaintHoopArea(CWorkOrderBar& pane) {
  const wxSize size = pane.HoopArea()->GetClientSize();
  wxBitmap bitmap(size.x, size.y);
  {
    wxMemoryDC dc(bitmap);
    pane.DrawHoopAndDesign(dc);
  }
  return bitmap.ConvertToImage();
}

}  // namespace tolv::testing
