/*
 * Maps a metafile's logical coordinates through the window, the viewport and the page placement to
 * device points, clamped to plus or minus 2^22. It hands lines, polylines, polygons, rectangles,
 * ellipses and arcs to an IPageDrawer. Each drawing call first checks that the mapping exists and
 * that there is a visible pen or a brush. It then charges the optional CPictureWork for calls,
 * stroke length and fill area, and draws only while the work is not spent. The current CanvasState
 * is what Select, MoveTo and the players change, and Save and Restore keep a bounded stack of
 * copies of it.
 */
#include "workorders/MetafileCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace tolv {
namespace {

// Device coordinates stay within this, far beyond any screen or page, so nothing overflows on the
// way to the drawer whatever a picture's window says.
constexpr double kFar = 1 << 22;
// SaveDC records kept at once; a picture that saves more gets nothing more saved.
constexpr size_t kMaxSavedStates = 64;
// Arcs go out as polylines of a segment every few pixels, never more segments than this.
constexpr int kMaxArcSegments = 720;

// Clamping before rounding keeps every result well inside an int, whatever the scale.
int Device(double v) { return static_cast<int>(std::lround(std::clamp(v, -kFar, kFar))); }

double Distance(const PagePoint& a, const PagePoint& b) {
  return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// The closing edge is added only for three or more points. With two points it would trace the one
// segment a second time. A closed square of side 10 gives 40.
double PathLength(const std::vector<PagePoint>& points, bool closed) {
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
  if (closed && points.size() > 2) length += Distance(points.back(), points.front());
  return length;
}

}  // namespace

PictureObject MakePicturePen(uint32_t style, double width, COLORREF colour) {
  PictureObject pen{PictureObject::kPen, {}, {}};
  // Only the low four bits pick the dash; higher bits are ignored. Style 5 hides the pen, and a
  // negative width becomes 0.
  switch (style & 0x0F) {
    case 1: pen.pen.style = PenStyle::kDash; break;
    case 2: pen.pen.style = PenStyle::kDot; break;
    case 3: pen.pen.style = PenStyle::kDashDot; break;
    case 4: pen.pen.style = PenStyle::kDashDotDot; break;
    case 5: pen.pen.visible = false; break;
    default: break;  // solid, inside the frame, or a style of its own: drawn whole
  }
  pen.pen.width = std::max(width, 0.0);
  pen.pen.colour = colour;
  return pen;
}

PictureObject MakePictureBrush(uint32_t style, COLORREF colour) {
  PictureObject brush{PictureObject::kBrush, {}, {}};
  // Solid, and hatched drawn in its colour; hollow and the pattern brushes leave the inside.
  if (style == 0 || style == 2) brush.brush = colour;
  return brush;
}

CMetafileCanvas::CMetafileCanvas(IPageDrawer& drawer, const PageRect& target, CPictureWork* work)
    : m_drawer(drawer), m_target(target), m_work(work) {}

// Each call replaces the placement outright rather than combining with the last one.
void CMetafileCanvas::PlaceDevice(double scaleX, double scaleY, double offsetX, double offsetY) {
  m_pageScaleX = scaleX;
  m_pageScaleY = scaleY;
  m_pageOffsetX = offsetX;
  m_pageOffsetY = offsetY;
}

// A window or viewport of no width or height maps nothing: what is drawn meanwhile is left out.
bool CMetafileCanvas::Maps() const {
  // A zero extent would divide by zero in ScaleX. The isfinite checks catch ratios of extreme
  // extents that overflow.
  return m_pageScaleX != 0 && m_pageScaleY != 0 && m_state.winExtX != 0 && m_state.winExtY != 0 && m_state.vpExtX != 0 && m_state.vpExtY != 0 &&
         std::isfinite(ScaleX()) && std::isfinite(ScaleY());
}
// Example: a viewport extent of 100, a window extent of 1000 and a page scale of 2 give 0.2 device
// units per logical unit.
double CMetafileCanvas::ScaleX() const { return m_state.vpExtX / m_state.winExtX * m_pageScaleX; }
double CMetafileCanvas::ScaleY() const { return m_state.vpExtY / m_state.winExtY * m_pageScaleY; }

PagePoint CMetafileCanvas::Point(double x, double y) const {
  // The viewport origin is already in device units, so only the page scale applies to it. For a
  // window origin of 0, a point x of 500, ScaleX 0.2, an offset of 10 and a viewport origin of 0,
  // the result is 10 + 100 = 110.
  const double originX = m_pageOffsetX + m_state.vpOrgX * m_pageScaleX;
  const double originY = m_pageOffsetY + m_state.vpOrgY * m_pageScaleY;
  return {Device(originX + (x - m_state.winOrgX) * ScaleX()), Device(originY + (y - m_state.winOrgY) * ScaleY())};
}

PageRect CMetafileCanvas::Box(double left, double top, double right, double bottom) const {
  const PagePoint a = Point(left, top), b = Point(right, bottom);
  // Sorting the corners keeps left ≤ right and top ≤ bottom even when a negative extent flips an
  // axis.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::optional<PagePen> CMetafileCanvas::Pen() const {
  if (!m_state.pen.visible) return std::nullopt;
  PagePen pen;
  pen.colour = m_state.pen.colour;
  // The width is capped at the longer side of the target, or 1 if that is larger, and a width of 0
  // still draws one pixel. Width 3 at scale 0.2 rounds to 1 and keeps its dashes; width 10 gives 2
  // and turns solid.
  const double limit = std::max({m_target.Width(), m_target.Height(), 1});
  pen.width = std::max(1, Device(std::min(std::abs(m_state.pen.width * ScaleX()), limit)));
  // As on Windows, only a line of one pixel is dashed or dotted; a wider one is whole.
  pen.style = pen.width > 1 ? PenStyle::kSolid : m_state.pen.style;
  return pen;
}

void CMetafileCanvas::LineTo(double x, double y) {
  const std::optional<PagePen> pen = Pen();
  if (pen && Maps()) {
    const PagePoint from = Point(m_state.atX, m_state.atY), to = Point(x, y);
    if (m_work) {
      // Two points are charged, then the length. The line is drawn only if that charge left the
      // work unspent.
      m_work->Call(2);
      m_work->Stroke(Distance(from, to), *pen);
    }
    if (!Stopped()) m_drawer.DrawLine(from.x, from.y, to.x, to.y, *pen);
  }
  // The position moves even when nothing is drawn, so the next LineTo starts where the picture
  // expects.
  m_state.atX = x;
  m_state.atY = y;
}

void CMetafileCanvas::Poly(size_t count, bool polygon,
                           const std::function<std::pair<double, double>(size_t)>& at) {
  if (!Maps()) return;
  const std::optional<PagePen> pen = Pen();
  // Without a visible pen, only a filled polygon has anything to show.
  if (!pen && !(polygon && m_state.brush)) return;
  // The points are charged before they are made: a picture past its work makes none.
  if (m_work) {
    m_work->Call(count);
    if (polygon && m_state.brush) m_work->Crossings(count);
    if (Stopped()) return;
  }
  std::vector<PagePoint> points;
  points.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const auto [x, y] = at(i);
    points.push_back(Point(x, y));
  }
  if (m_work) {
    if (pen) m_work->Stroke(PathLength(points, polygon), *pen);
    if (polygon && m_state.brush && !points.empty()) {
      // The bounding box of the device points is charged as the fill area, along with one edge row
      // per point.
      PageRect box{points[0].x, points[0].y, points[0].x, points[0].y};
      for (const PagePoint& p : points) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
      }
      m_work->Fill(box);
      m_work->EdgeRows(points.size(), box);
    }
    if (Stopped()) return;
  }
  if (polygon) m_drawer.DrawPolygon(points, pen, m_state.brush);
  else m_drawer.DrawPolyline(points, *pen);
}

