// The planner's time helpers, the host view's rules and the clock faces, as tables.
#include <gtest/gtest.h>

#include <clocale>

#include "planner/Appointment.h"
#include "planner/ClockIcons.h"
#include "planner/PlannerHostRules.h"
#include "planner/PlannerTime.h"
#include "planner/PlannerView.h"

using namespace tolv;

namespace {
// Builds any date and time, with the time parts defaulting to midnight.
COleDateTime D(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return COleDateTime(y, m, d, h, min, s); }
}  // namespace

// Index -1 gives 60, like indices 0 and 7.
TEST(PlannerTime, MinutesPerTimeScale) {
  const int expected[] = {60, 30, 20, 15, 10, 6, 5, 60};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(MinutesPerTimeScale(i), expected[i]) << i;
  EXPECT_EQ(MinutesPerTimeScale(-1), 60);
}

// Steps back to the latest day that is the given weekday, counting the date itself. Sunday 8 March
// with Monday weeks goes back six days to the 2nd.
TEST(PlannerTime, StartOfWeek) {
  struct Case {
    COleDateTime date;
    int firstWeekday;  // 1 Sunday .. 7 Saturday
    COleDateTime start;
  } cases[] = {
      {D(2026, 3, 11), 2, D(2026, 3, 9)},     // a Wednesday, weeks from Monday
      {D(2026, 3, 9), 2, D(2026, 3, 9)},      // a Monday is its own start
      {D(2026, 3, 8), 2, D(2026, 3, 2)},      // a Sunday belongs to the week before
      {D(2026, 3, 8), 1, D(2026, 3, 8)},      // ... unless weeks start on Sunday
      {D(2026, 1, 1), 2, D(2025, 12, 29)},    // across the year
      {D(2026, 3, 14), 7, D(2026, 3, 14)},    // Saturday weeks
  };
  for (const auto& c : cases)
    EXPECT_EQ(StartOfWeek(c.date, c.firstWeekday), c.start) << c.date.Format("%Y-%m-%d") << " " << c.firstWeekday;
}

// Halves go toward positive infinity: 2.5 gives 3 but -2.5 gives -2, while -2.51 gives -3.
TEST(PlannerTime, RoundToIntGoesUpOnHalves) {
  const std::pair<double, int> cases[] = {{2.5, 3}, {2.49, 2}, {-2.5, -2}, {-2.51, -3}, {0.0, 0}, {7.999, 8}};
  for (auto [x, r] : cases) EXPECT_EQ(RoundToInt(x), r) << x;
}

// A timed job ending exactly at midnight does not reach the next day. A zero-length job at
// midnight still covers its own day. An all-day job includes its finish day (the 4th to the 6th
// covers the 6th but not the 7th).
TEST(PlannerTime, AppointmentCoversDate) {
  struct Case {
    const char* what;
    COleDateTime start, finish;
    bool allDay;
    COleDateTime date;
    bool covers;
  } cases[] = {
      {"10:00 to midnight: its day", D(2026, 5, 4, 10), D(2026, 5, 5), false, D(2026, 5, 4), true},
      {"10:00 to midnight: not the next", D(2026, 5, 4, 10), D(2026, 5, 5), false, D(2026, 5, 5), false},
      {"10:00 to 10:00 next day: first", D(2026, 5, 4, 10), D(2026, 5, 5, 10), false, D(2026, 5, 4), true},
      {"10:00 to 10:00 next day: second", D(2026, 5, 4, 10), D(2026, 5, 5, 10), false, D(2026, 5, 5, 8), true},
      {"zero length at midnight", D(2026, 5, 4), D(2026, 5, 4), false, D(2026, 5, 4), true},
      {"the day before", D(2026, 5, 4, 10), D(2026, 5, 4, 11), false, D(2026, 5, 3), false},
      {"all-day: its finish day", D(2026, 5, 4), D(2026, 5, 6), true, D(2026, 5, 6), true},
      {"all-day: after it", D(2026, 5, 4), D(2026, 5, 6), true, D(2026, 5, 7), false},
  };
  for (const auto& c : cases) {
    CBCGPAppointmentDemo job(c.start, c.finish, "x");
    job.SetAllDay(c.allDay);
    EXPECT_EQ(AppointmentCoversDate(job, c.date), c.covers) << c.what;
  }
}

