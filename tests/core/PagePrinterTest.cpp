#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "platform/FileAccess.h"
#include "support/RecordingPageDrawer.h"
#include "support/TempRoot.h"
#include "workorders/PagePrinter.h"

using namespace tolv;
using tolv::testing::CRecordingPageDrawer;
using tolv::testing::DrawnShape;
using tolv::testing::SamplePath;

namespace {

// A letter page seen by a 100-dot device: 850 x 1100 units, a quarter inch of centring offset.
struct LetterPage {
  CRecordingPageDrawer drawer{100};
  CPagePrinter printer{drawer, PageSetup{0, 0, 850, 1100, kMapText, 1}};
};

}  // namespace

TEST(PagePrinterState, TheStackTakesTenStatesAndRefusesTheEleventh) {
  LetterPage page;
  for (int i = 0; i < kStateStackSize; ++i) {
    page.printer.SetFontSize(i + 1);
    EXPECT_TRUE(page.printer.PushState()) << i;
  }
  page.printer.SetFontSize(99);
  EXPECT_FALSE(page.printer.PushState());
  EXPECT_EQ(page.printer.StackDepth(), kStateStackSize);
  // Popping gives back the states in order: the refused push overwrote none of them.
  for (int i = kStateStackSize; i >= 1; --i) {
    EXPECT_TRUE(page.printer.PopState());
    EXPECT_EQ(page.printer.State().pointSize, i);
  }
  EXPECT_FALSE(page.printer.PopState());
  EXPECT_EQ(page.printer.State().pointSize, 1);
}

TEST(PagePrinterState, CentringOffsetFollowsPaperWidthAndOrientation) {
  struct Case {
    int width;  // units at 100 dots per inch
    int orientation;
    int offset;
  } cases[] = {
      {850, 1, 25},   // 8.5 in portrait: a quarter inch
      {800, 1, 0},    // 8 in: none
      {850, 0, 25},   // not printing counts as portrait
      {1100, 2, 25},  // 11 in landscape: a quarter inch
      {1050, 2, 0},   // 10.5 in landscape: none
      {1100, 1, 150}, // 11 in portrait: centred for 8 in
  };
  for (const Case& c : cases) {
    CRecordingPageDrawer drawer(100);
    CPagePrinter printer(drawer, PageSetup{0, 0, c.width, 1100, kMapText, c.orientation});
    EXPECT_EQ(printer.State().offset, c.offset) << c.width << " " << c.orientation;
  }
}

TEST(PagePrinterState, DefaultsAndUnitConversion) {
  LetterPage page;
  const PrintState& s = page.printer.State();
  EXPECT_EQ(s.face, "Times New Roman");
  EXPECT_EQ(s.pointSize, 10);
  EXPECT_EQ(s.textFlags, 0x420u);
  EXPECT_EQ(s.right, 850);
  EXPECT_EQ(s.bottom, 1100);
  EXPECT_EQ(page.printer.ToUnits(1.5, true), 150);
  EXPECT_EQ(page.printer.ToUnits(-1, false), 0);
  EXPECT_DOUBLE_EQ(page.printer.ToInches(250, false), 2.5);
  EXPECT_DOUBLE_EQ(page.printer.ToInches(0, false), 0.0);
  EXPECT_DOUBLE_EQ(page.printer.PageWidthInches(), 8.5);
}

TEST(PagePrinterState, AnisotropicPageIsAThousandUnitsWithTheSameTextHeight) {
  CRecordingPageDrawer drawer(100);
  CPagePrinter printer(drawer, PageSetup{0, 0, 850, 1100, kMapAnisotropic, 1});
  EXPECT_EQ(printer.State().pageWidth, 1000);
  EXPECT_EQ(printer.State().right, 1000);
  EXPECT_EQ(printer.ToUnits(1.0, false), 117);  // a thousandth of 8.5 inches per unit
  EXPECT_EQ(printer.ToUnits(1.1, true), 100);
  printer.PrintUnits(100, 0, 0, 36, "x");
  ASSERT_EQ(drawer.texts.size(), 1u);
  EXPECT_EQ(drawer.texts[0].font.pixelHeight, 50);  // half an inch, as in text mode
  EXPECT_EQ(drawer.texts[0].y, 110);                // row 100 of 1000 on an 1100-dot page
}

