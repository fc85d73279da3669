// The page printer's callback, region, rectangle, check-box and cell operations: first as the
// drawer's calls (exact positions, marks and colours), then on a PDF page looked at as a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "support/PdfPicture.h"
#include "support/RecordingPageDrawer.h"
#include "support/TempRoot.h"
#include "workorders/PagePrinter.h"
#include "workorders/PdfPageDrawer.h"

using namespace tolv;
using tolv::testing::CRecordingPageDrawer;
using tolv::testing::DrawnShape;
using tolv::testing::PdfPicture;

namespace {

// White, the colour the printer gives texts and pens drawn over a black-filled region; every text
// and shape of the dark-region test is checked against it.
constexpr COLORREF kWhite = MakeRgb(255, 255, 255);

// The text callback these tests install. Data must point to an int, so every call passes &m_value
// and gets "n=7", whose 25-unit width shows up in the expected columns and marks.
std::string CallbackText(const void* data) {
  return "n=" + std::to_string(*static_cast<const int*>(data));
}

// A letter page seen by a 100-dot device (850 x 1100 units, a quarter inch of centring offset)
// with a region from row 100, column 100 to row 500, column 600: its inner origin is (101, 101).
class PrinterForms : public ::testing::Test {
 protected:
  void SetUp() override {
    // Units are dots of the 100-dot drawer, so this region spans one to five inches down and one
    // to six across. Its fill flags are 0, unlike the kFillBlack region of the dark test.
    m_region = m_printer.CreateRegionUnits(100, 100, 500, 600, 0);
    ASSERT_NE(m_region, nullptr);
    // Drops whatever creating the region recorded, so each test counts only the shapes its own
    // calls draw.
    m_drawer.shapes.clear();
  }
  CRecordingPageDrawer m_drawer{100};
  // At 850 units wide in portrait the centring offset is 25. Expected x values are therefore
  // written as 25 + column, while y values carry no offset.
  CPagePrinter m_printer{m_drawer, PageSetup{0, 0, 850, 1100, kMapText, 1}};
  CPrintRegion* m_region = nullptr;
  const int m_value = 7;  // the callback prints "n=7": 25 units wide, 16 high at 10 points
};

// What a case did: the row it returned, none for the operations without one.
using Operation = std::function<std::optional<double>(CPagePrinter&, CPrintRegion&, const void*)>;

// One callback form, the place its single text must land, and the row it hands back.
struct CallbackCase {
  const char* name;
  Operation call;
  int x, y;                    // where the text is drawn
  std::optional<double> next;  // the row returned
};

// PrintCallback at (1.0, 1.0) draws at column 100, row 100 and returns 1.16, which is one 16-unit
// line lower, in inches. Region forms add the inner origin 101: 0.5 inch becomes 151, and units 10
// and 20 become 111 and 121. Their returned rows stay relative to the region: 0.5 + 0.16 = 0.66,
// and 10 + 16 = 26. Rectangle forms take top and left first, so only those two set where the text
// goes.
const CallbackCase kCallbackCases[] = {
    {"PrintCallback, inches, current flags",
     [](CPagePrinter& p, CPrintRegion&, const void* d) { return p.PrintCallback(1.0, 1.0, d); },
     25 + 100, 100, 1.16},
    {"PrintCallback, units, current flags",
     [](CPagePrinter& p, CPrintRegion&, const void* d) {
       // Wrapped in an optional so that this lambda's return type matches Operation.
       return std::optional<double>(p.PrintCallbackUnits(200, 50, d));
     },
     25 + 50, 200, 216},
    {"PrintCallbackInRegion, inches",
     [](CPagePrinter& p, CPrintRegion& r, const void* d) {
       return p.PrintCallbackInRegion(r, 0.5, 0.5, 0, 10, d);
     },
     25 + 151, 151, 0.66},
    {"PrintCallbackInRegion, units",
     [](CPagePrinter& p, CPrintRegion& r, const void* d) {
       return std::optional<double>(p.PrintCallbackInRegionUnits(r, 10, 20, 0, 10, d));
     },
     25 + 121, 111, 26},
    {"PrintCallbackInRegionRect, inches",
     [](CPagePrinter& p, CPrintRegion& r, const void* d) {
       p.PrintCallbackInRegionRect(r, 0.1, 0.2, 0.5, 3.0, 0, 10, d);
       // The rectangle forms return nothing. The empty optional tells the test to skip the row
       // check.
       return std::optional<double>();
     },
     25 + 121, 111, std::nullopt},
    {"PrintCallbackInRegionRect, units",
     [](CPagePrinter& p, CPrintRegion& r, const void* d) {
       p.PrintCallbackInRegionRectUnits(r, 10, 20, 50, 300, 0, 10, d);
       return std::optional<double>();
     },
     25 + 121, 111, std::nullopt},
    {"PrintCallbackInRect, inches",
     [](CPagePrinter& p, CPrintRegion&, const void* d) {
       p.PrintCallbackInRect(2.0, 1.0, 2.5, 4.0, 0, 10, d);
       return std::optional<double>();
     },
     25 + 100, 200, std::nullopt},
    {"PrintCallbackInRect, units",
     [](CPagePrinter& p, CPrintRegion&, const void* d) {
       p.PrintCallbackInRectUnits(200, 100, 250, 400, 0, 10, d);
       return std::optional<double>();
     },
     25 + 100, 200, std::nullopt},
};

}  // namespace

