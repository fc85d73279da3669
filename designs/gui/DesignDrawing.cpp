#include "designs/gui/DesignDrawing.h"

#include <wx/dcmemory.h>

#include "designs/gui/DcCanvas.h"

namespace tolv {

void DrawFitted(wxDC& dc, CEmbroideryDesign& design, const DeviceRect& rect, bool fast,
                const DrawSettings& settings) {
  CDcCanvas canvas(dc);
  CDesignPainter(design, settings).DrawFitted(canvas, rect, fast);
}

void DrawDetailed(wxDC& dc, CEmbroideryDesign& design, const DeviceRect& rect, bool jumpsAsLines,
                  const DrawSettings& settings) {
  CDcCanvas canvas(dc);
  CDesignPainter(design, settings).DrawDetailed(canvas, rect, jumpsAsLines);
}

void DrawRealistic(wxDC& dc, CEmbroideryDesign& design, const DeviceRect& rect) {
  CDcCanvas canvas(dc);
  CDesignPainter(design).DrawRealistic(canvas, rect);
}

wxBitmap RenderThumbnail(CEmbroideryDesign& design, int size, bool fast, const wxColour& background,
                         const DrawSettings& settings) {
  wxBitmap bitmap(size, size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  DrawFitted(dc, design, {0, 0, size, size}, fast, settings);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace tolv
