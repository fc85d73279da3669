#pragma once
// The splash window's outline: the opaque pixels of its picture, as one-pixel-high runs, so the
// window can be cut to the picture's shape.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Rect.h"

namespace tolv {

struct RgbColour {
  int red = 0, green = 0, blue = 0;
};

// The runs of pixels that differ from `transparent`, row by row from the bottom row up. `rgb`
// holds width * height pixels of three bytes, top row first. A transparent colour with any
// component of -1 cuts nothing: the whole picture is one rectangle.
std::vector<RECT> OpaqueRuns(std::span<const uint8_t> rgb, int width, int height,
                             RgbColour transparent);

}  // namespace tolv
