// The keys of a work order: SHIFT shows the colour block of the selected thread alone in the
// hoop, and Escape leaves the order as its Cancel button does.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GuiPump.h"
#include "ModalAnswer.h"
#include "WorkOrderSurroundings.h"
#include "app/gui/WorkOrderRunner.h"
#include "colours/gui/ThreadListBox.h"
#include "support/DesignFiles.h"
#include "support/TestDesigns.h"
#include "workorders/HoopGeometry.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

using namespace tolv;
using tolv::testing::PumpUntil;
using tolv::testing::Record;

namespace {

constexpr int kJump = kFlagRecord | kFlagJump;
constexpr int kChange = kFlagRecord | kFlagColorChange;

// Two colour blocks side by side around the start point: block 0 from x -400 to -220, block 1 from
// 220 to 400, each two zigzag strips from y -300 to 300, reached by jumps.
std::vector<Record> TwoBlocksSideBySide() {
  std::vector<Record> records{{0, 0, kFlagRecord}};
  int x = 0, y = 0;
  auto to = [&](int tx, int ty, int flags) {  // straight there, in steps a DST record holds
    while (tx != x || ty != y) {
      const int dx = std::clamp(tx - x, -100, 100), dy = std::clamp(ty - y, -100, 100);
      records.push_back({dx, dy, flags});
      x += dx, y += dy;
    }
  };
  auto strip = [&](int left) {
    to(left, -300, kJump);
    for (int row = 1; row <= 12; ++row) to(row % 2 ? left + 80 : left, -300 + 50 * row, kFlagRecord);
  };
  strip(-400);
  strip(-300);
  records.push_back({0, 0, kChange});
  strip(220);
  strip(320);
  return records;
}

class WorkOrderKeys : public tolv::testing::WorkOrderSurroundings {
 protected:
  std::string TwoBlockDesign() {
    CEmbroideryDesign design;
    tolv::testing::FillDesign(design, TwoBlocksSideBySide());
    const std::string path = root / "DOS.DST";
    tolv::testing::WriteBytes(path, design.WriteDst());
    return path;
  }

  // How many pixels other than the fabric each block's side of the design shows, as the pane draws
  // its hoop now: the design's left strips (block 0) and right strips (block 1), away from the
  // jumps between them.
  static std::pair<int, int> DrawnSides(CWorkOrderBar& pane) {
    const wxSize size = pane.HoopArea()->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxMemoryDC dc(bitmap);
      pane.DrawHoopAndDesign(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    const RECT area{10, 10, size.x - 10, size.y - 10};
    const RECT outline = HoopOutline(area, {pane.HoopWidth(), pane.HoopHeight(), pane.HoopShapeChosen(), {}});
    const CEmbroideryDesign& d = pane.Design();
    const DesignPlacement place = PlaceDesignInHoop(outline, pane.HoopWidth(), pane.HoopHeight(),
                                                    d.m_nMaxX - d.m_nMinX, d.m_nMaxY - d.m_nMinY);
    EXPECT_TRUE(place.drawable);
    const RECT& r = place.rect;
    const COLORREF fabric = pane.FabricColor();
    auto count = [&](double from, double to) {  // between these fractions of the design's width
      int n = 0;
      for (int y = r.top + r.Height() / 10; y < r.bottom - r.Height() / 10; ++y)
        for (int x = r.left + static_cast<int>(from * r.Width()); x < r.left + static_cast<int>(to * r.Width()); ++x)
          if (MakeRgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != fabric) ++n;
      return n;
    };
    return {count(0.03, 0.18), count(0.82, 0.97)};
  }
};

// Escape as the keyboard gives it: to the control that has the focus, on its way up to the dialog.
void PressEscape(wxWindow* focus) {
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_ESCAPE;
  key.SetEventObject(focus);
  focus->GetEventHandler()->ProcessEvent(key);
}

// Escape as the display hands a key press to the dialog's window: through the toolkit's own key
// handling to the control with the focus. Only this process's window gets it: the window tests
// share one display, and a key pressed on the display itself could reach another test's window.
void PressEscapeOnTheWindow(wxWindow* dialog) {
  GdkWindow* window = gtk_widget_get_window(dialog->GetHandle());
  ASSERT_NE(window, nullptr);
  GdkDisplay* display = gdk_window_get_display(window);
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  event->key.window = GDK_WINDOW(g_object_ref(window));
  event->key.send_event = TRUE;
  event->key.time = GDK_CURRENT_TIME;
  event->key.keyval = GDK_KEY_Escape;
  GdkKeymapKey* keys = nullptr;
  gint found = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), GDK_KEY_Escape, &keys, &found) && found > 0)
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
  g_free(keys);
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

void PressCancel(CWorkOrderBar& pane) {
  wxWindow* button = pane.FindWindow(CWorkOrderBar::kExitButton);
  ASSERT_NE(button, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, CWorkOrderBar::kExitButton);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

}  // namespace

