#pragma once
// The window side of the BMP image: stretching it onto a device context.
#include "designs/Dib.h"

class wxDC;

namespace tolv {

// Stretches the whole image onto the rectangle; false without an image or when its pixels cannot
// be decoded.
bool DrawDib(const CDib& dib, wxDC& dc, int x, int y, int width, int height);

}  // namespace tolv
