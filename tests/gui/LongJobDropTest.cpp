// A job that sews more than a day, dragged in the main window's day view from the band of long
// jobs onto the time rows of the next day: it is drawn from the drop time as long as its file
// says, which is how the refill that follows draws it too, so nothing jumps at the next refill.
#include <gtest/gtest.h>

#include <optional>

#include "FrameCommands.h"
#include "OneMachineFrame.h"
#include "app/CommandIds.h"
#include "planner/PlannerViewDay.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

class LongJobDrop : public OneMachineFrame {
 protected:
  void Mouse(wxEventType type, POINT p) {
    CBCGPPlannerManagerCtrl2& ctrl = m_frame->CalendarView()->PlannerCtrl();
    wxMouseEvent event(type);
    event.SetEventObject(&ctrl);
    event.m_x = p.x;
    event.m_y = p.y;
    event.m_leftDown = type != wxEVT_LEFT_UP;
    ctrl.ProcessWindowEvent(event);
  }
  template <class Pick>
  std::optional<POINT> Find(Pick pick) {
    const wxSize size = m_frame->CalendarView()->PlannerCtrl().GetClientSize();
    for (int y = 0; y < size.y; y += 2)
      for (int x = 0; x < size.x - 20; x += 2)
        if (pick(POINT{x, y})) return POINT{x, y};
    return std::nullopt;
  }
  // The one job the planner shows: its start, its finish and whether it lies in the band.
  struct Span {
    COleDateTime start, finish;
    bool isLong = false;
    bool operator==(const Span&) const = default;
  };
  Span Shown() {
    EXPECT_EQ(Planner().GetQueryedAppointments().size(), 1u);
    if (Planner().GetQueryedAppointments().empty()) return {};
    const CBCGPAppointment2* job = Planner().GetQueryedAppointments().front();
    return {job->GetStart(), job->GetFinish(), job->IsLong()};
  }
};

}  // namespace

TEST_F(LongJobDrop, ItIsDrawnAtTheDropAsTheRefillDrawsItAfter) {
  // 60,000 stitches, 30 pieces on one head: 2,400 minutes (40 hours), two days from today at 10:00.
  const COleDateTime day = MinutesAfter(COleDateTime::GetCurrentTime().Midnight(), 2 * 1440);
  JobNameFields fields = QueueJob(1, day.GetYear(), day.GetMonth(), day.GetDay(), 10, 0, "LARGO.dst");
  fields.stitches = 60000;
  fields.pieces = 30;
  fields.heads = "1";
  WriteQueueFiles(Queue(), {BuildJobFileName(fields)});

  m_frame->CalendarView()->SetViewType(kPlannerDay);
  Planner().SetDateInterval(day, MinutesAfter(day, 1440));
  SendCommand(m_frame, cmd::kRenewSchedule);
  m_frame->SetSize(1200, 1000);
  m_frame->SendSizeEvent();
  m_frame->CalendarView()->PlannerCtrl().SetSize(900, 700);
  Planner().AdjustLayout(true);
  const Span filed = Shown();
  ASSERT_TRUE(filed.isLong);
  ASSERT_EQ(filed.finish, MinutesAfter(filed.start, 2400));

  // From the job's body in the band onto the next day's 14:00 row.
  CBCGPAppointment2* job = Planner().GetQueryedAppointments().front();
  const COleDateTime drop = MinutesAfter(day, 1440 + 14 * 60);
  const std::optional<POINT> from = Find([&](POINT p) {
    return Planner().GetAppointmentFromPoint(p) == job && CBCGPPlannerView2::CanStartDragDrop(Planner().HitTest(p));
  });
  const std::optional<POINT> to = Find([&](POINT p) {
    return Planner().CurrentView().HitTestArea(p) == kHitClient && !Planner().GetAppointmentFromPoint(p) &&
           Planner().GetDateFromPoint(p) == drop;
  });
  ASSERT_TRUE(from && to);
  ASSERT_EQ(Planner().CurrentView().HitTestArea(*from), kHitBand);
  Mouse(wxEVT_LEFT_DOWN, *from);
  Mouse(wxEVT_MOTION, *to);
  Mouse(wxEVT_LEFT_UP, *to);
  const Span dropped = Shown();
  EXPECT_EQ(dropped.start, drop);
  EXPECT_EQ(dropped.finish, MinutesAfter(drop, 2400)) << "as long as its file says";
  EXPECT_TRUE(dropped.isLong) << "a job of 40 hours stays in the band";

  // The refill reads the job from its renamed file: the planner draws it just as the drop did.
  SendCommand(m_frame, cmd::kRenewSchedule);
  EXPECT_EQ(Shown(), dropped);
}
