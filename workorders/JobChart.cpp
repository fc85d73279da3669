#include "workorders/JobChart.h"

#include <algorithm>

#include "designs/ColorSpace.h"
#include "designs/DesignPainter.h"
#include "designs/EmbroideryDesign.h"
#include "workorders/DesignImage.h"

namespace tolv {

namespace {

PageFont Arial(int pixels) {
  PageFont font;
  font.face = "Arial";
  font.pixelHeight = pixels;
  return font;
}

// ASCII and the accented capitals of Latin-1 (UTF-8 C3 80 to C3 9E, but for the sign x).
std::string LowerCase(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
    if (c == 0xC3 && i + 1 < out.size()) {
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> ThreadNameLines(const std::string& name) {
  const std::string lower = LowerCase(name);
  size_t last = lower.rfind(' ');
  if (last == std::string::npos) return {lower};
  std::string lastWord = lower.substr(last + 1);
  std::string rest = lower.substr(0, last);
  size_t before = rest.rfind(' ');
  if (before == std::string::npos) return {rest, lastWord};
  return {rest.substr(0, before), rest.substr(before + 1), lastWord};
}

int ChartColourCount(const CEmbroideryDesign& design) {
  return static_cast<int>(std::min<unsigned>(design.GetColorChangeCount(), kMaxColors - 1)) + 1;
}

void CJobChartPainter::DrawColorSwatch(int x, int y) {
  m_drawer.DrawRectangle({x, y, x + 16, y + 16}, std::nullopt, m_clrSwatch);
}

void CJobChartPainter::DrawDesignPreview(int x, int y, CEmbroideryDesign& design) {
  m_drawer.DrawRectangle({x - 5, y - 5, x + 68, y + 68}, std::nullopt, m_clrSwatch);
  if (design.GetStitchCount() <= 10) return;
  PageImage image = DrawnImage(63, 63, [&](IDrawingCanvas& canvas) {
    CDesignPainter(design).DrawFitted(canvas, DeviceRect{0, 0, 63, 63}, false);
  });
  m_drawer.DrawImage({x, y, x + 63, y + 63}, image);
}

int CJobChartPainter::DrawThreadChart(int x, int y, const CEmbroideryDesign& design) {
  const int colours = ChartColourCount(design);
  for (int i = 0; i < colours; ++i, x += 40) {
    COLORREF c = design.GetColor(i);
    ThreadMatch match = m_threads ? m_threads(c) : ThreadMatch{c, " ", ""};
    DrawThreadSpool(x, y, match.colour);
    DrawThreadName(x, y, match.name);
    DrawThreadCode(x, y, match.code);
    DrawColorNumber(x, y, std::to_string(i + 1));
  }
  return x;
}

void CJobChartPainter::DrawThreadSpool(int x, int y, COLORREF colour) {
  // The shadow falls to the right and below the body.
  const COLORREF shadow = MakeRgb(170, 170, 170);
  m_drawer.DrawRectangle({x + 20, y + 37, x + 26, y + 72}, std::nullopt, shadow);
  m_drawer.DrawRectangle({x - 2, y + 71, x + 26, y + 74}, std::nullopt, shadow);
  const COLORREF grey = MakeRgb(80, 80, 80), light = MakeRgb(200, 200, 200);
  auto band = [&](PageRect r, COLORREF a, COLORREF b) {
    FillSplitGradient(m_drawer, {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, a, b, false);
  };
  band({x + 4, y + 32, x + 16, y + 37}, grey, light);
  band({x - 2, y + 69, x + 22, y + 71}, grey, light);
  band({x + 1, y + 35, x + 19, y + 37}, colour, DarkenColor(colour));
  band({x, y + 37, x + 20, y + 67}, colour, DarkenColor(colour));
}

void CJobChartPainter::DrawThreadName(int x, int y, const std::string& name) {
  std::vector<std::string> lines = ThreadNameLines(name);
  for (size_t i = 0; i < lines.size(); ++i)
    m_drawer.DrawText(x, y + 100 + 11 * static_cast<int>(i), lines[i], Arial(12), 0);
}

void CJobChartPainter::DrawThreadCode(int x, int y, const std::string& code) {
  m_drawer.DrawText(x, y + 88, code, Arial(14), 0);
}

void CJobChartPainter::DrawColorNumber(int x, int y, const std::string& text) {
  m_drawer.DrawText(x + 8, y + 10, text, Arial(18), 0);
}

}  // namespace tolv