void CMetafileCanvas::Rectangle(double left, double top, double right, double bottom) {
  Shape(ShapeKind::kRectangle, Box(left, top, right, bottom), 0, 0);
}

void CMetafileCanvas::Ellipse(double left, double top, double right, double bottom) {
  Shape(ShapeKind::kEllipse, Box(left, top, right, bottom), 0, 0);
}

void CMetafileCanvas::RoundRect(double left, double top, double right, double bottom, double cornerWidth,
                                double cornerHeight) {
  Shape(ShapeKind::kRoundRect, Box(left, top, right, bottom), cornerWidth, cornerHeight);
}

void CMetafileCanvas::Shape(ShapeKind kind, const PageRect& box, double cornerWidth, double cornerHeight) {
  if (!Maps()) return;
  const std::optional<PagePen> pen = Pen();
  if (!pen && !m_state.brush) return;
  if (m_work) {
    // The perimeter times π/4 is exact for a circle: a box of side 2r gives 8r × π/4 = 2πr.
    m_work->Call(4);
    if (m_state.brush) m_work->Fill(box);
    const double perimeter = 2.0 * (double(box.Width()) + box.Height());
    if (pen) m_work->Stroke(kind == ShapeKind::kEllipse ? perimeter * std::numbers::pi / 4 : perimeter, *pen);
    if (Stopped()) return;
  }
  if (kind == ShapeKind::kRectangle) return m_drawer.DrawRectangle(box, pen, m_state.brush);
  if (kind == ShapeKind::kEllipse) return m_drawer.DrawEllipse(box, pen, m_state.brush);
  // Corner sizes are scaled to the device and held to the box's size.
  const int w = Device(std::min(std::abs(cornerWidth * ScaleX()), double(box.Width())));
  const int h = Device(std::min(std::abs(cornerHeight * ScaleY()), double(box.Height())));
  m_drawer.DrawRoundedRectangle(box, w, h, pen, m_state.brush);
}

