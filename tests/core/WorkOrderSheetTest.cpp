#include <gtest/gtest.h>

#include "support/RecordingPageDrawer.h"
#include "support/TempRoot.h"
#include "platform/FileAccess.h"
#include "workorders/JobFileName.h"
#include "workorders/MachineRecords.h"
#include "workorders/WorkOrderPrint.h"
#include "workorders/WorkOrderSheet.h"

using namespace tolv;
using tolv::testing::CRecordingPageDrawer;
using tolv::testing::DrawnShape;
using tolv::testing::SamplePath;

TEST(WorkOrderEstimate, MinutesFromPiecesHeadsAndStitches) {
  struct Case {
    int pieces;
    const char* heads;
    int stitches;
    long long minutes;
    const char* text;
  } cases[] = {
      {25, "4", 9000, 84, "0 dias 1 horas 24 min"},  // 7 rounds of 9000 at 750 a minute
      {1, "1", 1, 1, "0 dias 0 horas 1 min"},        // a fraction of a minute rounds up
      {0, "4", 9000, 0, "0 dias 0 horas 0 min"},
      {4, "0", 750, 4, "0 dias 0 horas 4 min"},      // 0 heads count as one
      {4, "seis", 750, 4, "0 dias 0 horas 4 min"},   // so does a head count that is no number
      {4, "", 750, 4, "0 dias 0 horas 4 min"},       // and none at all (no machine chosen)
      {4, "-2", 750, 4, "0 dias 0 horas 4 min"},
      {4, "2x", 750, 4, "0 dias 0 horas 4 min"},
      {5, "2", 750, 3, "0 dias 0 horas 3 min"},
      {2000, "1", 1125, 3000, "2 dias 2 horas 0 min"},
      {-3, "1", 750, 0, "0 dias 0 horas 0 min"},
  };
  for (const Case& c : cases) {
    long long m = EstimatedMinutes(c.pieces, c.heads, c.stitches);
    EXPECT_EQ(m, c.minutes) << c.pieces << " / " << c.heads << " x " << c.stitches;
    EXPECT_EQ(EstimateText(m), c.text);
  }
}

