// The planner's own tooltip window over a real planner control: resting the pointer on a job whose
// text is cut off shows the job's tooltip text in it, below the pointer and without an icon, after
// the tooltip's delay; leaving the job, or a press, takes it away. The toolkit's tooltip is not used.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GuiPump.h"
#include "PlannerWindow.h"
#include "Screenshot.h"
#include "planner/Appointment.h"
#include "planner/gui/PlannerTooltipCtrl.h"
#include "ToolkitPointer.h"

using namespace tolv;

namespace {

COleDateTime D(int y, int m, int d, int h = 0, int min = 0) { return COleDateTime(y, m, d, h, min, 0); }
constexpr const char* kLong = "UNA DESCRIPCION BASTANTE LARGA PARA UNA COLUMNA ESTRECHA";

class PlannerTooltipWindowTest : public tolv::testing::PlannerWindowTest {
 protected:
  void SetUp() override {
    PlannerWindowTest::SetUp();
    m_frame->Move(0, 0);
    Planner().SetType(kPlannerMonth);
    Planner().SetDate(D(2026, 3, 4));
  }
  CBCGPAppointmentDemo* AddJob(const std::string& text, int hour, int day = 4) {
    auto* job = new CBCGPAppointmentDemo(D(2026, 3, day, hour), D(2026, 3, day, hour, 30), text);
    EXPECT_TRUE(Planner().AddAppointment(job));
    return job;
  }
  // Draws the planner, which finds the jobs whose text is cut off, and gives a point on the job.
  POINT On(CBCGPAppointment2* job) {
    Paint();
    const RECT r = job->GetRect(job->GetStart().Midnight());
    return {r.right - 12, (r.top + r.bottom) / 2};
  }
  bool TipShows(std::chrono::milliseconds within = std::chrono::seconds(5)) {
    return tolv::testing::PumpUntil([&] { return m_ctrl->ToolTip()->IsShown(); }, within);
  }
};

}  // namespace

TEST_F(PlannerTooltipWindowTest, RestingOnACutOffJobShowsItsTextInThePlannersOwnTip) {
  CBCGPAppointmentDemo* job = AddJob(kLong, 9);
  CPlannerTooltipCtrl* tip = m_ctrl->ToolTip();
  ASSERT_NE(tip, nullptr);
  const POINT at = On(job);
  Hover(at);
  EXPECT_FALSE(tip->IsShown()) << "not before the pointer has rested";
  ASSERT_TRUE(TipShows());
  tolv::testing::SaveScreenshot(tip, "planner-tooltip.png");
  EXPECT_FALSE(m_ctrl->GetToolTip()) << "the toolkit's own tooltip is not used";
  EXPECT_EQ(tip->Label(), job->GetDisplayText());
  EXPECT_EQ(tip->Label().rfind("09:00", 0), 0u) << tip->Label();
  EXPECT_GT(tip->LabelLines().size(), 2u) << "wrapped at the tip's width";
  EXPECT_EQ(tip->GetIconSize(), wxSize(0, 0));
  EXPECT_LE(tip->GetSize().x, CPlannerTooltipCtrl::kMaxTipWidth + 12);
  // Below the pointer, beside it.
  const wxPoint pointer = m_ctrl->ClientToScreen(wxPoint(at.x, at.y));
  EXPECT_GT(tip->GetScreenPosition().y, pointer.y);
  EXPECT_LE(std::abs(tip->GetScreenPosition().x - pointer.x), tip->GetSize().x);
  // A press takes it away.
  Mouse(wxEVT_LEFT_DOWN, at);
  Mouse(wxEVT_LEFT_UP, at);
  EXPECT_FALSE(tip->IsShown());
}

