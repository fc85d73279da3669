/*
 * Turns an RGB picture into one-pixel-high rectangles that together cover every pixel differing
 * from the transparent colour, scanning rows from the bottom up and each row left to right.
 */
#include "app/SplashOutline.h"

namespace tolv {

std::vector<RECT> OpaqueRuns(std::span<const uint8_t> rgb, int width, int height,
                             RgbColour transparent) {
  std::vector<RECT> runs;
  // An empty size, or a buffer too short for width * height * 3 bytes, gives no runs at all.
  if (width <= 0 || height <= 0 || rgb.size() < size_t(width) * size_t(height) * 3) return runs;
  if (transparent.red == -1 || transparent.green == -1 || transparent.blue == -1) {
    runs.push_back({0, 0, width, height});
    return runs;
  }
  auto opaque = [&](int x, int y) {
    const uint8_t* p = rgb.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
    return p[0] != transparent.red || p[1] != transparent.green || p[2] != transparent.blue;
  };
  for (int y = height - 1; y >= 0; --y) {
    int x = 0;
    while (x < width) {
      while (x < width && !opaque(x, y)) ++x;
      if (x == width) break;
      const int first = x;
      while (x < width && opaque(x, y)) ++x;
      // Right and bottom are exclusive: opaque pixels 3 to 5 on row 7 give {3, 7, 6, 8}.
      runs.push_back({first, y, x, y + 1});
    }
  }
  return runs;
}

}  // namespace tolv
