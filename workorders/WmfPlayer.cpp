/*
 * Plays a placeable metafile's drawing records onto a page drawer through a CMetafileCanvas. The
 * player first maps the picture's bounding box (the window) onto the target rectangle (the
 * viewport), then plays the records in order; records may later reset the window origin and
 * extent. Shape records go to the canvas with their parameters read last-stored-first. Create
 * records fill an object table that select and delete records address by index, and a free set
 * lets a freed place be reused.
 */
#include "workorders/WmfPlayer.h"

#include <set>
#include <vector>

#include "workorders/MetafileCanvas.h"

namespace tolv {
namespace {

// Joins two 16-bit words, low word first, into one 32-bit colour value: low 0x00FF with high
// 0x0012 gives 0x001200FF.
COLORREF ColourOf(uint16_t low, uint16_t high) { return PictureColour(low | uint32_t{high} << 16); }

class CWmfPlayer {
 public:
  CWmfPlayer(const PlaceableWmf& picture, IPageDrawer& drawer, const PageRect& target, CPictureWork* work)
      : m_pic(picture), m_canvas(drawer, target, work), m_work(work) {
    // The picture's window goes over the rectangle, which is its viewport.
    CanvasState& state = m_canvas.State();
    state.winOrgX = picture.left;
    state.winOrgY = picture.top;
    state.winExtX = picture.right - picture.left;
    state.winExtY = picture.bottom - picture.top;
    state.vpOrgX = target.left;
    state.vpOrgY = target.top;
    state.vpExtX = target.Width();
    state.vpExtY = target.Height();
  }

  void Play() {
    // Each record is charged before the stop check. Once the canvas reports stopped, the rest are
    // skipped.
    for (const WmfRecord& r : m_pic.records) {
      if (m_work) m_work->Record();
      if (m_canvas.Stopped()) return;
      PlayRecord(r);
    }
  }

 private:
  // Reads the record's parameter i as a signed 16-bit value.
  int16_t S(const WmfRecord& r, uint32_t i) const { return m_pic.Signed(r, i); }

  void PlayRecord(const WmfRecord& r) {
    CanvasState& state = m_canvas.State();
    switch (r.function) {
      // Points are stored y first.
      case wmf::kSetWindowOrg:
        state.winOrgX = S(r, 1);
        state.winOrgY = S(r, 0);
        break;
      case wmf::kSetWindowExt:
        state.winExtX = S(r, 1);
        state.winExtY = S(r, 0);
        break;
      case wmf::kMoveTo: m_canvas.MoveTo(S(r, 1), S(r, 0)); break;
      case wmf::kLineTo: m_canvas.LineTo(S(r, 1), S(r, 0)); break;
      case wmf::kPolyline:
      case wmf::kPolygon:
        // Parameter 0 is the point count, then x,y pairs follow in stored order. Point 2 reads x
        // from parameter 5 and y from parameter 6. A polygon is closed, a polyline is not.
        m_canvas.Poly(static_cast<size_t>(S(r, 0)), r.function == wmf::kPolygon, [&](size_t i) {
          return std::pair<double, double>(S(r, 1 + 2 * uint32_t(i)), S(r, 2 + 2 * uint32_t(i)));
        });
        break;
      // Parameters are stored in reverse, so parameter 3 is the left edge and parameter 0 the
      // bottom edge.
      case wmf::kRectangle: m_canvas.Rectangle(S(r, 3), S(r, 2), S(r, 1), S(r, 0)); break;
      case wmf::kEllipse: m_canvas.Ellipse(S(r, 3), S(r, 2), S(r, 1), S(r, 0)); break;
      case wmf::kRoundRect: m_canvas.RoundRect(S(r, 5), S(r, 4), S(r, 3), S(r, 2), S(r, 1), S(r, 0)); break;
      case wmf::kArc:
        m_canvas.Arc(S(r, 7), S(r, 6), S(r, 5), S(r, 4), S(r, 3), S(r, 2), S(r, 1), S(r, 0));
        break;
      case wmf::kCreatePenIndirect:
        // Style is parameter 0 and width parameter 1. The colour spans parameters 3 and 4.
        Create(MakePicturePen(m_pic.Unsigned(r, 0), S(r, 1), ColourOf(m_pic.Unsigned(r, 3), m_pic.Unsigned(r, 4))));
        break;
      case wmf::kCreateBrushIndirect:
        Create(MakePictureBrush(m_pic.Unsigned(r, 0), ColourOf(m_pic.Unsigned(r, 1), m_pic.Unsigned(r, 2))));
        break;
      case wmf::kCreatePalette:
      case wmf::kCreatePatternBrush:
      case wmf::kDibCreatePatternBrush:
      case wmf::kCreateFontIndirect:
      // These objects are not drawn, but each still takes a place, so later objects keep the
      // indexes the records expect.
      case wmf::kCreateRegion: Create(PictureObject{PictureObject::kOther, {}, {}}); break;
      case wmf::kSelectObject:
        // An index past the table is ignored.
        if (m_pic.Unsigned(r, 0) < m_objects.size()) m_canvas.Select(m_objects[m_pic.Unsigned(r, 0)]);
        break;
      case wmf::kDeleteObject: Delete(m_pic.Unsigned(r, 0)); break;
      case wmf::kSaveDc: m_canvas.Save(); break;
      case wmf::kRestoreDc: m_canvas.Restore(S(r, 0)); break;
      default: break;
    }
  }

  // A new object takes the lowest free place of the table; with none free it is not made, as on
  // Windows, and the records that select its place select nothing.
  void Create(const PictureObject& object) {
    // With two slots: creates fill 0 and 1, a third create is dropped, and after deleting 0 the
    // next create takes 0 again.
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

  void Delete(uint16_t index) {
    // Out-of-range or already-free places are left alone.
    if (index >= m_objects.size() || m_objects[index].kind == PictureObject::kFree) return;
    m_objects[index].kind = PictureObject::kFree;
    m_free.insert(index);
  }

  const PlaceableWmf& m_pic;
  CMetafileCanvas m_canvas;
  CPictureWork* m_work;
  std::vector<PictureObject> m_objects;
  std::set<size_t> m_free;  // places freed by DeleteObject
  size_t m_nextUnused = 0;
};

}  // namespace

void PlayPlaceableWmf(const PlaceableWmf& picture, IPageDrawer& drawer, const PageRect& target,
                      CPictureWork* work) {
  // The player references `picture` only while this call runs.
  CWmfPlayer(picture, drawer, target, work).Play();
}

}  // namespace tolv
