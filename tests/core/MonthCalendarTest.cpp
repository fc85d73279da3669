// The month calendar beside the planner: its months and day cells, the selection a click, a drag
// or a week drag makes, and how often the owner hears of it.
#include <gtest/gtest.h>

#include "planner/Appointment.h"
#include "planner/MonthCalendar.h"
#include "planner/PlannerCanvas.h"

using namespace tolv;

namespace {

// Builds a date at midnight, the form CellDate and GetSelectedDays are compared against.
COleDateTime D(int y, int m, int d) { return COleDateTime(y, m, d, 0, 0, 0); }

// 7-pixel digits and 13-pixel lines: cells 19 x 15, blocks 170 x 125.
class MonthCalendarTest : public ::testing::Test {
 protected:
  // Every selection-changed call bumps m_changes, so tests can count notifications. Selection
  // allows up to 42 days, and the 180 x 125 client fits one block with 10 spare pixels.
  void SetUp() override {
    m_cal.SetSelectionChanged([this] { ++m_changes; });
    m_cal.SetMultipleSelection(true, 42);
    m_cal.EnableWeekNumbers(true);
    m_cal.Layout({0, 0, 180, 125}, m_metrics);
  }
  // The centre of a day's cell in the first block.
  POINT At(const COleDateTime& day, int block = 0) {
    // A date can be in a block's 42-cell grid yet have an empty rect when that block does not draw
    // the neighbouring month, so both the date and a non-empty rect are required.
    const std::vector<RECT> cells = m_cal.DayRects(block);
    for (int i = 0; i < 42; ++i) {
      int offset = 0;
      if (m_cal.CellDate(block, i, &offset) == day && !cells[static_cast<size_t>(i)].IsEmpty()) {
        const RECT& r = cells[static_cast<size_t>(i)];
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      }
    }
    // Records the failure but goes on with the point (0, 0).
    ADD_FAILURE() << "no cell";
    return {};
  }
  // Press and release at one point with no move between.
  void Click(POINT p, bool control = false) {
    m_cal.OnButtonDown(p, control);
    m_cal.OnButtonUp();
  }
  // One move between press and release; the tests expect such a drag to notify exactly once.
  void Drag(POINT from, POINT to, bool control = false) {
    m_cal.OnButtonDown(from, control);
    m_cal.OnMouseMove(to);
    m_cal.OnButtonUp();
  }

