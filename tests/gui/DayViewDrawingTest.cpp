// The day view in a real planner window: one job's pixels (swatch, duration strip, thumbnail box,
// squared corners where it goes on), the band left clean by jobs reaching above the rows, the big
// hour numbers, the keys and clicks a user gives it, and a picture of a day of sample designs
// saved for a person to look at.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <filesystem>
#include <vector>

#include "GuiPump.h"
#include "PlannerWindow.h"
#include "Screenshot.h"
#include "planner/Appointment.h"
#include "planner/PlannerViewDay.h"
#include "planner/gui/PlannerManagerCtrl.h"
#include "support/DayViewJobPlacements.h"
#include "support/TempRoot.h"

using namespace tolv;

namespace {

COleDateTime D(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return COleDateTime(y, m, d, h, min, s); }

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

class DayViewWindowTest : public tolv::testing::PlannerWindowTest {
 protected:
  void SetUp() override {
    PlannerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Planner().SetDate(D(2026, 3, 4));
  }
  CBCGPPlannerViewDay2& View() { return dynamic_cast<CBCGPPlannerViewDay2&>(Planner().CurrentView()); }
  CBCGPAppointmentDemo* Add(COleDateTime start, COleDateTime finish, const std::string& text) {
    auto* job = new CBCGPAppointmentDemo(start, finish, text);
    job->AddImage(3);
    EXPECT_TRUE(Planner().AddAppointment(job));
    return job;
  }
  static Rgb At(const wxImage& img, int x, int y) { return {img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)}; }
};

}  // namespace

TEST_F(DayViewWindowTest, OneJobShowsItsSwatchStripAndThumbnailBox) {
  Planner().SetTimeScale(1);  // 30 minutes a row
  CBCGPAppointmentDemo* job = Add(D(2026, 3, 4, 10, 10), D(2026, 3, 4, 10, 50), "PUNTADA");
  job->SetFabricColor(0x00C000);
  job->SetDurationColor(0x0000FF);
  View().ScrollToRow(18);
  wxImage img = Paint();
  const RECT r = job->GetRect(D(2026, 3, 4));
  ASSERT_FALSE(r.IsEmpty());
  ASSERT_EQ(r.Height(), 2 * View().GetRowHeight());  // the 10:00 and 10:30 rows
  // The thumbnail box and the swatch sit after the duration strip, one pixel below the top.
  const int x = r.left + 7 + 4, y = r.top + 1;
  EXPECT_EQ(At(img, x + 8, y + 8), (Rgb{250, 250, 250}));  // no design: the empty box
  EXPECT_EQ(At(img, x + 18 + 8, y + 8), (Rgb{0, 192, 0}));
  EXPECT_EQ(At(img, x + 18, y + 15), (Rgb{0, 192, 0}));
  // The strip fills 10:10 to 10:50 of the two rows: a sixth of the height is left at each end.
  const int stripX = r.left + 3, sixth = r.Height() / 6;
  EXPECT_EQ(At(img, stripX, r.top + sixth / 2 + 1), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(img, stripX, r.top + r.Height() / 2), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(img, stripX, r.bottom - sixth / 2 - 1), (Rgb{255, 255, 255}));
  // Its times are written: the rows alone do not show 10:10 and 10:50.
  EXPECT_FALSE(job->IsCutOff(D(2026, 3, 4)));
}

