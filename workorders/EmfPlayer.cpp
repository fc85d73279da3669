#include "workorders/EmfPlayer.h"

#include <vector>

#include "workorders/MetafileCanvas.h"

namespace tolv {
namespace {

// Mapping modes: pixels of the reference device, five fixed measures (y growing upwards), and
// the two whose window and viewport the picture sets itself.
constexpr int kMmText = 1;
constexpr int kMmTwips = 6;
constexpr int kMmIsotropic = 7;
constexpr int kMmAnisotropic = 8;

// Millimetres per logical unit of the fixed modes, from MM_LOMETRIC to MM_TWIPS.
double MillimetresPerUnit(int mode) {
  switch (mode) {
    case 2: return 0.1;
    case 3: return 0.01;
    case 4: return 0.254;
    case 5: return 0.0254;
    default: return 25.4 / 1440;
  }
}

// The objects every picture may select without making them.
std::optional<PictureObject> StockObject(uint32_t index) {
  switch (index & ~emr::kStockObject) {
    case 0: return MakePictureBrush(0, MakeRgb(255, 255, 255));
    case 1: return MakePictureBrush(0, MakeRgb(192, 192, 192));
    case 2: return MakePictureBrush(0, MakeRgb(128, 128, 128));
    case 3: return MakePictureBrush(0, MakeRgb(64, 64, 64));
    case 4: return MakePictureBrush(0, MakeRgb(0, 0, 0));
    case 5: return MakePictureBrush(1, 0);
    case 6: return MakePicturePen(0, 0, MakeRgb(255, 255, 255));
    case 7: return MakePicturePen(0, 0, MakeRgb(0, 0, 0));
    case 8: return MakePicturePen(5, 0, 0);
    default: return std::nullopt;  // fonts and the palette: nothing this player draws with
  }
}

class CEmfPlayer {
 public:
  CEmfPlayer(const EnhancedMetafile& picture, IPageDrawer& drawer, const PageRect& target, CPictureWork* work)
      : m_pic(picture), m_canvas(drawer, target, work), m_work(work), m_objects(picture.handles) {
    m_pixelsPerMmX = double(picture.devicePixelsX) / picture.deviceMillimetresX;
    m_pixelsPerMmY = double(picture.devicePixelsY) / picture.deviceMillimetresY;
    // The frame (0.01 mm) on the reference device goes over the rectangle; a frame of no width or
    // height maps nothing.
    const double frameX = picture.frameLeft / 100.0 * m_pixelsPerMmX;
    const double frameY = picture.frameTop / 100.0 * m_pixelsPerMmY;
    const double frameWidth = (double(picture.frameRight) - picture.frameLeft) / 100.0 * m_pixelsPerMmX;
    const double frameHeight = (double(picture.frameBottom) - picture.frameTop) / 100.0 * m_pixelsPerMmY;
    if (frameWidth == 0 || frameHeight == 0) {
      m_canvas.PlaceDevice(0, 0, 0, 0);
      return;
    }
    const double scaleX = target.Width() / frameWidth, scaleY = target.Height() / frameHeight;
    m_canvas.PlaceDevice(scaleX, scaleY, target.left - frameX * scaleX, target.top - frameY * scaleY);
  }

  void Play() {
    for (const EmfRecord& r : m_pic.records) {
      if (m_work) m_work->Record();
      if (m_canvas.Stopped()) return;
      PlayRecord(r);
    }
  }

 private:
  int32_t S(const EmfRecord& r, uint32_t at) const { return m_pic.S32(r, at); }
  uint32_t U(const EmfRecord& r, uint32_t at) const { return m_pic.U32(r, at); }
  // The window's and viewport's extents are the picture's own only in the two free modes.
  bool SetsExtents() const {
    const int mode = m_canvas.State().mapMode;
    return mode == kMmIsotropic || mode == kMmAnisotropic;
  }

