#pragma once
// The design drawings on a wx device context (see designs/DesignPainter.h for what each draws).
// Rectangles are given as left, top, right, bottom in device units. Callers pass the drawing
// settings: the "CalidadBordado" option and the main window's thread codes (TheDesignBuffers()).
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include "designs/DesignPainter.h"

namespace tolv {

class CEmbroideryDesign;

void DrawFitted(wxDC& dc, CEmbroideryDesign& design, const DeviceRect& rect, bool fast,
                const DrawSettings& settings = {});
void DrawDetailed(wxDC& dc, CEmbroideryDesign& design, const DeviceRect& rect, bool jumpsAsLines,
                  const DrawSettings& settings = {});
void DrawRealistic(wxDC& dc, CEmbroideryDesign& design, const DeviceRect& rect);

// The design fitted into a square of `size` pixels on `background`, drawn off screen in one block
// of pixels (the image needs no display); the browser's image lists and the job-list rows take
// these.
wxImage RenderThumbnailImage(CEmbroideryDesign& design, int size, bool fast, const wxColour& background,
                             const DrawSettings& settings = {});
wxBitmap RenderThumbnail(CEmbroideryDesign& design, int size, bool fast, const wxColour& background,
                         const DrawSettings& settings = {});

}  // namespace tolv
