#pragma once
// Draws single stitches so they look like thread: a short run of pixels going from dark to bright
// and back, in 256 shades of the current thread colour.
#include <array>
#include <string_view>
#include <vector>

#include "designs/DrawingCanvas.h"

namespace tolv {

class CStitchRenderer {
 public:
  CStitchRenderer();

  // Builds the shades: index 0 darkest, 255 almost the thread itself.
  void SetThreadColor(COLORREF colour);
  COLORREF ThreadColor() const { return m_crThread; }
  COLORREF Shade(int index) const { return m_shades[static_cast<size_t>(index) & 0xFF]; }

  // The thick stitch: squares of 3 pixels (4 for the kind "Cordon"). Returns the start point.
  DevicePoint DrawStitch(IDrawingCanvas& canvas, int x0, int y0, int x1, int y1,
                         std::string_view kind);
  // The thin stitch: one pixel per point, the shaded line of the sending simulation too.
  // Returns the start point.
  DevicePoint DrawThinStitch(IDrawingCanvas& canvas, int x0, int y0, int x1, int y1);

  COLORREF m_crThread = 111111;
  int m_nMode = 1;  // 1 until a thread colour is set
  std::array<COLORREF, 256> m_shades{};

 private:
  void BuildShades(COLORREF colour);
  template <typename PerPixel>
  void ShadeRun(DevicePoint from, DevicePoint to, PerPixel&& perPixel);
  std::vector<DevicePoint> m_points;  // pixels of the stitch being drawn
};

}  // namespace tolv
