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
  CBCGPAppointmentDemo* AddJob(const std::string& text, int hour) {
    auto* job = new CBCGPAppointmentDemo(D(2026, 3, 4, hour), D(2026, 3, 4, hour, 30), text);
    EXPECT_TRUE(Planner().AddAppointment(job));
    return job;
  }
  // Draws the planner, which finds the jobs whose text is cut off, and gives a point on the job.
  POINT On(CBCGPAppointment2* job) {
    Paint();
    const RECT r = job->GetRect(D(2026, 3, 4));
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
