#include "designs/gui/DcCanvas.h"

#include <wx/brush.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>

#include "designs/LineRaster.h"

namespace tolv {

namespace {
// Longer paths cost the stroker more per segment once they cross themselves, as fills do.
constexpr size_t kMaxPathPoints = 128;
// Cairo's fixed-point coordinates wrap beyond about 8 million; lines and fills reaching further
// are cut to this box first, which is far larger than any device.
constexpr int kSafe = 1 << 22;

bool Safe(int x, int y) { return x >= -kSafe && x <= kSafe && y >= -kSafe && y <= kSafe; }
int ClampSafe(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -kSafe, kSafe)); }
}  // namespace

wxColour ToWxColour(COLORREF colour) { return wxColour(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

CDcCanvas::CDcCanvas(wxDC& dc)
    : m_dc(dc), m_pen(dc.GetPen()), m_savedPen(dc.GetPen()), m_savedBrush(dc.GetBrush()) {
  m_path.reserve(1024);
  m_gc = dc.GetGraphicsContext();
  if (m_gc) {
    m_savedAntialias = m_gc->GetAntialiasMode();
    m_gc->SetAntialiasMode(wxANTIALIAS_NONE);
  }
}

CDcCanvas::~CDcCanvas() {
  Flush();
  if (m_gc) m_gc->SetAntialiasMode(static_cast<wxAntialiasMode>(m_savedAntialias));
  m_dc.SetPen(m_savedPen);
  m_dc.SetBrush(m_savedBrush);
}

const wxPen& CDcCanvas::PenFor(COLORREF colour) {
  auto it = m_pens.find(colour);
  if (it == m_pens.end()) it = m_pens.emplace(colour, wxPen(ToWxColour(colour), 1)).first;
  return it->second;
}

void CDcCanvas::Flush() {
  if (m_path.size() >= 2) m_dc.DrawLines(static_cast<int>(m_path.size()), m_path.data());
  m_path.clear();
  if (m_hasPendingPixel) {
    m_hasPendingPixel = false;
    DrawPixel(m_current.x, m_current.y, m_pendingColour);
  }
}

void CDcCanvas::SelectPen(COLORREF colour) {
  Flush();
  m_pen = PenFor(colour);
  m_dc.SetPen(m_pen);
}

void CDcCanvas::MoveTo(int x, int y) {
  Flush();
  m_current = wxPoint(x, y);
}

void CDcCanvas::LineTo(int x, int y) {
  if (x == m_current.x && y == m_current.y) return;  // nothing to draw, as GDI
  m_hasPendingPixel = false;                          // the line covers it
  if (!Safe(x, y) || !Safe(m_current.x, m_current.y)) {
    Flush();
    DevicePoint from{m_current.x, m_current.y}, to{x, y};
    m_current = wxPoint(x, y);
    double t0, t1;
    if (!ClipSegment(from, to, -kSafe, -kSafe, kSafe, kSafe, t0, t1)) return;
    auto at = [&](double t) {
      return wxPoint(ClampSafe(std::llround(from.x + t * (double(to.x) - from.x))),
                     ClampSafe(std::llround(from.y + t * (double(to.y) - from.y))));
    };
    m_dc.DrawLine(at(t0), at(t1));
    return;
  }
  if (m_path.empty()) m_path.push_back(m_current);
  m_current = wxPoint(x, y);
  m_path.push_back(m_current);
  if (m_path.size() >= kMaxPathPoints) {
    m_dc.DrawLines(static_cast<int>(m_path.size()), m_path.data());
    m_path.clear();
  }
}

void CDcCanvas::SetPixel(int x, int y, COLORREF colour) {
  if (x == m_current.x && y == m_current.y) {
    m_hasPendingPixel = true;
    m_pendingColour = colour;
    return;
  }
  Flush();
  DrawPixel(x, y, colour);
}

void CDcCanvas::DrawPixel(int x, int y, COLORREF colour) {
  if (!Safe(x, y)) return;  // far off any device
  m_dc.SetPen(PenFor(colour));
  m_dc.DrawPoint(x, y);
  m_dc.SetPen(m_pen);
}

void CDcCanvas::FillRect(int x, int y, int width, int height, COLORREF colour) {
  if (width <= 0 || height <= 0) return;
  Flush();
  const int left = ClampSafe(x), top = ClampSafe(y);
  const int right = ClampSafe(int64_t{x} + width), bottom = ClampSafe(int64_t{y} + height);
  m_dc.SetPen(*wxTRANSPARENT_PEN);
  m_dc.SetBrush(wxBrush(ToWxColour(colour)));
  m_dc.DrawRectangle(left, top, right - left, bottom - top);
  m_dc.SetPen(m_pen);
}

}  // namespace tolv
