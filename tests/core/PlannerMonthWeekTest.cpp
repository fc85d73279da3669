// The month and week views: their grids, captions, job rows, scrolling by weeks and keys, and the
// date pictures their captions are written with.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "planner/Appointment.h"
#include "planner/LocaleTime.h"
#include "planner/PlannerModel.h"
#include "planner/PlannerViewMonth.h"
#include "planner/PlannerViewWeek.h"
#include "support/RecordingPlannerCanvas.h"

using namespace tolv;

namespace {

// Checks the month and week planner views in two layers: free layout and text functions are fed
// tables of cases and their results compared field by field, then a fixture drives a whole
// CPlannerModel through SetDate, SetType, SetClientRect, keys, scrolling, clicks and drawing,
// reading back the range, selection and view geometry. D builds every date, with time parts
// defaulting to midnight. The first day of the week is class-wide state on CPlannerModel, so the
// fixture resets it before each test and some tests change it mid-way. Drawing is captured by a
// recording canvas, and the fill and line records are searched afterwards.
COleDateTime D(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return COleDateTime(y, m, d, h, min, s); }
using tolv::testing::RecordingPlannerCanvas;

// The colour a rectangle was last filled with exactly; 1 when it never was.
COLORREF FillOf(const RecordingPlannerCanvas& canvas, const RECT& rect) {
  // The loop never breaks, so a rectangle filled several times reports the colour of its last
  // matching entry.
  COLORREF colour = 1;
  for (const auto& [filled, c] : canvas.fills)
    if (filled == rect) colour = c;
  return colour;
}

// These values equal the Windows virtual-key codes for Page Up, Page Down, End, Home and the four
// arrows, which the views' OnKeyDown receives.
constexpr int kPageUp = 0x21, kPageDown = 0x22, kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26,
              kRight = 0x27, kDown = 0x28;

// 5 January 2026 is a Monday. The cases show that a single letter gives an unpadded number, a
// doubled one pads to two digits, and three or four letters give short or full names. Quoted text
// is copied literally, a doubled quote inside it yields one quote, and a token may repeat around
// separators.
TEST(DatePicture, FormatsNamesNumbersAndQuotedText) {
  const LocaleDateNames english = EnglishDateNames();
  struct Case {
    const char* picture;
    const char* text;
  } cases[] = {{"d", "5"},           {"dd", "05"},          {"ddd", "Mon"},        {"dddd", "Monday"},
               {"M", "1"},           {"MM", "01"},          {"MMM", "Jan"},        {"MMMM", "January"},
               {"yy", "26"},         {"yyyy", "2026"},      {"d MMMM yyyy", "5 January 2026"},
               {"'day' d", "day 5"}, {"'it''s' d", "it's 5"}, {"ddd/ddd", "Mon/Mon"}};
  // The picture is streamed into the failure message, so a failing row names itself.
  for (const Case& c : cases) EXPECT_EQ(FormatDatePicture(D(2026, 1, 5), c.picture, english), c.text) << c.picture;
}

TEST(DatePicture, NamesComeFromALocaleWithoutSwitchingTheProcessLocale) {
  // The result is copied into a std::string because the pointer setlocale returns may be
  // overwritten by later setlocale calls.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // Index 0 of months is January and index 0 of the short day names is Sunday, so days are counted
  // from Sunday.
  const LocaleDateNames c = ReadLocaleDateNames("C");
  EXPECT_EQ(c.months[0], "January");
  EXPECT_EQ(c.daysShort[0], "Sun");
  (void)UserLocaleDateNames();
  // The result of the user-locale read is discarded. Only its effect on the process locale is
  // checked, and that locale must come back unchanged.
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  // A locale the machine does not have falls back to English names rather than empty ones.
  EXPECT_EQ(ReadLocaleDateNames("xx_NOWHERE.UTF-8").days[1], "Monday");
}

// MonthDayRects takes the area, the number of rows, whether the weekend is compressed, and
// Saturday's index within a row.
TEST(MonthGrid, CellsSplitTheWeekendAndFillTheArea) {
  const RECT area{0, 20, 700, 520};
  struct Case {
    bool compress;
    int saturday;  // index of Saturday in a row
    int columns;
  } cases[] = {{true, 5, 6}, {false, 5, 7}, {true, 3, 6}, {false, 6, 7}};
  for (const Case& c : cases) {
    // Five rows of seven dates always give 35 rectangles, even when Saturday and Sunday share one
    // column.
    const std::vector<RECT> days = MonthDayRects(area, 5, c.compress, c.saturday);
    ASSERT_EQ(days.size(), 35u);
    // Widths divide with rounding and leave one pixel for the grid line. With six columns, (700 +
    // 3) / 6 - 1 = 116. With seven, (700 + 3) / 7 - 1 = 99.
    const int width = (700 + c.columns / 2) / c.columns - 1;
    EXPECT_EQ(days[0].left, 0);
    EXPECT_EQ(days[0].right, width);
    // The last column absorbs any rounding remainder instead of ending short of the edge.
    EXPECT_EQ(days[6].right, 700) << "the last column reaches the right edge";
    EXPECT_EQ(days[34].bottom, 520) << "the last row reaches the bottom";
    // Rows step by 100 pixels (500 / 5): a cell 99 high plus a one-pixel gap, so the second row
    // starts at 120.
    EXPECT_EQ(days[7].top, 20 + 99 + 1);
    if (c.compress) {
      const RECT sat = days[static_cast<size_t>(c.saturday)], sun = days[static_cast<size_t>(c.saturday + 1)];
      EXPECT_EQ(sat.left, sun.left);
      EXPECT_EQ(sat.top, 20);
      // The Saturday half gets 99 / 2 = 49 pixels, ending at 69. Sunday starts after a one-pixel
      // gap at 70 and ends with the row at 119.
      EXPECT_EQ(sat.bottom, 20 + 99 / 2);
      EXPECT_EQ(sun.top, sat.bottom + 1);
      EXPECT_EQ(sun.bottom, 119);
      // When Saturday and Sunday sit in the last column, no later day shares their row, so the
      // check is skipped.
      if (c.saturday + 2 < 7) {
        EXPECT_EQ(days[static_cast<size_t>(c.saturday + 2)].top, 20);
      }
    }
  }
}

// Widths of 0 and 3, a height of 4 and a negative area are all too small for a grid. Both builders
// must return no cells rather than rectangles with negative sizes.
TEST(MonthGrid, ANarrowOrFlatWindowGetsNoCells) {
  for (RECT area : {RECT{0, 0, 0, 500}, RECT{0, 0, 3, 500}, RECT{0, 0, 700, 4}, RECT{0, 0, -5, -5}}) {
    EXPECT_TRUE(MonthDayRects(area, 5, true, 5).empty());
    EXPECT_TRUE(WeekDayRects(area, 5).empty());
  }
}

// MonthCellCaption shows the bare day number unless the cell is the first shown or the first of a
// month. Then the month name is added, and the year is added in January, each shortened as the
// width drops.
TEST(MonthGrid, CaptionsNameTheMonthOnTheFirstCellAndTheFirstOfEachMonth) {
  const LocaleDateNames english = EnglishDateNames();
  const CFixedPlannerMetrics metrics(7, 13);
  struct Case {
    COleDateTime day;
    bool first;
    int width;
    const char* text;
  } cases[] = {{D(2026, 3, 5), false, 100, "5"},          {D(2026, 3, 30), true, 100, "30 March"},
               {D(2026, 4, 1), false, 100, "1 April"},    {D(2026, 4, 1), false, 40, "1 Apr"},
               {D(2027, 1, 1), false, 200, "1 January 2027"}, {D(2027, 1, 1), false, 60, "1 Jan 27"},
               {D(2026, 9, 1), false, 77, "1 Sep"},       {D(2026, 9, 1), false, 81, "1 September"}};
  // September shows that the switch from short to full month name happens between widths 77 and
  // 81.
  for (const Case& c : cases)
    EXPECT_EQ(MonthCellCaption(c.day, c.first, c.width, metrics, english), c.text) << c.text;
}

// 2 March 2026 is a Monday. Intervals round up to whole weeks: ten days give 14. They are clamped
// to between 14 and 42 days, so nine weeks give 42 and one week or a single day gives 14.
TEST(MonthGrid, AskedIntervalsBecomeWholeWeeksFromTwoToSix) {
  struct Case {
    COleDateTime first, last;
    int days;
  } cases[] = {{D(2026, 3, 2), D(2026, 3, 22), 21},  // three weeks
               {D(2026, 3, 2), D(2026, 3, 11), 14},  // ten days
               {D(2026, 3, 2), D(2026, 5, 3), 42},   // nine weeks
               {D(2026, 3, 2), D(2026, 3, 8), 14},   // one week is never less than two
               {D(2026, 3, 2), D(2026, 3, 2), 14}};
  for (const Case& c : cases) EXPECT_EQ(MonthIntervalDays(c.first, c.last), c.days);
}

// Weekdays are numbered from 0 for Sunday. With the weekend compressed, Sunday shares a column
// with Saturday and cannot open a row, so a Sunday start moves to Monday 2 March. A Saturday start
// (6) goes back to 28 February.
TEST(MonthGrid, WeeksStartOnTheFirstWeekdayAndNeverOnSundayWhenCompressed) {
  struct Case {
    int first;
    bool compress;
    COleDateTime start;
  } cases[] = {{0, false, D(2026, 3, 1)}, {0, true, D(2026, 3, 2)}, {1, false, D(2026, 3, 2)},
               {3, true, D(2026, 3, 4)},  {6, true, D(2026, 2, 28)}};
  // The date passed in is Thursday at 14:00, and each expected start is at midnight, so the time
  // of day is dropped.
  for (const Case& c : cases) EXPECT_EQ(MonthWeekStart(D(2026, 3, 5, 14), c.first, c.compress), c.start) << c.first;
}

// The second argument is Saturday's index within the week. The days fill a left column of three,
// then a right column where the weekend halves share one cell.
TEST(WeekGrid, SixCellsWithSaturdayAndSundaySharingOne) {
  const RECT area{0, 0, 601, 302};
  // Monday first: Mon Tue Wed | Thu Fri Sat/Sun.
  std::vector<RECT> days = WeekDayRects(area, 5);
  ASSERT_EQ(days.size(), 7u);
  // 601 pixels split into columns 0–300 and 301–601. 302 pixels give three rows 100 high with
  // one-pixel gaps, starting at 0, 101 and 202.
  EXPECT_EQ(days[0], (RECT{0, 0, 300, 100}));
  EXPECT_EQ(days[2], (RECT{0, 202, 300, 302}));
  EXPECT_EQ(days[3], (RECT{301, 0, 601, 100}));
  // The shared cell 202–302 splits into Saturday 202–252 and Sunday 253–302, with a one-pixel gap.
  EXPECT_EQ(days[5], (RECT{301, 202, 601, 252}));
  EXPECT_EQ(days[6], (RECT{301, 253, 601, 302}));
  // Wednesday first: Wed Thu Fri | Sat/Sun Mon Tue.
  days = WeekDayRects(area, 3);
  // With Saturday at index 3, the halves take the top cell of the right column (0–50 and 51–100),
  // and Monday and Tuesday fill the two rows below.
  EXPECT_EQ(days[3], (RECT{301, 0, 601, 50}));
  EXPECT_EQ(days[4], (RECT{301, 51, 601, 100}));
  EXPECT_EQ(days[5], (RECT{301, 101, 601, 201}));
  EXPECT_EQ(days[6], (RECT{301, 202, 601, 302}));
}

// Left and Right jump between the two columns of the week layout and may cross into the next or
// previous week. Thursday plus Right lands on next Monday (7). Monday plus Left lands on the
// previous Thursday (-4). Sunday plus Left lands on Thursday (3).
TEST(WeekGrid, SideKeysMoveAcrossTheColumns) {
  const COleDateTime monday = D(2026, 3, 2);
  struct Case {
    int from;  // days after Monday
    int direction;
    int to;
  } cases[] = {{0, 1, 3},  {1, 1, 4},  {2, 1, 5},  {3, 1, 7},  {4, 1, 8},  {5, 1, 9},  {6, 1, 10},
               {0, -1, -4}, {1, -1, -3}, {2, -1, -2}, {3, -1, 0}, {4, -1, 1}, {5, -1, 2}, {6, -1, 3}};
  for (const Case& c : cases) {
    // The starting point is the last second of the day, like a whole-day selection end. The target
    // must still come back at midnight.
    const COleDateTime end = monday + COleDateTimeSpan(c.from, 23, 59, 59);
    // Negative offsets are subtracted from Monday, reaching into the week before.
    const COleDateTime want = c.to >= 0 ? monday + COleDateTimeSpan(c.to, 0, 0, 0)
                                        : monday - COleDateTimeSpan(-c.to, 0, 0, 0);
    EXPECT_EQ(WeekViewSideKeyTarget(end, monday, c.direction), want) << c.from << " " << c.direction;
  }
}

class MonthViewTest : public ::testing::Test {
 protected:
  // The host claims a window and stores the last scroll bar it was given. -1 means the bar was
  // never set.
  struct Host : IPlannerHost {
    bool HasWindow() const override { return true; }
    int scrollPos = -1, scrollMax = -1, scrollPage = -1;
    void SetScrollBar(int pos, int max, int page) override {
      scrollPos = pos;
      scrollMax = max;
      scrollPage = page;
    }
  };
  void SetUp() override {
    // The first day of the week is set through the class, not through one model, so it outlives
    // models and tests. Resetting it to Monday keeps tests that set Sunday or Wednesday from
    // leaking into others.
    CPlannerModel::ResetFirstDayOfWeek(1);
    Open(kPlannerMonth, D(2026, 3, 4));
  }
  // A new planner on a day, the day alone selected.
  void Open(int type, const COleDateTime& date) {
    // A fresh model drops every job and selection. m_host is declared before m_model, so it is
    // destroyed after the model that holds its address.
    m_model = std::make_unique<CPlannerModel>(&m_host);
    m_model->SetClientRect({0, 0, 716, 520});
    m_model->SetDate(date);
    m_model->SetType(type);
  }
  // The new job is passed to AddAppointment, which must accept it. The pointer is returned so
  // tests can read the rectangles the layout gives it.
  CBCGPAppointmentDemo* Add(const std::string& text, COleDateTime start, COleDateTime finish) {
    auto* job = new CBCGPAppointmentDemo(start, finish, text);
    EXPECT_TRUE(m_model->AddAppointment(job));
    return job;
  }
  // The reference form of dynamic_cast throws std::bad_cast if the current view is not the month
  // view, so a wrong view fails loudly.
  CBCGPPlannerViewMonth2& Month() { return dynamic_cast<CBCGPPlannerViewMonth2&>(m_model->CurrentView()); }

