#include "designs/RasterCanvas.h"

#include "designs/LineRaster.h"

#include <algorithm>
#include <cmath>

namespace tolv {

CRasterCanvas::CRasterCanvas(int width, int height, COLORREF background)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {
  Clear(background);
}

void CRasterCanvas::Clear(COLORREF background) {
  m_rgb.resize(size_t{3} * m_width * m_height);
  for (size_t i = 0; i < m_rgb.size(); i += 3) {
    m_rgb[i] = static_cast<uint8_t>(RedOf(background));
    m_rgb[i + 1] = static_cast<uint8_t>(GreenOf(background));
    m_rgb[i + 2] = static_cast<uint8_t>(BlueOf(background));
  }
}

COLORREF CRasterCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  const uint8_t* p = &m_rgb[3 * (size_t{static_cast<unsigned>(y)} * m_width + x)];
  return MakeRgb(p[0], p[1], p[2]);
}

void CRasterCanvas::SetPixel(int x, int y, COLORREF colour) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  uint8_t* p = &m_rgb[3 * (size_t{static_cast<unsigned>(y)} * m_width + x)];
  p[0] = static_cast<uint8_t>(RedOf(colour));
  p[1] = static_cast<uint8_t>(GreenOf(colour));
  p[2] = static_cast<uint8_t>(BlueOf(colour));
}

void CRasterCanvas::FillRect(int x, int y, int width, int height, COLORREF colour) {
  int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  int64_t x1 = std::min<int64_t>(int64_t{x} + width, m_width), y1 = std::min<int64_t>(int64_t{y} + height, m_height);
  for (int64_t yy = y0; yy < y1; ++yy)
    for (int64_t xx = x0; xx < x1; ++xx) SetPixel(static_cast<int>(xx), static_cast<int>(yy), colour);
}

void CRasterCanvas::LineTo(int x, int y) {
  DevicePoint from = m_current, to{x, y};
  m_current = to;
  if (from == to) return;
  // A line far outside the pixels is walked only where it can touch them: the part inside a
  // margin around the block, found on the line itself so the pixels it sets stay the same.
  int64_t dx = int64_t{to.x} - from.x, dy = int64_t{to.y} - from.y;
  int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  auto outside = [&](int64_t px, int64_t py) {
    return px < -1 || py < -1 || px > m_width || py > m_height;
  };
  int64_t first = 0, last = steps;  // pixels k = 0 .. steps - 1 are drawn
  if (outside(from.x, from.y) || outside(to.x, to.y)) {
    double t0, t1;
    if (!ClipSegment(from, to, -2, -2, m_width + 1, m_height + 1, t0, t1)) return;
    first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(t0 * steps)) - 1);
    last = std::min<int64_t>(steps, static_cast<int64_t>(std::ceil(t1 * steps)) + 1);
  }
  // Bresenham by parameter: pixel k lies at the rounded point k / steps along the line.
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  int64_t ax = std::llabs(dx), ay = std::llabs(dy);
  for (int64_t k = first; k < last; ++k) {
    int64_t px, py;
    if (ax >= ay) {
      px = from.x + sx * k;
      py = from.y + sy * ((ay * k * 2 + ax) / (2 * ax));
    } else {
      py = from.y + sy * k;
      px = from.x + sx * ((ax * k * 2 + ay) / (2 * ay));
    }
    if (!outside(px, py)) Plot(static_cast<int>(px), static_cast<int>(py));
  }
}

}  // namespace tolv
