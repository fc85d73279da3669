// Design drawings into bitmaps, checked pixel by pixel.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <functional>
#include <vector>

#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "designs/gui/DcCanvas.h"
#include "designs/gui/DesignDrawing.h"
#include "designs/gui/DesignThumbnail.h"
#include "designs/gui/DibDraw.h"
#include "support/TempRoot.h"
#include "support/TestDesigns.h"

using namespace tolv;
using tolv::testing::FillDesign;

namespace {

// Tests draw embroidery designs into 24-bit bitmaps through wx memory contexts and read the pixels
// back as COLORREF values. DrawInto clears a white bitmap, runs a drawing call and hands back the
// image, and CountPixels with IsWhite counts the pixels that differ from the background in a band
// of rows. Box builds a two-colour design from relative moves through FillDesign. FakeExplorer
// stands in for the design explorer, so the thumbnail control's paint can be checked by the path
// and text it reports.
constexpr int kStitch = kFlagRecord;
constexpr int kChange = kFlagRecord | kFlagColorChange;
const COLORREF kRed = MakeRgb(255, 0, 0), kBlue = MakeRgb(0, 0, 255);

// Draws into a white bitmap and hands back its pixels.
wxImage DrawInto(int w, int h, const std::function<void(wxDC&)>& draw) {
  wxBitmap bitmap(w, h, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    draw(dc);
  }
  return bitmap.ConvertToImage();
}

COLORREF Pixel(const wxImage& image, int x, int y) {
  return MakeRgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Rows run from top up to but not including bottom; a negative bottom means the whole height, so
// (0, 24) scans rows 0 to 23.
int CountPixels(const wxImage& image, const std::function<bool(COLORREF)>& match, int top = 0, int bottom = -1) {
  int n = 0;
  if (bottom < 0) bottom = image.GetHeight();
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.GetWidth(); ++x) n += match(Pixel(image, x, y));
  return n;
}

bool IsWhite(COLORREF c) { return c == MakeRgb(255, 255, 255); }

// A 200 x 100 box: the bottom and right side in red, then (colour change with a move) the top and
// left side in blue.
void Box(CEmbroideryDesign& d) {
  d.m_colors[0] = kRed;
  d.m_colors[1] = kBlue;
  // Moves are relative: two moves of 100 reach x 200, one of 100 goes down, then the colour
  // change's -1 and the -199 bring x back to 0, and -100 goes up.
  FillDesign(d, {{0, 0, kStitch}, {100, 0}, {100, 0}, {0, 100}, {-1, 0, kChange}, {-199, 0}, {0, -100}});
}

}  // namespace

TEST(DesignDrawing, FittedBoxFillsTheCentredRectangleInItsBlockColours) {
  CEmbroideryDesign d;
  Box(d);
  wxImage image = DrawInto(100, 100, [&](wxDC& dc) { DrawFitted(dc, d, {0, 0, 100, 100}, false); });
  // Nothing above or below the fitted 100 x 50 rectangle (rows 25 to 75).
  EXPECT_EQ(CountPixels(image, [](COLORREF c) { return !IsWhite(c); }, 0, 24), 0);
  // The bands stop a pixel short of rows 25 and 75, so the drawn sides themselves are not counted
  // as outside.
  EXPECT_EQ(CountPixels(image, [](COLORREF c) { return !IsWhite(c); }, 77, 100), 0);
  // The bottom side is red, the top side blue.
  EXPECT_GT(CountPixels(image, [](COLORREF c) { return c == kRed; }, 70, 77), 40);
  EXPECT_GT(CountPixels(image, [](COLORREF c) { return c == kBlue; }, 24, 30), 40);
  // Stitch points are marked black.
  EXPECT_GT(CountPixels(image, [](COLORREF c) { return c == 0; }), 0);
}

TEST(DesignDrawing, FittedDrawingOfDegenerateDesignsLeavesTheBitmapBlank) {
  CEmbroideryDesign flat, empty, box;
  // Every move keeps x at 0, so this design has no width; the last case gives the box a target
  // rectangle of zero width.
  FillDesign(flat, {{0, 0}, {0, 50}, {0, 50}});
  Box(box);
  auto blank = [](const wxImage& image) { return CountPixels(image, [](COLORREF c) { return !IsWhite(c); }) == 0; };
  EXPECT_TRUE(blank(DrawInto(50, 50, [&](wxDC& dc) { DrawFitted(dc, flat, {0, 0, 50, 50}, false); })));
  EXPECT_TRUE(blank(DrawInto(50, 50, [&](wxDC& dc) { DrawFitted(dc, empty, {0, 0, 50, 50}, true); })));
  EXPECT_TRUE(blank(DrawInto(50, 50, [&](wxDC& dc) { DrawFitted(dc, box, {10, 10, 10, 40}, false); })));
  EXPECT_TRUE(blank(DrawInto(50, 50, [&](wxDC& dc) { DrawRealistic(dc, flat, {0, 0, 50, 50}); })));
}