TEST(PagePrinterText, RowsColumnsAndTheNextColumnMark) {
  LetterPage page;
  CPagePrinter& p = page.printer;
  // 10 points at 100 dots: a font 14 high, lines 16 high; "abc" is 25 wide.
  int next = p.PrintUnits(100, 50, 0, 10, "abc");
  EXPECT_EQ(next, 116);
  ASSERT_EQ(page.drawer.texts.size(), 1u);
  EXPECT_EQ(page.drawer.texts[0].x, 75);  // the offset moves it right
  EXPECT_EQ(page.drawer.texts[0].y, 100);
  // The mark is a column like those a caller gives: the centring offset is not in it.
  EXPECT_EQ(p.GetNextColumn(false, false), 50 + 25);

  // Column -1 goes on at the mark, right where the last text ended.
  p.PrintText("de", -1, kKeepFlags, 0);
  EXPECT_EQ(page.drawer.texts[1].x, 25 + 50 + 25);

  // An empty text draws nothing, returns the last text's bottom and leaves the mark.
  double mark = p.GetNextColumn(false, false);
  EXPECT_EQ(p.PrintUnits(300, 10, 0, 10, ""), 116);
  EXPECT_EQ(p.GetNextColumn(false, false), mark);
  EXPECT_EQ(page.drawer.texts.size(), 2u);

  // PrintOnLine hands the mark back.
  int column = 10;
  p.PrintOnLineUnits(400, column, 0, 10, "xyz");
  EXPECT_EQ(column, 10 + 25);
}

TEST(PagePrinterText, FlagsAndSizeStayAfterRowAndColumnPrintsOnly) {
  LetterPage page;
  CPagePrinter& p = page.printer;
  p.Print(1.0, 1.0, kPrintBold, 20, "bold");
  EXPECT_EQ(p.State().textFlags, kPrintBold);
  EXPECT_EQ(p.State().pointSize, 20);
  EXPECT_TRUE(page.drawer.texts[0].font.bold);
  p.Print(1.5, 1.0, "again");
  EXPECT_TRUE(page.drawer.texts[1].font.bold);
  EXPECT_EQ(page.drawer.texts[1].font.pixelHeight, 28);
  p.PrintInRect(2.0, 1.0, 3.0, 4.0, kPrintItalic, 8, "in a box");
  EXPECT_TRUE(page.drawer.texts[2].font.italic);
  EXPECT_EQ(p.State().textFlags, kPrintBold);  // restored
  EXPECT_EQ(p.State().pointSize, 20);
}

TEST(PagePrinterText, CentredRightAlignedWrappedAndClipped) {
  LetterPage page;
  CPagePrinter& p = page.printer;
  // Centred over the page less the offset at both sides: 25 .. 825.
  p.PrintUnits(0, 0, kPrintCentred, 10, "abcd");  // 33 wide
  EXPECT_EQ(page.drawer.texts[0].x, 25 + (800 - 33) / 2);
  p.PrintInRectUnits(100, 100, 200, 300, kPrintRight | kPrintSingleLine, 10, "ab");
  EXPECT_EQ(page.drawer.texts[1].x, 325 - 16);

  // Wrapped at the right limit, one line per word here.
  p.SetRightMarginUnits(200);
  int next = p.PrintUnits(300, 100, 0, 10, "aaaaaaaaaa bbbbbbbbbb");
  EXPECT_EQ(next, 300 + 2 * 16);
  EXPECT_EQ(page.drawer.texts[3].text, "bbbbbbbbbb");
  EXPECT_EQ(page.drawer.texts[3].y, 316);
  EXPECT_EQ(p.SetRightMarginUnits(-1), 200);
  EXPECT_EQ(p.State().right, 850);

  // A text wider than the page is clipped at page width less the offset.
  page.drawer.clips.clear();
  p.PrintUnits(500, 700, kPrintSingleLine, 10, std::string(100, 'w'));
  ASSERT_FALSE(page.drawer.clips.empty());
  EXPECT_EQ(page.drawer.clips.back().right, 825);
  // No clipping asked: none set.
  page.drawer.clips.clear();
  p.PrintUnits(600, 0, kPrintNoClip, 10, "free");
  EXPECT_TRUE(page.drawer.clips.empty());
}

