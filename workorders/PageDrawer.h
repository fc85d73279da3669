#pragma once
// The few drawing primitives a printed page (and the preview pane) needs, in device units: dots of
// the printer, pixels of the screen, or the dots of a PDF page. The page printer lays out every
// text itself (wrapping, alignment, clipping), so a drawer only measures and draws single lines.
// Ends: a wx device context (workorders/gui/DcPageDrawer.h) for the screen, printing and print
// preview; a cairo PDF page (workorders/PdfPageDrawer.h) that needs no display; a recorder in the
// tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ColorRef.h"

namespace tolv {

struct PageRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const PageRect&, const PageRect&) = default;
};

struct PagePoint {
  int x = 0, y = 0;
  friend bool operator==(const PagePoint&, const PagePoint&) = default;
};

struct PageFont {
  std::string face = "Times New Roman";
  int pixelHeight = 10;  // the character height in device units
  bool bold = false, italic = false, underline = false, strikeOut = false;
  friend bool operator==(const PageFont&, const PageFont&) = default;
};

enum class PenStyle { kSolid, kDash, kDot, kDashDot, kDashDotDot };

struct PagePen {
  COLORREF colour = 0;
  int width = 1;  // device units; 0 draws the thinnest line the device has
  PenStyle style = PenStyle::kSolid;
  friend bool operator==(const PagePen&, const PagePen&) = default;
};

// Rows of red, green, blue and alpha bytes, top row first; alpha 0 leaves the page as it is.
struct PageImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

struct TextSize {
  int width = 0, height = 0;  // height: one line's height
};

class IPageDrawer {
 public:
  virtual ~IPageDrawer() = default;
  // Device units per inch; a screen says its own, a printer its resolution.
  virtual int DotsPerInchX() const = 0;
  virtual int DotsPerInchY() const = 0;
  // One line of UTF-8 text; the height is the font's line height.
  virtual TextSize MeasureText(const std::string& text, const PageFont& font) = 0;
  // One line whose top left corner is (x, y); nothing is drawn behind the letters.
  virtual void DrawText(int x, int y, const std::string& text, const PageFont& font,
                        COLORREF colour) = 0;
  virtual void DrawLine(int x0, int y0, int x1, int y1, const PagePen& pen) = 0;
  // Lines joining the points in order; fewer than two points draw nothing.
  virtual void DrawPolyline(const std::vector<PagePoint>& points, const PagePen& pen) = 0;
  // The closed shape the points outline, filled by the alternate rule (where a line from a point
  // crosses the outline an odd number of times), as pictures drawn for Windows expect.
  virtual void DrawPolygon(const std::vector<PagePoint>& points, const std::optional<PagePen>& pen,
                           std::optional<COLORREF> fill) = 0;
  // A shape with an outline (none: no outline) and a fill (none: hollow).
  virtual void DrawRectangle(const PageRect& rect, const std::optional<PagePen>& pen,
                             std::optional<COLORREF> fill) = 0;
  virtual void DrawEllipse(const PageRect& rect, const std::optional<PagePen>& pen,
                           std::optional<COLORREF> fill) = 0;
  // Corners rounded with an ellipse of cornerWidth x cornerHeight.
  virtual void DrawRoundedRectangle(const PageRect& rect, int cornerWidth, int cornerHeight,
                                    const std::optional<PagePen>& pen,
                                    std::optional<COLORREF> fill) = 0;
  // The image stretched over the rectangle.
  virtual void DrawImage(const PageRect& rect, const PageImage& image) = 0;
  // Drawing outside the rectangle is cut off until ResetClip.
  virtual void SetClip(const PageRect& rect) = 0;
  virtual void ResetClip() = 0;
};

}  // namespace tolv

namespace tolv {

// A spool band: the rectangle split at a third of its width, the left part shaded from `a` to
// `b`, the rest from `b` back to `a`, in one-unit columns. With `flatHalves` the first half of the
// left part and the last half of the rest stay `a`.
void FillSplitGradient(IPageDrawer& drawer, const PageRect& rect, COLORREF a, COLORREF b,
                       bool flatHalves);

}  // namespace tolv
