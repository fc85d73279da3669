// Every timer's tick is handled where it belongs. A tick that no window takes travels on to the
// application object, which once closed the main window on any of them: the program ended
// seconds after start as soon as a thumbnail list or the transfer animation ran.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

#include "GuiPump.h"
#include "OneMachineFrame.h"
#include "ui/FileListCtrl.h"

using namespace tolv;

namespace {

// Counts the timer ticks that reach the application object while it lives.
class StrayTicks {
 public:
  StrayTicks() { wxTheApp->Bind(wxEVT_TIMER, &StrayTicks::OnTick, this); }
  ~StrayTicks() { wxTheApp->Unbind(wxEVT_TIMER, &StrayTicks::OnTick, this); }
  int count = 0;

 private:
  void OnTick(wxTimerEvent&) { ++count; }
};

TEST(TimerOwnership, ThumbnailListRefreshStaysWithTheList) {
  StrayTicks stray;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "list");
  auto* list = new CFileListCtrl(frame, wxID_ANY);
  list->SetColumns({{"Name", 100, CFileListCtrl::kText}});
  list->ResetImages(32);
  wxBitmap picture(32, 32);
  const int index = list->AddImage(picture);
  frame->Show();
  // Two rounds: the second refresh can only be scheduled once the first tick was handled.
  for (int round = 0; round < 2; ++round) {
    list->ReplaceImage(index, picture);
    ASSERT_TRUE(list->RefreshPending());
    ASSERT_TRUE(tolv::testing::PumpUntil([&] { return !list->RefreshPending(); })) << "round " << round;
  }
  EXPECT_EQ(stray.count, 0);
  frame->Destroy();
  wxTheApp->ProcessIdle();
}

class MainWindowTimers : public tolv::testing::OneMachineFrame {};

TEST_F(MainWindowTimers, TransferAnimationTicksStayWithTheWindow) {
  StrayTicks stray;
  m_frame->SetTransmitAnimation(true);
  // Each tick the window takes draws the next step of the arrows; two show it took more than one.
  const bool ticked = tolv::testing::PumpUntil([&] { return m_frame->GetStatusBar()->GetStatusText(1) == ">>  "; });
  m_frame->SetTransmitAnimation(false);
  ASSERT_TRUE(ticked);
  EXPECT_EQ(stray.count, 0);
}

}  // namespace