  Host m_host;
  std::unique_ptr<CPlannerModel> m_model;
};

// 1 March 2026 is a Sunday, so the five weeks run from Monday 23 February to the last second of
// Sunday 29 March, which is 35 days. The chosen date is unchanged.
TEST_F(MonthViewTest, ShowsFiveWeeksFromTheWeekOfTheFirstOfTheMonthUnderAHeader) {
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 2, 23));
  EXPECT_EQ(m_model->GetDateEnd(), D(2026, 3, 29, 23, 59, 59));
  EXPECT_EQ(m_model->GetDate(), D(2026, 3, 4));
  ASSERT_EQ(Month().GetDayRects().size(), 35u);
  EXPECT_GT(Month().GetHeaderHeight(), 0);
  // The first row of cells starts directly below the header.
  EXPECT_EQ(Month().GetDayRects()[0].top, Month().GetHeaderHeight());
  // 700 pixels: six columns of 116 take the full names; Saturday's column shows both days short.
  const std::vector<std::string> names = Month().HeaderNames();
  ASSERT_EQ(names.size(), 6u);
  // The expected text is built with the same formatter and default names, so only the
  // Saturday/Sunday pairing is tested, not the spelling.
  EXPECT_EQ(names.back(), FormatDatePicture(D(2026, 3, 7), "ddd") + "/" + FormatDatePicture(D(2026, 3, 8), "ddd"));
  EXPECT_EQ(Month().GetCaptionFormat(), "dddd");
  // At 200 pixels each column is (200 + 3) / 6 - 1 = 33 wide, too narrow for full day names.
  m_model->SetClientRect({0, 0, 216, 520});
  EXPECT_EQ(Month().GetCaptionFormat(), "ddd");
  // The scroll bar is counted in weeks: a page of 5 rows, a range of 250, and the current week
  // placed at 125.
  EXPECT_EQ(m_host.scrollMax, 250);
  EXPECT_EQ(m_host.scrollPage, 5);
  EXPECT_EQ(m_host.scrollPos, 125);
}

