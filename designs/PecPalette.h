#pragma once
// Brother's PEC thread palette: a PEC block names each colour by a palette index, the index
// names a Brother thread number, and the thread number gives the colour.
#include <cstdint>

#include "platform/ColorRef.h"

namespace tolv {

// Thread number of palette index `index` (1 to 65); any other index gives 205 (yellow).
int PecIndexToThread(int index);

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
};
// Colour of a Brother thread number of the palette; `brand` names the chart and does not change
// the result. A number outside the palette gives black.
Rgb ThreadToRgb(int thread, const char* brand = "EMBROIDERY");

}  // namespace tolv
