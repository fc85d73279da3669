// The work order's hoop: the make's list with its pictures, the size each choice gives, the caps'
// placement, the hoop's outline picture, the design drawn inside the hoop in the fabric colour,
// and the stitches sent.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <filesystem>
#include <fstream>

#include "GuiPump.h"
#include "NoWorkOrderFiling.h"
#include "Screenshot.h"
#include "HoopPainting.h"
#include "WorkOrderParts.h"
#include "colours/ThreadChart.h"
#include "colours/gui/ThreadListBox.h"
#include "support/WmfFiles.h"
#include "ui/BitmapComboBox.h"
#include "workorders/HoopGeometry.h"
#include "workorders/HoopPictures.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

using namespace tolv;
namespace fs = std::filesystem;

namespace {

using tolv::testing::NoFiling;

const std::string kShipped = std::string(TOLVARINE_SAMPLES_DIR) + "/../../../res";

class WorkOrderHoop : public ::testing::Test, protected tolv::testing::WorkOrderParts {
 protected:
  NoFiling filing;
  HoopLists hoops = BuildHoopLists(kShipped + "/bastidores", kShipped);
  CWorkOrderContext context{records, stock, settings, buffers, options, filing};

  void SetUp() override {
    Machine(1, "1 Tajima 6 12 COM3");
    Machine(2, "2 Happy 1 9 COM4");
    context.hoops = &hoops;
    context.tell = [](const std::string&) {};
    context.status = [](const std::string&) {};
  }

  // A pixel as "rgb(r, g, b)", so a failure says which colour it found.
  static std::string At(const wxImage& image, int x, int y) {
    return Text(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
  }
  static std::string Text(const wxColour& c) { return c.GetAsString(wxC2S_CSS_SYNTAX).ToStdString(); }

  static wxImage Paint(CWorkOrderBar& pane) { return tolv::testing::PaintHoopArea(pane); }
};

}  // namespace

TEST_F(WorkOrderHoop, MachineOneOffersItsMakesHoopsWithPicturesAndTheirSizes) {
  CWorkOrderDlg dlg(nullptr, context, Inputs());
  ASSERT_TRUE(dlg.IsBuilt()) << dlg.BuildError();
  CWorkOrderBar& pane = *dlg.WorkOrder();
  ASSERT_TRUE(pane.SelectMachineByNumber(1));
  pane.OnMachineChanged();
  ASSERT_EQ(pane.HoopCombo()->GetCount(), 17u);
  EXPECT_EQ(pane.HoopCombo()->GetString(12), " 33cm x 33cm");
  EXPECT_GT(pane.HoopCombo()->TallestPicture(), 0);  // the pictures are in the list
  pane.SelectHoop(12);
  EXPECT_EQ(pane.HoopWidth(), 3300);
  EXPECT_EQ(pane.HoopShapeChosen(), HoopShape::kRectangular);
  // A cap puts the placement on "Gorra" and gives the cap's size.
  pane.SelectHoop(3);
  EXPECT_EQ(pane.PlacementCombo()->GetSelection(), kCapPlacement);
  EXPECT_EQ(pane.HoopHeight(), 600);
  EXPECT_EQ(pane.HoopShapeChosen(), HoopShape::kCap);
  // Another maker: the Barudan list, and the Barudan sizes with it.
  ASSERT_TRUE(pane.SelectMachineByNumber(2));
  pane.OnMachineChanged();
  ASSERT_EQ(pane.HoopCombo()->GetCount(), 13u);
  pane.SelectHoop(10);
  EXPECT_EQ(pane.HoopCombo()->GetString(10), "30cm x 30cm");
  EXPECT_EQ(pane.HoopWidth(), 3000);
}

TEST_F(WorkOrderHoop, TheDesignIsDrawnInsideTheHoopInTheFabricColour) {
  CWorkOrderDlg dlg(nullptr, context, Inputs());
  CWorkOrderBar& pane = *dlg.WorkOrder();
  ASSERT_TRUE(pane.HasDesign());
  ASSERT_TRUE(pane.SelectMachineByNumber(1));
  pane.OnMachineChanged();
  pane.HoopArea()->SetClientSize(260, 240);
  pane.SetFabricColor(MakeRgb(20, 160, 40));
  pane.SelectHoop(6);  // the 9 cm circle: the 59 mm star fits
  wxImage image = Paint(pane);
  // Fabric green just inside the circle's edge, off the design; the corners stay outside.
  EXPECT_EQ(wxColour(image.GetRed(130, 22), image.GetGreen(130, 22), image.GetBlue(130, 22)),
            wxColour(20, 160, 40));
  EXPECT_NE(wxColour(image.GetRed(12, 12), image.GetGreen(12, 12), image.GetBlue(12, 12)),
            wxColour(20, 160, 40));
  // Something other than fabric is drawn at the centre: the design.
  int designPixels = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 110; x < 150; ++x)
      if (wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) !=
          wxColour(20, 160, 40))
        ++designPixels;
  EXPECT_GT(designPixels, 20);
  // A progress count beyond the design's stitches is held to them.
  pane.ShowSendProgress(1 << 30);
  EXPECT_EQ(pane.StitchesShownSent(), static_cast<int>(pane.Design().GetStitchCount()));
  pane.ShowSendProgress(-5);
  EXPECT_EQ(pane.StitchesShownSent(), 0);
}

