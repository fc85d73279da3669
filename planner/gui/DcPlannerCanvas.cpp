/*
 * Draws the planner on a wx device context and keeps pens, brushes, text measures, drawn texts,
 * pictures and design thumbnails in a cache that outlives each canvas, so a new canvas can be made
 * for every paint. Each drawing call sets the pen and brush it needs and does not rely on what an
 * earlier call left selected. Clips nest: each push records the box it replaces, and each pop puts
 * that box back. CFontPlannerMetrics measures with a font alone, without a paint context.
 */
#include "planner/gui/DcPlannerCanvas.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

#include "designs/EmbroideryDesign.h"
#include "designs/gui/DcCanvas.h"
#include "designs/gui/DesignDrawing.h"

namespace tolv {

CDcPlannerCanvas::CDcPlannerCanvas(wxDC& dc, CPlannerBitmapCache& cache, const DrawSettings& designs)
    : m_dc(dc), m_cache(cache), m_designs(designs) {
  // The option changed since the thumbnails were kept: this paint draws them as it stands now.
  if (m_cache.thumbnailsInQuality != m_designs.designQuality) {
    // Only the thumbnails depend on the quality option; the other caches are kept.
    m_cache.thumbnails.clear();
    m_cache.thumbnailsInQuality = m_designs.designQuality;
  }
}

CDcPlannerCanvas::~CDcPlannerCanvas() {
  while (!m_clips.empty()) PopClip();
}

const wxPen& CDcPlannerCanvas::Pen(COLORREF colour) {
  auto it = m_cache.pens.find(colour);
  // On a miss the pen is made and stored, so each colour gets one pen for the life of the cache.
  if (it == m_cache.pens.end()) it = m_cache.pens.emplace(colour, wxPen(ToWxColour(colour))).first;
  return it->second;
}

const wxBrush& CDcPlannerCanvas::Brush(COLORREF colour) {
  auto it = m_cache.brushes.find(colour);
  if (it == m_cache.brushes.end()) it = m_cache.brushes.emplace(colour, wxBrush(ToWxColour(colour))).first;
  return it->second;
}

void CDcPlannerCanvas::FillRect(const RECT& r, COLORREF colour) {
  // An empty rectangle draws nothing.
  if (r.IsEmpty()) return;
  // With a transparent pen the filled rectangle has no outline.
  m_dc.SetPen(*wxTRANSPARENT_PEN);
  m_dc.SetBrush(Brush(colour));
  m_dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
}

void CDcPlannerCanvas::FrameRect(const RECT& r, COLORREF colour) {
  if (r.IsEmpty()) return;
  m_dc.SetPen(Pen(colour));
  m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
  m_dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
}

void CDcPlannerCanvas::Line(int x1, int y1, int x2, int y2, COLORREF colour) {
  m_dc.SetPen(Pen(colour));
  m_dc.DrawLine(x1, y1, x2, y2);
}

void CDcPlannerCanvas::DrawText(const RECT& r, const std::string& text, COLORREF colour, TextAlign align) {
  if (r.IsEmpty() || text.empty()) return;
  PlaceText(r, text, colour, align, TextWidth(text), TextHeight());
}

void CDcPlannerCanvas::PlaceText(const RECT& r, const std::string& text, COLORREF colour, TextAlign align, int width,
                                 int height) {
  int x = r.left;
  // Centring puts a 40-pixel text in a 100-pixel box 30 pixels in from the left. A text wider than
  // its box gets a negative offset, which the clipped branch below moves back to the box's left
  // edge.
  if (align == TextAlign::kCentre) x = r.left + (r.Width() - width) / 2;
  else if (align == TextAlign::kRight) x = r.right - width;
  // Centred vertically: a 13-pixel text in a 20-pixel box starts 3 pixels down, because (20 - 13)
  // / 2 truncates 3.5 to 3.
  const int y = r.top + (r.Height() - height) / 2;
  m_dc.SetTextForeground(ToWxColour(colour));
  // Clipping costs more than the text itself: only text that overflows its box is clipped.
  if (width <= r.Width() && height <= r.Height()) {
    m_dc.DrawText(wxString::FromUTF8(text.c_str()), x, y);
    return;
  }
  // wxDCClipper puts the earlier clipping back when it goes out of scope.
  wxDCClipper clip(m_dc, wxRect(r.left, r.top, r.Width(), r.Height()));
  m_dc.DrawText(wxString::FromUTF8(text.c_str()), std::max(x, r.left), y);
}

void CDcPlannerCanvas::DrawLargeText(const RECT& r, const std::string& text, COLORREF colour, TextAlign align) {
  if (r.IsEmpty() || text.empty()) return;
  const wxFont normal = m_dc.GetFont();
  // Without a valid font the text is drawn at the normal size.
  if (!normal.IsOk()) return DrawText(r, text, colour, align);
  // The doubled font is rebuilt only when the font it was made from has changed.
  if (!m_cache.large.IsOk() || !(m_cache.largeBase == normal)) {
    m_cache.largeBase = normal;
    m_cache.large = normal.Scaled(2.0f);
  }
  wxDCFontChanger font(m_dc, m_cache.large);
  // Two dozen hour numbers a paint: measured each time, apart from the normal font's cache.
  const wxSize size = m_dc.GetTextExtent(wxString::FromUTF8(text.c_str()));
  PlaceText(r, text, colour, align, size.GetWidth(), size.GetHeight());
}

void CDcPlannerCanvas::PushClip(const RECT& r) {
  // Records whether a clip was already in force, and its box, so PopClip can restore it.
  SavedClip saved{false, wxRect()};
  saved.clipped = m_dc.GetClippingBox(saved.box);
  m_clips.push_back(saved);
  // wx intersects a new clipping region with the one in force, which nests the clips.
  m_dc.SetClippingRegion(wxRect(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height())));
}

