// The keys of a work order: SHIFT shows the colour block of the selected thread alone in the
// hoop, and Escape leaves the order as its Cancel button does.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GuiPump.h"
#include "Screenshot.h"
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
  // The SHIFT key the panes read: the window tests share one display, and its keyboard with it.
  bool shift = false;

  // The order of `dlg` built on its design, its pane reading SHIFT from `shift`.
  ::testing::AssertionResult OpenWithShiftKey(CWorkOrderDlg& dlg) {
    if (!dlg.IsBuilt()) return ::testing::AssertionFailure() << dlg.BuildError();
    CWorkOrderBar& pane = *dlg.WorkOrder();
    if (!pane.HasDesign()) return ::testing::AssertionFailure() << pane.DesignProblem();
    pane.SetShiftKey([this] { return shift; });
    return ::testing::AssertionSuccess();
  }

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

// A key as the display hands it to the dialog's window: through the toolkit's own key handling to
// the control with the focus. Only this process's window gets it: the window tests share one
// display, and a key pressed on the display itself could reach another test's window.
void KeyOnTheWindow(wxWindow* dialog, guint keyval, GdkEventType type = GDK_KEY_PRESS) {
  GdkWindow* window = gtk_widget_get_window(dialog->GetHandle());
  ASSERT_NE(window, nullptr);
  GdkDisplay* display = gdk_window_get_display(window);
  GdkEvent* event = gdk_event_new(type);
  event->key.window = GDK_WINDOW(g_object_ref(window));
  event->key.send_event = TRUE;
  event->key.time = GDK_CURRENT_TIME;
  event->key.keyval = keyval;
  GdkKeymapKey* keys = nullptr;
  gint found = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &found) && found > 0)
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
  g_free(keys);
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// Where each window of the order stands in its parent and how large it is, one line each, the
// dialog's own size first: what holding Shift must leave exactly as it was.
std::vector<std::string> LayoutOf(wxWindow* dialog) {
  const wxSize size = dialog->GetSize();
  std::vector<std::string> lines{wxString::Format("dialog %dx%d", size.x, size.y).utf8_string()};
  std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
    for (wxWindow* w : parent->GetChildren()) {
      const wxRect r = w->GetRect();
      const wxString label = dynamic_cast<wxStaticText*>(w) ? " \"" + w->GetLabel() + "\"" : wxString();
      lines.push_back(wxString::Format("%s %d%s: %d,%d %dx%d", w->GetClassInfo()->GetClassName(), w->GetId(), label,
                                       r.x, r.y, r.width, r.height).utf8_string());
      walk(w);
    }
  };
  walk(dialog);
  return lines;
}

// The windows that moved or changed size since `before`, each as it was and as it is.
std::string LayoutChanges(const std::vector<std::string>& before, const std::vector<std::string>& now) {
  std::string changes;
  for (size_t i = 0; i < std::max(before.size(), now.size()); ++i) {
    const std::string was = i < before.size() ? before[i] : "(none)", is = i < now.size() ? now[i] : "(none)";
    if (was != is) changes += "\n  was " + was + "\n  now " + is;
  }
  return changes;
}

