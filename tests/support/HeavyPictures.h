#pragma once
// Outline pictures within the 2,000,000-byte limit that cost minutes to draw when drawn whole:
// filled ellipses, arcs, dotted rounded rectangles, one polygon of 100,000 points and long
// polylines, each as a shop could be sent it.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "EmfFiles.h"
#include "WmfFiles.h"

namespace tolv::testing {

struct HeavyPicture {
  std::string what;
  std::vector<uint8_t> bytes;
};

// Points of a line that runs to and fro across a 1000 x 1000 window, so its edges cross each
// other as often as they can.
inline std::vector<int> ZigZag(int points) {
  std::vector<int> xy;
  xy.reserve(size_t(points) * 2);
  for (int i = 0; i < points; ++i) {
    xy.push_back(i % 2 ? 1000 : 0);
    xy.push_back(static_cast<int>((static_cast<int64_t>(i) * 7919) % 1000));
  }
  return xy;
}

inline std::vector<HeavyPicture> HeavyPictures() {
  std::vector<HeavyPicture> pictures;
  {
    WmfFile ellipses(0, 0, 1000, 1000);
    ellipses.Brush(MakeRgb(0, 0, 200)).Select(0);
    for (int i = 0; i < 140000; ++i) ellipses.Ellipse(i % 7, i % 5, 1000 - i % 3, 1000 - i % 11);
    pictures.push_back({"140,000 filled ellipses", ellipses.Bytes()});
  }
  {
    WmfFile arcs(0, 0, 1000, 1000);
    for (int i = 0; i < 90000; ++i) arcs.Record(wmf::kArc, {500, 1000, 500, 0, 1000, 1000, i % 50, i % 50});
    pictures.push_back({"90,000 arcs", arcs.Bytes()});
  }
  {
    WmfFile dotted(0, 0, 1000, 1000);
    dotted.Pen(MakeRgb(0, 0, 0), 0, 2).Select(0).HollowBrush().Select(1);
    for (int i = 0; i < 100000; ++i) dotted.Record(wmf::kRoundRect, {300, 300, 1000 - i % 9, 1000, i % 13, 0});
    pictures.push_back({"100,000 dotted rounded rectangles", dotted.Bytes()});
  }
  {
    EmfFile polygon(0, 0, 10000, 10000);
    polygon.Brush(1, MakeRgb(0, 120, 0)).Select(1).Poly(emr::kPolygon16, ZigZag(100000));
    pictures.push_back({"one polygon of 100,000 points", polygon.Bytes()});
  }
  {
    WmfFile polygon(0, 0, 1000, 1000);
    polygon.Brush(MakeRgb(0, 120, 0)).Select(0).Poly(wmf::kPolygon, ZigZag(32767));
    pictures.push_back({"one placeable polygon of 32,767 points", polygon.Bytes()});
  }
  {
    WmfFile lines(0, 0, 1000, 1000);
    const std::vector<int> xy = ZigZag(32767);
    for (int i = 0; i < 15; ++i) lines.Poly(wmf::kPolyline, xy);
    pictures.push_back({"15 polylines of 32,767 points", lines.Bytes()});
  }
  return pictures;
}

}  // namespace tolv::testing
