#include <gtest/gtest.h>

#include <cstring>

#include "designs/DesignBuffers.h"
#include "designs/DesignPainter.h"
#include "designs/EmbroideryDesign.h"
#include "support/TestDesigns.h"

using namespace tolv;
using tolv::testing::FillDesign;
using tolv::testing::Record;
using tolv::testing::RecordingCanvas;
using tolv::testing::ZigZag;

namespace {

constexpr int kStitch = kFlagRecord;
constexpr int kJump = kFlagRecord | kFlagJump;
constexpr int kChange = kFlagRecord | kFlagColorChange;
constexpr int kStop = kFlagRecord | kFlagStop;

}  // namespace

TEST(FitDesignRect, KeepsProportionsAndCentres) {
  struct Case {
    int w, h;
    DeviceRect area, expected;
  } cases[] = {
      {200, 100, {0, 0, 100, 100}, {0, 25, 100, 75}},
      {100, 200, {0, 0, 100, 100}, {25, 0, 75, 100}},
      {100, 100, {0, 0, 90, 90}, {0, 0, 90, 90}},
      {300, 100, {10, 20, 110, 120}, {10, 54, 110, 87}},
      {1, 1000, {0, 0, 90, 90}, {45, 0, 45, 90}},
  };
  for (const Case& c : cases) {
    auto r = FitDesignRect(c.w, c.h, c.area);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, c.expected) << c.w << "x" << c.h;
  }
}

TEST(FitDesignRect, EmptyAreaOrDesignFitsNothing) {
  EXPECT_FALSE(FitDesignRect(0, 100, {0, 0, 100, 100}));
  EXPECT_FALSE(FitDesignRect(100, 0, {0, 0, 100, 100}));
  EXPECT_FALSE(FitDesignRect(100, 100, {0, 0, 0, 100}));
  EXPECT_FALSE(FitDesignRect(100, 100, {0, 10, 100, 10}));
  EXPECT_FALSE(FitDesignRect(100, 100, {50, 0, 10, 100}));
}

TEST(DesignPainter, FittedDrawingOfAFlatOrEmptyDesignDrawsNothing) {
  CEmbroideryDesign flat;
  FillDesign(flat, {{10, 0}, {10, 0}, {10, 0}});
  ASSERT_EQ(flat.m_nHeight, 0);
  CEmbroideryDesign empty;
  for (CEmbroideryDesign* d : {&flat, &empty}) {
    CDesignPainter painter(*d);
    RecordingCanvas canvas;
    painter.DrawFitted(canvas, {0, 0, 90, 90}, false);
    painter.DrawFitted(canvas, {0, 0, 90, 90}, true);
    painter.DrawDetailed(canvas, {0, 0, 90, 90}, true);
    EXPECT_EQ(painter.DrawSimulationStep(canvas, {0, 0, 90, 90}, 2, 3), 3);
    EXPECT_EQ(canvas.Count('L') + canvas.Count('S') + canvas.Count('F'), 0u);
  }
  CEmbroideryDesign square;
  FillDesign(square, {{10, 0}, {0, 10}, {-10, 0}, {0, -10}});
  CDesignPainter painter(square);
  RecordingCanvas canvas;
  painter.DrawFitted(canvas, {0, 0, 0, 0}, false);
  painter.DrawRealistic(canvas, {0, 0, 0, 0});
  EXPECT_EQ(canvas.Count('L') + canvas.Count('S') + canvas.Count('F'), 0u);
}

TEST(DesignPainter, FittedDrawingCentresTheExtentsAndUsesOnePenPerBlock) {
  CEmbroideryDesign d;
  d.m_colors[0] = MakeRgb(255, 0, 0);
  d.m_colors[1] = MakeRgb(0, 0, 255);
  // A 200 x 100 box: right, up, then a colour change with a move, left and down.
  FillDesign(d, {{0, 0, kStitch}, {100, 0}, {100, 0}, {0, 100}, {-50, 0, kChange}, {-150, 0}, {0, -100}});
  ASSERT_EQ(d.m_nWidth, 200);
  ASSERT_EQ(d.m_nHeight, 100);
  CDesignPainter painter(d);
  RecordingCanvas c;
  painter.DrawFitted(c, {0, 0, 100, 100}, false);
  EXPECT_DOUBLE_EQ(painter.FittedScaleX(), 0.5);
  EXPECT_DOUBLE_EQ(painter.FittedScaleY(), 0.5);
  auto pens = c.Of('P');
  ASSERT_EQ(pens.size(), 2u);
  EXPECT_EQ(pens[0].colour, MakeRgb(255, 0, 0));
  EXPECT_EQ(pens[1].colour, MakeRgb(0, 0, 255));
  // The origin (bottom left of the box) lands at the bottom left of the fitted 100 x 50.
  ASSERT_EQ(c.ops[1].kind, 'M');
  EXPECT_EQ(c.ops[1].x, 0);
  EXPECT_EQ(c.ops[1].y, 75);
  auto lines = c.Of('L');
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].x, 100);  // record 2: (200, 0)
  EXPECT_EQ(lines[0].y, 75);
  EXPECT_EQ(lines[1].y, 25);   // record 3: up to the top
  // Every stitch also gets a black pixel; the colour-change record draws nothing.
  EXPECT_EQ(c.Count('S'), 6u);
}

