// The work order's hoop: the make's list with its pictures, the size each choice gives, the caps'
// placement, the design drawn inside the hoop in the fabric colour, and the stitches sent.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <filesystem>
#include <fstream>

#include "app/AppOptions.h"
#include "colours/ThreadStock.h"
#include "designs/DesignBuffers.h"
#include "platform/SettingsStore.h"
#include "support/TempRoot.h"
#include "ui/BitmapComboBox.h"
#include "workorders/HoopGeometry.h"
#include "workorders/HoopPictures.h"
#include "workorders/RecordTables.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

using namespace tolv;
namespace fs = std::filesystem;

namespace {

class NoFiling : public IWorkOrderFiling {
 public:
  FilingOutcome SaveJob(const WorkOrderFields&, CEmbroideryDesign&) override { return FilingOutcome::KeepOpen("no"); }
  FilingOutcome SendJob(const WorkOrderFields&, CEmbroideryDesign&) override { return FilingOutcome::KeepOpen("no"); }
  FilingOutcome CopyToDiskette(const WorkOrderFields&, CEmbroideryDesign&) override {
    return FilingOutcome::KeepOpen("no");
  }
};

const std::string kShipped = std::string(TOLVARINE_SAMPLES_DIR) + "/../../../res";

class WorkOrderHoop : public ::testing::Test {
 protected:
  tolv::testing::TempRoot root;
  std::string data = root / "Mis Bordados 2026";
  RecordTables records{data};
  CThreadStock stock;
  CMemorySettingsStore settings;
  CDesignBuffers buffers;
  CAppOptions options;
  NoFiling filing;
  HoopLists hoops = BuildHoopLists(kShipped + "/bastidores", kShipped);
  CWorkOrderContext context{records, stock, settings, buffers, options, filing};

  void SetUp() override {
    fs::create_directories(data + "/Maquinas/1");
    std::ofstream(data + "/Maquinas/1/config.txt") << "1 Tajima 6 12 COM3";
    fs::create_directories(data + "/Maquinas/2");
    std::ofstream(data + "/Maquinas/2/config.txt") << "2 Happy 1 9 COM4";
    context.hoops = &hoops;
    context.tell = [](const std::string&) {};
    context.status = [](const std::string&) {};
  }

  CWorkOrderInputs Inputs() {
    CWorkOrderInputs in;
    in.m_strJobPath = tolv::testing::SamplePath("star/Star.DST");
    in.m_strSendPath = in.m_strJobPath;
    return in;
  }

  static wxImage Paint(CWorkOrderBar& pane) {
    const wxSize size = pane.HoopArea()->GetClientSize();
    wxBitmap bitmap(size.x, size.y);
    {
      wxMemoryDC dc(bitmap);
      pane.DrawHoopAndDesign(dc);
    }
    return bitmap.ConvertToImage();
  }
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
