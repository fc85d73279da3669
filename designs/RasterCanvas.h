#pragma once
// A canvas that draws straight into a block of pixels (rows of red, green, blue), the way GDI
// draws: one-pixel lines that include their first pixel and leave out their last. Thumbnails are
// drawn here and handed to the windows as one image, far faster than line by line through a
// device context, and with no display at all.
#include <cstdint>
#include <vector>

#include "designs/DrawingCanvas.h"

namespace tolv {

class CRasterCanvas : public IDrawingCanvas {
 public:
  CRasterCanvas(int width, int height, COLORREF background);

  void SelectPen(COLORREF colour) override { m_pen = colour; }
  void MoveTo(int x, int y) override { m_current = {x, y}; }
  void LineTo(int x, int y) override;
  void SetPixel(int x, int y, COLORREF colour) override;
  void FillRect(int x, int y, int width, int height, COLORREF colour) override;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  COLORREF Pixel(int x, int y) const;
  void Clear(COLORREF background);
  const std::vector<uint8_t>& Rgb() const { return m_rgb; }

 private:
  void Plot(int x, int y) { SetPixel(x, y, m_pen); }

  int m_width, m_height;
  std::vector<uint8_t> m_rgb;
  COLORREF m_pen = 0;
  DevicePoint m_current;
};

}  // namespace tolv
