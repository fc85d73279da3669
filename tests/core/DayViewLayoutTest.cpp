// The day view's geometry as plain functions: rows of each time scale, day columns, job blocks
// and their sub-columns, band rows, the time marker and the caption picture for each width.
#include <gtest/gtest.h>

#include "planner/DayViewLayout.h"
#include "planner/LocaleTime.h"

using namespace tolv;

namespace {
COleDateTime D(int y, int m, int d, int h = 0, int min = 0) { return COleDateTime(y, m, d, h, min, 0); }
}  // namespace

TEST(DayViewLayout, RowsOfEachTimeScale) {
  struct Case {
    int scale, perHour, perDay;
  } cases[] = {{0, 1, 24}, {1, 2, 48}, {2, 3, 72}, {3, 4, 96}, {4, 6, 144}, {5, 10, 240}, {6, 12, 288}, {7, 1, 24}, {-1, 1, 24}};
  for (const auto& c : cases) {
    EXPECT_EQ(RowsPerHour(c.scale), c.perHour) << c.scale;
    EXPECT_EQ(RowsPerDay(c.scale), c.perDay) << c.scale;
  }
}

TEST(DayViewLayout, ColumnsShareTheWidthAndTheLastEndsAtTheRightEdge) {
  struct Case {
    RECT cells;
    int days;
    std::vector<int> lefts;
    int lastRight;
  } cases[] = {
      {{50, 40, 650, 400}, 1, {50}, 650},
      {{50, 40, 651, 400}, 2, {50, 351}, 651},             // 300.5 rounds up: the last is narrower
      {{0, 0, 703, 10}, 5, {0, 141, 282, 423, 564}, 703},  // 140.6 -> 141: the last ends at 703
      {{0, 0, 699, 10}, 6, {0, 117, 234, 351, 468, 585}, 699},
  };
  for (const auto& c : cases) {
    std::vector<RECT> cols = DayColumns(c.cells, c.days);
    ASSERT_EQ(cols.size(), c.lefts.size());
    for (size_t i = 0; i < cols.size(); ++i) {
      EXPECT_EQ(cols[i].left, c.lefts[i]) << c.days << " " << i;
      EXPECT_EQ(cols[i].top, c.cells.top);
      EXPECT_EQ(cols[i].bottom, c.cells.bottom);
      EXPECT_FALSE(cols[i].IsEmpty());
      if (i + 1 < cols.size()) {
        EXPECT_EQ(cols[i].right, cols[i + 1].left);
      }
    }
    EXPECT_EQ(cols.back().right, c.lastRight);
  }
}

TEST(DayViewLayout, NarrowOrFlatAreasGetNoColumnsAndNoNegativeSizes) {
  const RECT areas[] = {{0, 0, 0, 0}, {10, 10, 12, 400}, {0, 0, 400, 0}, {100, 0, 50, 10}};
  for (const RECT& a : areas) EXPECT_TRUE(DayColumns(a, 5).empty());
  EXPECT_TRUE(DayColumns({0, 0, 100, 100}, 0).empty());
  // The areas of a tiny client never turn inside out, and nothing is divided by zero.
  const RECT clients[] = {{0, 0, 0, 0}, {0, 0, 5, 3}, {0, 0, 30, 30}, {0, 0, 800, 10}};
  for (const RECT& c : clients)
    for (int scale : {0, 6}) {
      DayViewAreas a = LayOutDayView(c, 18, 3, RowsPerDay(scale));
      EXPECT_GE(a.cells.Height(), 0);
      EXPECT_GE(a.cells.Width(), 0);
      EXPECT_GE(a.timeBar.Width(), 0);
      EXPECT_GE(a.bandHeight, 0);
      EXPECT_GE(a.rowHeight, 18);
    }
}

TEST(DayViewLayout, AreasOfTheView) {
  struct Case {
    RECT client;
    int base, bandRows, rowsPerDay;
    int row, header, band, cellsTop, barRight;
  } cases[] = {
      // 24 rows of 18 do not fit in 400: the leftover pixels below the last whole row go to the band.
      {{0, 0, 700, 400}, 18, 1, 24, 18, 18, 22, 40, 59},
      // A tall window grows the rows; the band takes what the rows leave.
      {{0, 0, 700, 1000}, 18, 1, 24, 38, 38, 50, 88, 119},
      // Two band rows, one row per 30 minutes.
      {{0, 0, 700, 600}, 18, 2, 48, 18, 18, 42, 60, 59},
  };
  for (const auto& c : cases) {
    DayViewAreas a = LayOutDayView(c.client, c.base, c.bandRows, c.rowsPerDay);
    EXPECT_EQ(a.rowHeight, c.row);
    EXPECT_EQ(a.headerHeight, c.header);
    EXPECT_EQ(a.bandHeight, c.band);
    EXPECT_EQ(a.cells.top, c.cellsTop);
    EXPECT_EQ(a.timeBar.right, c.barRight);
    EXPECT_EQ(a.cells.left, a.timeBar.right);
    EXPECT_EQ(a.cells.top, a.headerHeight + a.bandHeight);
    // Either every row fits, or the band holds only its rows and the leftover pixels.
    const int rowsShown = a.cells.Height() / a.rowHeight;
    if (rowsShown < c.rowsPerDay) {
      EXPECT_LT(a.cells.Height() - rowsShown * a.rowHeight, a.rowHeight);
    }
  }
}

