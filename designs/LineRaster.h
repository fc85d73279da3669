#pragma once
// Pixel runs of single stitches: Bresenham rasterising and the dark-bright-dark shading along it.
#include <cstdint>
#include <vector>

#include "designs/DrawingCanvas.h"

namespace tolv {

// The most pixels one rasterised stitch may hold; longer lines are drawn in pieces.
constexpr int kMaxLinePoints = 5128;

// The larger of the horizontal and vertical distances.
int ChebyshevLength(DevicePoint from, DevicePoint to);

// Appends the points after `from` up to and including `to` (ChebyshevLength of them), all octants.
void RasterizeLine(DevicePoint from, DevicePoint to, std::vector<DevicePoint>& out);

// Index (0..n-1) of the brightest pixel of a run of n pixels: a third of the way along the longer
// axis when that coordinate grows, two thirds when it shrinks.
int BrightPoint(DevicePoint from, DevicePoint to, int n);

// Shade index (0..255) of pixel k of a run of n pixels whose brightest pixel is c.
int ShadeIndex(int k, int n, int c);

// The part of the segment from `from` (t = 0) to `to` (t = 1) inside the box, as the range
// [t0, t1]; false when the segment misses the box.
bool ClipSegment(DevicePoint from, DevicePoint to, double left, double top, double right, double bottom,
                 double& t0, double& t1);

// Calls piece(a, b) for consecutive pieces of the line, each at most maxLength long, so a very long
// line never needs more than maxLength points at once. Most lines are one piece.
template <typename Piece>
void ForEachLinePiece(DevicePoint from, DevicePoint to, int maxLength, Piece&& piece) {
  int n = ChebyshevLength(from, to);
  if (n <= maxLength) {
    piece(from, to);
    return;
  }
  int pieces = (n + maxLength - 1) / maxLength;
  auto at = [&](int j) {
    return DevicePoint{from.x + static_cast<int>(int64_t{to.x - from.x} * j / pieces),
                       from.y + static_cast<int>(int64_t{to.y - from.y} * j / pieces)};
  };
  for (int j = 0; j < pieces; ++j) piece(at(j), at(j + 1));
}

}  // namespace tolv
