#include "designs/LineRaster.h"

#include <algorithm>
#include <cstdlib>

namespace tolv {

int ChebyshevLength(DevicePoint from, DevicePoint to) {
  int64_t dx = std::llabs(int64_t{to.x} - from.x), dy = std::llabs(int64_t{to.y} - from.y);
  return static_cast<int>(std::min<int64_t>(std::max(dx, dy), INT32_MAX));
}

void RasterizeLine(DevicePoint from, DevicePoint to, std::vector<DevicePoint>& out) {
  int64_t dx = std::llabs(int64_t{to.x} - from.x), dy = -std::llabs(int64_t{to.y} - from.y);
  int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int64_t err = dx + dy;
  int x = from.x, y = from.y;
  while (x != to.x || y != to.y) {
    int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
    out.push_back({x, y});
  }
}

bool ClipSegment(DevicePoint from, DevicePoint to, double left, double top, double right, double bottom,
                 double& t0, double& t1) {
  const double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y;
  t0 = 0;
  t1 = 1;
  // Liang-Barsky: each side keeps the part where p * t <= q.
  auto side = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    return t0 <= t1;
  };
  return side(-dx, from.x - left) && side(dx, right - from.x) && side(-dy, from.y - top) &&
         side(dy, bottom - from.y);
}

int BrightPoint(DevicePoint from, DevicePoint to, int n) {
  bool alongX = std::llabs(int64_t{to.x} - from.x) >= std::llabs(int64_t{to.y} - from.y);
  bool growing = alongX ? from.x < to.x : from.y < to.y;
  int c = growing ? n / 3 : static_cast<int>(int64_t{2} * n / 3);
  c = std::max(c, 1);
  if (n - c < 1) c = std::max(n - 1, 1);  // a run of one pixel keeps c = 1
  return c;
}

int ShadeIndex(int k, int n, int c) {
  int64_t index;
  if (k <= c) index = c > 0 ? int64_t{k} * (255 / c) : 0;
  else index = n - c > 0 ? int64_t{n - k} * (255 / (n - c)) : 0;
  return static_cast<int>(std::clamp<int64_t>(index, 0, 255));
}

}  // namespace tolv