TEST(DayViewLayout, TimedJobBlocks) {
  const RECT column{100, 50, 300, 1000};
  struct Case {
    COleDateTime start, finish, day;
    int minutes, rowHeight, scroll;
    bool drawn;
    int top, bottom;
  } cases[] = {
      // 10:10 to 10:50 at 30 minutes a row: the 10:00 row's top to the 10:30 row's bottom.
      {D(2026, 3, 4, 10, 10), D(2026, 3, 4, 10, 50), D(2026, 3, 4), 30, 20, 0, true, 20 * 20 + 49, 22 * 20 + 49},
      // Whole rows.
      {D(2026, 3, 4, 10), D(2026, 3, 4, 11), D(2026, 3, 4), 60, 20, 0, true, 10 * 20 + 49, 11 * 20 + 49},
      // Scrolled by 100 pixels.
      {D(2026, 3, 4, 10), D(2026, 3, 4, 11), D(2026, 3, 4), 60, 20, 100, true, 10 * 20 - 51, 11 * 20 - 51},
      // 22:00 to 02:00: to the bottom of the first day, and from the top of the second to 02:00.
      {D(2026, 3, 4, 22), D(2026, 3, 5, 2), D(2026, 3, 4), 60, 20, 0, true, 22 * 20 + 49, 24 * 20 + 49},
      {D(2026, 3, 4, 22), D(2026, 3, 5, 2), D(2026, 3, 5), 60, 20, 0, true, 49, 2 * 20 + 49},
      // Ending exactly at midnight: nothing on the next day.
      {D(2026, 3, 4, 22), D(2026, 3, 5), D(2026, 3, 5), 60, 20, 0, false, 0, 0},
      // Zero length: one row.
      {D(2026, 3, 4, 9, 15), D(2026, 3, 4, 9, 15), D(2026, 3, 4), 30, 20, 0, true, 18 * 20 + 49, 19 * 20 + 49},
  };
  for (const auto& c : cases) {
    RECT r;
    ASSERT_EQ(TimedJobRect(c.start, c.finish, c.day, column, c.minutes, c.rowHeight, c.scroll, r), c.drawn);
    if (!c.drawn) continue;
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.bottom, c.bottom);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 294);  // the strip at the right stays free for the duration bars
  }
}

TEST(DayViewLayout, OverlappingJobsShareTheColumn) {
  auto block = [](int top, int bottom) { return RECT{0, top, 294, bottom}; };
  // Three mutually overlapping jobs: thirds of the column, each reaching to 3 pixels before its
  // neighbour; the last keeps its right edge.
  std::vector<RECT> three{block(0, 100), block(20, 120), block(40, 140)};
  ArrangeSubColumns(three, 0, 300, true);
  EXPECT_EQ(three[0].left, 0);
  EXPECT_EQ(three[1].left, 100);
  EXPECT_EQ(three[2].left, 200);
  EXPECT_EQ(three[0].right, 97);
  EXPECT_EQ(three[1].right, 197);
  EXPECT_EQ(three[2].right, 294);
  // A job whose only overlapping neighbour is two sub-columns away reaches to 3 pixels before it.
  std::vector<RECT> gap{block(0, 300), block(0, 50), block(100, 200), block(40, 150)};
  ArrangeSubColumns(gap, 0, 300, true);
  EXPECT_EQ(gap[2].left, 100);  // beside the first only
  EXPECT_EQ(gap[3].left, 200);
  EXPECT_EQ(gap[0].right, 97);
  EXPECT_EQ(gap[1].right, 197);  // 0-50 meets 40-150 in the third sub-column
  // Jobs that do not meet keep the whole column; without shadows no gap is left.
  std::vector<RECT> apart{block(0, 50), block(60, 100)};
  ArrangeSubColumns(apart, 0, 300, false);
  EXPECT_EQ(apart[1].left, 0);
  EXPECT_EQ(apart[0].right, 294);
  std::vector<RECT> two{block(0, 50), block(10, 100)};
  ArrangeSubColumns(two, 0, 300, false);
  EXPECT_EQ(two[0].right, 150);
}