TEST(PagePrinterText, LimitsStopTheText) {
  LetterPage page;
  CPagePrinter& p = page.printer;
  EXPECT_EQ(p.SetBottomMarginUnits(500), 1100);
  EXPECT_EQ(p.PrintUnits(600, 10, 0, 10, "below"), 600);
  EXPECT_EQ(p.PrintUnits(10, 900, 0, 10, "right"), 10);
  EXPECT_TRUE(page.drawer.texts.empty());
  EXPECT_EQ(p.SetBottomMarginUnits(0), 500);  // 0 is ignored
  EXPECT_EQ(p.SetBottomMarginUnits(-1), 500);
  EXPECT_EQ(p.State().bottom, 1100);
  EXPECT_DOUBLE_EQ(p.SetBottomMargin(5.0), 11.0);
  EXPECT_EQ(p.State().bottom, 500);
}

TEST(PagePrinterText, LineSpacingAddsToEveryReturnedRow) {
  LetterPage page;
  CPagePrinter& p = page.printer;
  EXPECT_DOUBLE_EQ(p.SetLineSpacing(1.5), 1.0);
  // 12 points are 16 units here; half of it is added.
  EXPECT_EQ(p.PrintUnits(100, 0, 0, 12, "x"), 100 + 20 + 8);
  EXPECT_DOUBLE_EQ(p.SetLineSpacing(0), 1.5);  // ignored
  EXPECT_DOUBLE_EQ(p.SetLineSpacing(1.0), 1.5);
  EXPECT_EQ(p.PrintUnits(100, 0, 0, 12, "x"), 120);
}

TEST(PagePrinterText, CallbackFormsDrawNothingWithoutACallback) {
  LetterPage page;
  CPagePrinter& p = page.printer;
  int value = 7;
  EXPECT_EQ(p.PrintCallbackUnits(100, 10, 0, 10, &value), 0);
  EXPECT_TRUE(page.drawer.texts.empty());
  p.SetTextCallback([](const void* data) { return "n=" + std::to_string(*static_cast<const int*>(data)); });
  EXPECT_GT(p.PrintCallbackUnits(100, 10, 0, 10, &value), 100);
  EXPECT_EQ(page.drawer.texts.at(0).text, "n=7");
}

TEST(PagePrinterShapes, LinesAndBoxesTakeFlagsAndRestoreThem) {
  LetterPage page;
  CPagePrinter& p = page.printer;
  p.Line(1.0, 1.0, 2.0, 3.0, 2, kLineDash);
  p.Box(1.0, 1.0, 2.0, 3.0, 1, kFillLightGrey, kLineDashDot);  // boxes have no dash-dot
  ASSERT_EQ(page.drawer.shapes.size(), 2u);
  const DrawnShape& line = page.drawer.shapes[0];
  EXPECT_EQ(line.rect, (PageRect{125, 100, 325, 200}));
  EXPECT_EQ(line.pen->width, 2);
  EXPECT_EQ(line.pen->style, PenStyle::kDash);
  const DrawnShape& box = page.drawer.shapes[1];
  EXPECT_EQ(box.pen->style, PenStyle::kSolid);
  EXPECT_EQ(box.fill, MakeRgb(192, 192, 192));
  EXPECT_EQ(p.State().lineFlags, 0u);
  EXPECT_EQ(p.State().fillFlags, 0u);
}

TEST(PagePrinterShapes, RegionsOutsideThePageAreRefused) {
  LetterPage page;
  CPagePrinter& p = page.printer;
  EXPECT_EQ(p.CreateRegionUnits(-1, 0, 100, 100, 0), nullptr);
  EXPECT_EQ(p.CreateRegionUnits(0, 0, 100, 900, 0), nullptr);
  EXPECT_EQ(p.CreateRegionUnits(0, 0, 1200, 100, 0), nullptr);
  EXPECT_TRUE(page.drawer.shapes.empty());

  p.SetBottomMarginUnits(300);
  CPrintRegion* region = p.CreateRegionUnits(100, 100, 500, 400, kFillBlack);
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->Rect(), (PageRect{100, 100, 400, 300}));  // lowered to the bottom limit
  ASSERT_EQ(page.drawer.shapes.size(), 1u);
  EXPECT_FALSE(page.drawer.shapes[0].pen);
  EXPECT_EQ(page.drawer.shapes[0].fill, MakeRgb(0, 0, 0));

  // Rows inside the region count from its inner origin; text on a dark fill is white.
  int next = p.PrintInRegionUnits(*region, 10, 5, 0, 10, "in");
  EXPECT_EQ(next, 10 + 16);
  EXPECT_EQ(page.drawer.texts[0].x, 25 + 106);
  EXPECT_EQ(page.drawer.texts[0].y, 111);
  EXPECT_EQ(page.drawer.texts[0].colour, MakeRgb(255, 255, 255));
  EXPECT_EQ(p.SetColor(0), 0u);  // the text colour came back
}

