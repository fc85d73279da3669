#include "planner/ClockIcons.h"

#include <cmath>

#include "designs/RasterCanvas.h"

namespace tolv {
namespace {
constexpr int kIconSize = 15;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr double kPi = 3.14159265358979323846;

// A hand from the centre towards the angle (0 at twelve o'clock, clockwise), `length` pixels.
void DrawHand(CRasterCanvas& canvas, double turns, double length, COLORREF colour) {
  const double c = (kIconSize - 1) / 2.0;
  double a = turns * 2 * kPi;
  int x = static_cast<int>(std::lround(c + std::sin(a) * length));
  int y = static_cast<int>(std::lround(c - std::cos(a) * length));
  canvas.SelectPen(colour);
  canvas.MoveTo(static_cast<int>(c), static_cast<int>(c));
  canvas.LineTo(x, y);
  canvas.SetPixel(x, y, colour);
}

bool Compose(std::vector<CPlannerImage>& icons, COLORREF amDial, COLORREF pmDial) {
  icons.clear();
  icons.reserve(288);
  for (int h = 0; h < 24; ++h)
    for (int s = 0; s < 12; ++s) icons.push_back(ComposeClockFace(h, s, kIconSize, amDial, pmDial));
  return true;
}
}  // namespace

CPlannerImage ComposeClockFace(int hour, int step, int size, COLORREF amDial, COLORREF pmDial) {
  CRasterCanvas canvas(size, size, kMagenta);
  const double c = (size - 1) / 2.0, r = size / 2.0;
  const COLORREF dial = hour <= 11 ? amDial : pmDial;
  const COLORREF rim = 0x404040;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double d = std::hypot(x - c, y - c);
      if (d <= r - 0.5) canvas.SetPixel(x, y, d >= r - 1.5 ? rim : dial);
    }
  for (int mark = 0; mark < 12; mark += 3) {  // the quarter marks
    double a = mark / 12.0 * 2 * kPi;
    canvas.SetPixel(static_cast<int>(std::lround(c + std::sin(a) * (r - 2.5))),
                    static_cast<int>(std::lround(c - std::cos(a) * (r - 2.5))), rim);
  }
  // The hour hand of the 12-hour dial, moved on half an hour from 25 minutes past.
  double hourTurns = ((hour % 12) + (step > 4 ? 0.5 : 0.0)) / 12.0;
  DrawHand(canvas, hourTurns, r * 0.45, 0x000000);
  DrawHand(canvas, step / 12.0, r * 0.75, 0x0000C0);
  CPlannerImage image;
  image.width = size;
  image.height = size;
  image.transparent = kMagenta;
  image.pixels.resize(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.pixels[static_cast<size_t>(y) * size + x] = canvas.Pixel(x, y);
  return image;
}

bool CBCGPPlannerClockIcons::Initialize() {
  if (m_bInitialized) return true;
  if (!Compose(m_icons, 0xFFFFFF, 0xC0C0C0)) return false;
  m_nIconWidth = m_nIconHeight = kIconSize;
  m_bInitialized = 1;
  return true;
}

bool CBCGPPlannerClockIconsDemo::Initialize() {
  if (m_bInitialized) return true;
  if (!Compose(m_icons, MakeRgb(255, 250, 225), MakeRgb(150, 170, 210))) return false;
  m_nIconWidth = m_nIconHeight = kIconSize;
  m_bInitialized = 1;
  return true;
}

const CPlannerImage* CBCGPPlannerClockIcons::Icon(int index) {
  if (!Initialize() || index < 0 || index >= static_cast<int>(m_icons.size())) return nullptr;
  return &m_icons[static_cast<size_t>(index)];
}

void CBCGPPlannerClockIcons::DrawIcon(IPlannerCanvas& canvas, POINT point, int hour, int minute) {
  if (hour < 0 || minute < 0) return;
  if (const CPlannerImage* icon = Icon(IconIndex(hour, minute))) canvas.DrawImage(point.x, point.y, *icon);
}

void CBCGPPlannerClockIcons::DrawIcon(IPlannerCanvas& canvas, POINT point, const COleDateTime& time) {
  DrawIcon(canvas, point, time.GetHour(), time.GetMinute());
}

POINT CBCGPPlannerClockIcons::GetIconSize() {
  if (!Initialize()) return {0, 0};
  return {m_nIconWidth, m_nIconHeight};
}

}  // namespace tolv