TEST_F(MonthViewTest, HitsTheHeaderAndDayCaptionsAndRefusesDropsOnTheHeader) {
  // Index 10 is the fourth cell of the second row, away from the header and the grid edges.
  const RECT cell = Month().GetDayRects()[10];
  const int header = Month().GetHeaderHeight();
  struct Case {
    POINT point;
    int hit, effect, effectWithControl;
  } cases[] = {{{50, header / 2}, 2, 0, 0},
               {{cell.left + 5, cell.top + 2}, 5, 2, 1},
               {{cell.left + 5, cell.bottom - 2}, 4, 2, 1},
               {{900, 900}, 0, 0, 0}};
  // Over the header, the hit code is 2 and drops are refused. Near a cell's top, the hit code is 5
  // for its caption. Lower down, the hit code is 4. Holding Control changes the drop effect from 2
  // to 1. A point outside gives 0 for everything.
  for (const Case& c : cases) {
    EXPECT_EQ(Month().HitTestArea(c.point), c.hit);
    EXPECT_EQ(Month().GetDropEffect(0, c.point), c.effect);
    EXPECT_EQ(Month().GetDropEffect(kMouseControl, c.point), c.effectWithControl);
  }
}

TEST_F(MonthViewTest, ScrollsByWholeWeeks) {
  struct Case {
    int key;
    int days;  // how far the range moves
  } cases[] = {{kPageDown, 35}, {kPageUp, -35}};
  // Each key changes both the first shown day and the current date by a page of five weeks. The
  // second case undoes the first.
  for (const Case& c : cases) {
    const COleDateTime start = m_model->GetDateStart(), date = m_model->GetDate();
    ASSERT_TRUE(Month().OnKeyDown(c.key));
    EXPECT_DOUBLE_EQ((m_model->GetDateStart() - start).GetTotalDays(), c.days);
    EXPECT_DOUBLE_EQ((m_model->GetDate() - date).GetTotalDays(), c.days);
    EXPECT_EQ(m_model->GetSelectionStart(), m_model->GetDate()) << "the moved date alone is selected";
  }
  const COleDateTime start = m_model->GetDateStart();
  // Scroll positions count whole weeks: one step moves the range 7 days. Three steps back from the
  // new position leave it 14 days before where it started.
  m_model->OnVScroll(Month().GetScrollPos() + 1);
  EXPECT_EQ(m_model->GetDateStart(), start + COleDateTimeSpan(7, 0, 0, 0));
  m_model->OnVScroll(Month().GetScrollPos() - 3);
  EXPECT_EQ(m_model->GetDateStart(), start - COleDateTimeSpan(14, 0, 0, 0));
}

