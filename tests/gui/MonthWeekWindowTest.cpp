// The month and week views in a real planner window: Shift with the keys the user presses selects
// days, and in a planner too short for the weekend halves to show a job, the Sunday's more icon
// is painted in its half and a click on it opens that Sunday.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <filesystem>

#include "PlannerWindow.h"
#include "Screenshot.h"
#include "planner/Appointment.h"

using namespace tolv;

namespace {

COleDateTime D(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return COleDateTime(y, m, d, h, min, s); }
const COleDateTimeSpan kLastSecond(0, 23, 59, 59);

class MonthWeekWindowTest : public tolv::testing::PlannerWindowTest {
 protected:
  void SetUp() override {
    PlannerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Planner().SetDate(D(2026, 3, 11));
    Planner().SetType(kPlannerMonth);
  }
};

}  // namespace

TEST_F(MonthWeekWindowTest, ShiftWithTheKeysSelectsDaysInTheMonthAndWeekViews) {
  Key(WXK_RIGHT, true);
  Key(WXK_DOWN, true);
  EXPECT_EQ(Planner().GetSelectionStart(), D(2026, 3, 11));
  EXPECT_EQ(Planner().GetSelectionEnd(), D(2026, 3, 19) + kLastSecond);
  EXPECT_EQ(Planner().GetDate(), D(2026, 3, 11));
  Key(WXK_LEFT);  // without Shift the day before the selection's end is selected alone
  EXPECT_EQ(Planner().GetSelectionStart(), D(2026, 3, 18));
  EXPECT_EQ(Planner().GetSelectionEnd(), D(2026, 3, 18) + kLastSecond);

  Planner().SetType(kPlannerWeek);
  ASSERT_EQ(Planner().GetDateStart(), D(2026, 3, 16));
  Key(WXK_DOWN);
  EXPECT_EQ(Planner().GetSelectionStart(), D(2026, 3, 19));
  Key(WXK_DOWN, true);
  EXPECT_EQ(Planner().GetSelectionStart(), D(2026, 3, 19));
  EXPECT_EQ(Planner().GetSelectionEnd(), D(2026, 3, 20) + kLastSecond);
}

TEST_F(MonthWeekWindowTest, AShortPlannerShowsTheSundaysMoreIconAndOpensTheSunday) {
  m_frame->SetClientSize(800, 150);
  m_ctrl->SetSize(m_frame->GetClientSize());
  const COleDateTime sunday = D(2026, 3, 8);
  for (int hour : {8, 10, 12}) {
    auto* job = new CBCGPAppointmentDemo(sunday + COleDateTimeSpan(0, hour, 0, 0),
                                         sunday + COleDateTimeSpan(0, hour + 1, 0, 0), "SUNDAY");
    ASSERT_TRUE(Planner().AddAppointment(job));
  }
  const CBCGPPlannerView2& view = Planner().CurrentView();
  const long index = static_cast<long>((sunday - view.GetDateStart()).GetTotalDays() + 0.5);
  ASSERT_EQ(view.GetDayRects().size(), 35u);
  const RECT cell = view.GetDayRects()[static_cast<size_t>(index)];
  ASSERT_LT(cell.Height(), 2 * view.GetRowHeight()) << "the Sunday half has no row for a job";
  ASSERT_EQ(view.GetDownArrows().size(), 1u);
  const RECT icon = view.GetDownArrows()[0];
  EXPECT_TRUE(cell.Contains({icon.left, icon.top}));

  const wxImage image = Paint();
  int dark = 0;
  for (int y = icon.top; y < icon.bottom; ++y)
    for (int x = icon.left; x < icon.right; ++x)
      if (image.GetRed(x, y) < 64 && image.GetGreen(x, y) < 64 && image.GetBlue(x, y) < 64) ++dark;
  EXPECT_GT(dark, 4) << "the icon is painted";
  tolv::testing::KeepArtefact(image, "month-view-short-planner.png");

  Click({(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2});
  EXPECT_EQ(Planner().GetType(), kPlannerDay);
  EXPECT_EQ(Planner().GetDate(), sunday);
}