TEST(DesignDrawing, FastThumbnailDrawsLinesWithoutBlackPoints) {
  CEmbroideryDesign d;
  Box(d);
  // Moves of 100 pass the length test; the design is small, so nothing is thinned.
  wxBitmap bitmap = RenderThumbnail(d, 90, true, *wxWHITE);
  wxImage image = bitmap.ConvertToImage();
  EXPECT_GT(CountPixels(image, [](COLORREF c) { return c == kRed || c == kBlue; }), 60);
  // Unlike DrawFitted, the fast thumbnail marks no stitch points, so no pixel is black.
  EXPECT_EQ(CountPixels(image, [](COLORREF c) { return c == 0; }), 0);
}

TEST(DesignDrawing, ShadedLineIsBrightestAThirdAlong) {
  CEmbroideryDesign d;
  CDesignPainter painter(d);
  painter.Renderer().SetThreadColor(MakeRgb(0, 0, 220));
  wxImage image = DrawInto(40, 10, [&](wxDC& dc) {
    CDcCanvas canvas(dc);
    painter.DrawShadedLine(canvas, {2, 5}, {32, 5});
  });
  int brightest = 0, best = -1;
  for (int x = 0; x < 40; ++x) {
    COLORREF c = Pixel(image, x, 5);
    if (IsWhite(c)) continue;
    // The comparison is strict, so ties keep the first x with the highest blue.
    if (BlueOf(c) > best) best = BlueOf(c), brightest = x;
  }
  // The run goes from x 2 to x 32, 30 pixels, and the peak is expected eleven pixels into it.
  EXPECT_EQ(brightest, 2 + 11);
  EXPECT_EQ(Pixel(image, brightest, 5), painter.Renderer().Shade(250));
  EXPECT_TRUE(IsWhite(Pixel(image, 2, 5)));  // the start point itself is not part of the run
  EXPECT_EQ(Pixel(image, 32, 5), painter.Renderer().Shade(12));  // (30 - 29) * (255 / 20)
}

TEST(DesignDrawing, DetailedStopSectionShowsFilledSquares) {
  CEmbroideryDesign d;
  d.m_colors[1] = MakeRgb(0, 160, 0);
  // The two colour changes in a row move nowhere, and the block after them takes m_colors[1].
  FillDesign(d, {{0, 0}, {10, 0}, {10, 10}, {0, 0, kChange}, {0, 0, kChange}, {20, 0}, {0, 20}, {20, 20}});
  // 200 units wide and high; drawn 1:1 around the start point at the centre of 400 x 400.
  ASSERT_EQ(d.m_nWidth, 60);
  wxImage image = DrawInto(120, 120, [&](wxDC& dc) { DrawDetailed(dc, d, {0, 0, 120, 120}, false); });
  // Record 5 starts at record 4's point (20, -10): a 36-pixel square centred on (100, 40).
  EXPECT_EQ(Pixel(image, 100, 40), MakeRgb(0, 160, 0));
  // (84, 24) is 16 pixels left of and above the centre (100, 40), inside the square's half-width
  // of 18; (100, 5) lies above its top at 40 - 18 = 22.
  EXPECT_EQ(Pixel(image, 84, 24), MakeRgb(0, 160, 0));
  EXPECT_TRUE(IsWhite(Pixel(image, 100, 5)));
}

TEST(DesignDrawing, RealisticDrawingUsesShadesOfEachThread) {
  CEmbroideryDesign d;
  d.m_colors[0] = MakeRgb(220, 0, 0);
  d.m_colors[1] = MakeRgb(0, 0, 220);
  FillDesign(d, {{0, 0}, {40, 0}, {0, 40}, {0, 0, kChange}, {-40, 0}, {0, -40}});
  wxImage image = DrawInto(200, 200, [&](wxDC& dc) { DrawRealistic(dc, d, {0, 0, 200, 200}); });
  // Only pure shades are counted: a channel above 60 with the other two at zero, one count per
  // thread.
  int reds = CountPixels(image, [](COLORREF c) { return RedOf(c) > 60 && GreenOf(c) == 0 && BlueOf(c) == 0; });
  int blues = CountPixels(image, [](COLORREF c) { return BlueOf(c) > 60 && GreenOf(c) == 0 && RedOf(c) == 0; });
  EXPECT_GT(reds, 100);
  EXPECT_GT(blues, 100);
}

