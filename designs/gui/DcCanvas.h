#pragma once
// The drawing canvas over a wx device context. Consecutive line segments in one pen go out as one
// polyline, which keeps large designs fast; anything else drawn in between flushes it first.
// Lines are drawn without antialiasing, one pixel wide, like the rest of the shop's drawings.
// As with GDI, a line starts on its first pixel: a pixel set at the current point is covered by
// the line drawn on from there, so such a pixel is only drawn when no line follows it.
#include <wx/dc.h>
#include <wx/pen.h>

#include <unordered_map>
#include <vector>

#include "designs/DrawingCanvas.h"

class wxGraphicsContext;

namespace tolv {

class CDcCanvas : public IDrawingCanvas {
 public:
  explicit CDcCanvas(wxDC& dc);
  ~CDcCanvas() override;  // flushes and gives the context back its pen, brush and antialiasing
  CDcCanvas(const CDcCanvas&) = delete;
  CDcCanvas& operator=(const CDcCanvas&) = delete;

  void SelectPen(COLORREF colour) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void SetPixel(int x, int y, COLORREF colour) override;
  void FillRect(int x, int y, int width, int height, COLORREF colour) override;
  // Draws the pending polyline.
  void Flush();

 private:
  const wxPen& PenFor(COLORREF colour);
  void DrawPixel(int x, int y, COLORREF colour);

  wxDC& m_dc;
  wxPoint m_current;
  std::vector<wxPoint> m_path;
  bool m_hasPendingPixel = false;  // at m_current, drawn unless a line goes on from there
  COLORREF m_pendingColour = 0;
  wxPen m_pen;  // the selected pen; the context's own until SelectPen
  std::unordered_map<COLORREF, wxPen> m_pens;
  wxPen m_savedPen;
  wxBrush m_savedBrush;
  wxGraphicsContext* m_gc = nullptr;
  int m_savedAntialias = 0;
};

wxColour ToWxColour(COLORREF colour);

}  // namespace tolv
