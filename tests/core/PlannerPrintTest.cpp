/*
 * Tests how the planner printers are picked, how they size and scale the printed range, and how
 * they clean up. FakePlanner stands in for the printed planner: each QueryAppointments call
 * records its range and returns the long-lived `stored` job plus one newly allocated series
 * occurrence. Begin calls PrepareInfo before OnBeginPrinting, the order every printing test
 * follows. OnBeginPrinting takes two printer resolutions and then two screen resolutions; the
 * first pair divided by the second sets the X and Y scale.
 */
#include <gtest/gtest.h>

#include "planner/Appointment.h"
#include "planner/PlannerPrint.h"

using namespace tolv;

namespace {

class FakePlanner : public IPlannerPrintSource {
 public:
  bool HasWindow() const override { return window; }
  COleDateTime CurrentDate() const override { return current; }
  COleDateTime FirstDate() const override { return first; }
  COleDateTime LastDate() const override { return last; }
  int FirstDayOfWeek() const override { return firstDayOfWeek; }
  bool IsWeekendCompressed() const override { return compressed; }
  // Each call is recorded, so a test can count how many queries the printer (and any child
  // printers) made and check where the first one starts.
  std::vector<CBCGPAppointment2*> QueryAppointments(const COleDateTime& from,
                                                    const COleDateTime& to) override {
    queried.push_back({from, to});
    std::vector<CBCGPAppointment2*> apps{&stored};
    // An occurrence of a series, made for this query: the printer owns it.
    auto* occurrence = new CBCGPAppointmentDemo(from, from + COleDateTimeSpan(0, 1, 0, 0), "serie");
    occurrence->SetRecurrenceClone(7, from);
    apps.push_back(occurrence);
    return apps;
  }

  bool window = true;
  COleDateTime current{2026, 12, 10, 15, 30, 0};  // a Thursday
  COleDateTime first{2026, 12, 10, 0, 0, 0}, last{2026, 12, 10, 23, 59, 59};
  int firstDayOfWeek = 1;
  bool compressed = false;
  // Lives as long as the fake. The printer gets only a pointer to it, so closing must reset the
  // job rather than delete it.
  CBCGPAppointmentDemo stored{COleDateTime(2026, 12, 10, 9, 0, 0), COleDateTime(2026, 12, 10, 10, 0, 0), "job"};
  std::vector<std::pair<COleDateTime, COleDateTime>> queried;
};

// PrepareInfo fills the page limits and flags in `info` before OnBeginPrinting queries the
// planner, with a scale of 6 in X and Y (round of 600 / 96).
void Begin(CBCGPPlannerPrint2& printer, FakePlanner& planner, PlannerPrintInfo& info) {
  printer.PrepareInfo(&info);
  printer.OnBeginPrinting(true, &info, planner, 600, 600, 96, 96);
}

}  // namespace

// The view and day count choose the printer class: 1 day prints a day, 3 days a dual page, a work
// week or week a week, a 42-day month a month. Whatever the planner's range, each printer is a
// single page with selection and page numbers switched off.
TEST(PlannerPrinters, EveryViewPrintsAOnePageJob) {
  struct Case {
    PlannerViewType view;
    int days;
    const char* printer;
  } cases[] = {
      {PlannerViewType::kDay, 1, "CBCGPPlannerPrintDay2"},
      {PlannerViewType::kDay, 3, "CBCGPPlannerPrintDual2"},
      {PlannerViewType::kWorkWeek, 5, "CBCGPPlannerPrintWeek2"},
      {PlannerViewType::kWeek, 7, "CBCGPPlannerPrintWeek2"},
      {PlannerViewType::kMonth, 42, "CBCGPPlannerPrintMonth2"},
  };
  for (const Case& c : cases) {
    FakePlanner planner;  // the planner's jobs outlive its printer
    auto printer = CreatePlannerPrinter(c.view, c.days);
    ASSERT_TRUE(printer);
    EXPECT_STREQ(printer->GetClassName(), c.printer);
    // Six weeks across a year end, still printed on page 1 of 1.
    planner.first = COleDateTime(2026, 11, 30, 0, 0, 0);  // a multi-week range
    planner.last = COleDateTime(2027, 1, 10, 0, 0, 0);
    PlannerPrintInfo info;
    Begin(*printer, planner, info);
    EXPECT_EQ(info.minPage, 1) << c.printer;
    EXPECT_EQ(info.maxPage, 1) << c.printer;
    EXPECT_EQ(info.flags & (PlannerPrintInfo::kNoSelection | PlannerPrintInfo::kNoPageNumbers),
              PlannerPrintInfo::kNoSelection | PlannerPrintInfo::kNoPageNumbers);
  }
  PlannerPrintInfo none;
  CBCGPPlannerPrint2().PrepareInfo(nullptr);  // ignored
  // An unknown printer name yields no printer, yet the info passed in still reads one page
  // afterwards.
  EXPECT_EQ(CreatePlannerPrinterByName("CListCtrlPrinter", &none), nullptr);
  EXPECT_EQ(none.maxPage, 1);
  EXPECT_TRUE(CreatePlannerPrinterByName("CBCGPPlannerPrintMonth2", &none));
}