TEST_F(PrinterForms, CallbackFormsPrintTheCallbacksTextWhereTheirFormSays) {
  // The callback is installed before any case runs. The next test runs the same calls without one.
  m_printer.SetTextCallback(CallbackText);
  for (const CallbackCase& c : kCallbackCases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the single text checked below is this case's own.
    m_drawer.texts.clear();
    std::optional<double> next = c.call(m_printer, *m_region, &m_value);
    ASSERT_EQ(m_drawer.texts.size(), 1u);
    EXPECT_EQ(m_drawer.texts[0].text, "n=7");
    EXPECT_EQ(m_drawer.texts[0].x, c.x);
    EXPECT_EQ(m_drawer.texts[0].y, c.y);
    // Whether a row came back must agree with the table, so a form that returns a row cannot pass
    // as one that does not.
    ASSERT_EQ(next.has_value(), c.next.has_value());
    if (next) {
      EXPECT_DOUBLE_EQ(*next, *c.next);
    }
  }
}

TEST_F(PrinterForms, CallbackFormsWithoutACallbackDrawNothingAndReturnZero) {
  // No SetTextCallback here. Every form must then skip drawing, and those that return a row must
  // return 0.
  for (const CallbackCase& c : kCallbackCases) {
    SCOPED_TRACE(c.name);
    std::optional<double> next = c.call(m_printer, *m_region, &m_value);
    if (next) {
      EXPECT_EQ(*next, 0.0);
    }
  }
  EXPECT_TRUE(m_drawer.texts.empty());
  EXPECT_TRUE(m_drawer.shapes.empty());
  // No saved state is left behind by any of the calls, even though none of them drew.
  EXPECT_EQ(m_printer.StackDepth(), 0);
}