TEST(PlannerTime, IsSameDayLooksAtYearAndDay) {
  EXPECT_TRUE(IsSameDay(D(2026, 2, 3, 1), D(2026, 2, 3, 23)));
  // Only the year and day are compared, so the same date a year apart differs.
  EXPECT_FALSE(IsSameDay(D(2026, 2, 3), D(2025, 2, 3)));  // same day of the year, other year
}

// The result counts 0 Sunday to 6 Saturday, while the input counts 1 Sunday to 7 Saturday. With
// the Sunday-based reference the result is the input minus one (2 gives 1). With the Monday-based
// reference it is the input itself (1 gives 1). A zero or out-of-range day, or an unknown
// reference, gives Monday.
TEST(PlannerTime, FirstDayOfWeekFromLocaleIsMondayWhenItSaysNothing) {
  struct Case {
    int firstWeekday;
    long week1stDay;
    int day;
  } cases[] = {
      {0, 0, 1},               // nothing known: Monday
      {2, 19971130, 1},        // most of Europe: Sunday-based count, second day
      {1, 19971130, 0},        // the United States: Sunday
      {1, 19971201, 1},        // Monday-based count, first day
      {7, 19971130, 6},        // Saturday
      {9, 19971130, 1},        // nonsense: Monday
      {2, 12345, 1},           // an unknown reference date: Monday
  };
  for (const auto& c : cases)
    EXPECT_EQ(FirstDayOfWeekFromLocale(c.firstWeekday, c.week1stDay), c.day) << c.firstWeekday << " " << c.week1stDay;
  // Empty, C and POSIX names, plain or UTF-8, carry no regional week, so callers fall back to
  // Monday.
  for (const char* name : {"", "C", "POSIX", "C.UTF-8", "C.utf8"}) EXPECT_TRUE(LocaleNameSaysNothing(name)) << name;
  for (const char* name : {"es_ES.UTF-8", "en_US", "Catalan"}) EXPECT_FALSE(LocaleNameSaysNothing(name)) << name;
  // Depends on the user's environment, so only the 0 to 6 range is checked.
  int fromUser = DefaultFirstDayOfWeek();
  EXPECT_TRUE(fromUser >= 0 && fromUser <= 6);
}

TEST(PlannerTime, DarkerShade) {
  // White gives back the second argument; black stays black whatever that argument is.
  EXPECT_EQ(DarkerShade(0xFFFFFF, 0x123456), 0x123456u);  // white becomes the face colour
  COLORREF planner = DarkerShade(0xECD5DD, 0);
  EXPECT_LT(RedOf(planner) + GreenOf(planner) + BlueOf(planner), 0xDD + 0xD5 + 0xEC);
  EXPECT_EQ(DarkerShade(0x000000, 0), 0x000000u);
}

// Working hours are written as hours.minutes, so 9.30 means half past nine, not 9.3 hours.
TEST(PlannerTime, WorkingHoursInHoursDotMinutes) {
  EXPECT_EQ(WorkingHourOf(9.30), 9);
  EXPECT_EQ(WorkingMinuteOf(9.30), 30);
  EXPECT_EQ(WorkingMinuteOf(9.0), 0);
  EXPECT_EQ(WorkingMinuteOf(17.45), 45);  // 0.45 * 100 is 44.99...; the 0.05 keeps it 45
}

