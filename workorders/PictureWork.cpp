#include "workorders/PictureWork.h"

#include <algorithm>

namespace tolv {

void CPictureWork::Stroke(double length, const PagePen& pen) {
  // The whole length counts, on the rectangle or off it: a dotted line is cut into dashes before
  // it is clipped.
  const double width = std::max(pen.width, 1);
  const double broken = pen.style == PenStyle::kSolid ? kLineWork : kBrokenLineWork;
  m_total += length * width * broken;
}

void CPictureWork::Fill(const PageRect& box) {
  const double width = std::min(box.right, m_target.right) - std::max(box.left, m_target.left);
  const double height = std::min(box.bottom, m_target.bottom) - std::max(box.top, m_target.top);
  if (width > 0 && height > 0) m_total += width * height;
}

void CPictureWork::EdgeRows(size_t points, const PageRect& box) {
  const double height = std::min(box.bottom, m_target.bottom) - std::max(box.top, m_target.top);
  if (height > 0) m_total += static_cast<double>(points) * height;
}

}  // namespace tolv
