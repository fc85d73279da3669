// The pointer moving over a real planner control with no button down: the cursor shows what a
// press would do (the four arrows over a job's move handle, the resize arrows over its edges, as
// the toolkit draws them), and a cut-off job's tip comes over its body but never over the grips
// its edges are pulled by.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "GuiPump.h"
#include "PlannerWindow.h"
#include "planner/Appointment.h"
#include "planner/gui/PlannerTooltipCtrl.h"
#include "ToolkitPointer.h"

using namespace tolv;

namespace {

COleDateTime D(int h = 0, int min = 0) { return COleDateTime(2026, 3, 4, h, min, 0); }
constexpr const char* kLong =
    "UNA DESCRIPCION MUCHO MAS LARGA DE LO QUE CABE EN EL TRABAJO DIBUJADO, CON EL CLIENTE, LA PRENDA, "
    "EL LUGAR DEL BORDADO Y LAS INDICACIONES DEL TURNO";

class PlannerPointerWindowTest : public tolv::testing::PlannerWindowTest {
 protected:
  void SetUp() override {
    PlannerWindowTest::SetUp();
    m_frame->Move(0, 0);
    Planner().SetDate(D());
  }
  CBCGPAppointmentDemo* AddJob(const COleDateTime& start, const COleDateTime& finish) {
    auto* job = new CBCGPAppointmentDemo(start, finish, kLong);
    job->AddImage(3);
    EXPECT_TRUE(Planner().AddAppointment(job));
    Paint();  // drawing finds where the job's text starts and that it is cut off
    return job;
  }
  // A point over `job` where the planner's hit test gives `hit`.
  std::optional<POINT> Where(CBCGPAppointment2* job, int hit) {
    const wxSize size = m_ctrl->GetClientSize();
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x - m_ctrl->ScrollBarWidth(); ++x)
        if (Planner().GetAppointmentFromPoint({x, y}) == job && Planner().HitTest({x, y}) == hit) return POINT{x, y};
    return std::nullopt;
  }
};

}  // namespace

TEST_F(PlannerPointerWindowTest, TheMoveHandleShowsTheFourArrowsAndTheEdgesTheResizeArrows) {
  CBCGPAppointmentDemo* job = AddJob(D(9), D(11));
  // What the toolkit makes of the cursor chosen: the X cursor font's shapes, which the desktop's
  // cursor theme draws in its own way ("fleur" is the four arrows).
  struct Case {
    const char* name;
    int hit;
    PlannerCursor cursor;
    std::optional<GdkCursorType> shape;  // none: the planner window's own default
  };
  const Case cases[] = {
      {"the move handle", kHitMoveHandle, PlannerCursor::kMove, GDK_FLEUR},
      {"the body", kHitAppointment, PlannerCursor::kDefault, std::nullopt},
      {"the top edge", kHitTopEdge, PlannerCursor::kResizeVertical, GDK_SB_V_DOUBLE_ARROW},
      {"the move handle again", kHitMoveHandle, PlannerCursor::kMove, GDK_FLEUR},
      {"the bottom edge", kHitBottomEdge, PlannerCursor::kResizeVertical, GDK_SB_V_DOUBLE_ARROW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<POINT> at = Where(job, c.hit);
    ASSERT_TRUE(at);
    Hover(*at);
    EXPECT_EQ(m_ctrl->ShownCursor(), c.cursor);
    EXPECT_EQ(tolv::testing::CursorShapeOf(*m_ctrl), c.shape);
  }
  Hover({2, 2});  // off the job
  EXPECT_EQ(m_ctrl->ShownCursor(), PlannerCursor::kDefault);
  EXPECT_EQ(tolv::testing::CursorShapeOf(*m_ctrl), std::nullopt);

  // The month view lays the job along its row: sideways arrows at its ends, the four arrows on
  // its handle.
  Planner().SetType(kPlannerMonth);
  Paint();
  for (const Case& c : {Case{"the left end", kHitLeftEdge, PlannerCursor::kResizeHorizontal, GDK_SB_H_DOUBLE_ARROW},
                        Case{"the handle", kHitMoveHandle, PlannerCursor::kMove, GDK_FLEUR}}) {
    SCOPED_TRACE(c.name);
    const std::optional<POINT> at = Where(job, c.hit);
    ASSERT_TRUE(at);
    Hover(*at);
    EXPECT_EQ(m_ctrl->ShownCursor(), c.cursor);
    EXPECT_EQ(tolv::testing::CursorShapeOf(*m_ctrl), c.shape);
  }
}

TEST_F(PlannerPointerWindowTest, ACutOffJobsTipComesOverItsBodyNeverOverItsGrips) {
  CBCGPAppointmentDemo* job = AddJob(D(9), D(9, 30));
  CPlannerTooltipCtrl* tip = m_ctrl->ToolTip();
  for (int grip : {kHitTopEdge, kHitBottomEdge}) {
    SCOPED_TRACE(grip);
    const std::optional<POINT> at = Where(job, grip);
    ASSERT_TRUE(at);
    Hover(*at);
    EXPECT_TRUE(tip->Label().empty()) << "a tip waits to show over the grip: " << tip->Label();
    EXPECT_FALSE(tip->IsShown());
  }
  const std::optional<POINT> body = Where(job, kHitAppointment);
  ASSERT_TRUE(body);
  Hover(*body);
  EXPECT_EQ(tip->Label(), job->GetDisplayText());
  ASSERT_TRUE(tolv::testing::PumpUntil([&] { return tip->IsShown(); }, std::chrono::seconds(10)));
  // From the body onto the grip the tip goes.
  Hover(*Where(job, kHitBottomEdge));
  EXPECT_FALSE(tip->IsShown());
}
