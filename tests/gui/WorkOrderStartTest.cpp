// A work order as it opens: a new order's starting choices, taken through the planner's new-work-
// order command, and the picture beside its design when that file is no bitmap.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GuiPump.h"
#include "OneMachineFrame.h"
#include "RunningWorkOrder.h"
#include "Screenshot.h"
#include "WorkOrderSurroundings.h"
#include "app/gui/WorkOrderRunner.h"
#include "support/DesignFiles.h"
#include "ui/BitmapComboBox.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

using namespace tolv;
using tolv::testing::PumpUntil;
namespace fs = std::filesystem;

namespace {

using NewWorkOrderStart = tolv::testing::OneMachineFrame;

struct Seen {
  int hoop = -1;
  int hoopListed = -1;
  double hoopWidth = 0;
  HoopShape shape = HoopShape::kRectangular;
  COLORREF fabric = 0;
  std::string placement;
  int pieces = -1;
  std::string piecesShown;
  int machine = 0;
};

}  // namespace

TEST_F(NewWorkOrderStart, TheNewWorkOrderCommandStartsOnTheShopsUsualChoices) {
  m_frame->Session().Design().m_strCurrentDesign = tolv::testing::SamplePath("star/Star.DST");
  std::optional<Seen> seen;
  tolv::testing::WhenWorkOrderRuns([&](CWorkOrderDlg& dialog) {
    CWorkOrderBar& pane = *dialog.WorkOrder();
    Seen s;
    s.hoop = pane.Hoop();
    s.hoopListed = pane.HoopCombo()->GetSelection();
    s.hoopWidth = pane.HoopWidth();
    s.shape = pane.HoopShapeChosen();
    s.fabric = pane.FabricColor();
    s.placement = pane.PlacementCombo()->GetStringSelection().utf8_string();
    s.pieces = pane.Pieces();
    s.piecesShown = pane.PiecesEdit()->GetValue().utf8_string();
    const MachineRecord* machine = pane.SelectedMachine();
    s.machine = machine ? machine->number : 0;
    seen = s;
  });
  m_frame->CalendarView()->OnNewWorkOrder();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->hoop, 7);
  EXPECT_EQ(seen->hoopListed, 7);  // " 12 cm"
  EXPECT_EQ(seen->hoopWidth, 1200);
  EXPECT_EQ(seen->shape, HoopShape::kCircular);
  EXPECT_EQ(seen->fabric, MakeRgb(204, 204, 255));  // 0xFFCCCC as colours are kept, 0x00BBGGRR
  EXPECT_EQ(seen->placement, "Pecho Izquierdo");
  EXPECT_EQ(seen->pieces, 1);
  EXPECT_EQ(seen->piecesShown, "1");
  EXPECT_EQ(seen->machine, 1);  // the active machine, as before
}

namespace {

using DesignPictureWindow = tolv::testing::WorkOrderSurroundings;

}  // namespace

// The picture beside the design is painted with the pane, over and over: a file that is no bitmap
// is said once, with its name, and never drawn.
TEST_F(DesignPictureWindow, APictureThatIsNoBitmapIsSaidOnceNotOnEveryPaint) {
  const std::string design = root / "Star.DST", picture = root / "Star.bmp";
  fs::copy_file(tolv::testing::SamplePath("star/Star.DST"), design);
  std::vector<uint8_t> notBitmap(200, 0);
  notBitmap[0] = 'B', notBitmap[1] = 'A';
  tolv::testing::WriteBytes(picture, notBitmap);

  CWorkOrderDlg dlg(nullptr, context, NewWorkOrderFor(design));
  ASSERT_TRUE(dlg.IsBuilt()) << dlg.BuildError();
  CWorkOrderBar& pane = *dlg.WorkOrder();
  ASSERT_TRUE(pane.HasDesign()) << pane.DesignProblem();
  wxWindow* small = pane.FindWindow(CWorkOrderBar::kSmallPicture);
  ASSERT_NE(small, nullptr);
  dlg.Show();
  ASSERT_TRUE(PumpUntil([&] { return tolv::testing::DrawnWindow(small).IsOk(); }, std::chrono::seconds(20)));
  ASSERT_TRUE(PumpUntil([&] { return !told.empty(); }, std::chrono::seconds(20)));
  for (int paint = 0; paint < 5; ++paint) {
    tolv::testing::DrawnWindow(small);
    pane.Refresh();
    wxTheApp->ProcessPendingEvents();
  }
  PumpUntil([] { return false; }, std::chrono::milliseconds(300));  // the repaints asked for
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(std::count(told.begin(), told.end(), "Invalid bitmap file\n" + picture), 1) << told.size();
  EXPECT_EQ(told.size(), 1u);
  dlg.Hide();
}