  CFixedPlannerMetrics m_metrics{7, 13};
  CMonthCalendarModel m_cal{D(2026, 3, 4)};
  int m_changes = 0;
};

// Spare width is split evenly: 400 - 2 x 170 = 60 gives a left of 30, and 180 - 170 gives 5. A
// client smaller than one block still gets one block, at 0.
TEST_F(MonthCalendarTest, ShowsAsManyMonthsAsFitAndCentresThem) {
  EXPECT_EQ(m_cal.CellWidth(), 19);
  EXPECT_EQ(m_cal.CellHeight(), 15);
  struct Case {
    RECT client;
    int columns, rows, firstLeft;
  } cases[] = {{{0, 0, 100, 50}, 1, 1, 0},  // too small for one: still one, at the left
               {{0, 0, 180, 125}, 1, 1, 5},
               {{0, 0, 400, 125}, 2, 1, 30},
               {{0, 0, 180, 260}, 1, 2, 5}};
  for (const Case& c : cases) {
    m_cal.Layout(c.client, m_metrics);
    EXPECT_EQ(m_cal.Columns(), c.columns);
    EXPECT_EQ(m_cal.Rows(), c.rows);
    EXPECT_EQ(m_cal.MonthRect(0).left, c.firstLeft);
  }
  // Two rows show March and April, so the visible range ends at the last second of April 30.
  m_cal.Layout({0, 0, 180, 260}, m_metrics);
  EXPECT_EQ(m_cal.FirstVisible(), D(2026, 3, 1));
  EXPECT_EQ(m_cal.LastVisible(), COleDateTime(2026, 4, 30, 23, 59, 59));
}

TEST_F(MonthCalendarTest, DayCellsFollowTheFirstWeekdayAndShowNeighboursOnlyAtTheEnds) {
  // March 2026 starts on a Sunday: no leading days; April 2026 starts on a Wednesday.
  m_cal.Layout({0, 0, 180, 260}, m_metrics);
  // Seeded with 9 to prove CellDate writes it: 0 is a day of the block's own month, -1 one of the
  // month before.
  int offset = 9;
  EXPECT_EQ(m_cal.CellDate(0, 0, &offset), D(2026, 3, 1));
  EXPECT_EQ(offset, 0);
  // April 2026 starts on a Wednesday, so its block begins with three March days, 29 to 31.
  EXPECT_EQ(m_cal.CellDate(1, 0, &offset), D(2026, 3, 29));
  EXPECT_EQ(offset, -1);
  EXPECT_EQ(m_cal.CellDate(1, 3), D(2026, 4, 1));
  const std::vector<RECT> april = m_cal.DayRects(1), march = m_cal.DayRects(0);
  // Index 30 of March's block is March 31; index 41 would be April 11, left empty because only the
  // last block shows the next month.
  EXPECT_TRUE(april[0].IsEmpty()) << "March's days are not repeated in April's block";
  EXPECT_FALSE(april[41].IsEmpty()) << "the last block shows the next month's days";
  EXPECT_TRUE(march[41].IsEmpty()) << "the first block shows none of April";
  EXPECT_FALSE(march[30].IsEmpty());
}

// Covers stepping across year ends both ways, a 13-month step, and February in 2024, 1900 (no leap
// day) and 2000 (leap day).
TEST(MonthCalendar, MonthsRunOverYearEndsAndKnowLeapYears) {
  struct Case {
    CalendarMonth from;
    int step;
    CalendarMonth to;
    int days;
  } cases[] = {{{2026, 12}, 1, {2027, 1}, 31}, {{2026, 1}, -1, {2025, 12}, 31}, {{2024, 1}, 1, {2024, 2}, 29},
               {{1900, 1}, 1, {1900, 2}, 28},  {{2000, 3}, -1, {2000, 2}, 29},  {{2026, 5}, 13, {2027, 6}, 30}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.from.Plus(c.step), c.to);
    EXPECT_EQ(c.to.Days(), c.days);
  }
}

// With weeks starting Sunday (0), Jan 1 2026 falls in the week from Dec 28, and Mar 1 is 63 days
// on, in week 10. With Monday (1), week 1 starts Dec 29 and Mar 1 falls in week 9.
TEST(MonthCalendar, WeekNumbersCountFromTheWeekOfTheFirstOfJanuary) {
  struct Case {
    int year, month, first, week;
  } cases[] = {{2026, 1, 0, 1}, {2026, 3, 0, 10}, {2026, 12, 0, 49}, {2027, 1, 1, 1}, {2026, 3, 1, 9}};
  for (const Case& c : cases) EXPECT_EQ(CalendarFirstWeekNumber(c.year, c.month, c.first), c.week) << c.month;
}

TEST_F(MonthCalendarTest, AClickSelectsOneDayAndTellsTheOwnerOnce) {
  Click(At(D(2026, 3, 10)));
  EXPECT_EQ(m_cal.GetSelectedDays(), (std::vector<COleDateTime>{D(2026, 3, 10)}));
  EXPECT_EQ(m_changes, 1);
  // A day of the next month brings that month in and becomes the selection: still one change.
  Click(At(D(2026, 4, 2)));
  EXPECT_EQ(m_cal.FirstVisible(), D(2026, 4, 1));
  EXPECT_EQ(m_cal.GetSelectedDays(), (std::vector<COleDateTime>{D(2026, 4, 2)}));
  EXPECT_EQ(m_changes, 2);
}