TEST(DayViewLayout, BandRowsCountOnlyTheShownDays) {
  const COleDateTime start = D(2026, 3, 2);
  struct Case {
    std::vector<BandSpan> jobs;
    int days, rows;
  } cases[] = {
      {{}, 5, 1},
      {{{D(2026, 3, 2), D(2026, 3, 3), true}, {D(2026, 3, 2), D(2026, 3, 3), true}}, 5, 2},
      {{{D(2026, 3, 2), D(2026, 3, 3), true}, {D(2026, 3, 5), D(2026, 3, 6), true}}, 5, 1},
      // Starts long before the range and ends long after it: no counter outside the range.
      {{{D(2026, 1, 1), D(2026, 12, 31), true}, {D(2026, 3, 6), D(2026, 3, 20), false}}, 5, 2},
      // Starts after the range: counts nowhere.
      {{{D(2026, 3, 9), D(2026, 3, 12), true}}, 5, 1},
      // A timed long job ending at midnight leaves that day free.
      {{{D(2026, 3, 2, 8), D(2026, 3, 4), false}, {D(2026, 3, 4), D(2026, 3, 4, 23), true}}, 5, 1},
      // One day: every long job counts.
      {{{D(2026, 1, 1), D(2026, 1, 2), true}, {D(2026, 3, 2), D(2026, 3, 3), true}}, 1, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(BandRows(c.jobs, start, c.days), c.rows);
}

TEST(DayViewLayout, LongJobsStackIntoTheFirstFreeBandRow) {
  auto day = [](int col) { return RECT{col * 100, 20, col * 100 + 100, 38}; };
  std::vector<std::vector<RECT>> jobs{{day(0), day(1)}, {day(1), day(2)}, {day(2)}, {day(0)}};
  StackBandRows(jobs, 20);
  EXPECT_EQ(jobs[0][0].top, 20);
  EXPECT_EQ(jobs[1][0].top, 40);  // meets the first on day 1
  EXPECT_EQ(jobs[2][0].top, 20);  // day 2's first row is free
  EXPECT_EQ(jobs[3][0].top, 40);
}

TEST(DayViewLayout, TimeMarker) {
  struct Case {
    int top, hour, minute, row, perHour, y;
  } cases[] = {{39, 0, 0, 18, 1, 39}, {39, 10, 30, 18, 1, 39 + 189}, {39, 10, 30, 20, 2, 39 + 420}, {0, 23, 59, 5, 12, 1440 - 1}};
  for (const auto& c : cases) EXPECT_EQ(TimeMarkerY(c.top, c.hour, c.minute, c.row, c.perHour), c.y);
}

TEST(DayViewLayout, CaptionPictureForEachWidth) {
  LocaleDateNames names = EnglishDateNames();
  auto format = [&](const COleDateTime& d, const std::string& p) { return FormatDatePicture(d, p, names); };
  auto measure = [](const std::string& t) { return static_cast<int>(t.size()) * 7; };
  const std::vector<std::string> pictures{"dddd d MMMM", "dddd d MMM", "ddd d MMM", "d.M"};
  const std::vector<COleDateTime> days{D(2026, 9, 30)};  // "Wednesday 30 September": 22 characters
  struct Case {
    int width;
    const char* picture;
  } cases[] = {{160, "dddd d MMMM"}, {159, "dddd d MMM"}, {97, "ddd d MMM"}, {75, "d.M"}, {10, "d.M"}};
  for (const auto& c : cases)
    EXPECT_EQ(ChooseCaptionPicture(pictures, days, {RECT{0, 0, c.width, 10}}, format, measure), c.picture) << c.width;
  EXPECT_EQ(format(D(2026, 9, 30), "dddd d MMMM"), "Wednesday 30 September");
  EXPECT_EQ(format(D(2026, 3, 4), "ddd d MMM"), "Wed 4 Mar");
  EXPECT_EQ(format(D(2026, 3, 4), "d.M 'de' yyyy"), "4.3 de 2026");
}

TEST(DayViewLayout, HourLabels) {
  struct Case {
    int hour;
    bool clock24;
    const char* text;
  } cases[] = {{9, true, " 9:00"}, {0, true, " 0:00"}, {13, true, "13:00"},
               {0, false, "12 am"}, {12, false, "12 pm"}, {13, false, " 1:00"}, {9, false, " 9:00"}};
  for (const auto& c : cases) EXPECT_EQ(HourLabel(c.hour, c.clock24, "am", "pm"), c.text) << c.hour;
}

TEST(DayViewLayout, DateNamesComeFromTheLocaleWithoutSwitchingTheProcessLocale) {
  const std::string before = setlocale(LC_ALL, nullptr);
  const LocaleDateNames& names = UserLocaleDateNames();
  EXPECT_FALSE(names.months[0].empty());
  EXPECT_EQ(setlocale(LC_ALL, nullptr), before);
}