// A selected job in the window is drawn 5 pixels taller at each end, in the selected frame, with a
// tab in its duration colour in each growth, over the border of the job just above it; its
// swatch stays on its rows. The picture is kept for a person to look at.
TEST_F(DayViewWindowTest, ASelectedJobShowsItsTabsAboveAndBelowItsRows) {
  Planner().SetTimeScale(1);  // 30 minutes a row
  Add(D(2026, 3, 4, 9), D(2026, 3, 4, 10), "ANTERIOR");
  CBCGPAppointmentDemo* job = Add(D(2026, 3, 4, 10, 10), D(2026, 3, 4, 11, 50), "ELEGIDO");
  job->SetFabricColor(0x00C000);
  job->SetDurationColor(0x0000FF);
  Planner().SelectAppointment(job, true, false);
  View().ScrollToRow(16);
  const wxImage img = Paint();
  const RECT r = job->GetRect(D(2026, 3, 4));
  ASSERT_FALSE(r.IsEmpty());
  const int cx = (r.left + r.right) / 2;
  const Rgb frame{0x10, 0x3A, 0x6B}, tab{255, 0, 0};
  EXPECT_EQ(At(img, cx, r.top - 5), frame);
  EXPECT_EQ(At(img, cx, r.bottom + 4), frame);
  for (int y = r.top - 4; y < r.top; ++y) EXPECT_EQ(At(img, cx, y), tab) << "the top tab, y " << y;
  for (int y = r.bottom; y < r.bottom + 4; ++y) EXPECT_EQ(At(img, cx, y), tab) << "the bottom tab, y " << y;
  // The swatch is where it is on a job not selected: one pixel below the rows' top.
  EXPECT_EQ(At(img, r.left + 7 + 4 + 18 + 8, r.top + 1 + 8), (Rgb{0, 192, 0}));
  tolv::testing::KeepArtefact(img, "day-view-selected-job.png");
}

TEST_F(DayViewWindowTest, CornersAreSquaredWhereAJobGoesOn) {
  Planner().SetDateInterval(D(2026, 3, 4), D(2026, 3, 5));
  CBCGPAppointmentDemo* job = Add(D(2026, 3, 4, 20), D(2026, 3, 5, 2), "NOCHE");
  View().ScrollToRow(0);
  wxImage img = Paint();
  const Rgb frame{112, 112, 112};
  const RECT first = job->GetRect(D(2026, 3, 4));
  const RECT second = job->GetRect(D(2026, 3, 5));
  ASSERT_FALSE(first.IsEmpty());
  ASSERT_FALSE(second.IsEmpty());
  // It starts on the first day: a rounded top (the corner pixel is not framed); it goes on past
  // midnight: a square bottom corner.
  if (first.top >= View().GetCellArea().top) {
    EXPECT_NE(At(img, first.left, first.top), frame);
  }
  if (first.bottom <= View().GetCellArea().bottom) {
    EXPECT_EQ(At(img, first.left, first.bottom - 1), frame);
  }
  // On the second day the other way round.
  EXPECT_EQ(At(img, second.left, std::max(second.top, View().GetCellArea().top)), frame);
  EXPECT_NE(At(img, second.left, second.bottom - 1), frame);
}

TEST_F(DayViewWindowTest, JobsAboveTheFirstRowLeaveTheBandAlone) {
  Planner().SetTimeScale(3);  // 15 minutes a row
  for (const auto& c : tolv::testing::JobsReachingAboveTheRows()) {
    CBCGPAppointmentDemo* job = Add(c.start, c.finish, "ARRIBA");
    job->SetBackgroundColor(0x204060);
    job->SetDurationColor(0x0000F0);
    Planner().SelectAppointment(job, c.selected, false);
    View().ScrollToRow(c.firstRow);
    ASSERT_EQ(View().GetScrollPos(), c.firstRow) << c.what;
    wxImage img = Paint();
    const RECT cells = View().GetCellArea();
    const RECT column = View().GetDayRects()[0];
    ASSERT_GT(View().GetBandHeight(), 6);
    // The band's rows just above the cells look the same over the job as beside it (the strip
    // right of a job, which no job covers).
    for (int y = cells.top - 6; y < cells.top - 1; ++y)
      for (int x : {column.left + 20, (column.left + column.right) / 2, column.right - 10})
        EXPECT_EQ(At(img, x, y), At(img, column.right - 3, y)) << c.what << " x " << x << " y " << y;
    // The job itself is drawn from the first row down, in its brown shaded towards white.
    const Rgb inside = At(img, (column.left + column.right) / 2, cells.top + 8);
    EXPECT_TRUE(inside.r > inside.g && inside.g > inside.b) << c.what << " " << inside;
    Planner().ClearSelection(false);
    Planner().RemoveAppointment(job, true, false);
  }
}