namespace {

const wxColour kRedPen(200, 0, 0), kBlueBox(0, 0, 220), kGreenWedge(0, 160, 0), kMagentaSquare(255, 0, 255);

// A picture of the test's own in a 1000 x 1000 window: a thick red line along the top, a blue box
// at the bottom and a green wedge at the left, all without outline, and a magenta square over the
// middle where the design lies.
tolv::testing::WmfFile OwnPicture() {
  auto rgb = [](const wxColour& c) { return MakeRgb(c.Red(), c.Green(), c.Blue()); };
  tolv::testing::WmfFile picture(0, 0, 1000, 1000, 4);
  picture.Window(0, 0, 1000, 1000).Pen(rgb(kRedPen), 40).Pen(0, 0, 5).Brush(rgb(kBlueBox)).Brush(rgb(kGreenWedge));
  picture.Select(0).Poly(wmf::kPolyline, {400, 60, 600, 60});
  picture.Select(1).Select(2).Rectangle(420, 880, 580, 940);
  picture.Select(3).Poly(wmf::kPolygon, {80, 450, 200, 400, 200, 600});
  picture.Brush(rgb(kMagentaSquare)).Select(4);  // no place left for it: the green brush stays
  picture.Record(wmf::kDeleteObject, {2}).Brush(rgb(kMagentaSquare)).Select(2).Rectangle(300, 300, 700, 700);
  return picture;
}

}  // namespace

// The picture is played over the hoop's outline grown by 2 pixels, before the design, for every
// hoop but the caps. The circle and the square of these hoops fill the whole hoop area, whose
// margin is 10 pixels.
TEST_F(WorkOrderHoop, TheHoopsOwnPictureIsPlayedOverItsOutlineUnderTheDesign) {
  const std::string images = root / "imagenes";
  fs::create_directories(images);
  OwnPicture().Write(images + "/circular.WMF");
  OwnPicture().Write(images + "/rectangular.WMF");
  hoops.imagesFolder = images;
  CWorkOrderDlg dlg(nullptr, context, Inputs());
  CWorkOrderBar& pane = *dlg.WorkOrder();
  ASSERT_TRUE(pane.HasDesign());
  ASSERT_TRUE(pane.SelectMachineByNumber(1));
  pane.OnMachineChanged();
  const wxColour fabric(240, 230, 200);
  pane.SetFabricColor(MakeRgb(fabric.Red(), fabric.Green(), fabric.Blue()));
  const wxSize size = pane.HoopArea()->GetClientSize();
  ASSERT_GT(size.x, 100);
  ASSERT_GT(size.y, 100);
  // Where a point of the picture's window lands.
  auto x = [&](int at) { return 8 + at * (size.x - 16) / 1000; };
  auto y = [&](int at) { return 8 + at * (size.y - 16) / 1000; };
  for (int hoop : {6, 10}) {  // the 9 cm circle and the 15 cm square
    SCOPED_TRACE(hoop);
    pane.SelectHoop(hoop);
    ASSERT_TRUE(pane.HasHoopPicture());
    const wxImage image = Paint(pane);
    EXPECT_EQ(At(image, x(500), y(60)), Text(kRedPen));
    EXPECT_EQ(At(image, x(500), y(910)), Text(kBlueBox));
    EXPECT_EQ(At(image, x(150), y(480)), Text(kGreenWedge));
    // The design is drawn over the magenta square, not under it.
    int magenta = 0, design = 0;
    for (int py = y(350); py < y(650); ++py)
      for (int px = x(350); px < x(650); ++px) ++(At(image, px, py) == Text(kMagentaSquare) ? magenta : design);
    EXPECT_GT(magenta, 0);
    EXPECT_GT(design, 20);
  }
  // A cap's outline has no picture.
  pane.SelectHoop(3);
  EXPECT_NE(At(Paint(pane), x(500), y(910)), Text(kBlueBox));
  // A picture that is missing, or no picture at all, leaves the hoop without one; its outline is
  // drawn as ever.
  for (const char* bytes : {"", "not a picture"}) {
    fs::remove(images + "/rectangular.WMF");
    if (*bytes) std::ofstream(images + "/rectangular.WMF") << bytes;
    pane.SelectHoop(11);
    EXPECT_FALSE(pane.HasHoopPicture());
    const wxImage image = Paint(pane);
    EXPECT_EQ(At(image, x(500), y(910)), Text(fabric));
    EXPECT_NE(At(image, x(500), 10), Text(fabric));  // the outline
  }
}

