#pragma once
// The design drawings on a wx device context (see designs/DesignPainter.h for what each draws).
// Rectangles are given as left, top, right, bottom in device units. Callers pass the drawing
// settings: the "CalidadBordado" option, the current design's thread codes (the session's design
// buffers) and,
// for the detailed drawing, wxGetKeyState(WXK_SHIFT) with the work order's selected colour.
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
// One step of the sending simulation: the records from the painter's Simulated() up to target - 1.
// Returns the block it ended in, for a caller that goes on from there with the same painter. The
// work-order pane instead redraws the sent stitches whole on each paint: a fresh painter from
// block 0.
int DrawSimulationStep(wxDC& dc, CDesignPainter& painter, const DeviceRect& rect, int target, int block);

// The design fitted into a square of `size` pixels on `background`, drawn off screen in one block
// of pixels (the image needs no display); the browser's image lists and the job-list rows take
// these.
wxImage RenderThumbnailImage(CEmbroideryDesign& design, int size, bool fast, const wxColour& background,
                             const DrawSettings& settings = {});
wxBitmap RenderThumbnail(CEmbroideryDesign& design, int size, bool fast, const wxColour& background,
                         const DrawSettings& settings = {});

}  // namespace tolv