TEST(DesignDrawing, DibIsStretchedOntoTheContext) {
  CDib dib;
  // Three bytes a pixel, row by row: top left red, top right green, bottom left blue, bottom right
  // (10, 20, 30).
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};  // 2 x 2
  ASSERT_TRUE(dib.CreateFromRgb(2, 2, rgb));
  bool drawn = false;
  // Stretched to 20 x 20 at (5, 5), each source pixel covers a 10 x 10 block, so (7, 7) falls in
  // the first block and (22, 7) in the top-right one; (2, 2) lies outside the drawing.
  wxImage image = DrawInto(30, 30, [&](wxDC& dc) { drawn = DrawDib(dib, dc, 5, 5, 20, 20); });
  EXPECT_TRUE(drawn);
  EXPECT_EQ(Pixel(image, 7, 7), MakeRgb(255, 0, 0));
  EXPECT_EQ(Pixel(image, 22, 7), MakeRgb(0, 255, 0));
  EXPECT_EQ(Pixel(image, 7, 22), MakeRgb(0, 0, 255));
  EXPECT_EQ(Pixel(image, 22, 22), MakeRgb(10, 20, 30));
  EXPECT_TRUE(IsWhite(Pixel(image, 2, 2)));

  CDib empty;
  // A CDib that was never created makes DrawDib return false and draws nothing.
  wxImage untouched = DrawInto(30, 30, [&](wxDC& dc) { drawn = DrawDib(empty, dc, 0, 0, 30, 30); });
  EXPECT_FALSE(drawn);
  EXPECT_EQ(CountPixels(untouched, [](COLORREF c) { return !IsWhite(c); }), 0);
}

namespace {

// The fake answers the thumbnail's queries from its public fields and records every
// ShowDesignDetails call, with shown counting them.
class FakeExplorer : public IThumbnailHost {
 public:
  bool visible = true, selected = false;
  wxString shownPath, shownText;
  int shown = 0;
  bool IsExplorerVisible() const override { return visible; }
  bool GetSelectedItem(wxString& name, wxString& extension, wxString& format) const override {
    if (!selected) return false;
    // The name carries a leading "> " that the test expects dropped when the path is built from
    // ExplorerFolder, the name and the extension.
    name = "> Star";
    extension = "DST";
    format = "Tajima";
    return true;
  }
  wxString ExplorerFolder() const override { return "/designs/"; }
  wxString CurrentDesignPath() const override { return "/designs/old.dst"; }
  void ShowDesignDetails(const wxString& path, const wxString& text) override {
    shownPath = path;
    shownText = text;
    ++shown;
  }
};

}  // namespace

TEST(DesignThumbnail, PaintFollowsTheExplorerSelection) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
  FakeExplorer explorer;
  auto* thumb = new CDesignThumbnail(frame, &explorer);
  thumb->SetSize(20, 20);
  auto paint = [&] { return DrawInto(20, 20, [&](wxDC& dc) { thumb->Paint(dc); }); };

  // With the explorer hidden only the outline is drawn and no details are reported.
  explorer.visible = false;
  wxImage hidden = paint();
  EXPECT_LT(RedOf(Pixel(hidden, 0, 10)), 64);  // the outline
  EXPECT_TRUE(IsWhite(Pixel(hidden, 10, 10)));
  EXPECT_EQ(explorer.shown, 0);

  // Visible but with nothing selected, the current design's path is reported with empty text.
  explorer.visible = true;
  paint();
  EXPECT_EQ(explorer.shownPath, "/designs/old.dst");
  EXPECT_EQ(explorer.shownText, "");

  explorer.selected = true;
  paint();
  EXPECT_EQ(explorer.shownPath, "/designs/Star.DST");
  EXPECT_EQ(explorer.shownText, "Tajima");
  // Destroying the frame also destroys the thumbnail, its child window; explorer outlives both.
  frame->Destroy();
}