TEST_F(MonthCalendarTest, DragsSelectRunsAndWeeksCappedAtFortyTwoDays) {
  struct Case {
    const char* what;
    COleDateTime from, to;
    bool week;
    size_t days;
    COleDateTime first, last;
  } cases[] = {
      {"three days", D(2026, 3, 10), D(2026, 3, 12), false, 3, D(2026, 3, 10), D(2026, 3, 12)},
      {"backwards", D(2026, 3, 12), D(2026, 3, 10), false, 3, D(2026, 3, 10), D(2026, 3, 12)},
      {"two weeks by their numbers", D(2026, 3, 8), D(2026, 3, 15), true, 14, D(2026, 3, 8), D(2026, 3, 21)},
  };
  for (const Case& c : cases) {
    // Without Ctrl each drag replaces the previous selection, so only this drag's notifications
    // are counted.
    m_changes = 0;
    if (c.week) {
      // Points 2 pixels inside the rect land in the week-number cell. Rows 1 and 2 of March are
      // Mar 8–14 and 15–21.
      const RECT a = m_cal.WeekNumberRect(0, 1), b = m_cal.WeekNumberRect(0, 2);
      Drag({a.left + 2, a.top + 2}, {b.left + 2, b.top + 2});
    } else {
      Drag(At(c.from), At(c.to));
    }
    const std::vector<COleDateTime> days = m_cal.GetSelectedDays();
    ASSERT_EQ(days.size(), c.days) << c.what;
    EXPECT_EQ(days.front(), c.first) << c.what;
    EXPECT_EQ(days.back(), c.last) << c.what;
    EXPECT_EQ(m_changes, 1) << c.what << ": one drag, one change";
  }
  // Six weeks by their numbers, then Ctrl adds more: the selection stops at 42 days.
  const RECT first = m_cal.WeekNumberRect(0, 0), last = m_cal.WeekNumberRect(0, 4);
  // Rows 0 to 4 cover Mar 1 to Apr 4, 35 days. The Ctrl drag then adds Apr 10–20, 11 more, and 46
  // is cut to 42.
  Drag({first.left + 2, first.top + 2}, {last.left + 2, last.top + 2});
  EXPECT_EQ(m_cal.GetSelectedDays().size(), 35u);
  m_cal.SetFirstMonth({2026, 4});
  // Laid out again so At finds the cells of April's block.
  m_cal.Layout({0, 0, 180, 125}, m_metrics);
  Drag(At(D(2026, 4, 10)), At(D(2026, 4, 20)), true);
  EXPECT_EQ(m_cal.GetSelectedDays().size(), 42u);
}

// The Ctrl drag over 12–15 removes 12 and 13, which were already selected, and adds 14 and 15.
TEST_F(MonthCalendarTest, CtrlTogglesDaysAlreadySelected) {
  Drag(At(D(2026, 3, 10)), At(D(2026, 3, 13)));
  Drag(At(D(2026, 3, 12)), At(D(2026, 3, 15)), true);
  EXPECT_EQ(m_cal.GetSelectedDays(),
            (std::vector<COleDateTime>{D(2026, 3, 10), D(2026, 3, 11), D(2026, 3, 14), D(2026, 3, 15)}));
}

TEST_F(MonthCalendarTest, TheSelectionFollowsTheArrowsKeepingItsDayWhereTheMonthHasIt) {
  m_cal.SetFirstMonth({2026, 1});
  m_cal.Layout({0, 0, 180, 125}, m_metrics);
  Click(At(D(2026, 1, 31)));
  m_changes = 0;
  // February has no 31st, so the day becomes the 28th. Going back keeps the 28th, since January
  // has one.
  m_cal.ScrollForward();
  EXPECT_EQ(m_cal.GetSelectedDays(), (std::vector<COleDateTime>{D(2026, 2, 28)}));
  EXPECT_EQ(m_changes, 1);
  m_cal.ScrollBack();
  EXPECT_EQ(m_cal.GetSelectedDays(), (std::vector<COleDateTime>{D(2026, 1, 28)}));
  // With two months shown the selection moves only once it leaves them.
  m_cal.Layout({0, 0, 400, 125}, m_metrics);
  m_cal.ScrollBack();
  EXPECT_EQ(m_cal.FirstVisible(), D(2025, 12, 1));
  EXPECT_EQ(m_cal.GetSelectedDays(), (std::vector<COleDateTime>{D(2026, 1, 28)}));
  EXPECT_EQ(m_changes, 2);
}