TEST(DesignPainter, FastFittedDrawingThinsLargeDesigns) {
  struct Case {
    int records, move;
    bool quality;
    size_t drawn;
  } cases[] = {
      {1500, 11, false, 149},  // every tenth record above 1 (10, 20, ... 1490)
      {1499, 11, false, 1497}, // every record from 2 on
      {1499, 10, false, 0},    // no move longer than 10
      {1500, 3, true, 1498},   // the quality option: every record, moves above 2
      {1500, 2, true, 0},
      {1500, 11, true, 1498},  // the same moves as the thinned one above, none left out
      {1499, 11, true, 1497},
  };
  for (const Case& c : cases) {
    CEmbroideryDesign d;
    FillDesign(d, ZigZag(c.records, c.move, c.move));
    CDesignPainter painter(d, DrawSettings{.designQuality = c.quality});
    RecordingCanvas canvas;
    painter.DrawFitted(canvas, {0, 0, 90, 90}, true);
    EXPECT_EQ(canvas.Count('L'), c.drawn) << c.records << " records, move " << c.move;
    EXPECT_EQ(canvas.Count('S'), 0u);
  }
}

TEST(DesignPainter, FastFittedDrawingMovesAtJumpsAndDrawsStops) {
  CEmbroideryDesign d;
  FillDesign(d, {{0, 0}, {20, 0}, {20, 0}, {20, 20, kJump}, {20, 0, kStop}, {0, 20}});
  CDesignPainter painter(d);
  RecordingCanvas c;
  painter.DrawFitted(c, {0, 0, 100, 100}, true);
  std::string kinds;
  for (const auto& op : c.ops) kinds += op.kind;
  // Pen, move to record 2, then records 2..5: 2 line, 3 jump, 4 stop drawn as a line, 5 line.
  EXPECT_EQ(kinds, "PMLMLL");
}

TEST(DesignPainter, BareColourChangesToggleStopSectionsAndChenillePairsKeepThePen) {
  // Two colour changes without a move in a row: the first ends the block, the second toggles.
  CEmbroideryDesign d;
  FillDesign(d, {{0, 0}, {10, 0}, {10, 10}, {0, 0, kChange}, {0, 0, kChange}, {20, 0}, {0, 20}, {20, 20}});
  CDesignPainter painter(d);
  RecordingCanvas c;
  painter.DrawDetailed(c, {0, 0, 200, 200}, false);
  EXPECT_EQ(c.Count('P'), 2u);
  auto fills = c.Of('F');
  ASSERT_EQ(fills.size(), 3u);  // records 5, 6 and 7 in the stop section
  EXPECT_EQ(fills[0].colour, d.GetColor(1));
  EXPECT_EQ(fills[0].w, static_cast<int>(18 * 200.0 / d.m_nWidth));

  // A chenille pair keeps the pen: the codes of the block the change ends and of the next one
  // (codes counted from block 0, as the reader pairs them and the colours leave the second out).
  CEmbroideryDesign pair;
  FillDesign(pair, {{0, 0}, {10, 0}, {10, 10}, {0, 0, kChange}, {20, 0}, {0, 20}});
  auto pens = [](CEmbroideryDesign& d, size_t codesAt) {
    CDesignBuffers buffers;
    std::memset(buffers.m_szColorCodes.data(), ' ', buffers.m_szColorCodes.size());
    std::memcpy(&buffers.m_szColorCodes[codesAt], "c1234C1234", 10);
    RecordingCanvas c;
    CDesignPainter(d, DrawSettings{.buffers = &buffers}).DrawFitted(c, {0, 0, 90, 90}, false);
    return c.Count('P');
  };
  RecordingCanvas plain;
  CDesignPainter(pair).DrawFitted(plain, {0, 0, 90, 90}, false);
  EXPECT_EQ(plain.Count('P'), 2u);
  EXPECT_EQ(pens(pair, 0), 1u);  // blocks 0 and 1 are the pair
  EXPECT_EQ(pens(pair, 5), 2u);  // blocks 1 and 2: not the change between blocks 0 and 1
  // A stop block counts among the code blocks: after block 0 and the stop block 1, the pair is
  // blocks 2 and 3.
  CEmbroideryDesign afterStop;
  FillDesign(afterStop, {{0, 0}, {10, 0}, {10, 10}, {0, 0, kChange}, {0, 0, kChange | kFlagStop}, {20, 0},
                         {0, 20}, {0, 0, kChange}, {5, 5}, {5, 0}});
  EXPECT_EQ(pens(afterStop, 10), 2u);
  EXPECT_EQ(pens(afterStop, 5), 3u);
}