TEST_F(MonthViewTest, ArrowKeysMoveTheSelectionAndScrollAtTheEdges) {
  // With the range starting 23 February, 25 March lies in the fifth and last row, 23–29 March.
  m_model->SetDate(D(2026, 3, 25));  // the last row
  struct Case {
    int key;
    COleDateTime selected;
    COleDateTime firstShown;
  } cases[] = {{kRight, D(2026, 3, 26), D(2026, 2, 23)}, {kLeft, D(2026, 3, 25), D(2026, 2, 23)},
               {kDown, D(2026, 4, 1), D(2026, 3, 2)},    {kUp, D(2026, 3, 25), D(2026, 3, 2)},
               {kHome, D(2026, 3, 23), D(2026, 3, 2)},   {kEnd, D(2026, 3, 29), D(2026, 3, 2)}};
  // Right and Left stay on the page. Down to 1 April leaves it, so the range scrolls one row to 2
  // March. Up, Home and End then stay inside and only move the selection: Home to Monday 23 March,
  // End to Sunday 29 March.
  for (const Case& c : cases) {
    ASSERT_TRUE(Month().OnKeyDown(c.key));
    EXPECT_EQ(m_model->GetSelectionStart(), c.selected) << c.key;
    // Every selection covers the whole day, up to its last second.
    EXPECT_EQ(m_model->GetSelectionEnd(), c.selected + COleDateTimeSpan(0, 23, 59, 59));
    EXPECT_EQ(m_model->GetDateStart(), c.firstShown) << c.key;
  }
  // A key the view does not handle returns false, so the caller can pass it on.
  EXPECT_FALSE(Month().OnKeyDown('A'));
}