TEST_F(PrinterForms, TheUnitsFormsOfRegionRectanglesLeaveTheNextColumnMark) {
  m_printer.SetTextCallback(CallbackText);
  struct Case {
    const char* name;
    std::function<void(CPagePrinter&, CPrintRegion&, const void*)> call;
    double mark;  // after "x" printed at column 10 the mark is 18
  } cases[] = {
      {"PrintInRegionRect, units",
       [](CPagePrinter& p, CPrintRegion& r, const void*) {
         p.PrintInRegionRectUnits(r, 10, 20, 50, 300, 0, 10, "n=7");
       },
       18},
      {"PrintCallbackInRegionRect, units",
       [](CPagePrinter& p, CPrintRegion& r, const void* d) {
         p.PrintCallbackInRegionRectUnits(r, 10, 20, 50, 300, 0, 10, d);
       },
       18},
      {"PrintInRegionRect, inches",
       [](CPagePrinter& p, CPrintRegion& r, const void*) {
         p.PrintInRegionRect(r, 0.1, 0.2, 0.5, 3.0, 0, 10, "n=7");
       },
       121 + 25},
      {"PrintCallbackInRegionRect, inches",
       [](CPagePrinter& p, CPrintRegion& r, const void* d) {
         p.PrintCallbackInRegionRect(r, 0.1, 0.2, 0.5, 3.0, 0, 10, d);
       },
       121 + 25},
      {"PrintCallbackInRegion, inches",
       [](CPagePrinter& p, CPrintRegion& r, const void* d) {
         p.PrintCallbackInRegion(r, 0.1, 0.2, 0, 10, d);
       },
       121 + 25},
      {"PrintCallbackInRect, units",
       [](CPagePrinter& p, CPrintRegion&, const void* d) {
         p.PrintCallbackInRectUnits(200, 100, 250, 400, 0, 10, d);
       },
       100 + 25},
      {"PrintCallbackInRect, inches",
       [](CPagePrinter& p, CPrintRegion&, const void* d) {
         p.PrintCallbackInRect(2.0, 1.0, 2.5, 4.0, 0, 10, d);
       },
       100 + 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Printing "x" at column 10 sets the mark to 18, one 8-unit character later. Each case then
    // shows whether it moves that mark.
    m_printer.PrintUnits(10, 10, 0, 10, "x");
    ASSERT_EQ(m_printer.GetNextColumn(false, false), 18);
    c.call(m_printer, *m_region, &m_value);
    // The two units region-rectangle forms leave the mark at 18. Every other case moves it to its
    // text's start column plus 25 for "n=7": 121 + 25 inside the region, 100 + 25 for the page
    // rectangle one inch in. Neither value includes the centring offset.
    EXPECT_EQ(m_printer.GetNextColumn(false, false), c.mark);
    // Flags and size given to them do not stay.
    EXPECT_EQ(m_printer.State().textFlags, 0u);
    EXPECT_EQ(m_printer.State().pointSize, 10);
  }
}

TEST_F(PrinterForms, TheUnitsFormOfPrintWithoutFlagsKeepsTheCurrentOnes) {
  // Bold at 20 points becomes the current state, because this form keeps the flags and size it is
  // given.
  m_printer.PrintUnits(10, 10, kPrintBold, 20, "a");
  EXPECT_EQ(m_printer.PrintUnits(100, 10, "b"), 100 + 33);  // 20 points: lines 33 high
  EXPECT_TRUE(m_drawer.texts.at(1).font.bold);
  // 28 is the font height for 20 points at 100 dots, twice the 14 of 10 points.
  EXPECT_EQ(m_drawer.texts.at(1).font.pixelHeight, 28);
}

TEST_F(PrinterForms, RegionFormsStopAtTheRegionsRightAndBottomEdges) {
  // Region coordinates add the inner origin 101 and scale inches by 100. An end past the region is
  // moved only on the axis it overshoots, to the right edge 600 or the bottom 500. So the units
  // line from row 10, column 20 to row 1000, column 30 ends at row 500 but keeps column 131. The
  // boxes keep their 3-inch right side at 401 while their bottom is cut to 500.
  struct Case {
    const char* name;
    std::function<void(CPagePrinter&, CPrintRegion&)> call;
    PageRect drawn;  // the line's ends, the box, or the text's clipping rectangle
    std::optional<DrawnShape::Kind> kind;  // none: a text
  } cases[] = {
      {"LineInRegion, inches",
       [](CPagePrinter& p, CPrintRegion& r) { p.LineInRegion(r, 0.1, 0.2, 0.1, 20.0, 2, kLineDot); },
       {25 + 121, 111, 25 + 600, 111}, DrawnShape::kLine},
      {"LineInRegion, units",
       [](CPagePrinter& p, CPrintRegion& r) { p.LineInRegionUnits(r, 10, 20, 1000, 30, 2, kLineDot); },
       {25 + 121, 111, 25 + 131, 500}, DrawnShape::kLine},
      {"BoxInRegion, inches",
       [](CPagePrinter& p, CPrintRegion& r) { p.BoxInRegion(r, 0.1, 0.2, 9.0, 3.0, 2, kFillGrey, 0); },
       {25 + 121, 111, 25 + 401, 500}, DrawnShape::kRectangle},
      {"BoxInRegion, units",
       [](CPagePrinter& p, CPrintRegion& r) { p.BoxInRegionUnits(r, 10, 20, 900, 300, 2, kFillGrey, 0); },
       {25 + 121, 111, 25 + 401, 500}, DrawnShape::kRectangle},
      {"PrintInRegionRect, inches",
       [](CPagePrinter& p, CPrintRegion& r) { p.PrintInRegionRect(r, 0.1, 0.2, 9.0, 20.0, 0, 10, "n=7"); },
       {25 + 121, 111, 25 + 600, 500}, std::nullopt},
      {"PrintInRegionRect, units",
       [](CPagePrinter& p, CPrintRegion& r) { p.PrintInRegionRectUnits(r, 10, 20, 900, 2000, 0, 10, "n=7"); },
       {25 + 121, 111, 25 + 600, 500}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_drawer.shapes.clear();
    m_drawer.clips.clear();
    c.call(m_printer, *m_region);
    if (!c.kind) {  // a text: its clipping rectangle is its box
      ASSERT_EQ(m_drawer.clips.size(), 1u);
      EXPECT_EQ(m_drawer.clips[0], c.drawn);
      continue;
    }
    ASSERT_EQ(m_drawer.shapes.size(), 1u);
    const DrawnShape& s = m_drawer.shapes[0];
    EXPECT_EQ(s.kind, c.kind);
    EXPECT_EQ(s.rect, c.drawn);
    // The width 2 passed to each call reaches the pen. kLineDot becomes a dotted pen, and
    // kFillGrey fills mid-grey (128, 128, 128).
    EXPECT_EQ(s.pen->width, 2);
    if (c.kind == DrawnShape::kLine) {
      EXPECT_EQ(s.pen->style, PenStyle::kDot);
    } else {
      EXPECT_EQ(s.fill, MakeRgb(128, 128, 128));
    }
    // The line and fill flags passed in are not kept; the state's flags are 0 again after each
    // call.
    EXPECT_EQ(m_printer.State().lineFlags, 0u);
    EXPECT_EQ(m_printer.State().fillFlags, 0u);
  }
}

TEST_F(PrinterForms, OnADarkRegionTextsLinesAndBoxesAreWhiteAndTheColourComesBack) {
  // A black-filled region from row 600 to 800, clear of the fixture's region.
  CPrintRegion* dark = m_printer.CreateRegionUnits(600, 100, 800, 600, kFillBlack);
  ASSERT_NE(dark, nullptr);
  m_printer.SetTextCallback(CallbackText);
  const std::function<void(CPagePrinter&, CPrintRegion&, const void*)> calls[] = {
      [](CPagePrinter& p, CPrintRegion& r, const void* d) { p.PrintCallbackInRegion(r, 0.1, 0.1, 0, 10, d); },
      [](CPagePrinter& p, CPrintRegion& r, const void* d) {
        p.PrintCallbackInRegionRect(r, 0.1, 0.1, 0.5, 3.0, 0, 10, d);
      },
      [](CPagePrinter& p, CPrintRegion& r, const void*) { p.PrintInRegionRect(r, 0.1, 0.1, 0.5, 3.0, 0, 10, "a"); },
      [](CPagePrinter& p, CPrintRegion& r, const void*) { p.LineInRegion(r, 0.1, 0.1, 0.1, 3.0, 1, 0); },
      [](CPagePrinter& p, CPrintRegion& r, const void*) { p.BoxInRegion(r, 0.1, 0.1, 0.5, 3.0, 1, 0, 0); },
      [](CPagePrinter& p, CPrintRegion& r, const void*) {
        p.CheckBoxInRegion(r, "ok", true, 0.1, 0.1, 12, false, 1, 0, 0);
      },
  };
  // Drops the dark region's recorded fill, so the count below holds only what the six calls drew.
  m_drawer.shapes.clear();
  for (const auto& call : calls) call(m_printer, *dark, &m_value);
  // Four texts: the two callback outputs, "a", and the check box label.
  ASSERT_EQ(m_drawer.texts.size(), 4u);
  for (const auto& text : m_drawer.texts) EXPECT_EQ(text.colour, kWhite) << text.text;
  // The cross counts as two of the five shapes, since it is drawn as two lines.
  ASSERT_EQ(m_drawer.shapes.size(), 5u);  // a line, a box, the check box and its cross
  for (const auto& shape : m_drawer.shapes) EXPECT_EQ(shape.pen->colour, kWhite);
  // SetColor hands back the colour it replaces, so 0 here means white was not left as the current
  // text colour.
  EXPECT_EQ(m_printer.SetColor(0), 0u);  // the text colour came back
}

TEST_F(PrinterForms, CheckBoxesInUnitsAndInRegions) {
  // At 36 points the box is 50 units a side; "ok" is 60 wide and a "W" 30.
  struct Case {
    const char* name;
    std::function<void(CPagePrinter&, CPrintRegion&)> call;
    // The outline's page rectangle, with the 25 offset in its left and right.
    PageRect box;
    // Two for a cross, running top-left to bottom-right and then bottom-left to top-right. None
    // when the box is unmarked or marked by a fill.
    int crossLines;
    std::optional<COLORREF> markFill;  // the box drawn again, filled
    std::optional<int> labelX;         // none: the label falls outside and is not drawn
  } cases[] = {
      {"units, not marked",
       [](CPagePrinter& p, CPrintRegion&) { p.CheckBoxUnits("ok", false, 100, 100, 36, false, 1, 0, 0); },
       {125, 100, 175, 150}, 0, std::nullopt, 25 + 200},
      {"units, marked with a cross",
       [](CPagePrinter& p, CPrintRegion&) { p.CheckBoxUnits("ok", true, 100, 100, 36, false, 1, 0, 0); },
       {125, 100, 175, 150}, 2, std::nullopt, 25 + 200},
      {"units, label first, marked black",
       [](CPagePrinter& p, CPrintRegion&) {
         p.CheckBoxUnits("ok", true, 100, 100, 36, true, 1, kFillBlack, 0);
       },
       {25 + 190, 100, 25 + 240, 150}, 0, MakeRgb(0, 0, 0), 25 + 100},
      {"region, inches",
       [](CPagePrinter& p, CPrintRegion& r) { p.CheckBoxInRegion(r, "ok", true, 0.5, 0.5, 36, false, 1, 0, 0); },
       {25 + 151, 151, 25 + 201, 201}, 2, std::nullopt, 25 + 251},
      {"region, units, label first",
       [](CPagePrinter& p, CPrintRegion& r) {
         p.CheckBoxInRegionUnits(r, "ok", false, 50, 50, 36, true, 1, 0, 0);
       },
       {25 + 241, 151, 25 + 291, 201}, 0, std::nullopt, 25 + 151},
      {"region, units, at its corner: the box is cut and the label left out",
       [](CPagePrinter& p, CPrintRegion& r) {
         p.CheckBoxInRegionUnits(r, "ok", true, 380, 480, 36, false, 1, 0, 0);
       },
       {25 + 581, 481, 25 + 600, 500}, 2, std::nullopt, std::nullopt},
  };
  // With the box first, the box starts at the given column and the label comes twice the box width
  // later, so column 100 gives a box over 100..150 and a label at 200. With the label first, the
  // label takes the column and the box follows after the label's width plus a W: 100 + 60 + 30 =
  // 190. At region row 380, column 480 the box starts at 481, 581 and is cut to 500 and 600. Its
  // label column 681 lies beyond the region.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_drawer.shapes.clear();
    m_drawer.texts.clear();
    c.call(m_printer, *m_region);
    auto boxes = m_drawer.Shapes(DrawnShape::kRectangle);
    // A fill mark draws the box a second time, filled, after the unfilled outline.
    ASSERT_EQ(boxes.size(), c.markFill ? 2u : 1u);
    EXPECT_EQ(boxes[0].rect, c.box);
    EXPECT_FALSE(boxes[0].fill);
    if (c.markFill) {
      EXPECT_EQ(boxes[1].rect, c.box);
      EXPECT_EQ(boxes[1].fill, c.markFill);
    }
    auto lines = m_drawer.Shapes(DrawnShape::kLine);
    ASSERT_EQ(static_cast<int>(lines.size()), c.crossLines);
    if (c.crossLines) {
      EXPECT_EQ(lines[0].rect, c.box);
      EXPECT_EQ(lines[1].rect, (PageRect{c.box.left, c.box.bottom, c.box.right, c.box.top}));
    }
    if (c.labelX) {
      ASSERT_EQ(m_drawer.texts.size(), 1u);
      EXPECT_EQ(m_drawer.texts[0].x, *c.labelX);
      // The label's y equals the box's top, so both start on the same row.
      EXPECT_EQ(m_drawer.texts[0].y, c.box.top);
    } else {
      EXPECT_TRUE(m_drawer.texts.empty());
    }
    // The 36 points given are not kept; the size is back to 10.
    EXPECT_EQ(m_printer.State().pointSize, 10);
  }
}

TEST_F(PrinterForms, ACellPrintsInsideItsRowAndColumn) {
  // The expected cells read this layout as top 1 inch, left 1 inch, rows 0.5 high and columns 1
  // and 2 inches wide. Cell (2, 1) therefore spans rows 200..250 and columns 200..400.
  const PrintTableLayout table{1.0, 1.0, 0.5, {1.0, 2.0}, {}, 10};
  // Makes single-line at 10 points the current state, which the kKeepFlags case below inherits.
  m_printer.PrintUnits(900, 10, kPrintSingleLine, 10, "current flags: one line, clipped");
  struct Case {
    int row, column, size;
    unsigned flags;
    std::string text;
    std::optional<PageRect> cell;  // none: nothing is drawn
    int x = 0;
  } cases[] = {
      {0, 0, 10, kPrintSingleLine, "a", PageRect{25 + 100, 100, 25 + 200, 150}, 25 + 100},
      {2, 1, 10, kPrintSingleLine | kPrintRight, "ab", PageRect{25 + 200, 200, 25 + 400, 250},
       25 + 400 - 16},
      {0, 1, 0, kKeepFlags, "c", PageRect{25 + 200, 100, 25 + 400, 150}, 25 + 200},
      {1, 2, 10, 0, "no such column", std::nullopt},
      {-1, 0, 10, 0, "above the table", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_drawer.texts.clear();
    m_drawer.clips.clear();
    // Size 0 with kKeepFlags still yields pixel height 14, the 10-point font. Row -1, and column 2
    // of a two-column table, draw nothing.
    m_printer.PrintCell(table, c.row, c.column, c.size, c.flags, c.text);
    if (!c.cell) {
      EXPECT_TRUE(m_drawer.texts.empty());
      continue;
    }
    ASSERT_EQ(m_drawer.clips.size(), 1u);
    // Each drawn cell clips its text to the cell's own rectangle.
    EXPECT_EQ(m_drawer.clips[0], *c.cell);
    ASSERT_EQ(m_drawer.texts.size(), 1u);
    // Right alignment puts "ab", 16 wide, against the cell's right side: 25 + 400 - 16.
    EXPECT_EQ(m_drawer.texts[0].x, c.x);
    EXPECT_EQ(m_drawer.texts[0].font.pixelHeight, 14);
  }
}

// --- on a PDF page ------------------------------------------------------------------------------

namespace {

// One operation alone on a letter page (a quarter inch of centring offset) and the rectangle of
// the page, in inches, its ink must keep inside. Regions run from row 2 to 4, column 1 to 7.
struct PdfCase {
  const char* name;
  std::function<void(CPagePrinter&, CPrintRegion&, const void*)> draw;
  // Bounds are in page inches, including the quarter-inch offset, so region column c lies at 1.25
  // + c and region row r at 2 + r. Units forms use the PDF drawer's 300 dots per inch, so 150
  // units are half an inch.
  double left, top, right, bottom;
};

// LineInRegion with width 9 at 300 dots is 0.03 inch thick, hence 2.95..3.05 around row 3, and its
// 20-inch end is cut at the region's right, 7.25. PrintCell's table at row 6, column 1 with widths
// 1.5 and 2.5 puts cell (1, 1) at rows 6.5..7.0 and columns 2.75..5.25.
const PdfCase kPdfCases[] = {
    {"PrintCallbackInRegion, inches",
     [](CPagePrinter& p, CPrintRegion& r, const void* d) { p.PrintCallbackInRegion(r, 0.5, 0.5, 0, 14, d); },
     1.75, 2.5, 4.0, 2.8},
    {"PrintCallbackInRegion, units",
     [](CPagePrinter& p, CPrintRegion& r, const void* d) { p.PrintCallbackInRegionUnits(r, 150, 150, 0, 14, d); },
     1.75, 2.5, 4.0, 2.8},
    {"PrintCallbackInRegionRect, inches",
     [](CPagePrinter& p, CPrintRegion& r, const void* d) {
       p.PrintCallbackInRegionRect(r, 0.5, 0.5, 1.0, 5.0, kPrintSingleLine, 14, d);
     },
     1.75, 2.5, 4.0, 2.8},
    {"PrintCallbackInRegionRect, units",
     [](CPagePrinter& p, CPrintRegion& r, const void* d) {
       p.PrintCallbackInRegionRectUnits(r, 150, 150, 300, 1500, kPrintSingleLine, 14, d);
     },
     1.75, 2.5, 4.0, 2.8},
    {"PrintCallbackInRect, inches",
     [](CPagePrinter& p, CPrintRegion&, const void* d) {
       p.PrintCallbackInRect(3.0, 2.0, 3.5, 6.0, kPrintSingleLine, 14, d);
     },
     2.25, 3.0, 4.5, 3.3},
    {"PrintCallbackInRect, units",
     [](CPagePrinter& p, CPrintRegion&, const void* d) {
       p.PrintCallbackInRectUnits(900, 600, 1050, 1800, kPrintSingleLine, 14, d);
     },
     2.25, 3.0, 4.5, 3.3},
    {"PrintCallback, inches",
     [](CPagePrinter& p, CPrintRegion&, const void* d) { p.PrintCallback(8.0, 1.0, d); },
     1.25, 8.0, 3.0, 8.2},
    {"PrintInRegionRect, inches, centred in the region's width",
     [](CPagePrinter& p, CPrintRegion& r, const void*) {
       p.PrintInRegionRect(r, 0.5, 0.0, 1.0, 6.0, kPrintSingleLine | kPrintCentred, 14, "Centrado");
     },
     3.5, 2.5, 5.0, 2.8},
    {"LineInRegion, inches: cut at the region's right edge",
     [](CPagePrinter& p, CPrintRegion& r, const void*) { p.LineInRegion(r, 1.0, 0.5, 1.0, 20.0, 9, 0); },
     1.75, 2.95, 7.25, 3.05},
    {"BoxInRegion, inches: cut at the region's bottom and right edges",
     [](CPagePrinter& p, CPrintRegion& r, const void*) {
       p.BoxInRegion(r, 0.5, 0.5, 5.0, 8.0, 3, kFillGrey, 0);
     },
     1.75, 2.5, 7.25, 4.0},
    {"CheckBox, units",
     [](CPagePrinter& p, CPrintRegion&, const void*) {
       p.CheckBoxUnits("Hecho", true, 1500, 600, 24, false, 3, 0, 0);
     },
     2.25, 5.0, 4.0, 5.35},
    {"CheckBoxInRegion, inches, filled",
     [](CPagePrinter& p, CPrintRegion& r, const void*) {
       p.CheckBoxInRegion(r, "Hecho", true, 0.5, 0.5, 24, false, 3, kFillBlack, 0);
     },
     1.75, 2.5, 3.5, 2.85},
    {"CheckBoxInRegion, units, filled",
     [](CPagePrinter& p, CPrintRegion& r, const void*) {
       p.CheckBoxInRegionUnits(r, "Hecho", true, 150, 150, 24, false, 3, kFillBlack, 0);
     },
     1.75, 2.5, 3.5, 2.85},
    {"PrintCell",
     [](CPagePrinter& p, CPrintRegion&, const void*) {
       p.PrintCell(PrintTableLayout{6.0, 1.0, 0.5, {1.5, 2.5}, {}, 10}, 1, 1, 14,
                   kPrintSingleLine | kPrintVCentred, "Celda");
     },
     2.75, 6.5, 5.25, 7.0},
};

}  // namespace

TEST(PagePrinterPdf, EachOperationInksOnlyWhereItsFormSays) {
  tolv::testing::TempRoot root;
  const std::string pdf = root / "forms.pdf";
  const int value = 7;
  {
    // Letter pages at 300 dots per inch. The enclosing block finishes and ends the drawer before
    // the file is rendered below.
    CPdfPageDrawer drawer(pdf, 8.5, 11, 300);
    for (size_t i = 0; i < std::size(kPdfCases); ++i) {
      // Each case gets its own page so its ink can be measured alone.
      if (i) drawer.NextPage();
      // A printer lives for one page.
      CPagePrinter printer(drawer, PageSetup{0, 0, drawer.PageWidth(), drawer.PageHeight(), kMapText, 1});
      // This callback prints "Callback 7" for the shared value.
      printer.SetTextCallback([](const void* d) { return "Callback " + std::to_string(*static_cast<const int*>(d)); });
      // Several cases' bounds lie outside this region, so the region itself must put no ink on the
      // page.
      CPrintRegion* region = printer.CreateRegion(2, 1, 4, 7, 0);
      ASSERT_NE(region, nullptr);
      kPdfCases[i].draw(printer, *region, &value);
    }
    std::string error;
    ASSERT_TRUE(drawer.Finish(error)) << error;
  }
  constexpr int kDpi = 100;
  constexpr double kEdge = 0.04;  // the soft edge of letters and lines
  for (size_t i = 0; i < std::size(kPdfCases); ++i) {
    const PdfCase& c = kPdfCases[i];
    SCOPED_TRACE(c.name);
    PdfPicture page;
    // Pages are numbered from 1, so case i is rendered from page i + 1.
    ASSERT_TRUE(page.Render(pdf, root / "page", kDpi, static_cast<int>(i) + 1));
    // Counts the ink inside the case's bounds, widened by kEdge on each side. More than 40 pixels
    // shows something was drawn.
    const int inside = page.Inked(c.left - kEdge, c.top - kEdge, c.right + kEdge, c.bottom + kEdge, kDpi);
    EXPECT_GT(inside, 40);
    // Equal to the whole page's ink, so no inked pixel lies outside the bounds.
    EXPECT_EQ(page.Inked(0, 0, 8.5, 11, kDpi), inside) << "ink outside its place";
  }
}

TEST(PagePrinterPdf, AFilledCheckBoxIsSolidAndACrossedOneIsNot) {
  tolv::testing::TempRoot root;
  const std::string pdf = root / "boxes.pdf";
  {
    CPdfPageDrawer drawer(pdf, 8.5, 11, 300);
    CPagePrinter printer(drawer, PageSetup{0, 0, drawer.PageWidth(), drawer.PageHeight(), kMapText, 1});
    // Half-inch boxes at column 1 (1.25 on the page): filled at row 1, crossed at row 3.
    printer.CheckBox("Lleno", true, 1.0, 1.0, 36, false, 6, kFillBlack, 0);
    // The same box without a fill flag, so it is marked by a cross instead.
    printer.CheckBox("Cruz", true, 3.0, 1.0, 36, false, 6, 0, 0);
    std::string error;
    ASSERT_TRUE(drawer.Finish(error)) << error;
  }
  constexpr int kDpi = 100;
  PdfPicture page;
  ASSERT_TRUE(page.Render(pdf, root / "boxes", kDpi));
  // 0.4 x 0.4 inch at 100 dots is 1600 pixels. Inset like this, the 6-dot border, 0.02 inch at 300
  // dots, stays out of the count.
  const double inner = 0.4 * 0.4 * kDpi * kDpi;  // the box less a twentieth of an inch a side
  // Inside the filled box, which spans rows 1.0..1.5 and page columns 1.25..1.75, over 95% must be
  // dark.
  EXPECT_GT(page.Dark(1.3, 1.05, 1.7, 1.45, kDpi), 0.95 * inner);
  const int crossed = page.Dark(1.3, 3.05, 1.7, 3.45, kDpi);
  EXPECT_GT(crossed, 20);
  // The cross darkens some of the inner square, but less than half of it.
  EXPECT_LT(crossed, 0.5 * inner);
}