  void PlayRecord(const EmfRecord& r) {
    CanvasState& state = m_canvas.State();
    switch (r.type) {
      case emr::kSetMapMode: SetMapMode(S(r, 0)); break;
      case emr::kSetWindowOrgEx:
        state.winOrgX = S(r, 0);
        state.winOrgY = S(r, 4);
        break;
      case emr::kSetViewportOrgEx:
        state.vpOrgX = S(r, 0);
        state.vpOrgY = S(r, 4);
        break;
      case emr::kSetWindowExtEx:
        if (!SetsExtents()) break;
        state.winExtX = S(r, 0);
        state.winExtY = S(r, 4);
        break;
      case emr::kSetViewportExtEx:
        if (!SetsExtents()) break;
        state.vpExtX = S(r, 0);
        state.vpExtY = S(r, 4);
        break;
      case emr::kMoveToEx: m_canvas.MoveTo(S(r, 0), S(r, 4)); break;
      case emr::kLineTo: m_canvas.LineTo(S(r, 0), S(r, 4)); break;
      case emr::kPolyline:
      case emr::kPolygon:
        m_canvas.Poly(U(r, 16), r.type == emr::kPolygon, [&](size_t i) {
          const uint32_t at = 20 + 8 * static_cast<uint32_t>(i);
          return std::pair<double, double>(S(r, at), S(r, at + 4));
        });
        break;
      case emr::kPolyline16:
      case emr::kPolygon16:
        m_canvas.Poly(U(r, 16), r.type == emr::kPolygon16, [&](size_t i) {
          const uint32_t at = 20 + 4 * static_cast<uint32_t>(i);
          return std::pair<double, double>(m_pic.S16(r, at), m_pic.S16(r, at + 2));
        });
        break;
      case emr::kRectangle: m_canvas.Rectangle(S(r, 0), S(r, 4), S(r, 8), S(r, 12)); break;
      case emr::kEllipse: m_canvas.Ellipse(S(r, 0), S(r, 4), S(r, 8), S(r, 12)); break;
      case emr::kRoundRect: m_canvas.RoundRect(S(r, 0), S(r, 4), S(r, 8), S(r, 12), S(r, 16), S(r, 20)); break;
      case emr::kArc:
        m_canvas.Arc(S(r, 0), S(r, 4), S(r, 8), S(r, 12), S(r, 16), S(r, 20), S(r, 24), S(r, 28));
        break;
      case emr::kCreatePen: Make(U(r, 0), MakePicturePen(U(r, 4), S(r, 8), PictureColour(U(r, 16)))); break;
      case emr::kExtCreatePen: {
        // A cosmetic pen is one pixel wide whatever its width says; a pen of the hollow brush
        // draws nothing.
        const uint32_t style = U(r, 20);
        const bool geometric = (style & 0x000F0000) != 0;
        Make(U(r, 0), MakePicturePen(U(r, 28) == 1 ? 5 : style, geometric ? S(r, 24) : 0, PictureColour(U(r, 32))));
        break;
      }
      case emr::kCreateBrushIndirect: Make(U(r, 0), MakePictureBrush(U(r, 4), PictureColour(U(r, 8)))); break;
      case emr::kCreatePalette:
      case emr::kExtCreateFontIndirectW:
      case emr::kCreateMonoBrush:
      case emr::kCreateDibPatternBrushPt: Make(U(r, 0), PictureObject{PictureObject::kOther, {}, {}}); break;
      case emr::kSelectObject: Select(U(r, 0)); break;
      case emr::kDeleteObject:
        if (U(r, 0) < m_objects.size()) m_objects[U(r, 0)] = PictureObject{};
        break;
      case emr::kSaveDc: m_canvas.Save(); break;
      case emr::kRestoreDc: m_canvas.Restore(S(r, 0)); break;
      default: break;
    }
  }

  // Pixels keep the extents of one; a fixed measure sets them from the reference device; the free
  // modes keep what they had until the picture sets its own.
  void SetMapMode(int mode) {
    if (mode < kMmText || mode > kMmAnisotropic) return;
    CanvasState& state = m_canvas.State();
    state.mapMode = mode;
    if (mode == kMmText) {
      state.winExtX = state.winExtY = state.vpExtX = state.vpExtY = 1;
    } else if (mode <= kMmTwips) {
      const double mm = MillimetresPerUnit(mode);
      state.winExtX = state.winExtY = 1;
      state.vpExtX = mm * m_pixelsPerMmX;
      state.vpExtY = -mm * m_pixelsPerMmY;
    }
  }

  // Each object has the place its record names (checked on reading), replacing what was there.
  void Make(uint32_t place, const PictureObject& object) { m_objects[place] = object; }

  void Select(uint32_t index) {
    if (index & emr::kStockObject) {
      if (const std::optional<PictureObject> stock = StockObject(index)) m_canvas.Select(*stock);
      return;
    }
    if (index < m_objects.size()) m_canvas.Select(m_objects[index]);
  }

  const EnhancedMetafile& m_pic;
  CMetafileCanvas m_canvas;
  CPictureWork* m_work;
  std::vector<PictureObject> m_objects;
  double m_pixelsPerMmX = 1, m_pixelsPerMmY = 1;
};

}  // namespace

void PlayEnhancedMetafile(const EnhancedMetafile& picture, IPageDrawer& drawer, const PageRect& target,
                          CPictureWork* work) {
  CEmfPlayer(picture, drawer, target, work).Play();
}

}  // namespace tolv
