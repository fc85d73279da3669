#include "workorders/PrintedHoop.h"

namespace tolv {

namespace {

struct Size {
  int width, height, shape;
};

constexpr Size kCapA{1200, 600, 0}, kCap270{3600, 600, 0};
constexpr Size kCircles[] = {{900, 900, 1}, {1200, 1200, 1}, {1500, 1500, 1}, {1800, 1800, 1}};
// Hoops 10 to 16 of each make's column (width 0: the make's list has no such row).
constexpr Size kBarudan[] = {{3000, 3000, 2}, {4300, 3000, 2}, {4600, 4300, 2}, {0, 0, 0},
                             {0, 0, 0},       {0, 0, 0},       {0, 0, 0}};
constexpr Size kTajima[] = {{1500, 1500, 2}, {2400, 2400, 2}, {3300, 3300, 2}, {3000, 1500, 2},
                            {4100, 3000, 2}, {3000, 4100, 2}, {4600, 4300, 2}};
constexpr Size kSwf[] = {{1200, 1200, 2}, {2400, 2400, 2}, {1600, 1700, 2}, {1200, 1700, 2},
                         {1600, 1400, 2}, {4100, 2700, 2}, {4600, 4300, 2}};

}  // namespace

std::optional<HoopChoice> PrintedHoopFor(std::string_view maker, int hoop) {
  Size size{0, 0, 0};
  if (hoop >= 1 && hoop <= 4) size = kCapA;
  else if (hoop == 5) size = kCap270;
  else if (hoop >= 6 && hoop <= 9) size = kCircles[hoop - 6];
  else if (hoop >= 10 && hoop <= 16) {
    const Size* column = maker.substr(0, 7) == "Barudan" ? kBarudan
                         : maker.substr(0, 3) == "Swf"   ? kSwf
                                                         : kTajima;
    size = column[hoop - 10];
  }
  if (size.width == 0) return std::nullopt;
  return HoopChoice{hoop, size.shape, static_cast<double>(size.width),
                    static_cast<double>(size.height)};
}

}  // namespace tolv
