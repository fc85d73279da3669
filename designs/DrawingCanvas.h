#pragma once
// The few drawing primitives the design drawings need. The windows hand a device context behind
// it (designs/gui/DcCanvas.h); tests and off-screen thumbnails can record or rasterise instead.
#include "platform/ColorRef.h"

namespace tolv {

struct DevicePoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

class IDrawingCanvas {
 public:
  virtual ~IDrawingCanvas() = default;
  // A solid pen of width 0 (one pixel) for the lines that follow.
  virtual void SelectPen(COLORREF colour) = 0;
  virtual void MoveTo(int x, int y) = 0;
  // A line from the current point with the selected pen (the end pixel excluded, as GDI does);
  // the end becomes the current point.
  virtual void LineTo(int x, int y) = 0;
  virtual void SetPixel(int x, int y, COLORREF colour) = 0;
  virtual void FillRect(int x, int y, int width, int height, COLORREF colour) = 0;
};

}  // namespace tolv
