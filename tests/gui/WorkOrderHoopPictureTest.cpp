// The hoop's outline picture in the work order: drawn once into the kept hoop and only copied by a
// repaint; a picture too heavy to draw leaves the hoop without it and is told of once; and an
// enhanced metafile is played over the hoop as a placeable one is.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <filesystem>
#include <fstream>

#include "NoWorkOrderFiling.h"
#include "HoopPainting.h"
#include "WorkOrderParts.h"
#include "support/EmfFiles.h"
#include "support/HeavyPictures.h"
#include "support/WmfFiles.h"
#include "workorders/HoopPictures.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

using namespace tolv;
namespace fs = std::filesystem;

namespace {

using tolv::testing::NoFiling;

const std::string kShipped = std::string(TOLVARINE_SAMPLES_DIR) + "/../../../res";
const wxColour kFabric(240, 230, 200), kBlueBox(0, 0, 220), kRedRing(200, 0, 0);

class WorkOrderHoopPicture : public ::testing::Test, protected tolv::testing::WorkOrderParts {
 protected:
  std::string images = root / "imagenes";
  NoFiling filing;
  HoopLists hoops = BuildHoopLists(kShipped + "/bastidores", kShipped);
  CWorkOrderContext context{records, stock, settings, buffers, options, filing};
  std::vector<std::string> told;

  void SetUp() override {
    Machine(1, "1 Tajima 6 12 COM3");
    fs::create_directories(images);
    hoops.imagesFolder = images;
    context.hoops = &hoops;
    context.tell = [this](const std::string& text) { told.push_back(text); };
    context.status = [](const std::string&) {};
  }

  static void Ready(CWorkOrderBar& pane) {
    ASSERT_TRUE(pane.SelectMachineByNumber(1));
    pane.OnMachineChanged();
    pane.SetFabricColor(MakeRgb(kFabric.Red(), kFabric.Green(), kFabric.Blue()));
  }

  static wxImage Paint(CWorkOrderBar& pane) { return tolv::testing::PaintHoopArea(pane); }
  static wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }
  // Where a point of a picture's 1000 x 1000 window lands in a hoop filling the area.
  static wxPoint Where(CWorkOrderBar& pane, int x, int y) {
    const wxSize size = pane.HoopArea()->GetClientSize();
    return {8 + x * (size.x - 16) / 1000, 8 + y * (size.y - 16) / 1000};
  }
};

// A placeable picture of a blue box at the bottom and a red ring, as the square hoops have it.
tolv::testing::WmfFile LightPicture() {
  tolv::testing::WmfFile picture(0, 0, 1000, 1000, 4);
  picture.Pen(MakeRgb(200, 0, 0), 20).Select(0).Pen(0, 0, 5).Brush(MakeRgb(0, 0, 220)).HollowBrush();
  picture.Select(3).Ellipse(100, 100, 900, 900).Select(1).Select(2).Rectangle(420, 880, 580, 940);
  return picture;
}

}  // namespace

TEST_F(WorkOrderHoopPicture, TheHoopWithItsPictureIsDrawnOnceAndARepaintOnlyCopiesIt) {
  LightPicture().Write(images + "/rectangular.WMF");
  CWorkOrderDlg dlg(nullptr, context, Inputs());
  CWorkOrderBar& pane = *dlg.WorkOrder();
  Ready(pane);
  pane.SelectHoop(10);
  ASSERT_TRUE(pane.HasHoopPicture());
  const int before = pane.HoopPicturePlays();
  const wxImage first = Paint(pane);
  EXPECT_EQ(pane.HoopPicturePlays(), before + 1);
  const wxPoint box = Where(pane, 500, 910);
  EXPECT_EQ(At(first, box.x, box.y), kBlueBox);
  // Repaints copy the kept hoop: the picture is not played again, and shows as it did.
  for (int i = 0; i < 3; ++i) {
    const wxImage again = Paint(pane);
    EXPECT_EQ(At(again, box.x, box.y), kBlueBox);
  }
  EXPECT_EQ(pane.HoopPicturePlays(), before + 1);
  // Another fabric, size or hoop draws it anew, once.
  pane.SetFabricColor(MakeRgb(20, 160, 40));
  Paint(pane);
  Paint(pane);
  EXPECT_EQ(pane.HoopPicturePlays(), before + 2);
  pane.HoopArea()->SetClientSize(300, 280);
  Paint(pane);
  Paint(pane);
  EXPECT_EQ(pane.HoopPicturePlays(), before + 3);
  pane.SelectHoop(11);
  const wxImage other = Paint(pane);
  Paint(pane);
  EXPECT_EQ(pane.HoopPicturePlays(), before + 4);
  const wxPoint moved = Where(pane, 500, 910);
  EXPECT_EQ(At(other, moved.x, moved.y), kBlueBox);
  EXPECT_TRUE(told.empty());
}