TEST_F(DayViewWindowTest, HourNumbersAreTwiceTheHeightOfTheMinutes) {
  Planner().SetTimeScale(1);  // two rows an hour: a big hour number beside its "00"
  View().ScrollToRow(16);     // 8:00 at the top
  wxImage img = Paint();
  const RECT bar = View().GetTimeBar();
  const int row = View().GetRowHeight();
  const int hourTop = View().GetCellArea().top - 1 + 2 * row;  // 9:00
  // The height of the dark pixels in a box of the time bar.
  auto inkHeight = [&](int left, int right) {
    int top = -1, bottom = -1;
    for (int y = hourTop + 1; y < hourTop + 2 * row; ++y)
      for (int x = left; x < right; ++x) {
        const Rgb p = At(img, x, y);
        if (p.r + p.g + p.b < 200) {
          if (top < 0) top = y;
          bottom = y;
        }
      }
    return top < 0 ? 0 : bottom - top + 1;
  };
  const int number = inkHeight(bar.left + 5, bar.right - 5 - 18);
  const int minutes = inkHeight(bar.right - 5 - 18, bar.right - 5);
  ASSERT_GT(minutes, 3);
  EXPECT_GE(number * 2, minutes * 3) << "hour " << number << " px, minutes " << minutes << " px";
}

TEST_F(DayViewWindowTest, KeysAndClicksMoveTheSelection) {
  Planner().SetTimeScale(1);
  Planner().SetSelection(D(2026, 3, 4, 10), D(2026, 3, 4, 10), false);
  Key(WXK_DOWN);
  EXPECT_EQ(Planner().GetSelectionStart(), D(2026, 3, 4, 10, 30));
  Key(WXK_DOWN, true);  // Shift keeps the start
  EXPECT_EQ(Planner().GetSelectionStart(), D(2026, 3, 4, 10, 30));
  EXPECT_EQ(Planner().GetSelectionEnd(), D(2026, 3, 4, 11, 29, 59));
  Key(WXK_RIGHT);
  EXPECT_EQ(Planner().GetDateStart(), D(2026, 3, 5));
  Key(WXK_END);
  EXPECT_EQ(Planner().GetSelectionStart(), D(2026, 3, 5, 17, 30));
  // A click on the caption selects the whole day; a click on a job selects the job.
  CBCGPAppointmentDemo* job = Add(D(2026, 3, 5, 14), D(2026, 3, 5, 15), "SEL");
  View().ScrollToRow(0);
  Click({View().GetCellArea().left + 50, 3});
  EXPECT_EQ(Planner().GetSelectionStart(), D(2026, 3, 5));
  EXPECT_EQ(Planner().GetSelectionEnd(), D(2026, 3, 5, 23, 59, 59));
  View().ScrollToRow(24);
  Paint();  // the hit rectangles come from drawing
  const RECT r = job->GetRect(D(2026, 3, 5));
  Click({r.right - 10, (r.top + r.bottom) / 2});
  EXPECT_TRUE(job->IsSelected());
}

TEST_F(DayViewWindowTest, DraggingAlongTheCaptionsSelectsTheDaysPassed) {
  Planner().SetDateInterval(D(2026, 3, 4), D(2026, 3, 6));
  View().ScrollToRow(0);
  auto caption = [&](int i) { return POINT{View().GetDayRects()[static_cast<size_t>(i)].left + 10, 3}; };
  Mouse(wxEVT_LEFT_DOWN, caption(0));
  Mouse(wxEVT_MOTION, caption(2));
  Mouse(wxEVT_LEFT_UP, caption(2));
  EXPECT_EQ(View().GetFullDays(), (std::vector<int>{1, 1, 1}));
}