// An interval picked from the calendar keeps the month view and starts on its first day. The
// number of days shown is rounded and clamped as MonthIntervalDays does.
TEST_F(MonthViewTest, IntervalsFromTheCalendarShowWholeWeeks) {
  struct Case {
    COleDateTime first, last;
    int days;
  } cases[] = {{D(2026, 3, 2), D(2026, 3, 22), 21}, {D(2026, 3, 2), D(2026, 3, 11), 14},
               {D(2026, 3, 2), D(2026, 5, 3), 42}};
  for (const Case& c : cases) {
    m_model->SetDateInterval(c.first, c.last);
    EXPECT_EQ(m_model->GetType(), kPlannerMonth);
    EXPECT_EQ(m_model->GetVisibleDayCount(), c.days);
    EXPECT_EQ(m_model->GetDateStart(), c.first);
    EXPECT_EQ(m_model->GetSelectionStart(), c.first);
  }
}

// The three-day job is added between two one-hour jobs, yet it takes the top line on every day.
// The short jobs, including the one added first, go one row lower.
TEST_F(MonthViewTest, LongJobsKeepOneLineThroughTheWeekAndShortOnesTakeTheFreeRows) {
  Add("short", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  CBCGPAppointmentDemo* three = Add("three days", D(2026, 3, 3, 8), D(2026, 3, 5, 18));
  Add("other", D(2026, 3, 3, 9), D(2026, 3, 3, 10));
  // The layout must be run before GetRect returns positions.
  m_model->AdjustLayout(false);
  const RECT a = three->GetRect(D(2026, 3, 3)), b = three->GetRect(D(2026, 3, 4)), c = three->GetRect(D(2026, 3, 5));
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(b.top, c.top);
  EXPECT_FALSE(a.IsEmpty());
  for (CBCGPAppointment2* app : m_model->GetQueryedAppointments()) {
    if (app == three) continue;
    // The job's start at midnight names the day whose rectangle is compared.
    const COleDateTime day = app->GetStart().Midnight();
    // The gap between lines is the view's row height plus 2 pixels.
    EXPECT_EQ(app->GetRect(day).top, three->GetRect(day).top + m_model->CurrentView().GetRowHeight() + 2)
        << app->GetDescription();
  }
}

TEST_F(MonthViewTest, AFullDayGetsItsOverflowArrow) {
  // A Sunday full of jobs, in planners from roomy to so short that the Sunday half of the
  // compressed weekend is lower than the icon: the icon sits in the cell's bottom-right corner,
  // and a click on it opens the day view of that Sunday.
  const COleDateTime sunday = D(2026, 3, 8);
  // Twelve jobs at the same hour are more than the Sunday cell can show even at full height, so
  // each case must overflow.
  for (int i = 0; i < 12; ++i) Add("job", sunday + COleDateTimeSpan(0, 8, 0, 0), sunday + COleDateTimeSpan(0, 9, 0, 0));
  struct Case {
    int type;
    int height;
  } cases[] = {{kPlannerMonth, 520}, {kPlannerMonth, 200}, {kPlannerMonth, 80},
               {kPlannerWeek, 520},  {kPlannerWeek, 120},  {kPlannerWeek, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " height " << c.height);
    // One model is reused across cases, so the jobs stay while the view type, date and height
    // change.
    m_model->SetType(c.type);
    m_model->SetDate(D(2026, 3, 4));
    m_model->SetClientRect({0, 0, 716, c.height});
    const CBCGPPlannerView2& view = m_model->CurrentView();
    ASSERT_EQ(view.GetDownArrows().size(), 1u);
    EXPECT_TRUE(view.GetUpArrows().empty());
    const RECT icon = view.GetDownArrows()[0];
    // COleDateTime counts days as a floating value, so the difference is rounded to the nearest
    // whole day before it is used as an index.
    const long index = static_cast<long>((sunday - view.GetDateStart()).GetTotalDays() + 0.5);
    const RECT cell = view.GetDayRects()[static_cast<size_t>(index)];
    EXPECT_EQ(icon.right, cell.right);
    EXPECT_EQ(icon.bottom, cell.bottom);
    EXPECT_EQ(icon.Width(), 10);
    // The icon is 7 pixels high but is clipped to the cell, so in the lowest planners it fits
    // inside Sunday's half-cell.
    EXPECT_EQ(icon.Height(), std::min(7, static_cast<int>(cell.Height())));
    const POINT middle{(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
    // Hit code 7 marks the arrow. Clicking it must switch to the day view on that Sunday.
    EXPECT_EQ(m_model->HitTest(middle), 7);
    m_model->OnLButtonDown(0, middle);
    EXPECT_EQ(m_model->GetType(), kPlannerDay);
    EXPECT_EQ(m_model->GetDate(), sunday);
  }
}

TEST_F(MonthViewTest, KeysMoveOrWithShiftExtendTheSelectionOfWholeDays) {
  // Adding this span to a midnight gives that day's last second, the end of a whole-day selection.
  const COleDateTimeSpan last(0, 23, 59, 59);
  struct Case {
    int type;
    COleDateTime from;
    std::vector<int> keys;
    bool shift;
    COleDateTime start, end, date, firstShown;
  } cases[] = {
      // Month: the selection grows from its start; going back the start keeps its last second.
      {kPlannerMonth, D(2026, 3, 11), {kRight}, true, D(2026, 3, 11), D(2026, 3, 12) + last, D(2026, 3, 11), D(2026, 2, 23)},
      {kPlannerMonth, D(2026, 3, 11), {kLeft}, true, D(2026, 3, 11) + last, D(2026, 3, 10), D(2026, 3, 10), D(2026, 2, 23)},
      {kPlannerMonth, D(2026, 3, 11), {kDown}, true, D(2026, 3, 11), D(2026, 3, 18) + last, D(2026, 3, 11), D(2026, 2, 23)},
      {kPlannerMonth, D(2026, 3, 11), {kUp}, true, D(2026, 3, 11) + last, D(2026, 3, 4), D(2026, 3, 4), D(2026, 2, 23)},
      {kPlannerMonth, D(2026, 3, 11), {kLeft, kLeft, kRight}, true, D(2026, 3, 11) + last, D(2026, 3, 10), D(2026, 3, 9), D(2026, 2, 23)},
      {kPlannerMonth, D(2026, 3, 11), {kRight, kRight, kLeft}, true, D(2026, 3, 11), D(2026, 3, 12) + last, D(2026, 3, 11), D(2026, 2, 23)},
      {kPlannerMonth, D(2026, 3, 11), {kHome}, true, D(2026, 3, 9), D(2026, 3, 11) + last, D(2026, 3, 9), D(2026, 2, 23)},
      {kPlannerMonth, D(2026, 3, 11), {kEnd}, true, D(2026, 3, 11), D(2026, 3, 15) + last, D(2026, 3, 11), D(2026, 2, 23)},
      {kPlannerMonth, D(2026, 3, 11), {kRight, kEnd}, true, D(2026, 3, 12), D(2026, 3, 15) + last, D(2026, 3, 12), D(2026, 2, 23)},
      // A Shift key that leaves the page scrolls a row and starts a new selection there.
      {kPlannerMonth, D(2026, 3, 25), {kDown}, true, D(2026, 4, 1), D(2026, 4, 1) + last, D(2026, 4, 1), D(2026, 3, 2)},
      {kPlannerMonth, D(2026, 3, 11), {kPageDown}, true, D(2026, 4, 15), D(2026, 4, 15) + last, D(2026, 4, 15), D(2026, 3, 30)},
      // Week: Up and Down step a day through the column, across the week's edges too.
      {kPlannerWeek, D(2026, 3, 4), {kDown}, false, D(2026, 3, 5), D(2026, 3, 5) + last, D(2026, 3, 5), D(2026, 3, 2)},
      {kPlannerWeek, D(2026, 3, 4), {kUp}, false, D(2026, 3, 3), D(2026, 3, 3) + last, D(2026, 3, 3), D(2026, 3, 2)},
      {kPlannerWeek, D(2026, 3, 8), {kDown}, false, D(2026, 3, 9), D(2026, 3, 9) + last, D(2026, 3, 9), D(2026, 3, 9)},
      {kPlannerWeek, D(2026, 3, 2), {kUp}, false, D(2026, 3, 1), D(2026, 3, 1) + last, D(2026, 3, 1), D(2026, 2, 23)},
      {kPlannerWeek, D(2026, 3, 2), {kLeft}, false, D(2026, 2, 26), D(2026, 2, 26) + last, D(2026, 2, 26), D(2026, 2, 23)},
      {kPlannerWeek, D(2026, 3, 4), {kDown}, true, D(2026, 3, 4), D(2026, 3, 5) + last, D(2026, 3, 4), D(2026, 3, 2)},
      {kPlannerWeek, D(2026, 3, 4), {kUp}, true, D(2026, 3, 4) + last, D(2026, 3, 3), D(2026, 3, 3), D(2026, 3, 2)},
      {kPlannerWeek, D(2026, 3, 4), {kRight}, true, D(2026, 3, 4), D(2026, 3, 7) + last, D(2026, 3, 4), D(2026, 3, 2)},
      {kPlannerWeek, D(2026, 3, 5), {kRight}, true, D(2026, 3, 9), D(2026, 3, 9) + last, D(2026, 3, 9), D(2026, 3, 9)},
      {kPlannerWeek, D(2026, 3, 4), {kHome}, true, D(2026, 3, 2), D(2026, 3, 4) + last, D(2026, 3, 2), D(2026, 3, 2)},
      {kPlannerWeek, D(2026, 3, 4), {kEnd}, true, D(2026, 3, 4), D(2026, 3, 8) + last, D(2026, 3, 4), D(2026, 3, 2)},
  };
  // The trace names the view type, start date, last key and Shift, because the table rows
  // otherwise look alike in a failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " from " << c.from.Format("%Y-%m-%d") << " key "
                                    << c.keys.back() << (c.shift ? " with Shift" : ""));
    // Each case opens a new model so no selection or scroll position carries over from the case
    // before.
    Open(c.type, c.from);
    // Each key is sent once (count 1), with the Shift flag only for cases that ask for it.
    for (int key : c.keys) m_model->OnKeyDown(key, 1, c.shift ? kMouseShift : 0);
    EXPECT_EQ(m_model->GetSelectionStart(), c.start);
    EXPECT_EQ(m_model->GetSelectionEnd(), c.end);
    EXPECT_EQ(m_model->GetDate(), c.date);
    EXPECT_EQ(m_model->GetDateStart(), c.firstShown);
  }
}

TEST_F(MonthViewTest, AtTheTopOfTheScrollRangeAnArrowKeyStaysOnThePage) {
  // Position 0 is the top of the scroll range, so there is no earlier week to scroll to.
  m_model->OnVScroll(0);
  const COleDateTime first = m_model->GetDateStart();
  ASSERT_EQ(Month().GetScrollPos(), 0);
  m_model->SetDate(first + COleDateTimeSpan(2, 0, 0, 0));
  // The same press is tried plain and with Shift. Both must leave the range, date and whole-day
  // selection unchanged, so the second press starts from the same state as the first.
  for (int flags : {0, static_cast<int>(kMouseShift)}) {
    m_model->OnKeyDown(kUp, 1, flags);
    EXPECT_EQ(m_model->GetDateStart(), first);
    EXPECT_EQ(m_model->GetDate(), first + COleDateTimeSpan(2, 0, 0, 0));
    EXPECT_EQ(m_model->GetSelectionStart(), first + COleDateTimeSpan(2, 0, 0, 0));
    EXPECT_EQ(m_model->GetSelectionEnd(), first + COleDateTimeSpan(2, 23, 59, 59));
  }
}

TEST_F(MonthViewTest, ANewFirstWeekdayRelaysTheWeeksAndTheGridPartsTheWeekendHalves) {
  struct LineRecorder : RecordingPlannerCanvas {
    std::vector<RECT> lines;  // from (left, top) to (right, bottom)
    // Each line is stored as a RECT so std::find can compare whole lines with RECT equality.
    void Line(int x1, int y1, int x2, int y2, COLORREF) override { lines.push_back({x1, y1, x2, y2}); }
  };
  // Monday first puts the weekend last in a row; Saturday first puts it first. The halves of a
  // short planner are too small to fill, and the line between them still parts them.
  for (int firstWeekday : {1, 6}) {
    Open(kPlannerMonth, D(2026, 3, 4));
    // At a height of 150 pixels, the weekend halves are too short to be filled.
    m_model->SetClientRect({0, 0, 716, 150});
    m_model->SetFirstDayOfWeek(firstWeekday);
    // COleDateTime numbers weekdays from 1 for Sunday, and the planner numbers them from 0, hence
    // the +1.
    EXPECT_EQ(m_model->GetDateStart().GetDayOfWeek(), firstWeekday + 1);
    // Only a Saturday start puts the shared Saturday/Sunday column first in the header.
    EXPECT_EQ(Month().HeaderNames().front().find('/') != std::string::npos, firstWeekday == 6);
    const auto& days = Month().GetDayRects();
    ASSERT_EQ(days.size(), 35u);
    const size_t saturday = firstWeekday == 1 ? 5 : 0;
    ASSERT_LT(days[saturday].Height() + 2, Month().GetRowHeight()) << "the halves get no fill";
    LineRecorder canvas;
    m_model->Draw(canvas);
    for (size_t week = 0; week < 5; ++week) {
      const RECT& half = days[week * 7 + saturday];
      // The line that parts the halves runs along the bottom of the Saturday half, from its left
      // to its right.
      const RECT between{half.left, half.bottom, half.right, half.bottom};
      EXPECT_NE(std::find(canvas.lines.begin(), canvas.lines.end(), between), canvas.lines.end())
          << "first weekday " << firstWeekday << " week " << week;
    }
  }
}

TEST_F(MonthViewTest, OnlyTheMonthViewShadesCellsByMonth) {
  // Monday 30 March to Sunday 5 April: the month view shows March plain and April shaded; the
  // week view shows both on the plain background.
  for (int type : {kPlannerMonth, kPlannerWeek}) {
    m_model->SetType(type);
    // 1 April 2026 is a Wednesday, so both views show Monday 30 March to Sunday 5 April, in one
    // row or one week.
    m_model->SetDate(D(2026, 4, 1));
    RecordingPlannerCanvas canvas;
    m_model->Draw(canvas);
    const CBCGPPlannerView2& view = m_model->CurrentView();
    const auto& days = view.GetDayRects();
    // Index of 30 March in the view, rounded to a whole day as in the overflow-arrow test.
    const long first = static_cast<long>((D(2026, 3, 30) - view.GetDateStart()).GetTotalDays() + 0.5);
    for (long i = 0; i < 7; ++i) {
      const COleDateTime day = D(2026, 3, 30) + COleDateTimeSpan(i, 0, 0, 0);
      const bool plain = type == kPlannerWeek || day.GetMonth() == 3;
      EXPECT_EQ(FillOf(canvas, days[static_cast<size_t>(first + i)]), view.GetBackColor(plain))
          << "type " << type << " day " << i;
    }
  }
}

TEST_F(MonthViewTest, TheFirstWeekdayPlacesRowsAndCells) {
  // A Sunday week with the weekend compressed still starts every row on Monday; spreading the
  // weekend starts them on the Sunday before.
  CPlannerModel::ResetFirstDayOfWeek(0);
  // After the first weekday is changed, setting the date lays out the weeks again on the existing
  // model.
  m_model->SetDate(D(2026, 3, 18));
  // A Sunday start with the weekend compressed still opens each row on Monday, so the range begins
  // 23 February.
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 2, 23));
  std::vector<std::string> names = Month().HeaderNames();
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names.front(), FormatDatePicture(D(2026, 3, 16), Month().GetCaptionFormat()));
  EXPECT_EQ(names.back(), FormatDatePicture(D(2026, 3, 21), "ddd") + "/" + FormatDatePicture(D(2026, 3, 22), "ddd"));
  Month().SetCompressWeekend(false);
  // Spreading the weekend lets rows open on Sunday: the range moves back one day to 22 February,
  // while the chosen date stays.
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 2, 22));
  EXPECT_EQ(m_model->GetDate(), D(2026, 3, 18));
  EXPECT_EQ(Month().HeaderNames().size(), 7u);
  // A Wednesday week: Wednesday to Friday in the first column, then Saturday over Sunday,
  // Monday and Tuesday.
  CPlannerModel::ResetFirstDayOfWeek(3);
  m_model->SetType(kPlannerWeek);
  // Friday 6 March falls in the Wednesday week that starts 4 March.
  m_model->SetDate(D(2026, 3, 6));
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 4));
  const auto& days = m_model->CurrentView().GetDayRects();
  ASSERT_EQ(days.size(), 7u);
  // Wednesday to Friday stack in the first column. The weekend halves share the top of the second
  // column, and Tuesday ends level with Friday.
  EXPECT_EQ(days[2].left, days[0].left);
  EXPECT_GT(days[3].left, days[0].left);
  EXPECT_EQ(days[3].top, days[0].top);
  EXPECT_EQ(days[4].left, days[3].left);
  EXPECT_EQ(days[4].top, days[3].bottom + 1);
  EXPECT_EQ(days[6].bottom, days[2].bottom);
}