TEST(PlannerClockIcons, IndexAndFaces) {
  // One icon per five minutes, hour times 12 plus minute divided by 5: 13:40 is 156 + 8 = 164 and
  // 11:59 is 132 + 11 = 143. That makes 288 icons, 0 to 287, so 288 and -1 give null.
  EXPECT_EQ(CBCGPPlannerClockIcons::IconIndex(13, 40), 164);
  EXPECT_EQ(CBCGPPlannerClockIcons::IconIndex(11, 59), 143);
  EXPECT_EQ(CBCGPPlannerClockIcons::IconIndex(12, 0), 144);
  CBCGPPlannerClockIconsDemo icons;
  EXPECT_EQ(icons.GetIconSize().x, 15);
  ASSERT_NE(icons.Icon(0), nullptr);
  EXPECT_EQ(icons.Icon(288), nullptr);
  EXPECT_EQ(icons.Icon(-1), nullptr);
  // The morning and afternoon dials differ; so do the minute hands of 13:40 and 13:45.
  const auto& centre = [](const CPlannerImage* i, int x, int y) { return i->pixels[static_cast<size_t>(y * i->width + x)]; };
  EXPECT_NE(centre(icons.Icon(143), 4, 4), centre(icons.Icon(144), 4, 4));
  // Icons 164 and 165 are 13:40 and 13:45.
  EXPECT_NE(icons.Icon(164)->pixels, icons.Icon(165)->pixels);
  // The corners stay transparent.
  EXPECT_EQ(centre(icons.Icon(10), 0, 0), 0xFF00FFu);
}

// The last argument, 9, is the hour a one-day week selection starts at, lasting one hour. In the
// day view, 10:00 to 10:29:59 ends at 10:30. Reversed ends are swapped first, then the end gains
// its second: 11:00 to 12:00.
TEST(PlannerHostRules, WorkOrderInterval) {
  struct Case {
    const char* what;
    int type;
    COleDateTime start, end, wantStart, wantEnd;
  } cases[] = {
      {"week view, one day: first working hour to the next", kPlannerWeek, D(2026, 3, 4), D(2026, 3, 4, 23, 59, 59),
       D(2026, 3, 4, 9), D(2026, 3, 4, 10)},
      {"month view, several days: unchanged", kPlannerMonth, D(2026, 3, 4), D(2026, 3, 6, 23, 59, 59), D(2026, 3, 4),
       D(2026, 3, 6, 23, 59, 59)},
      {"day view: the end gains its second", kPlannerDay, D(2026, 3, 4, 10), D(2026, 3, 4, 10, 29, 59),
       D(2026, 3, 4, 10), D(2026, 3, 4, 10, 30)},
      {"reversed ends are swapped", kPlannerWorkWeek, D(2026, 3, 4, 11, 59, 59), D(2026, 3, 4, 11),
       D(2026, 3, 4, 11), D(2026, 3, 4, 12)},
  };
  for (const auto& c : cases) {
    auto [s, e] = WorkOrderInterval(c.type, c.start, c.end, 9);
    EXPECT_EQ(s, c.wantStart) << c.what;
    EXPECT_EQ(e, c.wantEnd) << c.what;
  }
}