// The pictures the program ships, played in the pane as the operator sees them.
TEST_F(WorkOrderHoop, TheShippedHoopPicturesAreShownInThePane) {
  hoops.imagesFolder = kShipped + "/imagenes";
  CWorkOrderDlg dlg(nullptr, context, Inputs());
  CWorkOrderBar& pane = *dlg.WorkOrder();
  ASSERT_TRUE(pane.SelectMachineByNumber(1));
  pane.OnMachineChanged();
  pane.SetFabricColor(MakeRgb(70, 110, 170));
  dlg.Show();
  const struct {
    int hoop;
    const char* artefact;
  } shown[] = {{0, "work-order-no-hoop-picture.png"},
               {6, "work-order-round-hoop-picture.png"},
               {10, "work-order-square-hoop-picture.png"}};
  for (const auto& s : shown) {
    SCOPED_TRACE(s.hoop);
    pane.SelectHoop(s.hoop);
    ASSERT_TRUE(pane.HasHoopPicture());
    tolv::testing::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    tolv::testing::SaveScreenshot(&dlg, s.artefact);
  }
  // The round hoop's ring, in the ring's brown, lies along the outline's top.
  pane.SelectHoop(6);
  const wxImage image = Paint(pane);
  const int middle = image.GetWidth() / 2;
  int ring = 0;
  for (int y = 8; y < 20; ++y) ring += At(image, middle, y) == Text(wxColour(150, 96, 40));
  EXPECT_GE(ring, 3);
}

// An order whose design cannot be read has no colours of its own: before its hoop area is drawn
// the list takes the threads of the stock chart "Stock.tdb"; without the chart it stays empty. An
// order with its design keeps the design's colours.
TEST_F(WorkOrderHoop, AnEmptyColourListTakesTheStockChartBeforeTheDrawing) {
  CWorkOrderInputs unreadable = Inputs();
  unreadable.m_strJobPath = root / "Bordados/perdido.dst";
  {
    CWorkOrderDlg dlg(nullptr, context, unreadable);
    CWorkOrderBar& pane = *dlg.WorkOrder();
    ASSERT_FALSE(pane.HasDesign());
    Paint(pane);
    EXPECT_EQ(pane.ColorList().Rows().GetCount(), 0u);  // no chart yet
  }
  const std::string threads = root / "Tolvarine/Hilos";
  fs::create_directories(threads);
  std::vector<CThreadItem> chart;
  for (const char* name : {"Negro", "Blanco", "Rojo"})
    chart.emplace_back(MakeRgb(int(chart.size()) * 100, 0, 0), name, std::to_string(1000 + chart.size()), 0,
                       "Madeira", "RAYON", 0, 0, 0, "-", 0);
  ASSERT_TRUE(WriteThreadChart(threads + "/Stock.tdb", "Stock", chart));
  {
    CWorkOrderDlg dlg(nullptr, context, unreadable);
    CWorkOrderBar& pane = *dlg.WorkOrder();
    EXPECT_EQ(pane.ColorList().Rows().GetCount(), 0u);
    Paint(pane);
    const CThreadRowList& rows = pane.ColorList().Rows();
    ASSERT_EQ(rows.GetCount(), 3u);
    EXPECT_EQ(rows.GetAt(2).m_strName, "Rojo");
    EXPECT_EQ(rows.GetAt(2).m_crColor, MakeRgb(200, 0, 0));
    Paint(pane);
    EXPECT_EQ(rows.GetCount(), 3u);  // loaded once
  }
  CWorkOrderDlg dlg(nullptr, context, Inputs());
  Paint(*dlg.WorkOrder());
  EXPECT_EQ(dlg.WorkOrder()->ColorList().Rows().GetCount(), 2u);  // the star's own two colours
}
