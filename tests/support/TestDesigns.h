#pragma once
// Small hand-made designs and a recording canvas for the drawing tests.
#include <string>
#include <vector>

#include "designs/DrawingCanvas.h"
#include "designs/EmbroideryDesign.h"

namespace tolv::testing {

struct Record {
  int dx = 0;
  int dy = 0;
  int flags = kFlagRecord;
};

// A design holding exactly these records (plus the spare room), positions and extents computed.
void FillDesign(CEmbroideryDesign& design, const std::vector<Record>& records);

// `count` stitches of (dx, dy) each, alternating direction so the design stays compact.
std::vector<Record> ZigZag(int count, int dx, int dy);

// Remembers every call, and keeps the pixels it was asked to set.
class RecordingCanvas : public IDrawingCanvas {
 public:
  struct Op {
    char kind;  // 'P' pen, 'M' move, 'L' line, 'S' pixel, 'F' fill
    int x = 0, y = 0, w = 0, h = 0;
    COLORREF colour = 0;
  };
  void SelectPen(COLORREF colour) override { ops.push_back({'P', 0, 0, 0, 0, colour}); }
  void MoveTo(int x, int y) override { ops.push_back({'M', x, y}); }
  void LineTo(int x, int y) override { ops.push_back({'L', x, y}); }
  void SetPixel(int x, int y, COLORREF colour) override { ops.push_back({'S', x, y, 0, 0, colour}); }
  void FillRect(int x, int y, int w, int h, COLORREF colour) override {
    ops.push_back({'F', x, y, w, h, colour});
  }
  size_t Count(char kind) const;
  std::vector<Op> Of(char kind) const;
  std::vector<Op> ops;
};

}  // namespace tolv::testing