TEST_F(WorkOrderKeys, WithShiftHeldOnlyTheSelectedColoursBlockIsDrawn) {
  CWorkOrderDlg dlg(nullptr, context, NewWorkOrderFor(TwoBlockDesign()));
  ASSERT_TRUE(dlg.IsBuilt()) << dlg.BuildError();
  CWorkOrderBar& pane = *dlg.WorkOrder();
  ASSERT_TRUE(pane.HasDesign()) << pane.DesignProblem();
  ASSERT_EQ(pane.ColorList().Rows().GetCount(), 2u);
  ASSERT_NE(pane.Hoop(), 0);
  bool shift = false;
  pane.SetShiftKey([&shift] { return shift; });
  pane.HoopArea()->SetClientSize(260, 240);

  auto [left, right] = DrawnSides(pane);
  EXPECT_GT(left, 20);
  EXPECT_GT(right, 20);
  EXPECT_EQ(pane.BlockShownAlone(), -1);

  shift = true;
  pane.ColorList().Rows().SetCurSel(1);
  std::tie(left, right) = DrawnSides(pane);
  EXPECT_EQ(left, 0);  // block 0 only moves
  EXPECT_GT(right, 20);
  EXPECT_EQ(pane.BlockShownAlone(), 1);

  pane.ColorList().Rows().SetCurSel(0);
  std::tie(left, right) = DrawnSides(pane);
  EXPECT_GT(left, 20);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(pane.BlockShownAlone(), 0);
}

TEST_F(WorkOrderKeys, TheHoopIsRedrawnWhenShiftGoesDownOrUpAndWhenTheSelectedColourMoves) {
  CWorkOrderDlg dlg(nullptr, context, NewWorkOrderFor(TwoBlockDesign()));
  ASSERT_TRUE(dlg.IsBuilt()) << dlg.BuildError();
  CWorkOrderBar& pane = *dlg.WorkOrder();
  ASSERT_TRUE(pane.HasDesign()) << pane.DesignProblem();
  bool shift = false;
  pane.SetShiftKey([&shift] { return shift; });
  pane.ColorList().Rows().SetCurSel(1);
  dlg.Show();
  const auto wait = std::chrono::seconds(20);
  ASSERT_TRUE(PumpUntil([&] { return pane.HoopArea()->GetClientSize().x > 20; }, wait));
  shift = true;
  EXPECT_TRUE(PumpUntil([&] { return pane.BlockShownAlone() == 1; }, wait));
  pane.ColorList().Rows().SetCurSel(0);
  EXPECT_TRUE(PumpUntil([&] { return pane.BlockShownAlone() == 0; }, wait));
  shift = false;
  EXPECT_TRUE(PumpUntil([&] { return pane.BlockShownAlone() == -1; }, wait));
  dlg.Hide();
}

// Escape ends the order exactly as the pane's Cancel: nothing filed, the transfers told to stop
// (twice, as Cancel does), the dialog cancelled.
TEST_F(WorkOrderKeys, EscapeLeavesAnIdleOrderAsCancelDoes) {
  enum Way { kCancel, kEscape, kEscapeOnTheWindow };
  for (const Way way : {kCancel, kEscape, kEscapeOnTheWindow}) {
    SCOPED_TRACE(way);
    stops = 0;
    CWorkOrderDlg dlg(nullptr, context, NewWorkOrderFor(TwoBlockDesign()));
    ASSERT_TRUE(dlg.IsBuilt()) << dlg.BuildError();
    bool leftOpen = false;
    tolv::testing::WhenModal<CWorkOrderDlg>([&](CWorkOrderDlg& running) {
      CWorkOrderBar& pane = *running.WorkOrder();
      pane.PiecesEdit()->SetFocus();
      if (way == kCancel) PressCancel(pane);
      if (way == kEscape) PressEscape(pane.PiecesEdit());
      if (way == kEscapeOnTheWindow) PressEscapeOnTheWindow(&running);
      // A key that did nothing must not hold the test: the dialog is ended some other way.
      if (running.IsModal()) {
        leftOpen = true;
        running.EndModal(wxID_ABORT);
      }
    });
    EXPECT_EQ(dlg.Run(), wxID_CANCEL);
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(filing.calls, 0);
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(asked.empty());
  }
}

TEST_F(WorkOrderKeys, EscapeDuringASendAsksAndNoKeepsTheOrderOpen) {
  context.otherRouteBusy = [] { return true; };  // a send of the order goes on
  CWorkOrderDlg dlg(nullptr, context, NewWorkOrderFor(TwoBlockDesign()));
  ASSERT_TRUE(dlg.IsBuilt()) << dlg.BuildError();
  bool openAfterNo = false, openAfterYes = true;
  int stopsAfterNo = -1;
  tolv::testing::WhenModal<CWorkOrderDlg>([&](CWorkOrderDlg& running) {
    CWorkOrderBar& pane = *running.WorkOrder();
    pane.PiecesEdit()->SetFocus();
    answer = false;
    PressEscapeOnTheWindow(&running);
    openAfterNo = running.IsModal();
    stopsAfterNo = stops;
    answer = true;
    PressEscape(pane.PiecesEdit());
    openAfterYes = running.IsModal();
    if (running.IsModal()) running.EndModal(wxID_ABORT);
  });
  EXPECT_EQ(dlg.Run(), wxID_CANCEL);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], kLeaveWhileTransmitting);
  EXPECT_TRUE(openAfterNo);
  EXPECT_EQ(stopsAfterNo, 0);  // No stops nothing
  EXPECT_FALSE(openAfterYes);
  EXPECT_EQ(stops, 2);
  EXPECT_EQ(filing.calls, 0);
}