// With jobs selected, typed characters start nothing. With none selected, they start a new job
// unless the planner is read-only. Enter opens only when exactly one job is selected, and Delete
// works with several.
TEST(PlannerHostRules, KeysNeverRenameASelectedJob) {
  struct Case {
    int key, selected;
    bool readOnly;
    PlannerKeyAction action;
  } cases[] = {
      {'A', 1, false, PlannerKeyAction::kNone},  // the selected job keeps its description
      {'7', 2, false, PlannerKeyAction::kNone},
      {'A', 0, false, PlannerKeyAction::kNewFromSelection},
      {'A', 0, true, PlannerKeyAction::kNone},
      {0x0D, 1, false, PlannerKeyAction::kOpenSelected},
      {0x0D, 0, false, PlannerKeyAction::kNone},
      {0x0D, 3, false, PlannerKeyAction::kNone},
      {0x2E, 2, false, PlannerKeyAction::kDeleteSelected},
      {0x74, 0, false, PlannerKeyAction::kNone},  // F5
      {0x20, 0, false, PlannerKeyAction::kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeyActionFor(c.key, c.selected, c.readOnly), c.action) << c.key << " " << c.selected;
}

// Each entry is view type, hit code and expected menu id. Some pairs expect 0.
TEST(PlannerHostRules, ContextMenus) {
  struct Case {
    int type, hit, menu;
  } cases[] = {
      {0, 1, 160}, {3, 1, 160}, {0, 4, 196}, {1, 3, 163}, {2, 4, 162}, {3, 4, 161}, {0, 6, 160}, {1, 7, 160},
      {2, 6, 162}, {3, 7, 161}, {0, 8, 169}, {3, 13, 169}, {2, 0, 0},   {1, 2, 0},   {3, 5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ContextMenuFor(c.type, c.hit), c.menu) << c.type << " " << c.hit;
}

TEST(PlannerHostRules, CaptionText) {
  // Month names come from LC_TIME, so the C locale keeps the expected English text whatever the
  // machine's setting.
  const char* old = std::setlocale(LC_TIME, "C");
  struct Case {
    int type;
    COleDateTime a, b;
    const char* text;
  } cases[] = {
      {kPlannerWeek, D(2026, 3, 2), D(2026, 3, 8, 23, 59, 59), "2 March - 8 March"},
      {kPlannerWeek, D(2025, 12, 30), D(2026, 1, 2, 23, 59, 59), "30 December 2025 - 2 January 2026"},
      {kPlannerDay, D(2026, 3, 2), D(2026, 3, 2, 23, 59, 59), "2 March 2026"},
      {kPlannerMonth, D(2026, 2, 23), D(2026, 4, 5, 23, 59, 59), "March 2026"},
      {kPlannerMonth, D(2026, 3, 2), D(2026, 4, 26, 23, 59, 59), "March 2026 - April 2026"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlannerCaptionText(c.type, c.a, c.b), c.text);
  // Puts back the earlier setting, or C when none was returned, so later tests see the same
  // locale.
  std::setlocale(LC_TIME, old ? old : "C");
}

// Each switch is stored only in the field for the view shown. The day view keeps no end-time or
// clock setting, but weekend compression is stored from any view.
TEST(PlannerHostRules, DisplaySwitchesStoreForTheViewShown) {
  CPlannerOptions o;
  o.m_bWeekDrawTimeFinish = o.m_bMonthDrawTimeFinish = o.m_bWeekDrawTimeIcons = o.m_bMonthDrawTimeIcons = 1;
  StoreDisplaySwitch(o, kPlannerWeek, DisplaySwitch::kShowEndTime, false);
  StoreDisplaySwitch(o, kPlannerMonth, DisplaySwitch::kShowClocks, false);
  StoreDisplaySwitch(o, kPlannerDay, DisplaySwitch::kShowClocks, false);  // the day view stores nothing
  StoreDisplaySwitch(o, kPlannerDay, DisplaySwitch::kCompressWeekend, true);
  EXPECT_EQ(o.m_bWeekDrawTimeFinish, 0);
  EXPECT_EQ(o.m_bMonthDrawTimeFinish, 1);
  EXPECT_EQ(o.m_bWeekDrawTimeIcons, 1);
  EXPECT_EQ(o.m_bMonthDrawTimeIcons, 0);
  EXPECT_EQ(o.m_bCompressWeekend, 1);
  // The description is the file name after the last separator of either kind, in capitals.
  EXPECT_EQ(WorkOrderDescription("C:\\Mis Bordados\\star\\Star.dst"), "STAR.DST");
  EXPECT_EQ(WorkOrderDescription("/home/x/flor.pes"), "FLOR.PES");
}