TEST_F(DayViewWindowTest, ADragWaitingAtTheBottomRowScrollsTheDay) {
  Planner().SetTimeScale(1);  // 30 minutes a row: the day does not fit
  CBCGPAppointmentDemo* job = Add(D(2026, 3, 4, 9), D(2026, 3, 4, 10), "DRAG");
  View().ScrollToRow(0);
  Paint();  // the hit rectangles come from drawing
  const RECT r = job->GetRect(D(2026, 3, 4));
  const RECT& rows = View().GetCellArea();
  Mouse(wxEVT_LEFT_DOWN, {r.right - 10, (r.top + r.bottom) / 2});
  ASSERT_TRUE(job->IsSelected());
  ASSERT_TRUE(View().CanScroll()) << View().GetScrollMax() << " " << View().GetScrollPage();
  ASSERT_EQ(View().GetScrollPos(), 0);
  Mouse(wxEVT_MOTION, {r.right - 10, rows.bottom - 3});
  EXPECT_TRUE(tolv::testing::PumpUntil([&] { return View().GetScrollPos() >= 3; }));
  // Away from the edge the scrolling stops.
  Mouse(wxEVT_MOTION, {r.right - 10, (rows.top + rows.bottom) / 2});
  const int stopped = View().GetScrollPos();
  tolv::testing::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(View().GetScrollPos(), stopped);
  Mouse(wxEVT_LEFT_UP, {r.right - 10, (rows.top + rows.bottom) / 2});
}

TEST_F(DayViewWindowTest, ADragOverThePastKeepsItsLastLaterTime) {
  CBCGPPlannerViewDay2& v = View();
  const COleDateTime now = COleDateTime::GetCurrentTime();
  Planner().SetDate(now);
  v.ScrollToRow(0);
  v.StartDrag(now + COleDateTimeSpan(1, 0, 0, 0));
  // The day's first row is in the past (unless it is just after midnight): the drop stays put.
  const POINT midnight{v.GetCellArea().left + 30, v.GetCellArea().top + 2};
  if (now.GetHour() >= 1) {
    EXPECT_EQ(v.DragOver(midnight, now), now + COleDateTimeSpan(1, 0, 0, 0));
  }
}

TEST_F(DayViewWindowTest, ScreenshotOfADayOfSampleDesigns) {
  const char* samples[] = {"star/Star.DST", "shamrockin/shamrockin.dst", "logo/Embroidermodder.dst"};
  const COLORREF fabrics[] = {0x3030C0, 0xF0F0F0, 0x204020};
  Planner().SetTimeScale(1);
  Planner().SetDateInterval(D(2026, 3, 4), D(2026, 3, 5));
  std::vector<CBCGPAppointmentDemo*> jobs;
  for (int i = 0; i < 3; ++i) {
    jobs.push_back(Add(D(2026, 3, 4, 8 + i, 15 * i), D(2026, 3, 4, 10 + i, 10), samples[i]));
    ASSERT_TRUE(jobs.back()->LoadDesign(tolv::testing::SamplePath(samples[i])));
    jobs.back()->SetFabricColor(fabrics[i]);
  }
  CBCGPAppointmentDemo* week = Add(D(2026, 3, 4), D(2026, 3, 6), "Bordado de la semana");
  week->SetAllDay(1);
  week->SetDurationColor(0x00A000);
  Add(D(2026, 3, 5, 9), D(2026, 3, 5, 12), samples[2])->LoadDesign(tolv::testing::SamplePath(samples[2]));
  Planner().QueryAppointments();
  Planner().AdjustLayout(false);
  View().ScrollToRow(14);
  wxImage img = Paint();
  // A design of many stitches is drawn inside its box.
  const RECT r = jobs[0]->GetRect(D(2026, 3, 4));
  ASSERT_FALSE(r.IsEmpty());
  int stitched = 0;
  for (int y = r.top + 1; y < r.top + 17; ++y)
    for (int x = r.left + 11; x < r.left + 27; ++x) {
      Rgb c = At(img, x, y);
      stitched += !(c == Rgb{250, 250, 250}) && !(c == Rgb{255, 255, 255});
    }
  EXPECT_GT(stitched, 5);
  tolv::testing::KeepArtefact(img, "day-view.png");
  EXPECT_GT(std::filesystem::file_size(std::string(TOLVARINE_ARTIFACTS_DIR) + "/day-view.png"), 1000u);
}