void CDcPlannerCanvas::PopClip() {
  if (m_clips.empty()) return;
  const SavedClip saved = m_clips.back();
  m_clips.pop_back();
  // DestroyClippingRegion clears every clip, so the saved outer box has to be set again. Without
  // that, popping an inner clip would leave the outer area unclipped.
  m_dc.DestroyClippingRegion();
  if (saved.clipped) m_dc.SetClippingRegion(saved.box);
}

void CDcPlannerCanvas::DrawTextOn(const RECT& r, const std::string& text, COLORREF colour, COLORREF background,
                                  TextAlign align) {
  if (r.IsEmpty() || text.empty()) return;
  const int width = TextWidth(text);
  // The bitmap is never larger than the box: height and width are capped at the box's size. A text
  // wider than its box is cut on the right and starts at the box's left edge whatever the
  // alignment, because alignment applies only when the text fits.
  const int height = std::min(TextHeight(), r.Height());
  const int shown = std::min(width, r.Width());
  if (shown <= 0 || height <= 0) return;
  int x = r.left;
  if (width <= r.Width()) {
    if (align == TextAlign::kCentre) x = r.left + (r.Width() - width) / 2;
    else if (align == TextAlign::kRight) x = r.right - width;
  }
  const int y = r.top + (r.Height() - height) / 2;
  // Job texts repeat from paint to paint: each is drawn once into a small bitmap on its own
  // background and copied after that, which is many times faster than laying the text out again.
  std::string key = text;
  // A separator keeps the text apart from the numbers that follow. The colour, the background, the
  // shown width and the height are all in the key, because each changes the bitmap.
  key += '\x01';
  key += std::to_string(colour) + "," + std::to_string(background) + "," + std::to_string(shown) + "," +
         std::to_string(height);
  auto it = m_cache.texts.find(key);
  if (it == m_cache.texts.end()) {
    // Past 8000 entries the whole text cache is dropped and starts over, instead of evicting
    // single entries.
    if (m_cache.texts.size() > 8000) m_cache.texts.clear();
    wxBitmap bitmap(shown, height, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetFont(m_dc.GetFont());
      // The mask keeps only the low 24 bits of the background colour.
      dc.SetBackground(Brush(background & 0xFFFFFF));
      dc.Clear();
      dc.SetTextForeground(ToWxColour(colour));
      // When the height was capped by the box, the offset is negative and the text is cut evenly
      // at top and bottom. For a 13-pixel text in 10 pixels the offset is (10 - 13) / 2 = -1.
      dc.DrawText(wxString::FromUTF8(text.c_str()), 0, (height - TextHeight()) / 2);
    }
    it = m_cache.texts.emplace(std::move(key), bitmap).first;
  }
  m_dc.DrawBitmap(it->second, x, y, false);
}

