#pragma once
// The page drawer over a wx device context: the screen (the preview pane), a printer and print
// preview. Every font and colour is given explicitly, so it draws on a context with no display.
#include <wx/dc.h>
#include <wx/font.h>

#include <map>
#include <tuple>

#include "workorders/PageDrawer.h"

namespace tolv {

class CDcPageDrawer : public IPageDrawer {
 public:
  // `dotsPerInch`: the device's own (a printer's resolution; the screen's for windows).
  CDcPageDrawer(wxDC& dc, int dotsPerInchX, int dotsPerInchY);
  ~CDcPageDrawer() override;
  CDcPageDrawer(const CDcPageDrawer&) = delete;
  CDcPageDrawer& operator=(const CDcPageDrawer&) = delete;

  int DotsPerInchX() const override { return m_dpiX; }
  int DotsPerInchY() const override { return m_dpiY; }
  TextSize MeasureText(const std::string& text, const PageFont& font) override;
  void DrawText(int x, int y, const std::string& text, const PageFont& font,
                COLORREF colour) override;
  void DrawLine(int x0, int y0, int x1, int y1, const PagePen& pen) override;
  void DrawPolyline(const std::vector<PagePoint>& points, const PagePen& pen) override;
  void DrawPolygon(const std::vector<PagePoint>& points, const std::optional<PagePen>& pen,
                   std::optional<COLORREF> fill) override;
  void DrawRectangle(const PageRect& rect, const std::optional<PagePen>& pen,
                     std::optional<COLORREF> fill) override;
  void DrawEllipse(const PageRect& rect, const std::optional<PagePen>& pen,
                   std::optional<COLORREF> fill) override;
  void DrawRoundedRectangle(const PageRect& rect, int cornerWidth, int cornerHeight,
                            const std::optional<PagePen>& pen,
                            std::optional<COLORREF> fill) override;
  void DrawImage(const PageRect& rect, const PageImage& image) override;
  void SetClip(const PageRect& rect) override;
  void ResetClip() override;

 private:
  const wxFont& FontFor(const PageFont& font);
  void SelectPenAndBrush(const std::optional<PagePen>& pen, std::optional<COLORREF> fill);

  wxDC& m_dc;
  int m_dpiX, m_dpiY;
  std::map<std::tuple<std::string, int, int>, wxFont> m_fonts;
  wxFont m_savedFont;
  wxPen m_savedPen;
  wxBrush m_savedBrush;
};

}  // namespace tolv