// Each printer widens the planner's one-day range (the 10th) on its own. Week starts on Monday
// when the planner's first day is 1 or 0, but on the current Thursday when it is 4. Month covers
// 35 days from the start of the week of the 1st: Monday 30 November to Sunday 3 January, or Sunday
// 29 to Saturday 2 with Sunday weeks, unless the weekend is compressed, which brings back the
// Monday start.
TEST(PlannerPrinters, PrintedRangePerPrinter) {
  struct Case {
    PlannerViewType view;
    int firstDayOfWeek;
    bool compressed;
    COleDateTime start, end;
  } cases[] = {
      {PlannerViewType::kDay, 1, false, {2026, 12, 10, 0, 0, 0}, {2026, 12, 10, 23, 59, 59}},
      // Weeks from Monday, and from Monday too when the planner's week starts on Sunday.
      {PlannerViewType::kWeek, 1, false, {2026, 12, 7, 0, 0, 0}, {2026, 12, 13, 23, 59, 59}},
      {PlannerViewType::kWeek, 0, false, {2026, 12, 7, 0, 0, 0}, {2026, 12, 13, 23, 59, 59}},
      {PlannerViewType::kWeek, 4, false, {2026, 12, 10, 0, 0, 0}, {2026, 12, 16, 23, 59, 59}},
      // Five weeks from the week of the 1st (a Tuesday).
      {PlannerViewType::kMonth, 1, false, {2026, 11, 30, 0, 0, 0}, {2027, 1, 3, 23, 59, 59}},
      {PlannerViewType::kMonth, 0, false, {2026, 11, 29, 0, 0, 0}, {2027, 1, 2, 23, 59, 59}},
      {PlannerViewType::kMonth, 0, true, {2026, 11, 30, 0, 0, 0}, {2027, 1, 3, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    FakePlanner planner;
    auto printer = CreatePlannerPrinter(c.view, 1);
    planner.firstDayOfWeek = c.firstDayOfWeek;
    planner.compressed = c.compressed;
    PlannerPrintInfo info;
    Begin(*printer, planner, info);
    EXPECT_EQ(printer->DateStart(), c.start) << printer->GetClassName() << " " << c.firstDayOfWeek;
    EXPECT_EQ(printer->DateEnd(), c.end) << printer->GetClassName() << " " << c.firstDayOfWeek;
    ASSERT_EQ(planner.queried.size(), 1u);
    EXPECT_EQ(planner.queried[0].first, c.start);
    // Only the month printer takes on the planner's weekend compression.
    EXPECT_EQ(printer->IsWeekendCompressed(), c.view == PlannerViewType::kMonth && c.compressed);
  }
}

// The 1st to the 15th spans two weeks, so the month printer keeps the planner's range instead of
// widening it to five weeks.
TEST(PlannerPrinters, AMonthRangeOfTwoWeeksOrMoreIsKept) {
  FakePlanner planner;
  CBCGPPlannerPrintMonth2 printer;
  planner.first = COleDateTime(2026, 12, 1, 0, 0, 0);
  planner.last = COleDateTime(2026, 12, 15, 0, 0, 0);
  PlannerPrintInfo info;
  Begin(printer, planner, info);
  EXPECT_EQ(printer.DateStart(), planner.first);
  EXPECT_EQ(printer.DateEnd(), planner.last);
}

// A missing window, a null info and a false first argument each stop printing before any query, so
// no jobs are gathered.
TEST(PlannerPrinters, NothingWithoutAWindowAPrintInfoOrAPrinterContext) {
  FakePlanner planner;
  PlannerPrintInfo info;
  CBCGPPlannerPrintDay2 printer;
  planner.window = false;
  printer.OnBeginPrinting(true, &info, planner, 600, 600, 96, 96);
  planner.window = true;
  printer.OnBeginPrinting(true, nullptr, planner, 600, 600, 96, 96);
  printer.OnBeginPrinting(false, &info, planner, 600, 600, 96, 96);
  EXPECT_TRUE(planner.queried.empty());
  EXPECT_TRUE(printer.Appointments().empty());
}

TEST(PlannerPrinters, ScaleAndFontFollowThePrinter) {
  EXPECT_EQ(PlannerPrintScale(600, 96), 6);   // 6.25
  // Another rounding rule from RoundToInt, which sends -2.5 to -2.
  EXPECT_EQ(PlannerPrintScale(300, 120), 3);  // 2.5 rounds away from zero
  EXPECT_EQ(PlannerPrintScale(96, 96), 1);
  // A zero screen resolution falls back to a scale of 1 rather than dividing by zero.
  EXPECT_EQ(PlannerPrintScale(600, 0), 1);
  FakePlanner planner;
  CBCGPPlannerPrintDay2 printer;
  PlannerPrintInfo info;
  // Different printer resolutions give different scales: 600 / 96 rounds to 6, 300 / 96 rounds to
  // 3.
  printer.OnBeginPrinting(true, &info, planner, 600, 300, 96, 96);
  EXPECT_EQ(printer.ScaleX(), 6);
  EXPECT_EQ(printer.ScaleY(), 3);
  // 40.625 rounds to 41; the font follows the vertical resolution (300), not the horizontal.
  EXPECT_EQ(printer.MainFontHeight(), 41);  // 13 x 300 / 96
}

TEST(PlannerPrinters, ClosingDeletesOccurrencesAndResetsStoredJobs) {
  FakePlanner planner;
  {
    CBCGPPlannerPrintDual2 printer;  // its two children query too
    PlannerPrintInfo info;
    Begin(printer, planner, info);
    // One query for the dual printer and one for each of its day and week children.
    EXPECT_EQ(planner.queried.size(), 3u);
    EXPECT_FALSE(printer.DayChild().DrawsPageFooter());
    EXPECT_FALSE(printer.WeekChild().DrawsPageFooter());
    // The rectangle is set after Begin, so the check below shows it is emptied when the printer is
    // destroyed, not when printing begins.
    planner.stored.SetPrintRect(RECT{1, 2, 3, 4});
  }
  // The occurrences are gone (the leak check would say otherwise); the stored job stays, its
  // printed rectangle emptied.
  EXPECT_EQ(planner.stored.GetPrintRect().right, 0);
}