TEST(PagePrinterShapes, CheckBoxMarkedWithACrossOrAFill) {
  LetterPage page;
  CPagePrinter& p = page.printer;
  p.CheckBox("ok", true, 1.0, 1.0, 36, false, 1, 0, 0);
  EXPECT_EQ(page.drawer.Shapes(DrawnShape::kLine).size(), 2u);
  EXPECT_EQ(page.drawer.texts.at(0).x, 25 + 100 + 100);  // label after twice the box width
  page.drawer.shapes.clear();
  p.CheckBox("ok", true, 2.0, 1.0, 36, false, 1, kFillBlack, 0);
  auto boxes = page.drawer.Shapes(DrawnShape::kRectangle);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].fill, MakeRgb(0, 0, 0));
  EXPECT_EQ(boxes[0].rect.Width(), 50);
}

TEST(PagePrinterTable, RowsPerPageAtLeastOneAndPagesByCeiling) {
  EXPECT_EQ(TableRowsPerPage(11, 1, 0.5), 20);
  EXPECT_EQ(TableRowsPerPage(11, 1, 20), 1);  // a row taller than the page still prints
  EXPECT_EQ(TableRowsPerPage(11, 12, 0.5), 1);
  EXPECT_EQ(TableRowsPerPage(11, 1, 0), 1);
  struct Case {
    int rows, perPage, pages;
  } cases[] = {{0, 20, 0}, {1, 20, 1}, {20, 20, 1}, {21, 20, 2}, {41, 20, 3}, {5, 0, 5}};
  for (const Case& c : cases) EXPECT_EQ(TablePageCount(c.rows, c.perPage), c.pages) << c.rows;

  LetterPage page;
  PrintTableLayout table{1.0, 1.0, 4.0, {1.0, 2.0}, {}, 10};
  for (int i = 0; i < 5; ++i) table.rows.push_back({'r' + std::to_string(i), "x"});
  EXPECT_TRUE(page.printer.PrintTable(table, 0));  // rows 0 and 1 fit
  EXPECT_TRUE(page.printer.PrintTable(table, 2));
  EXPECT_FALSE(page.printer.PrintTable(table, 3));
  ASSERT_NE(page.drawer.Find("r4"), nullptr);
  EXPECT_EQ(page.drawer.Find("r3"), nullptr);
}

// --- pictures -----------------------------------------------------------------------------------

namespace {

struct StarSize {
  int width = 0, height = 0, colours = 0;
};

StarSize SampleStar() {
  CEmbroideryDesign design;
  CDesignBuffers buffers;
  EXPECT_TRUE(design.OpenFile(SamplePath("star/Star.DST"), buffers));
  design.CalcExtents();
  return {design.m_nWidth, design.m_nHeight, static_cast<int>(design.GetColorChangeCount()) + 1};
}

}  // namespace

TEST(PagePrinterPictures, DesignInHoopNeedsAnOpenWorkOrderAHoopAndASize) {
  const std::string star = SamplePath("star/Star.DST");
  struct Case {
    const char* what;
    std::optional<HoopChoice> hoop;
  } cases[] = {
      {"no work order", std::nullopt},
      {"no hoop chosen", HoopChoice{0, 1, 1500, 1500}},
      {"hoop of size 0", HoopChoice{7, 2, 0, 0}},
      {"hoop without height", HoopChoice{7, 2, 1500, 0}},
  };
  for (const Case& c : cases) {
    CRecordingPageDrawer drawer(100);
    CPagePrinter printer(drawer, PageSetup{0, 0, 850, 1100, kMapText, 1}, PagePictures{c.hoop, {}});
    printer.PrintDesignInHoop(1.5, 2, 7.5, 8, star);
    EXPECT_TRUE(drawer.shapes.empty()) << c.what;
  }
}