// "Tiempo" and "Cost" with their labels, each wholly inside the pane.
void ExpectTimeAndCostShown(CWorkOrderBar& pane) {
  const wxRect inside = pane.GetClientRect();
  for (wxWindow* box : std::initializer_list<wxWindow*>{pane.DurationBox(), pane.CostBox()})
    EXPECT_TRUE(inside.Contains(box->GetRect())) << box->GetId() << " lies outside the pane";
  for (const char* label : {"Tiempo:", "Cost (approx):"}) {
    wxWindow* text = wxWindow::FindWindowByLabel(label, &pane);
    ASSERT_NE(text, nullptr) << label;
    EXPECT_TRUE(inside.Contains(text->GetRect())) << label;
  }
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
  ASSERT_TRUE(OpenWithShiftKey(dlg));
  CWorkOrderBar& pane = *dlg.WorkOrder();
  ASSERT_EQ(pane.ColorList().Rows().GetCount(), 2u);
  ASSERT_NE(pane.Hoop(), 0);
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
  ASSERT_TRUE(OpenWithShiftKey(dlg));
  CWorkOrderBar& pane = *dlg.WorkOrder();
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

// Holding Shift changes what the pane draws (the selected colour's block alone, the colour under the
// pointer given to that thread, the design's picture shown large to pick from), never where anything
// stands: the hoop area keeps its size and shape, and "Tiempo" and "Cost" stay in the window, from
// the key going down to its release, on an order with a picture beside its design or without.
TEST_F(WorkOrderKeys, HoldingShiftLeavesTheLayoutAsItWas) {
  for (const bool withPicture : {false, true}) {
    SCOPED_TRACE(withPicture ? "a picture beside the design" : "no picture beside the design");
    const std::string design = TwoBlockDesign();
    const std::string picture = design.substr(0, design.size() - 3) + "bmp";
    if (withPicture) {
      wxImage red(40, 40);
      red.SetRGB(wxRect(0, 0, 40, 40), 200, 30, 30);
      ASSERT_TRUE(red.SaveFile(picture, wxBITMAP_TYPE_BMP));
    }
    CWorkOrderDlg dlg(nullptr, context, NewWorkOrderFor(design));
    ASSERT_TRUE(OpenWithShiftKey(dlg));
    CWorkOrderBar& pane = *dlg.WorkOrder();
    pane.ColorList().Rows().SetCurSel(1);
    wxWindow* large = pane.FindWindow(CWorkOrderBar::kLargePicture);
    ASSERT_NE(large, nullptr);
    int paints = 0;
    pane.HoopArea()->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
      ++paints;
      e.Skip();
    });
    const auto wait = std::chrono::seconds(20);
    // Whatever a step set going is over once a repaint asked after it has come.
    auto settle = [&] {
      const int before = paints;
      pane.HoopArea()->Refresh();
      return PumpUntil([&] { return paints > before; }, wait);
    };
    dlg.Show();
    ASSERT_TRUE(PumpUntil([&] { return paints > 0; }, wait));
    ASSERT_TRUE(settle());
    const std::vector<std::string> before = LayoutOf(&dlg);
    ExpectTimeAndCostShown(pane);

    struct Step {
      const char* what;
      std::function<void()> act;
      std::function<bool()> done;
    };
    auto pick = [&pane](COLORREF colour) {
      return Step{"a colour picked", [&pane, colour] { pane.PickColour(colour); },
                  [&pane, colour] { return pane.ColorList().Rows().GetAt(0).m_crColor == colour; }};
    };
    const bool picking = pane.IsPickingEnabled();
    const Step steps[] = {
        // Shift down as the keyboard gives it; the pick timer then takes the colour under the pointer.
        {"Shift pressed",
         [&] {
           shift = true;
           KeyOnTheWindow(&dlg, GDK_KEY_Shift_L);
         },
         [&] { return pane.BlockShownAlone() == 1 && pane.IsPickingColour() == picking; }},
        {"another thread selected", [&] { pane.ColorList().Rows().SetCurSel(0); },
         [&] { return pane.BlockShownAlone() == 0; }},
        pick(0x0000FF),
        pick(0xFFFFFF),
        pick(0x000000),
        {"Shift released",
         [&] {
           shift = false;
           KeyOnTheWindow(&dlg, GDK_KEY_Shift_L, GDK_KEY_RELEASE);
         },
         [&] { return pane.BlockShownAlone() == -1 && !pane.IsPickingColour(); }},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.act();
      ASSERT_TRUE(PumpUntil(step.done, wait));
      ASSERT_TRUE(settle());
      EXPECT_EQ(LayoutChanges(before, LayoutOf(&dlg)), "");
      ExpectTimeAndCostShown(pane);
      // The picture is there to pick from while a colour is picked, on an order that has one.
      EXPECT_EQ(large->IsShown(), withPicture && pane.IsPickingColour());
      if (&step == &steps[std::size(steps) - 2]) {
        if (withPicture) {
          const wxImage drawn = tolv::testing::DrawnWindow(large);
          ASSERT_TRUE(drawn.IsOk());
          EXPECT_EQ(drawn.GetRed(drawn.GetWidth() / 2, drawn.GetHeight() / 2), 200);
        }
        tolv::testing::SaveScreenshot(&dlg, withPicture ? "work-order-shift-held-picture.png"
                                                        : "work-order-shift-held.png");
      }
    }
    dlg.Hide();
  }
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
      if (way == kEscapeOnTheWindow) KeyOnTheWindow(&running, GDK_KEY_Escape);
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
    KeyOnTheWindow(&running, GDK_KEY_Escape);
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
