#include "workorders/DesignImage.h"

#include "designs/RasterCanvas.h"

namespace tolv {

namespace {
// No thread drawing makes this exact colour: a pixel that still has it was not drawn.
constexpr COLORREF kUntouched = MakeRgb(1, 254, 3);
}  // namespace

PageImage DrawnImage(int width, int height, const std::function<void(IDrawingCanvas&)>& draw) {
  PageImage image;
  if (width <= 0 || height <= 0) return image;
  CRasterCanvas canvas(width, height, kUntouched);
  draw(canvas);
  image.width = width;
  image.height = height;
  image.rgba.resize(size_t{4} * width * height);
  const std::vector<uint8_t>& rgb = canvas.Rgb();
  for (size_t i = 0, n = size_t{1} * width * height; i < n; ++i) {
    const uint8_t* p = &rgb[3 * i];
    uint8_t* q = &image.rgba[4 * i];
    q[0] = p[0], q[1] = p[1], q[2] = p[2];
    q[3] = MakeRgb(p[0], p[1], p[2]) == kUntouched ? 0 : 255;
  }
  return image;
}

}  // namespace tolv