int CDcPlannerCanvas::TextWidth(const std::string& text) {
  if (text.empty()) return 0;
  auto it = m_cache.textWidths.find(text);
  if (it != m_cache.textWidths.end()) return it->second;
  int width = m_dc.GetTextExtent(wxString::FromUTF8(text.c_str())).GetWidth();
  // The width cache is emptied whole past 20000 entries.
  if (m_cache.textWidths.size() > 20000) m_cache.textWidths.clear();  // descriptions come and go
  m_cache.textWidths.emplace(text, width);
  return width;
}

int CDcPlannerCanvas::TextHeight() {
  // -1 means not yet measured; the height is then measured once until the cache is cleared.
  if (m_cache.textHeight < 0) m_cache.textHeight = m_dc.GetCharHeight();
  return m_cache.textHeight;
}

wxBitmap PlannerImageBitmap(const CPlannerImage& image) {
  wxImage img(image.width, image.height);
  img.InitAlpha();
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Pixels are stored row by row, so pixel (x, y) is at index y * width + x.
      COLORREF c = image.pixels[static_cast<size_t>(y * image.width + x)];
      img.SetRGB(x, y, static_cast<unsigned char>(RedOf(c)), static_cast<unsigned char>(GreenOf(c)),
                 static_cast<unsigned char>(BlueOf(c)));
      // Pixels equal to the picture's transparent colour get alpha 0; every other pixel is opaque.
      img.SetAlpha(x, y, c == image.transparent ? 0 : 255);
    }
  return wxBitmap(img);
}

void CDcPlannerCanvas::DrawImage(int x, int y, const CPlannerImage& image) {
  // Pictures are keyed by address, so each picture object is converted to a bitmap once.
  auto it = m_cache.images.find(&image);
  if (it == m_cache.images.end()) it = m_cache.images.emplace(&image, PlannerImageBitmap(image)).first;
  m_dc.DrawBitmap(it->second, x, y, true);
}

void CDcPlannerCanvas::DrawDesignThumbnail(CEmbroideryDesign& design, const RECT& r) {
  auto it = m_cache.thumbnails.find(&design);
  if (it == m_cache.thumbnails.end())
    it = m_cache.thumbnails.emplace(&design, RenderThumbnail(design, r.Width(), true, *wxWHITE, m_designs)).first;
  m_dc.DrawBitmap(it->second, r.left, r.top, false);
}

void CDcPlannerCanvas::DrawArrow(const RECT& r, bool up, COLORREF colour) {
  wxPoint pts[3];
  // The triangle fills the rectangle, with its base on the bottom edge and its apex at the middle
  // of the top when pointing up, and the other way round when pointing down. right - 1 and bottom
  // - 1 keep the points on the rectangle's last column and row.
  int mid = (r.left + r.right) / 2;
  if (up) {
    pts[0] = wxPoint(r.left, r.bottom - 1);
    pts[1] = wxPoint(r.right - 1, r.bottom - 1);
    pts[2] = wxPoint(mid, r.top);
  } else {
    pts[0] = wxPoint(r.left, r.top);
    pts[1] = wxPoint(r.right - 1, r.top);
    pts[2] = wxPoint(mid, r.bottom - 1);
  }
  m_dc.SetPen(Pen(colour));
  m_dc.SetBrush(Brush(colour));
  m_dc.DrawPolygon(3, pts);
}

CFontPlannerMetrics::CFontPlannerMetrics(const wxFont& font) : m_font(font) {
  // A 1 by 1 bitmap gives a memory context to measure the font in.
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  dc.SetFont(m_font);
  m_height = dc.GetCharHeight();
  // Average digit width: ten digits measuring 70 pixels give 7. It is held at 1 or more.
  m_average = std::max(1, dc.GetTextExtent("0123456789").GetWidth() / 10);
}

int CFontPlannerMetrics::TextWidth(const std::string& text) const {
  // Layout only chooses caption formats with it; an average width per character is enough there
  // and spares a device context per measure.
  return static_cast<int>(wxString::FromUTF8(text.c_str()).length()) * m_average;
}

}  // namespace tolv
