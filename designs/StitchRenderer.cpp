#include "designs/StitchRenderer.h"

#include "designs/ColorSpace.h"
#include "designs/LineRaster.h"

namespace tolv {

namespace {

COLORREF FromHsv(double h, double s, double v) {
  double r, g, b;
  CColorSpace::HsvToRgb(h, s, v, r, g, b);
  return MakeRgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
}

}  // namespace

CStitchRenderer::CStitchRenderer() {
  BuildShades(m_crThread);
  m_points.reserve(kMaxLinePoints);
}

void CStitchRenderer::SetThreadColor(COLORREF colour) {
  m_crThread = colour;
  m_nMode = 0;
  BuildShades(colour);
}

void CStitchRenderer::BuildShades(COLORREF colour) {
  double h, s, v;
  CColorSpace::RgbToHsv(RedOf(colour), GreenOf(colour), BlueOf(colour), h, s, v);
  for (int k = 0; k < 256; ++k) m_shades[k] = FromHsv(h, s, v / 2 + k * (v - v / 2) / 256);
  // The darkest shade is a fixed dark value of the brightest one's hue, so every thread gets the
  // same depth of shadow.
  double h2, s2, v2;
  COLORREF bright = m_shades[255];
  CColorSpace::RgbToHsv(RedOf(bright), GreenOf(bright), BlueOf(bright), h2, s2, v2);
  m_shades[0] = colour == 0 ? 0 : FromHsv(h2, s2, 80.0);
}

// Rasterises the line (in pieces when it is very long) and hands every pixel with its position k
// in the run, its shade index and whether it is the run's last pixel.
template <typename PerPixel>
void CStitchRenderer::ShadeRun(DevicePoint from, DevicePoint to, PerPixel&& perPixel) {
  ForEachLinePiece(from, to, kMaxLinePoints, [&](DevicePoint a, DevicePoint b) {
    m_points.clear();
    RasterizeLine(a, b, m_points);
    int n = static_cast<int>(m_points.size());
    if (n == 0) return;
    int c = BrightPoint(a, b, n);
    for (int k = 0; k < n; ++k) perPixel(k, ShadeIndex(k, n, c), m_points[k], k == n - 1);
  });
}

DevicePoint CStitchRenderer::DrawStitch(IDrawingCanvas& canvas, int x0, int y0, int x1, int y1,
                                        std::string_view kind) {
  DevicePoint from{x0, y0}, to{x1, y1};
  if (from == to) return from;
  int n = ChebyshevLength(from, to);
  if (n <= 1) {
    canvas.SetPixel(x0, y0, Shade(20));
    canvas.SetPixel(x1, y1, Shade(100));
  } else if (n <= 3) {
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
    if (n == 2) {
      canvas.SetPixel(x0, y0, Shade(40));
    } else {
      canvas.SetPixel(x0, y0, Shade(20));
      canvas.SetPixel(x1, y1, Shade(20));
    }
  } else {
    int size = kind == "Cordon" ? 4 : 3;
    ShadeRun(from, to, [&](int k, int index, DevicePoint p, bool last) {
      if (k <= 2) index /= 2;  // the thread enters the fabric in shadow
      canvas.FillRect(p.x - 2, p.y - 2, size, size, Shade(index));
      if (last) canvas.SetPixel(p.x - 2, p.y - 2, Shade(0));
    });
  }
  return from;
}

DevicePoint CStitchRenderer::DrawThinStitch(IDrawingCanvas& canvas, int x0, int y0, int x1,
                                            int y1) {
  DevicePoint from{x0, y0}, to{x1, y1};
  if (from == to) return from;
  ShadeRun(from, to, [&](int, int index, DevicePoint p, bool) { canvas.SetPixel(p.x, p.y, Shade(index)); });
  return from;
}

}  // namespace tolv
