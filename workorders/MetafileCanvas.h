#pragma once
// What the two metafile players (workorders/WmfPlayer.h, workorders/EmfPlayer.h) share: the
// drawing state a picture's records change (its window and viewport, the current position, the
// pen, the brush, the saved states), the mapping of its logical units onto the rectangle it is
// played into, and the shapes handed to a page drawer. Each shape is charged to the picture's work
// (workorders/PictureWork.h) before it is handed on, so a picture that would hold the window stops
// as soon as it has cost too much.
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "workorders/PageDrawer.h"
#include "workorders/PictureWork.h"

namespace tolv {

// A pen as the picture made it: its width is in the picture's units until it is drawn.
struct LogicalPen {
  COLORREF colour = 0;
  double width = 0;  // 0: one pixel whatever the scale
  PenStyle style = PenStyle::kSolid;
  bool visible = true;
};

// A place of a picture's object table.
struct PictureObject {
  enum Kind { kFree, kPen, kBrush, kOther } kind = kFree;
  LogicalPen pen;
  std::optional<COLORREF> brush;
};

// A pen or brush as both metafile kinds store them: the style numbers are the same in each.
PictureObject MakePicturePen(uint32_t style, double width, COLORREF colour);
PictureObject MakePictureBrush(uint32_t style, COLORREF colour);
// Red, green and blue of a stored colour (palette-relative colours keep theirs).
inline COLORREF PictureColour(uint32_t stored) { return stored & 0xFFFFFF; }

struct CanvasState {
  // Logical units reach the device through the window and the viewport: device = viewport origin
  // + (logical - window origin) x viewport extent / window extent.
  double winOrgX = 0, winOrgY = 0, winExtX = 1, winExtY = 1;
  double vpOrgX = 0, vpOrgY = 0, vpExtX = 1, vpExtY = 1;
  double atX = 0, atY = 0;  // where the next LineTo starts
  int mapMode = 1;          // an enhanced metafile's mapping mode (its logical units); 1: pixels
  LogicalPen pen;           // a black line of one pixel to begin with
  std::optional<COLORREF> brush = MakeRgb(255, 255, 255);  // white to begin with; none: hollow
};

class CMetafileCanvas {
 public:
  // `work`, when given, is charged for every shape; once it is spent nothing more is drawn.
  CMetafileCanvas(IPageDrawer& drawer, const PageRect& target, CPictureWork* work);

  CanvasState& State() { return m_state; }
  const CanvasState& State() const { return m_state; }
  // The device is placed on the page: page = offset + device x scale. A picture played straight
  // into the rectangle keeps the plain placement.
  void PlaceDevice(double scaleX, double scaleY, double offsetX, double offsetY);
  // Whether the work is spent: a player plays no further record.
  bool Stopped() const { return m_work && m_work->Spent(); }

  void MoveTo(double x, double y) {
    m_state.atX = x;
    m_state.atY = y;
  }
  void LineTo(double x, double y);
  // Lines through `count` points (`at(i)` gives each, in logical units); a polygon is closed and
  // filled with the brush.
  void Poly(size_t count, bool polygon, const std::function<std::pair<double, double>(size_t)>& at);
  void Rectangle(double left, double top, double right, double bottom);
  void Ellipse(double left, double top, double right, double bottom);
  void RoundRect(double left, double top, double right, double bottom, double cornerWidth,
                 double cornerHeight);
  // An arc of the ellipse in the box, counterclockwise from where the line from its centre
  // through the start point meets it to where the line through the end point does; start and
  // end on one line make the whole ellipse.
  void Arc(double left, double top, double right, double bottom, double startX, double startY,
           double endX, double endY);

  // Selecting a pen or brush makes it current; any other object changes nothing.
  void Select(const PictureObject& object);
  // SaveDC and RestoreDC: -n goes n states back, n > 0 to the n-th state kept.
  void Save();
  void Restore(long which);

 private:
  enum class ShapeKind { kRectangle, kEllipse, kRoundRect };
  bool Maps() const;
  double ScaleX() const;
  double ScaleY() const;
  PagePoint Point(double x, double y) const;
  PageRect Box(double left, double top, double right, double bottom) const;
  std::optional<PagePen> Pen() const;
  void Shape(ShapeKind kind, const PageRect& box, double cornerWidth, double cornerHeight);

  IPageDrawer& m_drawer;
  PageRect m_target;
  CPictureWork* m_work;
  double m_pageScaleX = 1, m_pageScaleY = 1, m_pageOffsetX = 0, m_pageOffsetY = 0;
  CanvasState m_state;
  std::vector<CanvasState> m_saved;
};

}  // namespace tolv
