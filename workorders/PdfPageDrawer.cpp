/*
 * Draws work-order pages into a PDF file through a cairo PDF surface, with user space scaled so
 * that one unit is one device dot at the chosen density. Each shape method builds a cairo path and
 * hands it to FillAndStroke, which fills with the brush colour, strokes with the pen, then clears
 * the path. Text is placed by its top-left corner, with the baseline worked out from the font's
 * ascent. NextPage ends a page, and Finish ends the last page, finishes the surface and reports
 * the first cairo error. The destructor calls Finish when it was not called, then frees the
 * context and surface the drawer owns.
 */
#include "workorders/PdfPageDrawer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tolv {

// The dpi is clamped to at least 1, so the 72/dpi scale never divides by zero. m_width and
// m_height read m_dpi, which works only because m_dpi is declared before them in the class. Sizes
// are truncated: 8.5 inches at 300 dpi gives 2550.
CPdfPageDrawer::CPdfPageDrawer(const std::string& path, double widthInches, double heightInches,
                               int dotsPerInch)
    : m_path(path), m_dpi(std::max(dotsPerInch, 1)),
      m_width(static_cast<int>(widthInches * m_dpi)),
      m_height(static_cast<int>(heightInches * m_dpi)) {
  // The PDF page is sized in points, 72 to the inch, so 8.5 by 11 inches gives 612 by 792. cairo
  // returns objects in an error state rather than null, so a failed create shows up in Finish's
  // status check.
  m_surface = cairo_pdf_surface_create(path.c_str(), widthInches * 72, heightInches * 72);
  // After the scale below, 300 units at 300 dpi are 72 points, one inch, so every later call takes
  // device dots.
  m_cr = cairo_create(m_surface);
  // Dots of the device to points of the page.
  cairo_scale(m_cr, 72.0 / m_dpi, 72.0 / m_dpi);
}

// Finishing here still writes the file when the caller never called Finish; any error is dropped.
CPdfPageDrawer::~CPdfPageDrawer() {
  std::string ignored;
  if (!m_finished) Finish(ignored);
  cairo_destroy(m_cr);
  cairo_surface_destroy(m_surface);
}

// cairo_show_page emits the current page and starts a blank one.
void CPdfPageDrawer::NextPage() { cairo_show_page(m_cr); }

// m_finished is set before any work, so a second call, including the destructor's, returns true
// without emitting another page. The context's status is checked before the surface's, so `error`
// names the first failure.
bool CPdfPageDrawer::Finish(std::string& error) {
  if (m_finished) return true;
  m_finished = true;
  cairo_show_page(m_cr);
  cairo_surface_finish(m_surface);
  cairo_status_t status = cairo_status(m_cr);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(m_surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "Error saving: " + m_path + " (" + cairo_status_to_string(status) + ")";
    return false;
  }
  return true;
}