// Each heavy picture is refused as its hoop is chosen: the hoop is drawn without it, in its fabric
// and outline, and the user is told once of each picture, however often its hoops are chosen,
// drawn or opened in another order.
TEST_F(WorkOrderHoopPicture, AHeavyPictureLeavesTheHoopWithoutItAndIsToldOnce) {
  for (const tolv::testing::HeavyPicture& heavy : tolv::testing::HeavyPictures()) {
    SCOPED_TRACE(heavy.what);
    told.clear();
    fs::remove(images + "/rectangular.WMF");
    std::ofstream(images + "/rectangular.WMF", std::ios::binary)
        .write(reinterpret_cast<const char*>(heavy.bytes.data()), std::streamsize(heavy.bytes.size()));
    for (int order = 0; order < 2; ++order) {
      CWorkOrderDlg dlg(nullptr, context, Inputs());
      CWorkOrderBar& pane = *dlg.WorkOrder();
      Ready(pane);
      for (int hoop : {10, 11, 10}) {
        pane.SelectHoop(hoop);
        EXPECT_FALSE(pane.HasHoopPicture());
        const wxImage image = Paint(pane);
        const wxPoint inside = Where(pane, 500, 850);  // off the design
        EXPECT_EQ(At(image, inside.x, inside.y), kFabric);
        EXPECT_NE(At(image, inside.x, 10), kFabric);  // the outline
      }
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("demasiado pesada"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("rectangular.WMF"), std::string::npos) << told[0];
  }
  // The same name with a picture the window can draw is drawn.
  LightPicture().Write(images + "/rectangular.WMF");
  CWorkOrderDlg dlg(nullptr, context, Inputs());
  CWorkOrderBar& pane = *dlg.WorkOrder();
  Ready(pane);
  pane.SelectHoop(10);
  EXPECT_TRUE(pane.HasHoopPicture());
}

// A hoop's picture file that holds an enhanced metafile is played over the hoop like the
// placeable ones: its ring and its box lie where its frame puts them.
TEST_F(WorkOrderHoopPicture, AnEnhancedMetafileIsPlayedOverTheHoop) {
  tolv::testing::EmfFile picture(0, 0, 10000, 10000, 4);  // 1000 x 1000 pixels
  picture.Pen(1, MakeRgb(200, 0, 0), 20).Pen(2, 0, 0, 5).Brush(3, MakeRgb(0, 0, 220));
  picture.Select(1).Select(emr::kStockObject | 5).Ellipse(100, 100, 900, 900);
  picture.Select(2).Select(3).Poly(emr::kPolygon16, {420, 880, 580, 880, 580, 940, 420, 940});
  picture.Write(images + "/circular.WMF");
  CWorkOrderDlg dlg(nullptr, context, Inputs());
  CWorkOrderBar& pane = *dlg.WorkOrder();
  Ready(pane);
  pane.SelectHoop(9);  // the 18 cm circle: the star keeps to its middle
  ASSERT_TRUE(pane.HasHoopPicture());
  const wxImage image = Paint(pane);
  const wxPoint box = Where(pane, 500, 910), ring = Where(pane, 500, 100), inside = Where(pane, 500, 780);
  EXPECT_EQ(At(image, box.x, box.y), kBlueBox);
  EXPECT_EQ(At(image, ring.x, ring.y), kRedRing);
  EXPECT_EQ(At(image, inside.x, inside.y), kFabric);  // hollow: the fabric shows through
  EXPECT_TRUE(told.empty());
}
