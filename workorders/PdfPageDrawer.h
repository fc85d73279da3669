#pragma once
// A page drawer that writes a PDF file through cairo: no display, no print dialog. Device units
// are dots of `dotsPerInch`; texts keep their letters as text, so a reader can search them.
#include <string>

#include "workorders/PageDrawer.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace tolv {

class CPdfPageDrawer : public IPageDrawer {
 public:
  CPdfPageDrawer(const std::string& path, double widthInches, double heightInches,
                 int dotsPerInch = 300);
  ~CPdfPageDrawer() override;
  CPdfPageDrawer(const CPdfPageDrawer&) = delete;
  CPdfPageDrawer& operator=(const CPdfPageDrawer&) = delete;

  // The page in device units.
  int PageWidth() const { return m_width; }
  int PageHeight() const { return m_height; }
  // Ends the current page and starts the next.
  void NextPage();
  // Ends the last page and writes the file out; false with `error` set when any step failed.
  bool Finish(std::string& error);

  int DotsPerInchX() const override { return m_dpi; }
  int DotsPerInchY() const override { return m_dpi; }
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
  void SelectFont(const PageFont& font);
  void FillAndStroke(const std::optional<PagePen>& pen, std::optional<COLORREF> fill);
  void SetColour(COLORREF colour);

  std::string m_path;
  int m_dpi;
  int m_width, m_height;
  cairo_surface_t* m_surface = nullptr;
  cairo_t* m_cr = nullptr;
  bool m_finished = false;
};

}  // namespace tolv
