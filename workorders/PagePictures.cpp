// The page printer's pictures: a BMP file, a design inside its hoop, a design's thread list and
// colour swatches.
#include <algorithm>
#include <cmath>

#include "designs/ColorSpace.h"
#include "designs/DesignBuffers.h"
#include "designs/DesignPainter.h"
#include "designs/Dib.h"
#include "designs/EmbroideryDesign.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "workorders/BmpForms.h"
#include "workorders/DesignImage.h"
#include "workorders/PagePrinter.h"

namespace tolv {

namespace {

// The largest side of a design picture drawn off screen; the drawer stretches it over the
// page, so a fine printer costs no more memory than a page's worth of this.
constexpr int kMaxPictureSide = 1600;
// The largest picture file read for printing.
constexpr size_t kMaxPictureFileBytes = size_t{64} << 20;

}  // namespace

std::string CPagePrinter::PrintBitmapUnits(int top, int left, int bottom, int right,
                                           const std::string& path) {
  ScopedState saved(*this);
  SetStateRect(top, left, bottom, right);
  m_state.text = path;
  const PageRect target = ToDevice({m_state.offset + left, top, m_state.offset + right, bottom});
  if (path.empty() || target.Width() <= 0 || target.Height() <= 0) return {};
  const std::string leftOut = "La imagen \"" + path + "\" no se imprimió: ";
  // The company keeps its logo as a stored path ("C:\...") like every other path of the program.
  std::vector<uint8_t> bytes;
  if (FileResult read = ReadFileBytes(ToLocalPath(path), bytes, kMaxPictureFileBytes); !read)
    return leftOut + read.error;
  std::optional<std::vector<uint8_t>> bmp = StandardBmp(std::move(bytes));
  CDib dib;
  if (!bmp || !dib.ReadBytes(std::move(*bmp))) return leftOut + "no es un archivo BMP que se pueda leer.";
  // Decoded once, straight to the dots the page gives it: a logo of any size costs no more than
  // its own file and the printed picture.
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  if (!dib.DecodeRgbFitted(target.Width(), target.Height(), rgb, width, height))
    return leftOut + "no es un archivo BMP que se pueda leer.";
  PageImage image{width, height, {}};
  image.rgba.resize(size_t{4} * width * height);
  for (size_t i = 0, n = size_t{1} * width * height; i < n; ++i) {
    image.rgba[4 * i] = rgb[3 * i];
    image.rgba[4 * i + 1] = rgb[3 * i + 1];
    image.rgba[4 * i + 2] = rgb[3 * i + 2];
    image.rgba[4 * i + 3] = 255;
  }
  m_drawer.DrawImage(target, image);
  return {};
}

std::string CPagePrinter::PrintBitmap(double top, double left, double bottom, double right,
                                      const std::string& path) {
  return PrintBitmapUnits(ToUnits(top, true), ToUnits(left, false), ToUnits(bottom, true),
                   ToUnits(right, false), path);
}

void CPagePrinter::PrintDesignInHoop(double top, double left, double bottom, double right,
                                     const std::string& path) {
  CEmbroideryDesign design;
  CDesignBuffers buffers;
  if (path.empty() || !design.OpenFile(path, buffers)) return;
  ScopedState saved(*this);
  const int T = ToUnits(top, true), L = ToUnits(left, false);
  const int B = ToUnits(bottom, true), R = ToUnits(right, false);
  const int w = R - L, h = B - T;
  design.CalcExtents();
  const double dw = std::abs(static_cast<double>(design.m_nMaxX) - design.m_nMinX);
  const double dh = std::abs(static_cast<double>(design.m_nMaxY) - design.m_nMinY);
  const double sx = static_cast<double>(design.m_nMaxX) + design.m_nMinX;
  const double sy = static_cast<double>(design.m_nMaxY) + design.m_nMinY;

  // No open work order, no hoop chosen, or a hoop without a size: nothing to draw in.
  if (!m_pictures.hoop || m_pictures.hoop->index == 0) return;
  const HoopChoice hoop = *m_pictures.hoop;
  const double HW = hoop.width, HH = hoop.height;
  if (!(HW > 0) || !(HH > 0)) return;
  // A hoop whose larger side is 150 mm prints at its real size.
  const double scale = std::min(1500.0 / HW, 1500.0 / HH);

  // The outline's margins, aspect shrink and corners are measured in dots of a 250-dot page, on
  // which the 6-inch area is 1500 dots: any device then draws the same outline.
  auto dotsX = [&](double dots) { return ToUnits(dots / 250.0, false); };
  auto dotsY = [&](double dots) { return ToUnits(dots / 250.0, true); };
  const double ratio = HH / HW;
  const double shrink = std::abs(std::trunc((1 - ratio) * 750));
  PageRect outline{L + dotsX(18), T + dotsY(18), R - dotsX(18), B - dotsY(18)};
  PageRect squeezed = outline;
  if (ratio >= 1) {
    squeezed.left += dotsX(shrink), squeezed.right -= dotsX(shrink);
  } else {
    int s = dotsY(ratio < 0.2 ? 2 * shrink : shrink);
    squeezed.top += s, squeezed.bottom -= s;
  }
  auto device = [&](const PageRect& r) {
    return ToDevice({m_state.offset + r.left, r.top, m_state.offset + r.right, r.bottom});
  };
  const PagePen pen{m_textColour, 1, PenStyle::kSolid};
  switch (hoop.shape) {
    case 0:
      m_drawer.DrawRectangle(device(squeezed), pen, std::nullopt);
      break;
    case 1:
      m_drawer.DrawEllipse(device(outline), pen, std::nullopt);
      break;
    case 2: {
      PageRect d = device(squeezed);
      PageRect corner = device({0, 0, dotsX(300), dotsY(300)});
      m_drawer.DrawRoundedRectangle(d, corner.Width(), corner.Height(), pen, std::nullopt);
      break;
    }
    default:
      break;
  }

  // A design more than 1.25 times the hoop either way, or one with no extent, is not drawn.
  if (!(dw > 0) || !(dh > 0) || !(HW / dw > 0.8) || !(HH / dh > 0.8)) return;
  const int designW = ToUnits(dw * 0.01 * 0.3937 * scale, false);
  const int designH = ToUnits(dh * 0.01 * 0.3937 * scale, true);
  if (designW <= 0 || designH <= 0) return;
  // The design's extents centred on the area's centre: its start point sits off the centre by
  // half the extents' sums (moves count y upwards, the page downwards).
  const double unitsPerTenthX = designW / dw, unitsPerTenthY = designH / dh;
  const double startX = L + w / 2.0 - sx / 2 * unitsPerTenthX;
  const double startY = T + h / 2.0 + sy / 2 * unitsPerTenthY;

  // Drawn off screen over the whole area at no more than kMaxPictureSide pixels a side.
  PageRect area = device({L, T, R, B});
  if (area.Width() <= 0 || area.Height() <= 0) return;
  const double k = std::min(1.0, static_cast<double>(kMaxPictureSide) /
                                     std::max(area.Width(), area.Height()));
  const int pw = std::max(1, static_cast<int>(area.Width() * k));
  const int ph = std::max(1, static_cast<int>(area.Height() * k));
  const double toPictureX = static_cast<double>(pw) / w, toPictureY = static_cast<double>(ph) / h;
  const double cx = (startX - L) * toPictureX, cy = (startY - T) * toPictureY;
  const double halfW = designW * toPictureX / 2, halfH = designH * toPictureY / 2;
  DeviceRect rect{static_cast<int>(cx - halfW), static_cast<int>(cy - halfH),
                  static_cast<int>(cx - halfW) + static_cast<int>(2 * halfW),
                  static_cast<int>(cy - halfH) + static_cast<int>(2 * halfH)};
  PageImage image = DrawnImage(pw, ph, [&](IDrawingCanvas& canvas) {
    CDesignPainter(design).DrawRealistic(canvas, rect);
  });
  m_drawer.DrawImage(area, image);
}

void CPagePrinter::PrintColourList(double row, double column, const std::string& path) {
  CEmbroideryDesign design;
  CDesignBuffers buffers;
  if (path.empty() || !design.OpenFile(path, buffers)) return;
  ScopedState saved(*this);
  const int colours = static_cast<int>(std::min<unsigned>(design.GetColorChangeCount(), kMaxColors - 1)) + 1;
  double r = row;
  for (int i = 0; i < colours; ++i) {
    COLORREF colour = design.GetColor(i);
    ThreadMatch match = m_pictures.threads ? m_pictures.threads(colour) : ThreadMatch{colour, "", ""};
    DrawSpool(r, column + 0.1, match.colour);
    Print(r, column + 0.4, 0, 8, match.name);
    Print(r + 0.15, column + 0.4, 0, 8, match.code);
    Print(r + 0.04, column - 0.1, 0, 8, std::to_string(i + 1));
    r += 0.35;
  }
}

void CPagePrinter::FillGradientBand(PageRect logical, COLORREF a, COLORREF b) {
  logical.left -= 1, logical.top -= 1, logical.right += 1, logical.bottom += 1;
  FillSplitGradient(m_drawer,
                    ToDevice({m_state.offset + logical.left, logical.top,
                              m_state.offset + logical.right, logical.bottom}),
                    a, b, true);
}

void CPagePrinter::DrawSpool(double row, double column, COLORREF colour) {
  ScopedState saved(*this);
  const int x = ToUnits(column, false), y = ToUnits(row, true);
  // A spool 50 dots wide and 80 high as a 300-dot printer shows it, the same size on any device.
  auto ux = [&](int v) { return x + (v < 0 ? -1 : 1) * ToUnits(std::abs(v) / 300.0, false); };
  auto uy = [&](int v) { return y + (v < 0 ? -1 : 1) * ToUnits(std::abs(v) / 300.0, true); };
  const COLORREF dark = MakeRgb(80, 80, 80), light = MakeRgb(200, 200, 200);
  const COLORREF shade = DarkenColor(colour);
  FillGradientBand({ux(8), uy(-8), ux(42), uy(20)}, dark, light);
  FillGradientBand({ux(-8), uy(80), ux(58), uy(88)}, dark, light);
  FillGradientBand({ux(1), uy(0), ux(49), uy(2)}, colour, shade);
  FillGradientBand({ux(0), uy(2), ux(50), uy(80)}, colour, shade);
}

void CPagePrinter::FillColour(double top, double left, double bottom, double right,
                              COLORREF colour) {
  PageRect r{ToUnits(left, false), ToUnits(top, true), ToUnits(right, false), ToUnits(bottom, true)};
  m_drawer.DrawRectangle(ToDevice({m_state.offset + r.left, r.top, m_state.offset + r.right, r.bottom}),
                         std::nullopt, colour);
}

}  // namespace tolv
