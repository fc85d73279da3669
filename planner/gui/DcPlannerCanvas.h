#pragma once
// The planner's drawing seam over a wx device context. Design thumbnails and clock faces are made
// into bitmaps once and kept in the caches the control owns, so a repaint of thousands of jobs
// only copies small bitmaps. The thumbnails are the fast fitted drawing, under the
// "CalidadBordado" option the canvas is given: kept ones drawn under the other setting are drawn
// again.
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/font.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "designs/DesignPainter.h"
#include "planner/PlannerCanvas.h"

namespace tolv {

struct CPlannerBitmapCache {
  std::unordered_map<const void*, wxBitmap> thumbnails;  // by design
  bool thumbnailsInQuality = false;  // the option the kept thumbnails were drawn under
  std::unordered_map<const void*, wxBitmap> images;      // by picture
  // Text measures of the planner's font: measuring is the dearest step of a paint.
  std::unordered_map<std::string, int> textWidths;
  int textHeight = -1;
  std::unordered_map<COLORREF, wxPen> pens;
  std::unordered_map<COLORREF, wxBrush> brushes;
  std::unordered_map<std::string, wxBitmap> texts;  // drawn texts by text, colours and width
  wxFont largeBase, large;  // the time bar's hour font, made from the font it doubles
  void Clear() {
    texts.clear();
    thumbnails.clear();
    images.clear();
    textWidths.clear();
    textHeight = -1;
  }
};

class CDcPlannerCanvas : public IPlannerCanvas {
 public:
  // `designs`: how the job thumbnails are drawn (the "CalidadBordado" option).
  CDcPlannerCanvas(wxDC& dc, CPlannerBitmapCache& cache, const DrawSettings& designs = {});
  // Clips left pushed are taken off, so the device context goes back as it came.
  ~CDcPlannerCanvas() override;
  CDcPlannerCanvas(const CDcPlannerCanvas&) = delete;
  CDcPlannerCanvas& operator=(const CDcPlannerCanvas&) = delete;

  void FillRect(const RECT& rect, COLORREF colour) override;
  void FrameRect(const RECT& rect, COLORREF colour) override;
  void Line(int x1, int y1, int x2, int y2, COLORREF colour) override;
  void DrawText(const RECT& rect, const std::string& text, COLORREF colour, TextAlign align) override;
  void DrawTextOn(const RECT& rect, const std::string& text, COLORREF colour, COLORREF background,
                  TextAlign align) override;
  int TextWidth(const std::string& text) override;
  int TextHeight() override;
  void DrawImage(int x, int y, const CPlannerImage& image) override;
  void DrawDesignThumbnail(CEmbroideryDesign& design, const RECT& rect) override;
  void DrawArrow(const RECT& rect, bool up, COLORREF colour) override;
  void DrawLargeText(const RECT& rect, const std::string& text, COLORREF colour, TextAlign align) override;
  void PushClip(const RECT& rect) override;
  void PopClip() override;

 private:
  const wxPen& Pen(COLORREF colour);
  const wxBrush& Brush(COLORREF colour);
  // Draws text already measured in the selected font.
  void PlaceText(const RECT& rect, const std::string& text, COLORREF colour, TextAlign align, int width, int height);

  struct SavedClip {
    bool clipped;
    wxRect box;
  };
  wxDC& m_dc;
  CPlannerBitmapCache& m_cache;
  DrawSettings m_designs;
  std::vector<SavedClip> m_clips;  // what each pushed clip replaced
};

// The planner's font measures, for the layout.
class CFontPlannerMetrics : public IPlannerMetrics {
 public:
  explicit CFontPlannerMetrics(const wxFont& font);
  int TextWidth(const std::string& text) const override;
  int TextHeight() const override { return m_height; }

 private:
  wxFont m_font;
  int m_height = 13;
  int m_average = 7;
};

wxBitmap PlannerImageBitmap(const CPlannerImage& image);

}  // namespace tolv