// Each 8-bit channel maps to cairo's 0 to 1 range: 255 gives 1.0 and 128 about 0.502.
void CPdfPageDrawer::SetColour(COLORREF c) {
  cairo_set_source_rgb(m_cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

// pixelHeight is in device dots, which the context's scale turns into points. It is clamped to at
// least 1, so a zero or negative height still selects a usable font.
void CPdfPageDrawer::SelectFont(const PageFont& font) {
  cairo_select_font_face(m_cr, font.face.c_str(),
                         font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(m_cr, std::max(font.pixelHeight, 1));
}

// Selects the font as a side effect. The width is the text's advance and the height is the font's
// whole line height rather than the glyphs' box, each rounded up.
TextSize CPdfPageDrawer::MeasureText(const std::string& text, const PageFont& font) {
  SelectFont(font);
  cairo_text_extents_t te;
  cairo_font_extents_t fe;
  cairo_text_extents(m_cr, text.c_str(), &te);
  cairo_font_extents(m_cr, &fe);
  return {static_cast<int>(std::ceil(te.x_advance)), static_cast<int>(std::ceil(fe.height))};
}

// (x, y) is the top-left of the line, so the baseline is moved down by the ascent. The rule is at
// least 1 dot thick: a 42-dot font gives 3.
void CPdfPageDrawer::DrawText(int x, int y, const std::string& text, const PageFont& font,
                              COLORREF colour) {
  SelectFont(font);
  cairo_font_extents_t fe;
  cairo_font_extents(m_cr, &fe);
  SetColour(colour);
  cairo_move_to(m_cr, x, y + fe.ascent);
  cairo_show_text(m_cr, text.c_str());
  if (font.underline || font.strikeOut) {
    cairo_text_extents_t te;
    cairo_text_extents(m_cr, text.c_str(), &te);
    cairo_set_line_width(m_cr, std::max(1.0, font.pixelHeight / 14.0));
    // An underline sits half the descent below the baseline. A strike-out sits 65% of the ascent
    // down from the top, which is 35% above the baseline.
    double lineY = font.underline ? y + fe.ascent + fe.descent / 2 : y + fe.ascent * 0.65;
    cairo_move_to(m_cr, x, lineY);
    cairo_line_to(m_cr, x + te.x_advance, lineY);
    cairo_stroke(m_cr);
  }
}

namespace {

// Dash lengths scale with the pen width: width 2 with kDash gives 12 on and 6 off. Setting the
// source colour here replaces any fill colour, which is why FillAndStroke fills before it strokes.
void ApplyPen(cairo_t* cr, const PagePen& pen) {
  const double w = std::max(1, pen.width);
  cairo_set_line_width(cr, w);
  std::vector<double> dashes;
  switch (pen.style) {
    case PenStyle::kSolid:
      break;
    case PenStyle::kDash:
      dashes = {6 * w, 3 * w};
      break;
    case PenStyle::kDot:
      dashes = {w, 2 * w};
      break;
    case PenStyle::kDashDot:
      dashes = {6 * w, 2 * w, w, 2 * w};
      break;
    case PenStyle::kDashDotDot:
      dashes = {6 * w, 2 * w, w, 2 * w, w, 2 * w};
      break;
  }
  // With no dashes, the count is 0, which turns dashing off, so a solid pen drawn after a dashed
  // one is not left dashed.
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
  cairo_set_source_rgb(cr, RedOf(pen.colour) / 255.0, GreenOf(pen.colour) / 255.0,
                       BlueOf(pen.colour) / 255.0);
}

}  // namespace

void CPdfPageDrawer::DrawLine(int x0, int y0, int x1, int y1, const PagePen& pen) {
  ApplyPen(m_cr, pen);
  cairo_move_to(m_cr, x0, y0);
  cairo_line_to(m_cr, x1, y1);
  cairo_stroke(m_cr);
}

// With no current point after new_path, the first line_to acts as a move_to.
void CPdfPageDrawer::DrawPolyline(const std::vector<PagePoint>& points, const PagePen& pen) {
  if (points.size() < 2) return;
  cairo_new_path(m_cr);
  for (const PagePoint& p : points) cairo_line_to(m_cr, p.x, p.y);
  ApplyPen(m_cr, pen);
  cairo_stroke(m_cr);
}

// Even-odd filling leaves holes where a polygon's edges cross themselves. The rule is set back to
// cairo's default winding afterwards so other shapes keep it.
void CPdfPageDrawer::DrawPolygon(const std::vector<PagePoint>& points,
                                 const std::optional<PagePen>& pen, std::optional<COLORREF> fill) {
  if (points.size() < 2) return;
  cairo_new_path(m_cr);
  for (const PagePoint& p : points) cairo_line_to(m_cr, p.x, p.y);
  cairo_close_path(m_cr);
  cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
  FillAndStroke(pen, fill);
  cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
}

// fill_preserve keeps the path for the stroke that follows. The final new_path clears it even when
// neither pen nor fill is given, so the next shape does not inherit it.
void CPdfPageDrawer::FillAndStroke(const std::optional<PagePen>& pen,
                                   std::optional<COLORREF> fill) {
  if (fill) {
    SetColour(*fill);
    if (pen) cairo_fill_preserve(m_cr);
    else cairo_fill(m_cr);
  }
  if (pen) {
    ApplyPen(m_cr, *pen);
    cairo_stroke(m_cr);
  }
  cairo_new_path(m_cr);
}

void CPdfPageDrawer::DrawRectangle(const PageRect& r, const std::optional<PagePen>& pen,
                                   std::optional<COLORREF> fill) {
  cairo_new_path(m_cr);
  cairo_rectangle(m_cr, r.left, r.top, r.Width(), r.Height());
  FillAndStroke(pen, fill);
}

// The transform is restored before stroking, so the unit circle becomes an ellipse in the path
// while the pen width stays even all round.
void CPdfPageDrawer::DrawEllipse(const PageRect& r, const std::optional<PagePen>& pen,
                                 std::optional<COLORREF> fill) {
  if (r.Width() == 0 || r.Height() == 0) return;
  cairo_new_path(m_cr);  // no line from where the last text ended
  cairo_save(m_cr);
  cairo_translate(m_cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
  cairo_scale(m_cr, r.Width() / 2.0, r.Height() / 2.0);
  cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(m_cr);
  FillAndStroke(pen, fill);
}

// Radii are half the corner sizes, capped at half the rectangle: a 40 by 20 corner on a 100 by 30
// rectangle gives 20 and 10, and an 80 corner on a 60-wide rectangle gives 30. Each arc adds a
// straight line from the current point to its start, so the four quarter arcs, traced from the top
// right, join into the outline.
void CPdfPageDrawer::DrawRoundedRectangle(const PageRect& r, int cornerWidth, int cornerHeight,
                                          const std::optional<PagePen>& pen,
                                          std::optional<COLORREF> fill) {
  const double rx = std::min(cornerWidth / 2.0, r.Width() / 2.0);
  const double ry = std::min(cornerHeight / 2.0, r.Height() / 2.0);
  if (rx <= 0 || ry <= 0) return DrawRectangle(r, pen, fill);
  auto corner = [&](double cx, double cy, double from) {
    cairo_save(m_cr);
    cairo_translate(m_cr, cx, cy);
    cairo_scale(m_cr, rx, ry);
    cairo_arc(m_cr, 0, 0, 1, from, from + M_PI / 2);
    cairo_restore(m_cr);
  };
  cairo_new_path(m_cr);
  corner(r.right - rx, r.top + ry, -M_PI / 2);
  corner(r.right - rx, r.bottom - ry, 0);
  corner(r.left + rx, r.bottom - ry, M_PI / 2);
  corner(r.left + rx, r.top + ry, M_PI);
  cairo_close_path(m_cr);
  FillAndStroke(pen, fill);
}

// Nothing is drawn for an empty image, a rectangle of zero width or height, or an RGBA buffer too
// short for width times height pixels.
void CPdfPageDrawer::DrawImage(const PageRect& r, const PageImage& image) {
  if (image.width <= 0 || image.height <= 0 || r.Width() == 0 || r.Height() == 0 ||
      image.rgba.size() < size_t{4} * image.width * image.height)
    return;
  cairo_surface_t* pixels =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pixels);
    return;
  }
  // Flush before writing straight into the pixel data, and mark it dirty afterwards, so cairo sees
  // the change.
  cairo_surface_flush(pixels);
  unsigned char* data = cairo_image_surface_get_data(pixels);
  const int stride = cairo_image_surface_get_stride(pixels);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t{1} * y * stride);
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgba[4 * (size_t{1} * y * image.width + x)];
      const uint32_t a = p[3];
      // Premultiplied, as cairo keeps its pixels.
      row[x] = a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
    }
  }
  cairo_surface_mark_dirty(pixels);
  cairo_save(m_cr);
  cairo_translate(m_cr, r.left, r.top);
  // Stretches the image from its own pixels to the rectangle; the GOOD filter smooths that
  // scaling.
  cairo_scale(m_cr, static_cast<double>(r.Width()) / image.width,
              static_cast<double>(r.Height()) / image.height);
  cairo_set_source_surface(m_cr, pixels, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
  cairo_paint(m_cr);
  cairo_restore(m_cr);
  cairo_surface_destroy(pixels);
}

// cairo_clip intersects with any clip already set, so the reset makes this clip replace the
// earlier one. The clip consumes the rectangle's path.
void CPdfPageDrawer::SetClip(const PageRect& r) {
  cairo_reset_clip(m_cr);
  cairo_rectangle(m_cr, r.left, r.top, r.Width(), r.Height());
  cairo_clip(m_cr);
}

void CPdfPageDrawer::ResetClip() { cairo_reset_clip(m_cr); }

}  // namespace tolv
