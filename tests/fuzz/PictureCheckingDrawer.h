#pragma once
// The drawer the picture fuzz targets play into: it aborts on anything a player must never hand
// on, a point beyond the device range, a pen narrower than a pixel or wider than the rectangle,
// an endless line, a shape with nothing to draw it with, or a call a picture has no record for.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "workorders/PageDrawer.h"

namespace tolv::fuzzing {

constexpr int kFar = 1 << 22;

class CheckingDrawer : public IPageDrawer {
 public:
  explicit CheckingDrawer(const PageRect& target) : m_target(target) {}
  int DotsPerInchX() const override { return 96; }
  int DotsPerInchY() const override { return 96; }
  TextSize MeasureText(const std::string&, const PageFont&) override { std::abort(); }
  void DrawText(int, int, const std::string&, const PageFont&, COLORREF) override { std::abort(); }
  void DrawLine(int x0, int y0, int x1, int y1, const PagePen& pen) override {
    Check(pen);
    CheckPoint({x0, y0});
    CheckPoint({x1, y1});
  }
  void DrawPolyline(const std::vector<PagePoint>& points, const PagePen& pen) override {
    Check(pen);
    if (points.size() > 32768) std::abort();
    for (const PagePoint& p : points) CheckPoint(p);
  }
  void DrawPolygon(const std::vector<PagePoint>& points, const std::optional<PagePen>& pen,
                   std::optional<COLORREF> fill) override {
    if (!pen && !fill) std::abort();  // nothing to draw is never handed on
    if (pen) Check(*pen);
    if (points.size() > 32768) std::abort();
    for (const PagePoint& p : points) CheckPoint(p);
  }
  void DrawRectangle(const PageRect& r, const std::optional<PagePen>& pen, std::optional<COLORREF> fill) override {
    Shape(r, pen, fill);
  }
  void DrawEllipse(const PageRect& r, const std::optional<PagePen>& pen, std::optional<COLORREF> fill) override {
    Shape(r, pen, fill);
  }
  void DrawRoundedRectangle(const PageRect& r, int w, int h, const std::optional<PagePen>& pen,
                            std::optional<COLORREF> fill) override {
    if (w < 0 || h < 0 || w > r.Width() || h > r.Height()) std::abort();
    Shape(r, pen, fill);
  }
  void DrawImage(const PageRect&, const PageImage&) override { std::abort(); }
  void SetClip(const PageRect&) override { std::abort(); }
  void ResetClip() override { std::abort(); }

 private:
  static void CheckPoint(const PagePoint& p) {
    if (p.x < -kFar || p.x > kFar || p.y < -kFar || p.y > kFar) std::abort();
  }
  void Check(const PagePen& pen) const {
    if (pen.width < 1 || pen.width > std::max({m_target.Width(), m_target.Height(), 1})) std::abort();
  }
  void Shape(const PageRect& r, const std::optional<PagePen>& pen, std::optional<COLORREF> fill) {
    if (!pen && !fill) std::abort();
    if (pen) Check(*pen);
    if (r.left > r.right || r.top > r.bottom) std::abort();
    CheckPoint({r.left, r.top});
    CheckPoint({r.right, r.bottom});
  }

  PageRect m_target;
};


}  // namespace tolv::fuzzing
