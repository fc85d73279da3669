#pragma once
// What a hoop's outline picture may cost to draw. A picture within the file size limit can still
// hold a window for minutes (a hundred thousand filled ellipses, a polygon whose edges cross each
// other millions of times, dotted outlines the drawing library cuts into millions of dashes), so
// each shape is charged, in the drawing's own pixels, for what drawing it costs: a share for the
// call and each point, the pixels it fills within the rectangle, the length of its outline (many
// times over for a dotted or dashed line), and for a filled polygon the crossings its edges may
// have. A picture whose charge passes the limit is not drawn at all.
#include <cstddef>

#include "workorders/PageDrawer.h"

namespace tolv {

// The most a picture may cost: some two hundred fills of the hoop area as the work order opens,
// some six thousand small shapes, or a few thousand points of lines across it; far beyond the
// shop's own pictures, and drawn well within a second (bench/gui_hoop_picture.cpp draws the worst
// of each kind the limit accepts).
inline constexpr double kMostPictureWork = 12'000'000;

class CPictureWork {
 public:
  explicit CPictureWork(const PageRect& target, double most = kMostPictureWork)
      : m_target(target), m_most(most) {}

  bool Spent() const { return m_total > m_most; }
  double Total() const { return m_total; }

  // Each record played, drawn or not: a picture of endless records is refused too.
  void Record() { m_total += kRecordWork; }
  // One call to the drawer with `points` points.
  void Call(size_t points) { m_total += kCallWork + kPointWork * static_cast<double>(points); }
  // An outline `length` pixels long drawn with `pen`.
  void Stroke(double length, const PagePen& pen);
  // The pixels of `box` within the rectangle, filled.
  void Fill(const PageRect& box);
  // A filled outline of `points` points whose edges may each cross every other, and each of whose
  // edges may cross every row of `box` within the rectangle.
  void Crossings(size_t points) { m_total += kCrossingWork * static_cast<double>(points) * static_cast<double>(points); }
  void EdgeRows(size_t points, const PageRect& box);

 private:
  // In the time a pixel is filled: a call costs as much as some 1500 pixels, a point some 60 (a
  // long line goes to the drawing library in short pieces, whose edges may cross each other too).
  static constexpr double kRecordWork = 2;
  static constexpr double kCallWork = 1500;
  static constexpr double kPointWork = 60;
  static constexpr double kCrossingWork = 0.5;
  static constexpr double kLineWork = 12;        // a pixel of a whole line
  static constexpr double kBrokenLineWork = 50;  // a pixel of a dotted or dashed one: each dash is a shape

  PageRect m_target;
  double m_most;
  double m_total = 0;
};

}  // namespace tolv
