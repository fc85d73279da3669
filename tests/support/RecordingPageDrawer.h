#pragma once
// A page drawer that keeps every call for the tests to read back. Its text measure is simple and
// fixed (each character 0.6 of the font height wide, lines 1.2 of it high), so positions in a
// test follow from the layout alone.
#include <string>
#include <vector>

#include "workorders/PageDrawer.h"

namespace tolv::testing {

struct DrawnText {
  int x = 0, y = 0;
  std::string text;
  PageFont font;
  COLORREF colour = 0;
};

struct DrawnShape {
  enum Kind { kLine, kRectangle, kEllipse, kRoundedRectangle, kImage, kPolyline, kPolygon } kind = kLine;
  PageRect rect;  // a line's ends are (left, top) and (right, bottom)
  std::optional<PagePen> pen;
  std::optional<COLORREF> fill;
  int imageWidth = 0, imageHeight = 0;
  int opaquePixels = 0;
  std::vector<uint8_t> rgba;
  std::vector<PagePoint> points;  // a polyline's or polygon's
  int cornerWidth = 0, cornerHeight = 0;  // a rounded rectangle's
};

class CRecordingPageDrawer : public IPageDrawer {
 public:
  explicit CRecordingPageDrawer(int dotsPerInch = 100) : m_dpi(dotsPerInch) {}

  int DotsPerInchX() const override { return m_dpi; }
  int DotsPerInchY() const override { return m_dpi; }
  TextSize MeasureText(const std::string& text, const PageFont& font) override {
    return {static_cast<int>(text.size()) * font.pixelHeight * 6 / 10, font.pixelHeight * 12 / 10};
  }
  void DrawText(int x, int y, const std::string& text, const PageFont& font,
                COLORREF colour) override {
    texts.push_back({x, y, text, font, colour});
  }
  void DrawLine(int x0, int y0, int x1, int y1, const PagePen& pen) override {
    Add(DrawnShape::kLine, {x0, y0, x1, y1}, pen, std::nullopt);
  }
  void DrawPolyline(const std::vector<PagePoint>& points, const PagePen& pen) override {
    Add(DrawnShape::kPolyline, {}, pen, std::nullopt).points = points;
  }
  void DrawPolygon(const std::vector<PagePoint>& points, const std::optional<PagePen>& pen,
                   std::optional<COLORREF> fill) override {
    Add(DrawnShape::kPolygon, {}, pen, fill).points = points;
  }
  void DrawRectangle(const PageRect& rect, const std::optional<PagePen>& pen,
                     std::optional<COLORREF> fill) override {
    Add(DrawnShape::kRectangle, rect, pen, fill);
  }
  void DrawEllipse(const PageRect& rect, const std::optional<PagePen>& pen,
                   std::optional<COLORREF> fill) override {
    Add(DrawnShape::kEllipse, rect, pen, fill);
  }
  void DrawRoundedRectangle(const PageRect& rect, int cornerWidth, int cornerHeight,
                            const std::optional<PagePen>& pen, std::optional<COLORREF> fill) override {
    DrawnShape& shape = Add(DrawnShape::kRoundedRectangle, rect, pen, fill);
    shape.cornerWidth = cornerWidth;
    shape.cornerHeight = cornerHeight;
  }
  void DrawImage(const PageRect& rect, const PageImage& image) override {
    DrawnShape& shape = Add(DrawnShape::kImage, rect, std::nullopt, std::nullopt);
    shape.imageWidth = image.width;
    shape.imageHeight = image.height;
    for (size_t i = 3; i < image.rgba.size(); i += 4) shape.opaquePixels += image.rgba[i] != 0;
    shape.rgba = image.rgba;
  }
  void SetClip(const PageRect& rect) override { clips.push_back(rect); }
  void ResetClip() override {}

  // The first text drawn that equals `text`, or none.
  const DrawnText* Find(const std::string& text) const {
    for (const DrawnText& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  std::vector<DrawnShape> Shapes(DrawnShape::Kind kind) const {
    std::vector<DrawnShape> found;
    for (const DrawnShape& s : shapes)
      if (s.kind == kind) found.push_back(s);
    return found;
  }

  std::vector<DrawnText> texts;
  std::vector<DrawnShape> shapes;
  std::vector<PageRect> clips;

 private:
  DrawnShape& Add(DrawnShape::Kind kind, const PageRect& rect, const std::optional<PagePen>& pen,
                  std::optional<COLORREF> fill) {
    DrawnShape& shape = shapes.emplace_back();
    shape.kind = kind;
    shape.rect = rect;
    shape.pen = pen;
    shape.fill = fill;
    return shape;
  }

  int m_dpi;
};

}  // namespace tolv::testing
