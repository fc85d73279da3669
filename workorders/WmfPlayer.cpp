#include "workorders/WmfPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <set>

namespace tolv {
namespace {

// Device coordinates stay within this, far beyond any screen or page, so nothing overflows on the
// way to the drawer whatever a picture's window says.
constexpr double kFar = 1 << 22;
// SaveDC records kept at once; a picture that saves more gets nothing more saved.
constexpr size_t kMaxSavedStates = 64;
// Arcs go out as polylines of a segment every few pixels, never more segments than this.
constexpr int kMaxArcSegments = 720;

// A pen as the picture made it: its width is in the picture's units until it is drawn.
struct LogicalPen {
  COLORREF colour = 0;
  int width = 0;  // 0: one pixel whatever the scale
  PenStyle style = PenStyle::kSolid;
  bool visible = true;
};

struct DrawState {
  int orgX = 0, orgY = 0, extX = 0, extY = 0;  // the picture's window
  int atX = 0, atY = 0;                         // where the next LineTo starts
  LogicalPen pen;                                // a black line of one pixel to begin with
  std::optional<COLORREF> brush = MakeRgb(255, 255, 255);  // white to begin with; none: hollow
};

struct PictureObject {
  enum Kind { kFree, kPen, kBrush, kOther } kind = kFree;
  LogicalPen pen;
  std::optional<COLORREF> brush;
};

COLORREF ColourOf(uint16_t low, uint16_t high) {
  // Palette-relative colours keep their red, green and blue.
  return (low | uint32_t{high} << 16) & 0xFFFFFF;
}

class CWmfPlayer {
 public:
  CWmfPlayer(const PlaceableWmf& picture, IPageDrawer& drawer, const PageRect& target)
      : m_pic(picture), m_drawer(drawer), m_target(target) {
    m_state.orgX = picture.left;
    m_state.orgY = picture.top;
    m_state.extX = picture.right - picture.left;
    m_state.extY = picture.bottom - picture.top;
  }

  void Play() {
    for (const WmfRecord& r : m_pic.records) PlayRecord(r);
  }

 private:
  int16_t S(const WmfRecord& r, uint32_t i) const { return m_pic.Signed(r, i); }

