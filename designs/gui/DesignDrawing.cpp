#include "designs/gui/DesignDrawing.h"

#include <algorithm>

#include "designs/RasterCanvas.h"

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

int DrawSimulationStep(wxDC& dc, CDesignPainter& painter, const DeviceRect& rect, int target, int block) {
  CDcCanvas canvas(dc);
  return painter.DrawSimulationStep(canvas, rect, target, block);
}

wxImage RenderThumbnailImage(CEmbroideryDesign& design, int size, bool fast, const wxColour& background,
                             const DrawSettings& settings) {
  size = std::max(size, 1);
  CRasterCanvas canvas(size, size, MakeRgb(background.Red(), background.Green(), background.Blue()));
  CDesignPainter(design, settings).DrawFitted(canvas, {0, 0, size, size}, fast);
  wxImage image(size, size, false);
  std::copy(canvas.Rgb().begin(), canvas.Rgb().end(), image.GetData());
  return image;
}

wxBitmap RenderThumbnail(CEmbroideryDesign& design, int size, bool fast, const wxColour& background,
                         const DrawSettings& settings) {
  return wxBitmap(RenderThumbnailImage(design, size, fast, background, settings));
}

}  // namespace tolv