TEST(PagePrinterPictures, OutlinePerShapeAndTheDesignOnlyWhenItFits) {
  const StarSize star = SampleStar();
  ASSERT_GT(star.width, 0);
  const double big = 1.5 * std::max(star.width, star.height);
  struct Case {
    HoopChoice hoop;
    DrawnShape::Kind outline;
    bool design;
  } cases[] = {
      {{1, 0, big, big}, DrawnShape::kRectangle, true},
      {{6, 1, big, big}, DrawnShape::kEllipse, true},
      {{10, 2, big, big}, DrawnShape::kRoundedRectangle, true},
      // 1.3 times as wide as the hoop: the outline, no design.
      {{10, 2, star.width / 1.3, big}, DrawnShape::kRoundedRectangle, false},
  };
  for (const Case& c : cases) {
    CRecordingPageDrawer drawer(100);
    CPagePrinter printer(drawer, PageSetup{0, 0, 850, 1100, kMapText, 1}, PagePictures{c.hoop, {}});
    printer.PrintDesignInHoop(1.5, 2, 7.5, 8, SamplePath("star/Star.DST"));
    ASSERT_FALSE(drawer.shapes.empty());
    EXPECT_EQ(drawer.shapes[0].kind, c.outline) << c.hoop.shape;
    auto images = drawer.Shapes(DrawnShape::kImage);
    EXPECT_EQ(images.size(), c.design ? 1u : 0u) << c.hoop.shape;
    if (c.design && !images.empty()) {
      EXPECT_GT(images[0].opaquePixels, 100);
    }
  }
  // The circle fills the area less 18 dots of 250 a side; a square hoop shrinks nothing.
  CRecordingPageDrawer drawer(100);
  CPagePrinter printer(drawer, PageSetup{0, 0, 850, 1100, kMapText, 1},
                       PagePictures{HoopChoice{6, 1, big, big}, {}});
  printer.PrintDesignInHoop(1.5, 2, 7.5, 8, SamplePath("star/Star.DST"));
  EXPECT_EQ(drawer.shapes[0].rect, (PageRect{25 + 207, 157, 25 + 793, 743}));
}

TEST(PagePrinterPictures, WideHoopOutlineShrinksTopAndBottom) {
  const StarSize star = SampleStar();
  CRecordingPageDrawer drawer(100);
  // A cap 1200 x 600: ratio 0.5, shrunk by 375 dots of 250 (1.5 inches) at top and bottom.
  CPagePrinter printer(drawer, PageSetup{0, 0, 850, 1100, kMapText, 1},
                       PagePictures{HoopChoice{1, 0, 1200, 600}, {}});
  printer.PrintDesignInHoop(1.5, 2, 7.5, 8, SamplePath("star/Star.DST"));
  ASSERT_FALSE(drawer.shapes.empty());
  EXPECT_EQ(drawer.shapes[0].rect, (PageRect{25 + 207, 157 + 150, 25 + 793, 743 - 150}));
  (void)star;
}

TEST(PagePrinterPictures, ColourListGivesOneSpoolNameCodeAndNumberPerColour) {
  const StarSize star = SampleStar();
  CRecordingPageDrawer drawer(100);
  int lookups = 0;
  ThreadLookup lookup = [&](COLORREF) {
    ++lookups;
    return ThreadMatch{MakeRgb(10, 20, 30), "Rojo 100%", "C-" + std::to_string(lookups)};
  };
  CPagePrinter printer(drawer, PageSetup{0, 0, 850, 1100, kMapText, 1}, PagePictures{{}, lookup});
  printer.PrintColourList(1.6, 0.35, SamplePath("star/Star.DST"));
  EXPECT_EQ(lookups, star.colours);
  const auto* first = drawer.Find("1");
  const auto* last = drawer.Find(std::to_string(star.colours));
  ASSERT_TRUE(first && last);
  EXPECT_EQ(last->y - first->y, (star.colours - 1) * 35);
  EXPECT_EQ(first->x, 25 + printer.ToUnits(0.35 - 0.1, false));
  ASSERT_NE(drawer.Find("Rojo 100%"), nullptr);  // printed as data
  EXPECT_EQ(drawer.Find("Rojo 100%")->x, 25 + 75);
  EXPECT_EQ(printer.State().pointSize, 10);  // the state came back
}