  // A window of no width or height maps nothing: what is drawn meanwhile is left out.
  bool Maps() const { return m_state.extX != 0 && m_state.extY != 0; }
  double ScaleX() const { return static_cast<double>(m_target.Width()) / m_state.extX; }
  double ScaleY() const { return static_cast<double>(m_target.Height()) / m_state.extY; }
  static int Device(double v) { return static_cast<int>(std::lround(std::clamp(v, -kFar, kFar))); }
  double DeviceX(double x) const { return m_target.left + (x - m_state.orgX) * ScaleX(); }
  double DeviceY(double y) const { return m_target.top + (y - m_state.orgY) * ScaleY(); }
  PagePoint Point(double x, double y) const { return {Device(DeviceX(x)), Device(DeviceY(y))}; }
  PageRect Box(int left, int top, int right, int bottom) const {
    const PagePoint a = Point(left, top), b = Point(right, bottom);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  std::optional<PagePen> Pen() const {
    if (!m_state.pen.visible) return std::nullopt;
    PagePen pen;
    pen.colour = m_state.pen.colour;
    const double limit = std::max({m_target.Width(), m_target.Height(), 1});
    pen.width = std::max(1, Device(std::min(std::abs(m_state.pen.width * ScaleX()), limit)));
    // As on Windows, only a line of one pixel is dashed or dotted; a wider one is whole.
    pen.style = pen.width > 1 ? PenStyle::kSolid : m_state.pen.style;
    return pen;
  }

  void PlayRecord(const WmfRecord& r) {
    switch (r.function) {
      // Points are stored y first.
      case wmf::kSetWindowOrg:
        m_state.orgX = S(r, 1);
        m_state.orgY = S(r, 0);
        break;
      case wmf::kSetWindowExt:
        m_state.extX = S(r, 1);
        m_state.extY = S(r, 0);
        break;
      case wmf::kMoveTo:
        m_state.atX = S(r, 1);
        m_state.atY = S(r, 0);
        break;
      case wmf::kLineTo: LineTo(S(r, 1), S(r, 0)); break;
      case wmf::kPolyline:
      case wmf::kPolygon: Poly(r); break;
      case wmf::kRectangle:
      case wmf::kEllipse: Shape(r.function, Box(S(r, 3), S(r, 2), S(r, 1), S(r, 0)), 0, 0); break;
      case wmf::kRoundRect:
        Shape(r.function, Box(S(r, 5), S(r, 4), S(r, 3), S(r, 2)), S(r, 1), S(r, 0));
        break;
      case wmf::kArc: Arc(r); break;
      case wmf::kCreatePenIndirect: CreatePen(r); break;
      case wmf::kCreateBrushIndirect: CreateBrush(r); break;
      case wmf::kCreatePalette:
      case wmf::kCreatePatternBrush:
      case wmf::kDibCreatePatternBrush:
      case wmf::kCreateFontIndirect:
      case wmf::kCreateRegion: Create(PictureObject{PictureObject::kOther, {}, {}}); break;
      case wmf::kSelectObject: Select(m_pic.Unsigned(r, 0)); break;
      case wmf::kDeleteObject: Delete(m_pic.Unsigned(r, 0)); break;
      case wmf::kSaveDc:
        if (m_saved.size() < kMaxSavedStates) m_saved.push_back(m_state);
        break;
      case wmf::kRestoreDc: Restore(S(r, 0)); break;
      default: break;
    }
  }

  void LineTo(int x, int y) {
    const std::optional<PagePen> pen = Pen();
    if (pen && Maps()) {
      const PagePoint from = Point(m_state.atX, m_state.atY), to = Point(x, y);
      m_drawer.DrawLine(from.x, from.y, to.x, to.y, *pen);
    }
    m_state.atX = x;
    m_state.atY = y;
  }

  void Poly(const WmfRecord& r) {
    if (!Maps()) return;
    const std::optional<PagePen> pen = Pen();
    const bool polygon = r.function == wmf::kPolygon;
    if (!pen && !(polygon && m_state.brush)) return;
    std::vector<PagePoint> points;
    const int count = S(r, 0);
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
      points.push_back(Point(S(r, 1 + 2 * uint32_t(i)), S(r, 2 + 2 * uint32_t(i))));
    if (polygon) m_drawer.DrawPolygon(points, pen, m_state.brush);
    else m_drawer.DrawPolyline(points, *pen);
  }

  void Shape(uint16_t function, const PageRect& box, int cornerWidth, int cornerHeight) {
    if (!Maps()) return;
    const std::optional<PagePen> pen = Pen();
    if (!pen && !m_state.brush) return;
    if (function == wmf::kRectangle) return m_drawer.DrawRectangle(box, pen, m_state.brush);
    if (function == wmf::kEllipse) return m_drawer.DrawEllipse(box, pen, m_state.brush);
    const int w = Device(std::min(std::abs(cornerWidth * ScaleX()), double(box.Width())));
    const int h = Device(std::min(std::abs(cornerHeight * ScaleY()), double(box.Height())));
    m_drawer.DrawRoundedRectangle(box, w, h, pen, m_state.brush);
  }

  // An arc of the ellipse in the box, counterclockwise from where the line from its centre
  // through the start point meets it to where the line through the end point does; start and
  // end on one line make the whole ellipse.
  void Arc(const WmfRecord& r) {
    const std::optional<PagePen> pen = Pen();
    if (!pen || !Maps()) return;
    const double left = S(r, 7), top = S(r, 6), right = S(r, 5), bottom = S(r, 4);
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double rx = std::abs(right - left) / 2, ry = std::abs(bottom - top) / 2;
    if (rx == 0 || ry == 0) return;
    auto angle = [&](double x, double y) { return std::atan2((cy - y) / ry, (x - cx) / rx); };
    const double from = angle(S(r, 3), S(r, 2));
    double to = angle(S(r, 1), S(r, 0));
    if (to <= from) to += 2 * std::numbers::pi;
    const double reach = std::max(rx * std::abs(ScaleX()), ry * std::abs(ScaleY()));
    const int segments = std::clamp(static_cast<int>(std::ceil((to - from) * std::min(reach, kFar) / 3)), 2,
                                    kMaxArcSegments);
    std::vector<PagePoint> points;
    points.reserve(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
      const double t = from + (to - from) * i / segments;
      points.push_back(Point(cx + rx * std::cos(t), cy - ry * std::sin(t)));
    }
    m_drawer.DrawPolyline(points, *pen);
  }

  void CreatePen(const WmfRecord& r) {
    PictureObject pen{PictureObject::kPen, {}, {}};
    switch (m_pic.Unsigned(r, 0) & 0x0F) {
      case 1: pen.pen.style = PenStyle::kDash; break;
      case 2: pen.pen.style = PenStyle::kDot; break;
      case 3: pen.pen.style = PenStyle::kDashDot; break;
      case 4: pen.pen.style = PenStyle::kDashDotDot; break;
      case 5: pen.pen.visible = false; break;
      default: break;  // solid, inside the frame, or a style of its own: drawn whole
    }
    pen.pen.width = std::max<int>(S(r, 1), 0);
    pen.pen.colour = ColourOf(m_pic.Unsigned(r, 3), m_pic.Unsigned(r, 4));
    Create(pen);
  }

  void CreateBrush(const WmfRecord& r) {
    PictureObject brush{PictureObject::kBrush, {}, {}};
    const uint16_t style = m_pic.Unsigned(r, 0);
    // Solid, and hatched drawn in its colour; hollow and the pattern brushes leave the inside.
    if (style == 0 || style == 2) brush.brush = ColourOf(m_pic.Unsigned(r, 1), m_pic.Unsigned(r, 2));
    Create(brush);
  }

  // A new object takes the lowest free place of the table; with none free it is not made, as on
  // Windows, and the records that select its place select nothing.
  void Create(const PictureObject& object) {
    size_t slot = m_nextUnused;
    if (!m_free.empty()) {
      slot = *m_free.begin();
      m_free.erase(m_free.begin());
    } else if (m_nextUnused < m_pic.objectSlots) {
      ++m_nextUnused;
      m_objects.emplace_back();
    } else {
      return;
    }
    m_objects[slot] = object;
  }

  void Select(uint16_t index) {
    if (index >= m_objects.size()) return;
    const PictureObject& object = m_objects[index];
    if (object.kind == PictureObject::kPen) m_state.pen = object.pen;
    if (object.kind == PictureObject::kBrush) m_state.brush = object.brush;
  }

  void Delete(uint16_t index) {
    if (index >= m_objects.size() || m_objects[index].kind == PictureObject::kFree) return;
    m_objects[index].kind = PictureObject::kFree;
    m_free.insert(index);
  }

  // Back to a state SaveDC kept: -n goes n states back, n > 0 to the n-th state kept.
  void Restore(int which) {
    const long saved = static_cast<long>(m_saved.size());
    const long keep = which < 0 ? saved + which : which - 1L;
    if (which == 0 || keep < 0 || keep >= saved) return;
    m_state = m_saved[static_cast<size_t>(keep)];
    m_saved.resize(static_cast<size_t>(keep));
  }

  const PlaceableWmf& m_pic;
  IPageDrawer& m_drawer;
  PageRect m_target;
  DrawState m_state;
  std::vector<DrawState> m_saved;
  std::vector<PictureObject> m_objects;
  std::set<size_t> m_free;  // places freed by DeleteObject
  size_t m_nextUnused = 0;
};

}  // namespace

void PlayPlaceableWmf(const PlaceableWmf& picture, IPageDrawer& drawer, const PageRect& target) {
  CWmfPlayer(picture, drawer, target).Play();
}

}  // namespace tolv