TEST_F(MonthCalendarTest, ThePlannersIntervalAndMarksAreTakenQuietly) {
  std::vector<COleDateTime> days;
  for (int d = 1; d <= 60; ++d) days.push_back(D(2026, 3, 1) + COleDateTimeSpan(d - 1, 0, 0, 0));
  // Sixty days are accepted but cut to 42, and no notification is sent.
  EXPECT_TRUE(m_cal.SetSelectedDays(days));
  EXPECT_EQ(m_cal.GetSelectedDays().size(), 42u);
  m_cal.MarkDates({D(2026, 3, 5), D(2026, 5, 5)});
  EXPECT_TRUE(m_cal.IsDayMarked(D(2026, 3, 5)));
  EXPECT_FALSE(m_cal.IsDayMarked(D(2026, 5, 5))) << "only shown days are marked";
  EXPECT_EQ(m_changes, 0);
  // This model never enabled multiple selection, so the 60 days are refused.
  CMonthCalendarModel single{D(2026, 3, 4)};
  EXPECT_FALSE(single.SetSelectedDays(days));
}

TEST_F(MonthCalendarTest, ARowOfTheNextMonthIsNoWeekHit) {
  // March 2026 fills five rows; the sixth starts in April.
  const RECT row6 = m_cal.WeekNumberRect(0, 5);
  EXPECT_NE(m_cal.HitTest({row6.left + 2, row6.top + 2}).kind, CalendarHit::kWeekNumber);
  const RECT row1 = m_cal.WeekNumberRect(0, 0);
  EXPECT_EQ(m_cal.HitTest({row1.left + 2, row1.top + 2}).kind, CalendarHit::kWeekNumber);
  // (90, 5) lies in the top strip of the first block.
  EXPECT_EQ(m_cal.HitTest({90, 5}).kind, CalendarHit::kCaption);
}

}  // namespace

namespace {

// Timed jobs mark each day from start to finish. A finish exactly at midnight does not mark that
// day, and all-day jobs mark none.
TEST(CalendarLink, DaysWithJobsRunFromStartToFinishDay) {
  struct Case {
    const char* what;
    COleDateTime start, finish;
    bool allDay;
    std::vector<COleDateTime> days;
  } cases[] = {
      {"within a day", COleDateTime(2026, 3, 4, 9, 0, 0), COleDateTime(2026, 3, 4, 10, 0, 0), false, {D(2026, 3, 4)}},
      {"over three days", COleDateTime(2026, 3, 4, 9, 0, 0), COleDateTime(2026, 3, 6, 10, 0, 0), false,
       {D(2026, 3, 4), D(2026, 3, 5), D(2026, 3, 6)}},
      {"to midnight", COleDateTime(2026, 3, 4, 9, 0, 0), D(2026, 3, 5), false, {D(2026, 3, 4)}},
      {"all day", D(2026, 3, 4), D(2026, 3, 5), true, {}},
  };
  for (const Case& c : cases) {
    CBCGPAppointmentDemo job(c.start, c.finish, "job");
    job.SetAllDay(c.allDay);
    CBCGPAppointment2* apps[] = {&job};
    EXPECT_EQ(DaysWithJobs(apps), c.days) << c.what;
  }
  // The range runs day by day across the month end, and a long range is cut to 42 days.
  EXPECT_EQ(PlannerRangeDays(D(2026, 3, 30), 3), (std::vector<COleDateTime>{D(2026, 3, 30), D(2026, 3, 31), D(2026, 4, 1)}));
  EXPECT_EQ(PlannerRangeDays(D(2026, 3, 1), 60).size(), 42u);
}

}  // namespace