TEST(WorkOrderSheetText, HoopTextPerShape) {
  struct Case {
    std::optional<HoopChoice> hoop;
    const char* text;
  } cases[] = {
      {std::nullopt, "Gorra"},  // no work-order window
      {HoopChoice{1, 0, 1200, 600}, "Gorra"},
      {HoopChoice{7, 1, 1200, 1200}, "Bastidor Circular de 12.00 cm de diametro"},
      {HoopChoice{14, 2, 4100, 3000}, "Bastidor Rectangular de 41.00 cm x 30.00 cm"},
      {HoopChoice{3, 5, 100, 100}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HoopText(c.hoop), c.text);
}

TEST(WorkOrderSheetText, HeadsAreReadOnlyInsideTheMachineTable) {
  tolv::testing::TempRoot root;
  MachineTable table;
  table.Load(root / "none");  // an empty table
  EXPECT_EQ(MachineHeadsAt(table, -1), "");
  EXPECT_EQ(MachineHeadsAt(table, 0), "");
  EXPECT_EQ(MachineHeadsAt(table, 5), "");
}

TEST(WorkOrderSheetText, DateAndTimeTexts) {
  std::tm t{};
  t.tm_year = 2026 - 1900, t.tm_mon = 0, t.tm_mday = 5, t.tm_hour = 7, t.tm_min = 4, t.tm_sec = 9;
  EXPECT_EQ(SheetDate(t), "05/01/2026");
  EXPECT_EQ(SheetTime(t), "07:04:09.");
}

namespace {

WorkOrderSheetData SampleSheet() {
  WorkOrderSheetData d;
  d.company = {"Bordados 100%", "Calle %s 5", "", "555-%d", "a@b.c", "www.example.com", ""};
  d.client = "Club 50%n";
  d.operatorName = "Ana";
  d.placement = "Camisa";
  d.pieces = 25;
  d.stitches = 9000;
  d.colorChanges = 2;
  d.machineIndex = 2;
  d.heads = "4";
  d.fabric = MakeRgb(200, 10, 10);
  d.printedHoop = HoopChoice{8, 1, 1500, 1500};
  d.date = "05/01/2026";
  d.time = "07:04:09.";
  return d;
}

// The sample star filed as a job of machine 3, as the work order saves it.
struct StarJob {
  tolv::testing::TempRoot root;
  std::string path;
  StarJob() {
    JobNameFields fields;
    fields.designPath = "C:\\Disenos\\Star.DST";
    fields.start = COleDateTime(2026, 1, 5, 7, 0, 0);
    fields.machineNumber = 3;
    path = root / BuildJobFileName(fields);
    EXPECT_TRUE(CopyFileSafely(SamplePath("star/Star.DST"), path));
  }
};

// A letter page at 100 dots per inch: the quarter-inch offset is 25.
struct SheetPage {
  CRecordingPageDrawer drawer{100};
  CPagePrinter printer{drawer, PageSetup{0, 0, 850, 1100, kMapText, 1}};
};

}  // namespace

TEST(WorkOrderSheetLayout, TextsArePrintedAsTypedWhereTheSheetPutsThem) {
  SheetPage page;
  StarJob job;
  PrintWorkOrder(page.printer, job.path, SampleSheet());
  const CRecordingPageDrawer& d = page.drawer;
  struct Expect {
    const char* text;
    int x, y;  // -1: anywhere
  } expected[] = {
      {"Bordados 100%", 65, 25},
      {"Calle %s 5", 65, -1},
      {"Tel: 555-%d", 65, -1},
      {"Email: a@b.c", 65, -1},
      {"Sitio: www.example.com", 65, -1},
      {"05/01/2026", -1, 60},
      {"07:04:09.", -1, 80},
      {"ORDEN DE TRABAJO", -1, 110},
      {"MAQUINA: 3", -1, 20},
      {"Color de la tela", 235, 819},  // 8.2 inches, truncated
      {"Nombre: STAR.DST", 235, -1},
      {"Cliente: Club 50%n", 235, -1},
      {"Operador: Ana", 235, -1},
      {"Piezas: 25", 235, -1},
      {"Prenda: Camisa", 235, -1},
      {"Puntadas: 9000", 235, -1},
      {"Colores: 3", 235, -1},
      {"Maquina: 3", 235, -1},
      {"Cabezas: 4", 235, -1},
      {"Tiempo estimado: 0 dias 1 horas 24 min", 235, -1},
      {"Bastidor Circular de 15.00 cm de diametro", -1, 770},
  };
  for (const Expect& e : expected) {
    const auto* t = d.Find(e.text);
    ASSERT_NE(t, nullptr) << e.text;
    if (e.x >= 0) {
      EXPECT_EQ(t->x, e.x) << e.text;
    }
    if (e.y >= 0) {
      EXPECT_EQ(t->y, e.y) << e.text;
    }
  }
  // The notice beside the company name starts on its row (and may wrap at the page's edge).
  bool notice = false;
  for (const auto& t : d.texts) notice |= t.text.rfind("Pulse la tecla", 0) == 0 && t.x == 565 && t.y == 25;
  EXPECT_TRUE(notice);
  // Titles and the company name in their sizes and weights, all in the sheet's face.
  EXPECT_TRUE(d.Find("Bordados 100%")->font.bold);
  EXPECT_TRUE(d.Find("ORDEN DE TRABAJO")->font.bold);
  EXPECT_FALSE(d.Find("MAQUINA: 3")->font.bold);
  EXPECT_EQ(d.Find("ORDEN DE TRABAJO")->font.pixelHeight, 28);
  EXPECT_EQ(d.Find("Piezas: 25")->font.face, "ARIAL");
  // The data block goes down line by line, each below the one before.
  EXPECT_LT(d.Find("Nombre: STAR.DST")->y, d.Find("Cliente: Club 50%n")->y);
  EXPECT_LT(d.Find("Cabezas: 4")->y, d.Find("Tiempo estimado: 0 dias 1 horas 24 min")->y);
  // The letterhead's empty second address line takes no row of its own.
  EXPECT_EQ(d.Find("Tel: 555-%d")->y - d.Find("Calle %s 5")->y,
            d.Find("Email: a@b.c")->y - d.Find(" ")->y);
}

TEST(WorkOrderSheetLayout, FrameSwatchHoopAndDesign) {
  SheetPage page;
  StarJob job;
  PrintWorkOrder(page.printer, job.path, SampleSheet());
  const CRecordingPageDrawer& d = page.drawer;
  auto lines = d.Shapes(DrawnShape::kLine);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].rect, (PageRect{25 + 200, 800, 25 + 800, 800}));   // design above, data below
  EXPECT_EQ(lines[1].rect, (PageRect{25 + 20, 150, 25 + 800, 150}));    // top of the box
  EXPECT_EQ(lines[4].rect, (PageRect{25 + 200, 150, 25 + 200, 1050}));  // the colours' strip
  // The fabric swatch.
  bool swatch = false;
  for (const DrawnShape& s : d.Shapes(DrawnShape::kRectangle))
    swatch |= s.fill == MakeRgb(200, 10, 10) &&
              s.rect == PageRect{25 + page.printer.ToUnits(3.8, false), page.printer.ToUnits(8.2, true),
                                 25 + 500, page.printer.ToUnits(8.35, true)};
  EXPECT_TRUE(swatch);
  EXPECT_EQ(d.Shapes(DrawnShape::kEllipse).size(), 1u);
  auto images = d.Shapes(DrawnShape::kImage);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].rect, (PageRect{25 + 200, 150, 25 + 800, 750}));
  EXPECT_GT(images[0].opaquePixels, 1000);
  EXPECT_EQ(page.printer.StackDepth(), 0);
}