TEST_F(MonthViewTest, SwitchingFromTheDayViewKeepsTheDateAndTheSelection) {
  // The date is chosen in the day view before switching, so the month view must take it over.
  m_model->SetType(kPlannerDay);
  m_model->SetDate(D(2026, 4, 15));
  m_model->SetType(kPlannerMonth);
  EXPECT_EQ(m_model->GetDate(), D(2026, 4, 15));
  // 1 April 2026 is a Wednesday, so the five weeks open on Monday 30 March.
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 30));
  EXPECT_EQ(m_model->GetVisibleDayCount(), 35);
  EXPECT_EQ(m_model->GetSelectionStart(), D(2026, 4, 15));
  // Days selected past the five weeks are cut at the last shown second.
  m_model->SetType(kPlannerDay);
  m_model->SetDateInterval(D(2026, 3, 27), D(2026, 4, 1));
  ASSERT_EQ(m_model->GetType(), kPlannerDay);
  // This selection runs from 27 March 09:00 into April, past the March page, which ends 29 March.
  m_model->CurrentView().SetSelection(D(2026, 3, 27, 9), D(2026, 4, 1, 10), false);
  m_model->SetType(kPlannerMonth);
  // On switching, the start is rounded down to midnight and the end is cut at the page's last
  // second.
  EXPECT_EQ(m_model->GetDateEnd(), D(2026, 3, 29, 23, 59, 59));
  EXPECT_EQ(m_model->GetDate(), D(2026, 3, 27));
  EXPECT_EQ(m_model->GetSelectionStart(), D(2026, 3, 27));
  EXPECT_EQ(m_model->GetSelectionEnd(), D(2026, 3, 29, 23, 59, 59));
}