TEST(PagePrinterPictures, MissingFilesPrintNothing) {
  LetterPage page;
  const std::string missing = "/nonexistent/x.dst";
  page.printer.PrintColourList(1, 1, missing);
  page.printer.PrintBitmap(1, 1, 2, 2, missing);
  page.printer.PrintBitmap(1, 1, 2, 2, SamplePath("README.md"));
  page.printer.PrintBitmap(1, 1, 2, 2, "");
  EXPECT_TRUE(page.drawer.shapes.empty());
  EXPECT_TRUE(page.drawer.texts.empty());
  EXPECT_EQ(page.printer.StackDepth(), 0);
}

namespace {

void Le(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A 2 x 1 picture with 1 bit per pixel: a red pixel and a blue one, in one of the three forms.
std::vector<uint8_t> TwoPixelBmp(bool fileHeader, bool oldHeader) {
  std::vector<uint8_t> body;
  if (oldHeader) {
    Le(body, 12, 4), Le(body, 2, 2), Le(body, 1, 2), Le(body, 1, 2), Le(body, 1, 2);
    body.insert(body.end(), {0, 0, 255, 255, 0, 0});  // red, blue (blue, green, red)
  } else {
    Le(body, 40, 4), Le(body, 2, 4), Le(body, 1, 4), Le(body, 1, 2), Le(body, 1, 2);
    for (int i = 0; i < 6; ++i) Le(body, 0, 4);
    body.insert(body.end(), {0, 0, 255, 0, 255, 0, 0, 0});
  }
  const uint32_t bitsAt = static_cast<uint32_t>(body.size()) + (fileHeader ? 14 : 0);
  body.insert(body.end(), {0x40, 0, 0, 0});  // pixel 0 uses entry 0, pixel 1 entry 1
  if (!fileHeader) return body;
  std::vector<uint8_t> file{'B', 'M'};
  Le(file, static_cast<uint32_t>(body.size() + 14), 4), Le(file, 0, 4), Le(file, bitsAt, 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace

TEST(PagePrinterPictures, BitmapsOfEveryHeaderFormPrintAlike) {
  tolv::testing::TempRoot root;
  struct Case {
    const char* name;
    bool fileHeader, oldHeader;
  } cases[] = {{"info", true, false}, {"core", true, true}, {"bare", false, false}, {"barecore", false, true}};
  for (const Case& c : cases) {
    const std::string path = root / (std::string(c.name) + ".bmp");
    std::vector<uint8_t> bytes = TwoPixelBmp(c.fileHeader, c.oldHeader);
    ASSERT_TRUE(WriteFileAtomic(path, std::span<const uint8_t>(bytes)));
    LetterPage page;
    page.printer.PrintBitmap(0.4, 6.5, 1.4, 7.5, path);
    auto images = page.drawer.Shapes(DrawnShape::kImage);
    ASSERT_EQ(images.size(), 1u) << c.name;
    EXPECT_EQ(images[0].rect, (PageRect{25 + 650, 40, 25 + 750, 140})) << c.name;
    ASSERT_EQ(images[0].rgba.size(), 8u) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(images[0].rgba.begin(), images[0].rgba.end()),
              (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}))
        << c.name;
  }
}

TEST(PagePrinterPictures, ALogoStoredAsADrivePathPrints) {
  tolv::testing::TempRoot root;
  ASSERT_TRUE(MakeDirectories(root / "Logos"));
  std::vector<uint8_t> bytes = TwoPixelBmp(true, false);
  ASSERT_TRUE(WriteFileAtomic(root / "Logos/Mi Logo.bmp", std::span<const uint8_t>(bytes)));
  for (const char* stored : {"C:\\Logos\\Mi Logo.bmp", "c:\\LOGOS\\mi logo.BMP", "C:/Logos/Mi Logo.bmp"}) {
    LetterPage page;
    page.printer.PrintBitmap(0.4, 6.5, 1.4, 7.5, stored);
    auto images = page.drawer.Shapes(DrawnShape::kImage);
    ASSERT_EQ(images.size(), 1u) << stored;
    EXPECT_EQ(images[0].rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255})) << stored;
  }
}

