/*
 * Implements the page-drawing interface on a wxDC by turning each page font, pen, fill and image
 * into its wx counterpart just before the call that needs it. Fonts are built once per face,
 * height and style, and kept in a map for the drawer's life; pens and brushes are made afresh on
 * each call. The constructor takes the context's font, pen and brush, and the destructor puts them
 * back, so the drawer must not outlive the context it was given. Polylines and the edges of long
 * polygons reach the context in overlapping pieces of at most 32 points.
 */
#include "workorders/gui/DcPageDrawer.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <vector>

#include "designs/gui/DcCanvas.h"

namespace tolv {

// Resolutions below 1 are raised to 1, so the dots per inch this drawer reports are always
// positive.
CDcPageDrawer::CDcPageDrawer(wxDC& dc, int dotsPerInchX, int dotsPerInchY)
    : m_dc(dc), m_dpiX(std::max(dotsPerInchX, 1)), m_dpiY(std::max(dotsPerInchY, 1)),
      m_savedFont(dc.GetFont()), m_savedPen(dc.GetPen()), m_savedBrush(dc.GetBrush()) {}

CDcPageDrawer::~CDcPageDrawer() {
  // The font taken at construction may be invalid on a context that never had one, so it is
  // restored only when valid; pen and brush are always restored.
  if (m_savedFont.IsOk()) m_dc.SetFont(m_savedFont);
  m_dc.SetPen(m_savedPen);
  m_dc.SetBrush(m_savedBrush);
}

const wxFont& CDcPageDrawer::FontFor(const PageFont& font) {
  // Each style flag takes its own bit, so the cache key tells the combinations apart: bold and
  // underlined gives 1 | 4 = 5.
  const int style = (font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) |
                    (font.strikeOut ? 8 : 0);
  // The height is clamped to at least 1 both in the key and in the font built below, so a key
  // always matches the font stored under it.
  auto key = std::make_tuple(font.face, std::max(font.pixelHeight, 1), style);
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  wxFontInfo info(wxSize(0, std::max(font.pixelHeight, 1)));
  info.FaceName(wxString::FromUTF8(font.face.c_str()))
      .Family(wxFONTFAMILY_SWISS)
      .Bold(font.bold)
      .Italic(font.italic)
      .Underlined(font.underline)
      .Strikethrough(font.strikeOut);
  // The returned reference points into the std::map, whose elements stay in place when later fonts
  // are added, so it stays valid for the drawer's life.
  return m_fonts.emplace(key, wxFont(info)).first->second;
}

TextSize CDcPageDrawer::MeasureText(const std::string& text, const PageFont& font) {
  m_dc.SetFont(FontFor(font));
  wxCoord w = 0, h = 0;
  // Empty text is measured as "Ag" so that its height is still a full line height, while its width
  // is reported as 0.
  m_dc.GetTextExtent(text.empty() ? wxString("Ag") : wxString::FromUTF8(text.c_str()), &w, &h);
  return {text.empty() ? 0 : w, h};
}

void CDcPageDrawer::DrawText(int x, int y, const std::string& text, const PageFont& font,
                             COLORREF colour) {
  m_dc.SetFont(FontFor(font));
  m_dc.SetTextForeground(ToWxColour(colour));
  // A transparent background lets whatever lies under the text show between the glyphs.
  m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  m_dc.DrawText(wxString::FromUTF8(text.c_str()), x, y);
}

namespace {

wxPen MakePen(const PagePen& pen) {
  wxPenStyle style = wxPENSTYLE_SOLID;
  switch (pen.style) {
    case PenStyle::kSolid:
      break;
    case PenStyle::kDash:
      style = wxPENSTYLE_SHORT_DASH;
      break;
    case PenStyle::kDot:
      style = wxPENSTYLE_DOT;
      break;
    case PenStyle::kDashDot:
    // Both dash-dot styles map to the same wx style, so a dash-dot-dot pen is drawn as dash-dot.
    case PenStyle::kDashDotDot:
      style = wxPENSTYLE_DOT_DASH;
      break;
  }
  // A pen width below 1 is drawn as 1.
  return wxPen(ToWxColour(pen.colour), std::max(pen.width, 1), style);
}

}  // namespace

void CDcPageDrawer::DrawLine(int x0, int y0, int x1, int y1, const PagePen& pen) {
  m_dc.SetPen(MakePen(pen));
  m_dc.DrawLine(x0, y0, x1, y1);
}

namespace {

std::vector<wxPoint> ToWxPoints(const std::vector<PagePoint>& points) {
  std::vector<wxPoint> out;
  out.reserve(points.size());
  for (const PagePoint& p : points) out.emplace_back(p.x, p.y);
  return out;
}

}  // namespace

namespace {

// Long lines reach the context in pieces of this many points: the drawing library works out where
// a line crosses itself before it strokes it, and over tens of thousands of points that takes
// minutes and hundreds of megabytes; within a short piece it stays small.
constexpr size_t kLinePiecePoints = 32;

void DrawLinesInPieces(wxDC& dc, const std::vector<wxPoint>& line) {
  // Each piece starts on the last point of the one before, so the pieces join without a gap: 70
  // points go out as points 0-31, 31-62 and 62-69. Fewer than two points draw nothing.
  for (size_t first = 0; first + 1 < line.size(); first += kLinePiecePoints - 1) {
    const size_t count = std::min(kLinePiecePoints, line.size() - first);
    dc.DrawLines(static_cast<int>(count), line.data() + first);
  }
}

}  // namespace

void CDcPageDrawer::DrawPolyline(const std::vector<PagePoint>& points, const PagePen& pen) {
  if (points.size() < 2) return;
  m_dc.SetPen(MakePen(pen));
  DrawLinesInPieces(m_dc, ToWxPoints(points));
}

void CDcPageDrawer::DrawPolygon(const std::vector<PagePoint>& points,
                                const std::optional<PagePen>& pen, std::optional<COLORREF> fill) {
  if (points.size() < 2) return;
  std::vector<wxPoint> outline = ToWxPoints(points);
  // An outline of up to 32 points goes out in one call, filled by the odd-even rule and stroked
  // with the pen.
  if (outline.size() <= kLinePiecePoints) {
    SelectPenAndBrush(pen, fill);
    m_dc.DrawPolygon(static_cast<int>(outline.size()), outline.data(), 0, 0, wxODDEVEN_RULE);
    return;
  }
  // A long outline: the inside first, then its edge in pieces, closed.
  if (fill) {
    // The inside is painted in one call with no pen, so the long edge is never stroked all at
    // once.
    SelectPenAndBrush(std::nullopt, fill);
    m_dc.DrawPolygon(static_cast<int>(outline.size()), outline.data(), 0, 0, wxODDEVEN_RULE);
  }
  if (!pen) return;
  m_dc.SetPen(MakePen(*pen));
  // Repeating the first point closes the outline: 40 points become 41 and are stroked as points
  // 0-31 and 31-40.
  outline.push_back(outline.front());
  DrawLinesInPieces(m_dc, outline);
}

void CDcPageDrawer::SelectPenAndBrush(const std::optional<PagePen>& pen,
                                      std::optional<COLORREF> fill) {
  // A missing pen or fill selects the transparent one, so a shape can be only outlined or only
  // filled.
  m_dc.SetPen(pen ? MakePen(*pen) : *wxTRANSPARENT_PEN);
  m_dc.SetBrush(fill ? wxBrush(ToWxColour(*fill)) : *wxTRANSPARENT_BRUSH);
}

void CDcPageDrawer::DrawRectangle(const PageRect& r, const std::optional<PagePen>& pen,
                                  std::optional<COLORREF> fill) {
  SelectPenAndBrush(pen, fill);
  m_dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
}

void CDcPageDrawer::DrawEllipse(const PageRect& r, const std::optional<PagePen>& pen,
                                std::optional<COLORREF> fill) {
  SelectPenAndBrush(pen, fill);
  m_dc.DrawEllipse(r.left, r.top, r.Width(), r.Height());
}

void CDcPageDrawer::DrawRoundedRectangle(const PageRect& r, int cornerWidth, int cornerHeight,
                                         const std::optional<PagePen>& pen,
                                         std::optional<COLORREF> fill) {
  SelectPenAndBrush(pen, fill);
  // wx takes a single corner radius: half the smaller of the two corner sizes, so 20 by 10 gives
  // 5.0.
  m_dc.DrawRoundedRectangle(r.left, r.top, r.Width(), r.Height(),
                            std::min(cornerWidth, cornerHeight) / 2.0);
}

void CDcPageDrawer::DrawImage(const PageRect& r, const PageImage& image) {
  // Nothing is drawn for an empty image, an empty target, or pixel data shorter than four bytes
  // per pixel.
  if (image.width <= 0 || image.height <= 0 || r.Width() <= 0 || r.Height() <= 0 ||
      image.rgba.size() < size_t{4} * image.width * image.height)
    return;
  // Starting from size_t{1} makes the product of width and height in size_t, not int.
  const size_t pixels = size_t{1} * image.width * image.height;
  auto* rgb = static_cast<unsigned char*>(malloc(3 * pixels));
  auto* alpha = static_cast<unsigned char*>(malloc(pixels));
  if (!rgb || !alpha) {
    free(rgb);
    free(alpha);
    return;
  }
  // wxImage wants colour and alpha as separate blocks, so the interleaved RGBA bytes are split
  // into them.
  for (size_t i = 0; i < pixels; ++i) {
    rgb[3 * i] = image.rgba[4 * i];
    rgb[3 * i + 1] = image.rgba[4 * i + 1];
    rgb[3 * i + 2] = image.rgba[4 * i + 2];
    alpha[i] = image.rgba[4 * i + 3];
  }
  wxImage picture(image.width, image.height, rgb, alpha);  // takes both blocks
  // The image is scaled only when its size differs from the target's; the last argument of
  // DrawBitmap draws it with its transparency.
  if (picture.GetWidth() != r.Width() || picture.GetHeight() != r.Height())
    picture.Rescale(r.Width(), r.Height(), wxIMAGE_QUALITY_NORMAL);
  m_dc.DrawBitmap(wxBitmap(picture), r.left, r.top, true);
}

void CDcPageDrawer::SetClip(const PageRect& r) {
  // wxDC intersects a new clipping region with the one in force, so the old one is dropped first
  // to make r the whole clip.
  m_dc.DestroyClippingRegion();
  m_dc.SetClippingRegion(r.left, r.top, r.Width(), r.Height());
}

void CDcPageDrawer::ResetClip() { m_dc.DestroyClippingRegion(); }

}  // namespace tolv