TEST_F(MonthViewTest, ANarrowWindowLaysOutNothingAndPaintsWithoutFault) {
  Add("job", D(2026, 3, 4, 8), D(2026, 3, 4, 9));
  // The cases cover a window 17 pixels wide, an empty window, and one only 3 pixels high, each in
  // both views.
  for (RECT client : {RECT{0, 0, 17, 400}, RECT{0, 0, 0, 0}, RECT{0, 0, 700, 3}}) {
    for (int type : {kPlannerWeek, kPlannerMonth}) {
      m_model->SetType(type);
      m_model->SetClientRect(client);
      // No cells means there is nowhere to lay out the job. Draw is still called to show that
      // painting an empty layout completes without failing.
      EXPECT_TRUE(m_model->CurrentView().GetDayRects().empty());
      RecordingPlannerCanvas canvas;
      m_model->Draw(canvas);
    }
  }
}

TEST_F(MonthViewTest, TheWeekViewStartsOnMondayEvenForASundayWeekAndPagesByWeeks) {
  CPlannerModel::ResetFirstDayOfWeek(0);
  m_model->SetType(kPlannerWeek);
  // With a Sunday first weekday, the week view still opens on Monday 2 March for Sunday 8 March.
  m_model->SetDate(D(2026, 3, 8));  // a Sunday
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 2));
  ASSERT_EQ(m_model->CurrentView().GetDayRects().size(), 7u);
  const COleDateTime date = m_model->GetDate();
  // Page Down moves both the range and the date by exactly one week.
  ASSERT_TRUE(m_model->CurrentView().OnKeyDown(kPageDown));
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 9));
  EXPECT_EQ(m_model->GetDate(), date + COleDateTimeSpan(7, 0, 0, 0));
  // Captions shrink with the cells.
  EXPECT_EQ(m_model->CurrentView().GetCaptionFormat(), "dddd d MMMM");
  // At 136 pixels the caption drops the month name and shortens the day name.
  m_model->SetClientRect({0, 0, 136, 400});
  EXPECT_EQ(m_model->CurrentView().GetCaptionFormat(), "ddd d");
}

}  // namespace