TEST(DesignDrawing, SampleThumbnailsStayInsideTheirFittedRectangle) {
  for (const char* sample : {"star/Star.DST", "shamrockin/shamrockin.dst", "logo/Embroidermodder.dst"}) {
    SCOPED_TRACE(sample);
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    ASSERT_TRUE(d.OpenFile(tolv::testing::SamplePath(sample), buffers)) << d.LastError();
    auto fitted = FitDesignRect(d.m_nWidth, d.m_nHeight, {0, 0, 90, 90});
    ASSERT_TRUE(fitted);
    // way 0 renders off-screen in full, way 1 off-screen fast, way 2 onto a context in full and
    // way 3 onto a context fast.
    for (int way = 0; way < 4; ++way) {
      const bool fast = way % 2, offScreen = way < 2;
      wxImage image = offScreen ? RenderThumbnail(d, 90, fast, *wxWHITE).ConvertToImage()
                                : DrawInto(90, 90, [&](wxDC& dc) { DrawFitted(dc, d, {0, 0, 90, 90}, fast); });
      int inside = 0, outside = 0;
      std::string where;
      for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x) {
          if (IsWhite(Pixel(image, x, y))) continue;
          // Offsets and points are truncated, so the drawing may reach two pixels further.
          bool in = x >= fitted->left - 2 && x <= fitted->right + 2 && y >= fitted->top - 2 &&
                    y <= fitted->bottom + 2;
          (in ? inside : outside)++;
          // The stray pixels' coordinates are gathered only for the failure message.
          if (!in) where += std::to_string(x) + "," + std::to_string(y) + " ";
        }
      EXPECT_GT(inside, 200) << "way " << way;
      EXPECT_EQ(outside, 0) << "way " << way << " fitted " << fitted->left << "," << fitted->top << ","
                            << fitted->right << "," << fitted->bottom << " " << where;
    }
  }
}

TEST(DesignDrawing, CoordinatesFarOutsideTheContextAreSafe) {
  wxImage image = DrawInto(20, 20, [&](wxDC& dc) {
    CDcCanvas canvas(dc);
    canvas.SelectPen(kRed);
    // The line and the rectangle reach far past every edge of the 20 x 20 bitmap, yet row 5 must
    // come out red across and rows 10 to 19 blue, with row 2 untouched.
    canvas.MoveTo(-(1 << 29), 5);
    canvas.LineTo(1 << 29, 5);
    canvas.FillRect(-(1 << 29), 10, 1 << 30, 1 << 29, kBlue);
  });
  EXPECT_EQ(Pixel(image, 10, 5), kRed);
  EXPECT_EQ(Pixel(image, 10, 15), kBlue);
  EXPECT_TRUE(IsWhite(Pixel(image, 10, 2)));
}

TEST(DesignDrawing, SimulationStepsAddShadedStitchesInTheBlockColours) {
  CEmbroideryDesign d;
  d.m_colors[0] = MakeRgb(220, 0, 0);
  d.m_colors[1] = MakeRgb(0, 0, 220);
  FillDesign(d, {{0, 0}, {40, 0}, {0, 40}, {0, 0, kChange}, {-40, 0}, {0, -40}});
  CDesignPainter painter(d);
  wxBitmap bitmap(100, 100, 24);
  // One bitmap and context serve both steps, so the second step draws over what the first left.
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  auto count = [&](auto match) {
    // Counting deselects the bitmap to read it and selects it again so the next step can keep
    // drawing on it.
    dc.SelectObject(wxNullBitmap);
    int n = CountPixels(bitmap.ConvertToImage(), match);
    dc.SelectObject(bitmap);
    return n;
  };
  auto red = [](COLORREF c) { return RedOf(c) > 0 && GreenOf(c) == 0 && BlueOf(c) == 0; };
  auto blue = [](COLORREF c) { return BlueOf(c) > 0 && GreenOf(c) == 0 && RedOf(c) == 0; };
  // With 3 the drawing stays before the colour change record and returns 0, red only; with 5 it
  // passes the change, returns 1 and adds blue.
  EXPECT_EQ(DrawSimulationStep(dc, painter, {0, 0, 90, 90}, 3, 0), 0);
  EXPECT_GT(count(red), 100);
  EXPECT_EQ(count(blue), 0);
  EXPECT_EQ(DrawSimulationStep(dc, painter, {0, 0, 90, 90}, 5, 0), 1);
  EXPECT_GT(count(blue), 80);
}