TEST_F(PlannerTooltipWindowTest, AJobShownWholeOrTipsSwitchedOffShowNothing) {
  CBCGPAppointmentDemo* whole = AddJob("uno", 11);
  CBCGPAppointmentDemo* cut = AddJob(kLong, 9);
  Hover(On(whole));
  EXPECT_FALSE(TipShows(std::chrono::milliseconds(900)));
  Planner().EnableToolTips(false);
  Hover(On(cut));
  EXPECT_FALSE(TipShows(std::chrono::milliseconds(900)));
  Planner().EnableToolTips(true);
  Hover(On(cut));
  ASSERT_TRUE(TipShows());
  // Off the job the tip goes.
  Hover({2, 2});
  EXPECT_FALSE(m_ctrl->ToolTip()->IsShown());
}

// The pointer goes from job to job as the toolkit reports it, and the planner's own timers run: a
// tip comes each time it rests on a cut-off job, also on the next job when both say the same (the
// same hours and design on two days); after a click the clicked job's tip stays away until the
// pointer has left that job; and none of it needs the pointer to leave the planner.
TEST_F(PlannerTooltipWindowTest, EachJobThePointerRestsOnGetsItsTipWithoutLeavingThePlanner) {
  CBCGPAppointmentDemo* a = AddJob(kLong, 9, 4);
  CBCGPAppointmentDemo* b = AddJob(kLong, 9, 5);
  ASSERT_EQ(a->GetDisplayText(), b->GetDisplayText());
  CPlannerTooltipCtrl* tip = m_ctrl->ToolTip();
  const POINT onA = On(a), onB = On(b);
  auto moveTo = [&](POINT p) { tolv::testing::PutPointerEvent(*m_ctrl, GDK_MOTION_NOTIFY, p); };
  // The tip comes up below the pointer at `p`, beside it.
  auto tipShowsAt = [&](POINT p) -> ::testing::AssertionResult {
    const wxPoint pointer = m_ctrl->ClientToScreen(wxPoint(p.x, p.y));
    if (tolv::testing::PumpUntil([&] {
          const wxPoint place = tip->GetScreenPosition();
          return tip->IsShown() && place.y > pointer.y && std::abs(place.x - pointer.x) < 8;
        }))
      return ::testing::AssertionSuccess();
    if (!tip->IsShown()) return ::testing::AssertionFailure() << "no tip";
    const wxPoint place = tip->GetScreenPosition();
    return ::testing::AssertionFailure() << "the tip is up at " << place.x << "," << place.y << ", the pointer at "
                                         << pointer.x << "," << pointer.y;
  };

  moveTo(onA);
  ASSERT_TRUE(tipShowsAt(onA));
  EXPECT_EQ(tip->Label(), a->GetDisplayText());
  EXPECT_FALSE(tolv::testing::TakesPointer(*tip)) << "a tip under the pointer would take its moves from the planner";

  moveTo(onB);
  ASSERT_TRUE(tipShowsAt(onB)) << "the next job's tip, though it says the same";

  tolv::testing::PutPointerEvent(*m_ctrl, GDK_BUTTON_PRESS, onB);
  tolv::testing::PutPointerEvent(*m_ctrl, GDK_BUTTON_RELEASE, onB);
  ASSERT_TRUE(tolv::testing::PumpUntil([&] { return !tip->IsShown(); }));
  moveTo({onB.x - 2, onB.y});
  EXPECT_FALSE(tolv::testing::PumpUntil([&] { return tip->IsShown(); }, std::chrono::milliseconds(1200)))
      << "not again on the job clicked";

  moveTo(onA);
  ASSERT_TRUE(tipShowsAt(onA)) << "off the job clicked, onto the next";

  // Out of the planner and straight back onto the same job: a new rest, a new tip.
  tolv::testing::PutPointerEvent(*m_ctrl, GDK_LEAVE_NOTIFY, {-5, onA.y});
  ASSERT_TRUE(tolv::testing::PumpUntil([&] { return !tip->IsShown(); }));
  tolv::testing::PutPointerEvent(*m_ctrl, GDK_ENTER_NOTIFY, onA);
  moveTo(onA);
  EXPECT_TRUE(tipShowsAt(onA));
}