namespace {

// A 1-bit picture of `width` x `height`: red on the left of column `split`, blue from it on.
std::vector<uint8_t> SplitBmp(int width, int height, int split) {
  const uint32_t rowBytes = (static_cast<uint32_t>(width) + 31) / 32 * 4;
  std::vector<uint8_t> file{'B', 'M'};
  const uint32_t bitsAt = 14 + 40 + 3 * 4;
  Le(file, bitsAt + rowBytes * height, 4), Le(file, 0, 4), Le(file, bitsAt, 4);
  Le(file, 40, 4), Le(file, static_cast<uint32_t>(width), 4), Le(file, static_cast<uint32_t>(height), 4);
  Le(file, 1, 2), Le(file, 1, 2);
  for (int i = 0; i < 6; ++i) Le(file, i == 4 ? 2 : 0, 4);  // two colours in use
  file.insert(file.end(), {0, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0});  // red, blue, (unused)
  std::vector<uint8_t> row(rowBytes, 0);
  for (int x = split; x < width; ++x) row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
  for (int y = 0; y < height; ++y) file.insert(file.end(), row.begin(), row.end());
  return file;
}

}  // namespace

TEST(PagePrinterPictures, APictureLeftOutSaysWhy) {
  tolv::testing::TempRoot root;
  std::vector<uint8_t> bytes = TwoPixelBmp(true, false);
  ASSERT_TRUE(WriteFileAtomic(root / "logo.bmp", std::span<const uint8_t>(bytes)));
  // Over the 64 MB a printed picture may have; sparse, so nothing that large is written.
  std::ofstream(root / "huge.bmp") << "BM";
  std::filesystem::resize_file(root / "huge.bmp", (uint64_t{64} << 20) + 1);
  struct Case {
    std::string path;
    std::string reasonHolds;  // empty: printed, or nothing to print, with nothing to say
  } cases[] = {
      {root / "logo.bmp", ""},
      {"", ""},
      {root / "missing.bmp", "missing.bmp"},
      {root / "huge.bmp", "File too large"},
      {SamplePath("README.md"), "no es un archivo BMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LetterPage page;
    const std::string reason = page.printer.PrintBitmap(0.4, 6.5, 1.4, 7.5, c.path);
    EXPECT_EQ(page.drawer.Shapes(DrawnShape::kImage).size(), c.path == root / "logo.bmp" ? 1u : 0u);
    if (c.reasonHolds.empty()) {
      EXPECT_EQ(reason, "");
    } else {
      EXPECT_NE(reason.find("no se imprimió"), std::string::npos) << reason;
      EXPECT_NE(reason.find(c.reasonHolds), std::string::npos) << reason;
    }
  }
}

TEST(PagePrinterPictures, ALargeLogoIsDecodedOnceAtThePrintedSize) {
  tolv::testing::TempRoot root;
  // 6000 x 4000 pixels, printed one inch square on a 100-dot page: the picture handed to the
  // page is 100 x 100, not the logo's 24 million pixels.
  std::vector<uint8_t> bytes = SplitBmp(6000, 4000, 1530);
  ASSERT_TRUE(WriteFileAtomic(root / "logo.bmp", std::span<const uint8_t>(bytes)));
  LetterPage page;
  page.printer.PrintBitmap(0.4, 6.5, 1.4, 7.5, root / "logo.bmp");
  auto images = page.drawer.Shapes(DrawnShape::kImage);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].rect, (PageRect{25 + 650, 40, 25 + 750, 140}));
  ASSERT_EQ(images[0].imageWidth, 100);
  ASSERT_EQ(images[0].imageHeight, 100);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &images[0].rgba[4 * (size_t{100} * y + x)];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(pixel(5, 50), (std::vector<int>{255, 0, 0, 255}));   // red on the left
  EXPECT_EQ(pixel(24, 10), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(26, 90), (std::vector<int>{0, 0, 255, 255}));  // blue on the right
  EXPECT_EQ(pixel(99, 99), (std::vector<int>{0, 0, 255, 255}));
  // The pixel over the edge (columns 1500 to 1559) mixes both.
  std::vector<int> edge = pixel(25, 50);
  EXPECT_GT(edge[0], 100);
  EXPECT_GT(edge[2], 100);
  EXPECT_EQ(edge[1], 0);
}