TEST(DesignPainter, DetailedDrawingWithShiftDrawsOnlyTheSelectedBlock) {
  CEmbroideryDesign d;
  FillDesign(d, {{0, 0}, {10, 0}, {10, 10}, {5, 5, kChange}, {20, 0}, {0, 20}, {20, 20}});
  auto lines = [&](bool shift, int selected) {
    RecordingCanvas c;
    CDesignPainter(d, DrawSettings{.shiftDown = shift, .selectedBlock = selected})
        .DrawDetailed(c, {0, 0, 300, 300}, false);
    return c.Count('L');
  };
  EXPECT_EQ(lines(false, 0), 4u);
  EXPECT_EQ(lines(true, 0), 1u);
  EXPECT_EQ(lines(true, 1), 3u);
}

TEST(DesignPainter, SimulationStepDrawsOnlyNewStitchesOnce) {
  CEmbroideryDesign d;
  FillDesign(d, {{0, 0}, {30, 0}, {0, 30}, {0, 0, kChange}, {-30, 0}, {0, -30}});
  CDesignPainter painter(d);
  EXPECT_EQ(painter.Simulated(), 1);  // record 0 is where the needle starts
  RecordingCanvas c;
  const DeviceRect rect{0, 0, 100, 100};
  EXPECT_EQ(painter.DrawSimulationStep(c, rect, 3, 0), 0);
  EXPECT_EQ(painter.Simulated(), 3);
  size_t drawn = c.Count('S');
  EXPECT_GT(drawn, 0u);
  EXPECT_EQ(painter.DrawSimulationStep(c, rect, 3, 0), 0);
  EXPECT_EQ(painter.DrawSimulationStep(c, rect, 2, 0), 0);
  EXPECT_EQ(painter.DrawSimulationStep(c, rect, 6, 0), 0);   // at the stitch count
  EXPECT_EQ(painter.DrawSimulationStep(c, rect, -1, 0), 0);
  EXPECT_EQ(c.Count('S'), drawn);
  EXPECT_EQ(painter.DrawSimulationStep(c, rect, 5, 0), 1);   // past the colour change
  EXPECT_EQ(painter.Renderer().ThreadColor(), d.GetColor(1));
  EXPECT_GT(c.Count('S'), drawn);
}

TEST(DesignPainter, ShadedLineBrightensAThirdAlong) {
  CEmbroideryDesign d;
  CDesignPainter painter(d);
  painter.Renderer().SetThreadColor(MakeRgb(0, 200, 0));
  RecordingCanvas c;
  painter.DrawShadedLine(c, {0, 0}, {0, 9});
  auto px = c.Of('S');
  ASSERT_EQ(px.size(), 9u);
  EXPECT_EQ(px[3].colour, painter.Renderer().Shade(255));  // c = 3: 3 * 85
  EXPECT_EQ(px[0].colour, painter.Renderer().Shade(0));
  RecordingCanvas same;
  painter.DrawShadedLine(same, {4, 4}, {4, 4});
  EXPECT_TRUE(same.ops.empty());
}

TEST(DesignPainter, RealisticDrawingSwitchesThreadAtColourChanges) {
  CEmbroideryDesign d;
  d.m_colors[0] = MakeRgb(200, 0, 0);
  d.m_colors[1] = MakeRgb(0, 0, 200);
  FillDesign(d, {{0, 0}, {40, 0}, {0, 40}, {0, 0, kChange}, {-40, 0}, {30, 30, kJump}, {10, 0}});
  CDesignPainter painter(d);
  RecordingCanvas big, small;
  painter.DrawRealistic(big, {0, 0, 400, 400});
  EXPECT_GT(big.Count('F'), 0u);
  EXPECT_EQ(painter.Renderer().ThreadColor(), MakeRgb(0, 0, 200));
  painter.DrawRealistic(small, {0, 0, 8, 8});  // scale 0.1: thin stitches
  EXPECT_EQ(small.Count('F'), 0u);
  EXPECT_GT(small.Count('S'), 0u);
}
