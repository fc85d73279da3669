#pragma once
// The job drawings of the job list box that the preview pane shows: a design on its fabric
// square and the design's thread chart (one column per colour: spool, thread name, code and
// number). They draw in pixels through a page drawer, so a window, an image or a test can take
// them.
#include <string>
#include <vector>

#include "workorders/PageDrawer.h"
#include "workorders/PagePrinter.h"

namespace tolv {

class CEmbroideryDesign;

// A thread name as the chart writes it: lower-cased, the last word, the word before it and
// everything before that, top line first (one, two or three lines).
std::vector<std::string> ThreadNameLines(const std::string& name);

class CJobChartPainter {
 public:
  CJobChartPainter(IPageDrawer& drawer, ThreadLookup threads)
      : m_drawer(drawer), m_threads(std::move(threads)) {}

  COLORREF m_clrSwatch = MakeRgb(255, 255, 255);  // the job's fabric colour

  // A 16 x 16 square in the fabric colour.
  void DrawColorSwatch(int x, int y);
  // The fabric square (x - 5, y - 5) to (x + 68, y + 68) and, for a design of more than 10
  // stitches, the design fitted into (x, y, x + 63, y + 63).
  void DrawDesignPreview(int x, int y, CEmbroideryDesign& design);
  // One column 40 pixels wide per colour of the design; returns x after the last column.
  int DrawThreadChart(int x, int y, const CEmbroideryDesign& design);
  void DrawThreadSpool(int x, int y, COLORREF colour);
  void DrawThreadName(int x, int y, const std::string& name);
  void DrawThreadCode(int x, int y, const std::string& code);
  void DrawColorNumber(int x, int y, const std::string& text);

 private:
  IPageDrawer& m_drawer;
  ThreadLookup m_threads;
};

// The colours a design's chart shows: its colour changes + 1, at most the colour table's size.
int ChartColourCount(const CEmbroideryDesign& design);

}  // namespace tolv
