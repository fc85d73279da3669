// The wall clock set while the planner shows the day: the day and work-week views move their
// current-time marker to the new time at once rather than at the next minute's tick, and keep
// the minute's timer running only while the new time is shown.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "planner/PlannerModel.h"
#include "planner/PlannerViewDay.h"

using namespace tolv;

namespace {

COleDateTime D(int d, int h = 0, int min = 0) { return COleDateTime(2026, 3, d, h, min, 0); }

struct Host : IPlannerHost {
  std::vector<int> timers;  // each timer set (id) and killed (-id)
  int redraws = 0;
  bool HasWindow() const override { return true; }
  void Redraw() override { ++redraws; }
  void SetTimer(int id, int) override { timers.push_back(id); }
  void KillTimer(int id) override { timers.push_back(-id); }
};

class PlannerTimeChangeTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    m_model = std::make_unique<CPlannerModel>(&m_host);
    m_model->SetClock([this] { return m_now; });
    m_model->SetClientRect({0, 0, 716, 1000});
    m_model->SetType(GetParam());
    m_model->SetDate(D(4));  // a Wednesday, in both views
    m_model->AdjustLayout(false);
  }
  const CBCGPPlannerViewDay2& View() const {
    return dynamic_cast<const CBCGPPlannerViewDay2&>(m_model->CurrentView());
  }

  COleDateTime m_now = D(4, 10, 15);
  Host m_host;
  std::unique_ptr<CPlannerModel> m_model;
};

}  // namespace

TEST_P(PlannerTimeChangeTest, TheMarkerFollowsTheClockAtOnce) {
  ASSERT_TRUE(View().IsTimerRunning());
  ASSERT_EQ(View().MarkerTime(), D(4, 10, 15));

  // Set forward within the shown days: the marker moves now, not up to a minute later.
  m_now = D(4, 16, 40);
  EXPECT_EQ(View().MarkerTime(), D(4, 10, 15)) << "nothing moves it before the word comes";
  const int redraws = m_host.redraws;
  m_model->OnTimeChange();
  EXPECT_EQ(View().MarkerTime(), D(4, 16, 40));
  EXPECT_GT(m_host.redraws, redraws);
  EXPECT_TRUE(View().IsTimerRunning());

  // Set to a day the planner does not show: no marker, no minute's timer.
  m_host.timers.clear();
  m_now = D(9, 8, 0);
  m_model->OnTimeChange();
  EXPECT_FALSE(View().IsTimerRunning());
  EXPECT_EQ(m_host.timers, (std::vector<int>{-kTimeMarkerTimer}));

  // And back into the shown days: the timer runs again and the marker is at the new time.
  m_host.timers.clear();
  m_now = D(4, 7, 5);
  m_model->OnTimeChange();
  EXPECT_TRUE(View().IsTimerRunning());
  EXPECT_EQ(m_host.timers, (std::vector<int>{kTimeMarkerTimer}));
  EXPECT_EQ(View().MarkerTime(), D(4, 7, 5));
}

INSTANTIATE_TEST_SUITE_P(DayViews, PlannerTimeChangeTest, ::testing::Values(kPlannerDay, kPlannerWorkWeek));

TEST(PlannerTimeChange, TheWeekAndMonthViewsRedrawTheirToday) {
  struct Host : IPlannerHost {
    int redraws = 0;
    bool HasWindow() const override { return true; }
    void Redraw() override { ++redraws; }
  } host;
  CPlannerModel model(&host);
  for (int type : {kPlannerWeek, kPlannerMonth}) {
    model.SetType(type);
    const int before = host.redraws;
    model.OnTimeChange();
    EXPECT_GT(host.redraws, before) << type;
  }
}