void CMetafileCanvas::Arc(double left, double top, double right, double bottom, double startX, double startY,
                          double endX, double endY) {
  const std::optional<PagePen> pen = Pen();
  if (!pen || !Maps()) return;
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  const double rx = std::abs(right - left) / 2, ry = std::abs(bottom - top) / 2;
  // An arc of zero radius draws nothing.
  if (rx == 0 || ry == 0) return;
  // Points are measured on the ellipse scaled to a unit circle. cy - y turns downward-growing y
  // into the usual counterclockwise angle.
  auto angle = [&](double x, double y) { return std::atan2((cy - y) / ry, (x - cx) / rx); };
  const double from = angle(startX, startY);
  double to = angle(endX, endY);
  // When the end angle is not past the start, a full turn is added. That keeps every arc
  // counterclockwise and makes equal angles a whole ellipse.
  if (to <= from) to += 2 * std::numbers::pi;
  // The count is about one segment per 3 device pixels of the larger radius. A full circle of
  // radius 30 pixels gives ceil(2π × 30 / 3) = 63 segments.
  const double reach = std::max(rx * std::abs(ScaleX()), ry * std::abs(ScaleY()));
  const int segments =
      std::clamp(static_cast<int>(std::ceil((to - from) * std::min(reach, kFar) / 3)), 2, kMaxArcSegments);
  if (m_work) {
    // The segments + 1 points are charged before any of them are computed.
    m_work->Call(static_cast<size_t>(segments) + 1);
    if (Stopped()) return;
  }
  std::vector<PagePoint> points;
  points.reserve(static_cast<size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    const double t = from + (to - from) * i / segments;
    points.push_back(Point(cx + rx * std::cos(t), cy - ry * std::sin(t)));
  }
  if (m_work) {
    m_work->Stroke(PathLength(points, false), *pen);
    if (Stopped()) return;
  }
  m_drawer.DrawPolyline(points, *pen);
}

void CMetafileCanvas::Select(const PictureObject& object) {
  // Objects of kind kFree and kOther leave the state as it was.
  if (object.kind == PictureObject::kPen) m_state.pen = object.pen;
  if (object.kind == PictureObject::kBrush) m_state.brush = object.brush;
}

void CMetafileCanvas::Save() {
  // Saves past the 64th are dropped, so any later Restore counts only the states that were kept.
  if (m_saved.size() < kMaxSavedStates) m_saved.push_back(m_state);
}

void CMetafileCanvas::Restore(long which) {
  const long saved = static_cast<long>(m_saved.size());
  // With 3 states kept, -1 gives keep = 2: the newest state comes back and the stack shrinks to 2.
  // Likewise 2 gives keep = 1 and restores the second state kept. Zero and out-of-range values
  // change nothing.
  const long keep = which < 0 ? saved + which : which - 1L;
  if (which == 0 || keep < 0 || keep >= saved) return;
  m_state = m_saved[static_cast<size_t>(keep)];
  m_saved.resize(static_cast<size_t>(keep));
}

}  // namespace tolv