TEST(WorkOrderSheetLayout, WithoutAJobFileOrAMachine) {
  SheetPage page;
  WorkOrderSheetData data = SampleSheet();
  data.printedHoop.reset();  // no work-order window
  data.machineIndex = -1;
  data.heads = "";
  PrintWorkOrder(page.printer, "", data);
  const CRecordingPageDrawer& d = page.drawer;
  EXPECT_NE(d.Find("Nombre: "), nullptr);
  EXPECT_NE(d.Find("MAQUINA: 0"), nullptr);
  EXPECT_NE(d.Find("Gorra"), nullptr);
  EXPECT_NE(d.Find("Tiempo estimado: 0 dias 5 horas 0 min"), nullptr);  // one head
  EXPECT_TRUE(d.Shapes(DrawnShape::kImage).empty());
  EXPECT_TRUE(d.Shapes(DrawnShape::kEllipse).empty());
}

TEST(WorkOrderSheetLayout, TheDesignNameComesFromTheFilesOwnName) {
  SheetPage page;
  PrintWorkOrder(page.printer, "/trabajos/mis_bordados/Rosa.dst", SampleSheet());
  EXPECT_NE(page.drawer.Find("Nombre: ROSA.DST"), nullptr);
}

// A logo the shop chose but the page cannot show is told; the form's placeholder, which names no
// file, is left out quietly as it always was.
TEST(WorkOrderSheetLayout, ALogoLeftOutIsToldOnlyWhenItsFileIsThere) {
  tolv::testing::TempRoot root;
  const std::string notABmp = root / "logo.bmp";
  ASSERT_TRUE(WriteFileAtomic(notABmp, std::string_view("not a picture")));
  struct Case {
    std::string logo;
    bool told;
  } cases[] = {{"Mi Logo", false}, {"", false}, {root / "gone.bmp", false}, {notABmp, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logo);
    SheetPage page;
    WorkOrderSheetData data = SampleSheet();
    data.company.logo = c.logo;
    const std::string leftOut = PrintWorkOrder(page.printer, "", data);
    EXPECT_EQ(!leftOut.empty(), c.told) << leftOut;
    if (c.told) {
      EXPECT_NE(leftOut.find("logo.bmp"), std::string::npos) << leftOut;
    }
  }
}

TEST(WorkOrderPrintedHoop, TheHoopNumberOnTheMachinesMakeFromItsTable) {
  struct Case {
    const char* maker;
    int hoop;
    std::optional<HoopChoice> expected;
  } cases[] = {
      {"Tajima", 0, std::nullopt},
      {"Tajima", 1, HoopChoice{1, 0, 1200, 600}},
      {"Swf", 5, HoopChoice{5, 0, 3600, 600}},
      {"Barudan", 7, HoopChoice{7, 1, 1200, 1200}},
      {"Barudan_DS", 12, HoopChoice{12, 2, 4600, 4300}},
      {"Barudan", 13, std::nullopt},  // the Barudan list ends at 12
      {"Swf", 12, HoopChoice{12, 2, 1600, 1700}},
      {"Tajima", 12, HoopChoice{12, 2, 3300, 3300}},
      {"Happy", 12, HoopChoice{12, 2, 4600, 4300}},  // other makes take the Barudan table
      {"Tajima", 17, std::nullopt},
      {"Tajima", -1, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<HoopChoice> hoop = PrintedHoopFor(c.maker, c.hoop);
    ASSERT_EQ(hoop.has_value(), c.expected.has_value()) << c.maker << " " << c.hoop;
    if (!hoop) continue;
    EXPECT_EQ(hoop->shape, c.expected->shape) << c.maker << " " << c.hoop;
    EXPECT_EQ(hoop->width, c.expected->width) << c.maker << " " << c.hoop;
    EXPECT_EQ(hoop->height, c.expected->height) << c.maker << " " << c.hoop;
  }
}
