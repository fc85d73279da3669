#include "designs/gui/DibDraw.h"

#include <wx/dc.h>
#include <wx/image.h>

#include <cstdint>
#include <vector>

namespace tolv {

bool DrawDib(const CDib& dib, wxDC& dc, int x, int y, int width, int height) {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  // A destination no window has is refused rather than stretched into gigabytes.
  constexpr int64_t kMostPixels = int64_t{1} << 26;
  if (width <= 0 || height <= 0 || int64_t{width} * height > kMostPixels) return false;
  if (!dib.DecodeRgb(rgb, w, h)) return false;
  wxImage image(w, h, false);
  std::copy(rgb.begin(), rgb.end(), image.GetData());
  // A plain copy of the nearest source pixel, as a device stretches a bitmap.
  if (w != width || h != height) image.Rescale(width, height, wxIMAGE_QUALITY_NEAREST);
  wxBitmap bitmap(image);
  if (!bitmap.IsOk()) return false;
  dc.DrawBitmap(bitmap, x, y, false);
  return true;
}

}  // namespace tolv
