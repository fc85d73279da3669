// The day and work-week views inside the planner: selection snapped to rows, keys, whole days
// picked on the captions, drags that may not reach the past, resizes the parent refuses, the rows
// scrolled to kept from day to day, and what the drawing keeps inside each area.
#include <gtest/gtest.h>

#include <memory>

#include "planner/PlannerModel.h"
#include "planner/PlannerViewDay.h"
#include "planner/PlannerViewWorkWeek.h"
#include "support/DayViewJobPlacements.h"
#include "support/RecordingPlannerCanvas.h"

using namespace tolv;

namespace {

COleDateTime D(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return COleDateTime(y, m, d, h, min, s); }

struct Host : IPlannerHost {
  std::vector<std::string> messages;
  std::vector<int> timers;
  bool HasWindow() const override { return true; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetTimer(int id, int) override { timers.push_back(id); }
  void KillTimer(int id) override { timers.push_back(-id); }
};

struct Parent : IPlannerParent {
  long updateAnswer = 0;
  int adds = 0, updates = 0;
  long OnAddAppointment(CBCGPAppointment2&) override { return ++adds, 0; }
  long OnBeforeUpdateAppointment(CBCGPAppointment2&) override { return updateAnswer; }
  void OnUpdateAppointment(CBCGPAppointment2*) override { ++updates; }
  std::vector<std::pair<COleDateTime, COleDateTime>> picked;
  void OnSelectTimeInterval(const COleDateTime& s, const COleDateTime& e) override { picked.emplace_back(s, e); }
};

class DayViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_model = std::make_unique<CPlannerModel>(&m_host);
    CPlannerModel::ResetFirstDayOfWeek(0);  // Sunday: the work week still starts on Monday
    m_model->SetParent(&m_parent);
    m_model->SetClientRect({0, 0, 716, 1000});
    m_model->SetDate(D(2026, 3, 4));  // a Wednesday
  }
  CBCGPPlannerViewDay2& View() { return dynamic_cast<CBCGPPlannerViewDay2&>(m_model->CurrentView()); }
  void Key(int key, int flags = 0) { m_model->OnKeyDown(key, 1, flags); }
  void Select(COleDateTime s, COleDateTime e) { m_model->SetSelection(s, e, false); }
  void ExpectSelection(COleDateTime s, COleDateTime e) {
    EXPECT_EQ(m_model->GetSelectionStart().Format("%Y-%m-%d %H:%M:%S"), s.Format("%Y-%m-%d %H:%M:%S"));
    EXPECT_EQ(m_model->GetSelectionEnd().Format("%Y-%m-%d %H:%M:%S"), e.Format("%Y-%m-%d %H:%M:%S"));
  }
  CBCGPAppointmentDemo* Add(COleDateTime start, COleDateTime finish) {
    auto* job = new CBCGPAppointmentDemo(start, finish, "JOB");
    job->AddImage(3);
    m_model->AddAppointment(job);
    return job;
  }

  Host m_host;
  Parent m_parent;
  std::unique_ptr<CPlannerModel> m_model;
};

}  // namespace

TEST_F(DayViewTest, SelectionCoversWholeRows) {
  m_model->SetTimeScale(1);  // 30 minutes
  struct Case {
    COleDateTime s, e, wantS, wantE;
  } cases[] = {
      {D(2026, 3, 4, 10), D(2026, 3, 4, 10), D(2026, 3, 4, 10), D(2026, 3, 4, 10, 29, 59)},
      {D(2026, 3, 4, 10, 17), D(2026, 3, 4, 11, 5), D(2026, 3, 4, 10), D(2026, 3, 4, 11, 29, 59)},
      {D(2026, 3, 4, 11, 5), D(2026, 3, 4, 10, 17), D(2026, 3, 4, 11, 29, 59), D(2026, 3, 4, 10)},
  };
  for (const auto& c : cases) {
    Select(c.s, c.e);
    ExpectSelection(c.wantS, c.wantE);
  }
}

TEST_F(DayViewTest, PointsGiveTheRowUnderThem) {
  m_model->SetTimeScale(1);
  m_model->SetDateInterval(D(2026, 3, 4), D(2026, 3, 5));
  CBCGPPlannerViewDay2& v = View();
  const RECT cells = v.GetCellArea();
  const int row = v.GetRowHeight();
  const int x2 = v.GetDayRects()[1].left + 20;
  // 10:17 lies in the 10:00 row of the second day (rows of 30 minutes).
  const int y = cells.top + (20 - v.GetScrollPos()) * row + row / 2;
  EXPECT_EQ(m_model->GetDateFromPoint({x2, y}), D(2026, 3, 5, 10));
  // Over the time bar: the current date at that row's time.
  EXPECT_EQ(m_model->GetDateFromPoint({5, y}), D(2026, 3, 4, 10));
  // A caption in an unscrolled view: that day at 00:00.
  v.ScrollToRow(0);
  EXPECT_EQ(m_model->GetDateFromPoint({x2, 2}), D(2026, 3, 5));
}

TEST_F(DayViewTest, ArrowKeysMoveTheSelectionAndTheRange) {
  m_model->SetTimeScale(1);
  // Down at the last row of a one-day view keeps the last row.
  Select(D(2026, 3, 4, 23, 30), D(2026, 3, 4, 23, 30));
  Key(kKeyDown);
  ExpectSelection(D(2026, 3, 4, 23, 30), D(2026, 3, 4, 23, 59, 59));
  // Shift + Up extends by one row and keeps the start.
  Select(D(2026, 3, 4, 10), D(2026, 3, 4, 10));
  Key(kKeyDown, kMouseShift);
  ExpectSelection(D(2026, 3, 4, 10), D(2026, 3, 4, 10, 59, 59));
  // Right on a one-day view moves the range and the selection by a day.
  Select(D(2026, 3, 4, 10), D(2026, 3, 4, 10));
  Key(kKeyRight);
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 5));
  ExpectSelection(D(2026, 3, 5, 10), D(2026, 3, 5, 10, 29, 59));
  // Two days: Down at the last row of the second day goes on to the next day's last row.
  m_model->SetDateInterval(D(2026, 3, 4), D(2026, 3, 5));
  Select(D(2026, 3, 5, 23, 30), D(2026, 3, 5, 23, 30));
  Key(kKeyDown);
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 5));
  EXPECT_EQ(m_model->GetDateEnd(), D(2026, 3, 6, 23, 59, 59));
  ExpectSelection(D(2026, 3, 6, 23, 30), D(2026, 3, 6, 23, 59, 59));
}

TEST_F(DayViewTest, PageHomeAndEnd) {
  m_model->SetTimeScale(1);
  m_model->SetWorkingHoursEx(9.0, 18.0, false);
  Select(D(2026, 3, 4, 12), D(2026, 3, 4, 12));
  Key(kKeyEnd);
  ExpectSelection(D(2026, 3, 4, 17, 30), D(2026, 3, 4, 17, 59, 59));
  Key(kKeyHome);
  ExpectSelection(D(2026, 3, 4, 9), D(2026, 3, 4, 9, 29, 59));
  // Page Down at the bottom of the day selects its last row.
  View().ScrollToRow(48);
  Key(kKeyPageDown);
  ExpectSelection(D(2026, 3, 4, 23, 30), D(2026, 3, 4, 23, 59, 59));
  Key(kKeyLeft + 100);  // not a key of the view
  ExpectSelection(D(2026, 3, 4, 23, 30), D(2026, 3, 4, 23, 59, 59));
}

TEST_F(DayViewTest, ShiftClickOnACaptionSelectsWholeDays) {
  m_model->SetDateInterval(D(2026, 3, 4), D(2026, 3, 6));
  CBCGPPlannerViewDay2& v = View();
  v.ScrollToRow(0);
  auto caption = [&](int i) { return POINT{v.GetDayRects()[static_cast<size_t>(i)].left + 10, 3}; };
  EXPECT_EQ(v.HitTest(caption(0)), kHitCaption);
  m_model->OnLButtonDown(0, caption(0));
  ExpectSelection(D(2026, 3, 4), D(2026, 3, 4, 23, 59, 59));
  m_model->OnLButtonDown(kMouseShift, caption(2));
  ExpectSelection(D(2026, 3, 4), D(2026, 3, 6, 23, 59, 59));
  EXPECT_EQ(v.GetFullDays(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(m_model->GetDate(), D(2026, 3, 6));
  // The band picks days as the captions do.
  POINT band{v.GetDayRects()[1].left + 10, v.GetHeaderHeight() + 2};
  EXPECT_EQ(v.HitTest(band), kHitBand);
  m_model->OnLButtonDown(0, band);
  EXPECT_EQ(v.GetFullDays(), (std::vector<int>{0, 1, 0}));
}

TEST_F(DayViewTest, DraggingAlongTheCaptionsSelectsWholeDaysEitherWay) {
  m_model->SetDateInterval(D(2026, 3, 4), D(2026, 3, 7));
  CBCGPPlannerViewDay2& v = View();
  v.ScrollToRow(0);
  auto caption = [&](int i) { return POINT{v.GetDayRects()[static_cast<size_t>(i)].left + 10, 3}; };
  ASSERT_TRUE(m_model->OnLButtonDown(0, caption(2)));
  m_model->OnMouseMove(0, caption(0));
  EXPECT_EQ(v.GetFullDays(), (std::vector<int>{1, 1, 1, 0}));
  // Back past the day it began on: the days now run the other way from it.
  m_model->OnMouseMove(0, caption(3));
  EXPECT_EQ(v.GetFullDays(), (std::vector<int>{0, 0, 1, 1}));
  m_model->OnLButtonUp(0, caption(3));
  ASSERT_EQ(m_parent.picked.size(), 1u);
  EXPECT_EQ(m_parent.picked[0].first, D(2026, 3, 6));
  // Moves after the release change nothing.
  m_model->OnMouseMove(0, caption(0));
  EXPECT_EQ(v.GetFullDays(), (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(DayViewTest, APressDraggedOverEmptyRowsPicksAnIntervalAtLeastARowLong) {
  m_model->SetTimeScale(1);  // 30 minutes
  CBCGPPlannerViewDay2& v = View();
  v.ScrollToRow(0);
  const RECT cells = v.GetCellArea();
  auto at = [&](int row) { return POINT{cells.left + 30, cells.top + row * v.GetRowHeight() + 2}; };
  ASSERT_TRUE(m_model->OnLButtonDown(0, at(3)));
  m_model->OnMouseMove(0, at(1));
  m_model->OnLButtonUp(0, at(1));
  ASSERT_EQ(m_parent.picked.size(), 1u);
  EXPECT_EQ(m_parent.picked[0].first, D(2026, 3, 4, 0, 30));
  EXPECT_EQ(m_parent.picked[0].second, D(2026, 3, 4, 2));
  // A press released where it began, or with a job selected, picks nothing.
  m_model->OnLButtonDown(0, at(3));
  m_model->OnLButtonUp(0, at(3));
  CBCGPAppointmentDemo* job = Add(D(2026, 3, 4, 8), D(2026, 3, 4, 9));
  m_model->SelectAppointment(job, true, false);
  m_model->OnLButtonDown(kMouseShift, at(5));
  m_model->OnMouseMove(kMouseShift, at(7));
  m_model->OnLButtonUp(kMouseShift, at(7));
  EXPECT_EQ(m_parent.picked.size(), 1u);
}

TEST_F(DayViewTest, ADragNeverDropsIntoThePast) {
  CBCGPPlannerViewDay2& v = View();
  const COleDateTime now = D(2026, 3, 4, 12, 0);
  v.StartDrag(D(2026, 3, 4, 15));
  auto at = [&](int hour) {
    return POINT{v.GetCellArea().left + 20, v.GetCellArea().top + (hour - v.GetScrollPos()) * v.GetRowHeight() + 2};
  };
  EXPECT_EQ(v.DragOver(at(14), now), D(2026, 3, 4, 14));
  EXPECT_EQ(v.DragOver(at(9), now), D(2026, 3, 4, 14));  // before now: stays at the last later time
  EXPECT_EQ(v.DragOver(at(16), now), D(2026, 3, 4, 16));
}

TEST_F(DayViewTest, ARefusedResizeRestoresTheIntervalAndFilesNothing) {
  CBCGPAppointmentDemo* job = Add(D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  const int addsBefore = m_parent.adds;
  m_parent.updateAnswer = -1;
  EXPECT_FALSE(View().ResizeFinish(*job, D(2026, 3, 4, 12)));
  EXPECT_EQ(job->GetFinish(), D(2026, 3, 4, 10));
  EXPECT_EQ(m_parent.adds, addsBefore);  // never filed a second time
  std::vector<CBCGPAppointment2*> all;
  m_model->Storage().QueryAll(all);
  EXPECT_EQ(all.size(), 1u);
  m_parent.updateAnswer = 0;
  EXPECT_TRUE(View().ResizeFinish(*job, D(2026, 3, 4, 12)));
  EXPECT_EQ(job->GetFinish(), D(2026, 3, 4, 12));
  EXPECT_EQ(m_parent.updates, 1);
  EXPECT_EQ(m_parent.adds, addsBefore);
}

TEST_F(DayViewTest, WorkWeekRunsMondayToFriday) {
  m_model->SetType(kPlannerWorkWeek);
  struct Case {
    COleDateTime go, monday;
  } cases[] = {{D(2026, 3, 8), D(2026, 3, 2)}, {D(2026, 3, 9), D(2026, 3, 9)}, {D(2026, 3, 13), D(2026, 3, 9)}};
  for (const auto& c : cases) {
    m_model->SetDate(c.go);
    EXPECT_EQ(m_model->GetDateStart(), c.monday);
    EXPECT_EQ(m_model->GetDateEnd(), c.monday + COleDateTimeSpan(4, 23, 59, 59));
    EXPECT_EQ(View().GetDayRects().size(), 5u);
  }
  // Right on Friday moves a whole week, to next Friday; Left on Monday to the Monday before.
  m_model->SetTimeScale(1);
  Select(D(2026, 3, 13, 10), D(2026, 3, 13, 10));
  Key(kKeyRight);
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 16));
  ExpectSelection(D(2026, 3, 20, 10), D(2026, 3, 20, 10, 29, 59));
  Select(D(2026, 3, 16, 10), D(2026, 3, 16, 10));
  Key(kKeyLeft);
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 9));
  ExpectSelection(D(2026, 3, 9, 10), D(2026, 3, 9, 10, 29, 59));
}

TEST_F(DayViewTest, LongJobsStackInTheBandAndTimedJobsShareTheirDay) {
  m_model->SetDateInterval(D(2026, 3, 4), D(2026, 3, 5));
  CBCGPAppointmentDemo* a = Add(D(2026, 3, 4), D(2026, 3, 6));
  CBCGPAppointmentDemo* b = Add(D(2026, 3, 4, 8), D(2026, 3, 5, 9));
  CBCGPAppointmentDemo* x = Add(D(2026, 3, 4, 10), D(2026, 3, 4, 12));
  CBCGPAppointmentDemo* y = Add(D(2026, 3, 4, 11), D(2026, 3, 4, 13));
  CBCGPPlannerViewDay2& v = View();
  EXPECT_EQ(v.GetBandHeight() >= 2 * (v.GetRowHeight() + 2), true);
  EXPECT_EQ(b->GetRect(D(2026, 3, 4)).top, a->GetRect(D(2026, 3, 4)).top + v.GetRowHeight() + 2);
  const RECT column = v.GetDayRects()[0];
  EXPECT_EQ(x->GetRect(D(2026, 3, 4)).left, column.left);
  EXPECT_EQ(y->GetRect(D(2026, 3, 4)).left, column.left + column.Width() / 2);
  EXPECT_EQ(x->GetRect(D(2026, 3, 4)).right, column.left + column.Width() / 2 - 3);
}

TEST_F(DayViewTest, ALongRangeLaysOutAndPaintsWithoutAMessage) {
  // A view holding more days than any planner shows (as a bad range could) still lays out
  // quietly: no box opens from layout or painting.
  struct Wide : CBCGPPlannerViewDay2 {
    void Stretch(int days) { m_dtDateEnd = m_dtDateStart + COleDateTimeSpan(days - 1, 23, 59, 59); }
  };
  CPlannerModel model(&m_host, [](int type) -> std::unique_ptr<CBCGPPlannerView2> {
    if (type == kPlannerDay) return std::make_unique<Wide>();
    return MakePlannerView(type);
  });
  model.SetClientRect({0, 0, 2000, 600});
  static_cast<Wide&>(model.CurrentView()).Stretch(40);
  model.AdjustLayout(false);
  struct Null : IPlannerCanvas {
    void FillRect(const RECT&, COLORREF) override {}
    void FrameRect(const RECT&, COLORREF) override {}
    void Line(int, int, int, int, COLORREF) override {}
    void DrawText(const RECT&, const std::string&, COLORREF, TextAlign) override {}
    int TextWidth(const std::string& t) override { return static_cast<int>(t.size()) * 7; }
    int TextHeight() override { return 13; }
    void DrawImage(int, int, const CPlannerImage&) override {}
    void DrawDesignThumbnail(CEmbroideryDesign&, const RECT&) override {}
    void DrawArrow(const RECT&, bool, COLORREF) override {}
  } canvas;
  model.Draw(canvas);
  EXPECT_EQ(model.CurrentView().GetDayRects().size(), 40u);
  EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(DayViewTest, TheMarkerTimerRunsOnlyWhileNowIsShown) {
  m_host.timers.clear();
  m_model->SetToday();
  m_model->AdjustLayout(false);
  ASSERT_FALSE(m_host.timers.empty());
  EXPECT_EQ(m_host.timers.back(), kTimeMarkerTimer);
  EXPECT_TRUE(View().IsTimerRunning());
  m_model->SetDate(COleDateTime::GetCurrentTime() + COleDateTimeSpan(3, 0, 0, 0));
  EXPECT_EQ(m_host.timers.back(), -kTimeMarkerTimer);
  EXPECT_FALSE(View().IsTimerRunning());
  m_model->SetType(kPlannerMonth);  // another view: no tick left running
  EXPECT_FALSE(m_model->OnTimer(kTimeMarkerTimer));
}

TEST_F(DayViewTest, PickingAnotherDayKeepsTheRowsScrolledTo) {
  m_model->SetTimeScale(3);  // 15 minutes: more rows than the window holds
  ASSERT_TRUE(View().ScrollToRow(40));  // 10:00 at the top
  const int pos = View().GetScrollPos();
  ASSERT_GT(pos, 0);
  m_model->SetDate(D(2026, 3, 10));
  EXPECT_EQ(View().GetScrollPos(), pos);
  m_model->SetDateInterval(D(2026, 3, 11), D(2026, 3, 12));
  EXPECT_EQ(View().GetScrollPos(), pos);
  m_model->SetDate(D(2026, 3, 12));  // inside the two days: only the current day moves
  EXPECT_EQ(View().GetScrollPos(), pos);
  // Another view starts at the top; within it, other weeks keep the rows again.
  m_model->SetType(kPlannerWorkWeek);
  EXPECT_EQ(View().GetScrollPos(), 0);
  View().ScrollToRow(pos);
  m_model->SetDate(D(2026, 3, 17));
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 16));
  EXPECT_EQ(View().GetScrollPos(), pos);
}

TEST_F(DayViewTest, TheWorkWeekOpensOnMondaysFirstWorkingRow) {
  m_model->SetTimeScale(1);
  m_model->SetWorkingHoursEx(8.45, 17.0, false);  // 8:45 lies in the 8:30 row
  for (int from : {kPlannerDay, kPlannerMonth}) {
    m_model->SetType(from);
    m_model->SetDate(D(2026, 3, 4));  // a Wednesday
    Select(D(2026, 3, 4, 14), D(2026, 3, 4, 15));
    m_model->SetType(kPlannerWorkWeek);
    EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 2)) << from;
    ExpectSelection(D(2026, 3, 2, 8, 30), D(2026, 3, 2, 8, 59, 59));
  }
}

TEST_F(DayViewTest, TheShownWeeksWeekendKeepsTheWorkWeekAsItIs) {
  m_model->SetTimeScale(3);
  m_model->SetType(kPlannerWorkWeek);
  Select(D(2026, 3, 4, 14), D(2026, 3, 4, 14));
  m_model->SetDate(D(2026, 3, 4));
  View().ScrollToRow(40);
  const int pos = View().GetScrollPos();
  for (const COleDateTime& weekend : {D(2026, 3, 7), D(2026, 3, 8)}) {
    m_model->SetDate(weekend);
    EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 2));
    EXPECT_EQ(m_model->GetDate(), D(2026, 3, 4));
    ExpectSelection(D(2026, 3, 4, 14), D(2026, 3, 4, 14, 14, 59));
    EXPECT_EQ(View().GetScrollPos(), pos);
  }
  // Another week's weekend shows that week from its Monday, the selection at its time of day.
  m_model->SetDate(D(2026, 3, 15));  // a Sunday
  EXPECT_EQ(m_model->GetDateStart(), D(2026, 3, 9));
  EXPECT_EQ(m_model->GetDate(), D(2026, 3, 9));
  ExpectSelection(D(2026, 3, 9, 14), D(2026, 3, 9, 14, 14, 59));
}

TEST_F(DayViewTest, JobsDrawNothingOutsideTheirArea) {
  m_model->SetTimeScale(3);
  m_model->SetDateInterval(D(2026, 3, 4), D(2026, 3, 5));
  constexpr COLORREF kJob = 0x204060, kTab = 0x0000F0;
  std::vector<tolv::testing::DayViewJobPlacement> cases = tolv::testing::JobsReachingAboveTheRows();
  cases.push_back({"selected in the band", D(2026, 3, 4), D(2026, 3, 6), true, 0});
  for (const auto& c : cases) {
    CBCGPAppointmentDemo* job = Add(c.start, c.finish);
    job->SetBackgroundColor(kJob);
    job->SetDurationColor(kTab);
    m_model->SelectAppointment(job, c.selected, false);
    m_model->AdjustLayout(false);
    View().ScrollToRow(c.firstRow);
    ASSERT_EQ(View().GetScrollPos(), c.firstRow) << c.what;
    const RECT cells = View().GetCellArea();
    const RECT area = job->IsLong() ? RECT{cells.left, cells.top - View().GetBandHeight(), cells.right, cells.top} : cells;
    tolv::testing::RecordingPlannerCanvas canvas;
    m_model->Draw(canvas);
    int drawn = 0;
    for (const auto& [r, colour] : canvas.fills) {
      // A long job's duration strip runs down its column, outside the band by design.
      if (colour != kJob && (colour != kTab || job->IsLong()) && colour != kHighlightColour) continue;
      ++drawn;
      EXPECT_GE(r.top, area.top) << c.what;
      EXPECT_LE(r.bottom, area.bottom) << c.what;
    }
    EXPECT_GT(drawn, 0) << c.what;
    EXPECT_TRUE(canvas.clips.empty()) << c.what;  // every clip taken off again
    m_model->ClearSelection(false);
    m_model->RemoveAppointment(job, true, false);
  }
}

// A selected job is drawn 5 pixels taller at top and bottom, with a tab in its duration colour in
// each growth, where it is pulled by; its strip, pictures and texts keep its rows. Drawn flat it
// never grows, and its frame is 2 pixels wide instead of 1.
TEST_F(DayViewTest, ASelectedJobGrowsWithItsTabsButItsContentsStayOnItsRows) {
  m_model->SetTimeScale(1);
  CBCGPAppointmentDemo* job = Add(D(2026, 3, 4, 10, 10), D(2026, 3, 4, 10, 50));  // times written out
  job->SetFabricColor(0x00C000);
  job->SetBackgroundColor(0x204060);
  job->SetDurationColor(0x0000F0);
  View().ScrollToRow(18);
  struct Drawn {
    RECT swatch{}, times{};
    int outlineTop = 100000;
    int frameTop = 100000, frameBottom = -1, frameWidth = 0;
    std::vector<RECT> tabs;
  };
  auto draw = [&]() {
    tolv::testing::RecordingPlannerCanvas canvas;
    m_model->Draw(canvas);
    Drawn d;
    for (const auto& [r, colour] : canvas.fills) {
      if (colour == 0x00C000 && r.Width() == 16) d.swatch = r;
      // The fill's first colour.
      if (colour == 0x204060) d.outlineTop = std::min(d.outlineTop, static_cast<int>(r.top));
      if (colour == kJobFrame || colour == kSelectedJobFrame) {
        d.frameTop = std::min(d.frameTop, static_cast<int>(r.top));
        d.frameBottom = std::max(d.frameBottom, static_cast<int>(r.bottom));
        if (r.Height() == 1 && r.Width() > 10 && r.top < d.frameTop + 4) ++d.frameWidth;  // rows of the top frame
      }
      // The duration colour's strip is narrower than a tab.
      if (colour == 0x0000F0 && r.Width() > 6) d.tabs.push_back(r);
    }
    for (const auto& t : canvas.placed)
      if (t.text.find('-') != std::string::npos) d.times = t.rect;
    return d;
  };
  const RECT rows = job->GetRect(D(2026, 3, 4));
  const Drawn plain = draw();
  m_model->SelectAppointment(job, true, false);
  const Drawn selected = draw();
  View().SetFlatJobs(true);
  const Drawn flat = draw();
  ASSERT_FALSE(plain.swatch.IsEmpty());
  ASSERT_FALSE(plain.times.IsEmpty());
  const struct {
    const char* what;
    const Drawn& drawn;
    int growth, frameWidth;
    bool tabs;
  } cases[] = {{"not selected", plain, 0, 1, false}, {"selected", selected, 5, 1, true}, {"flat", flat, 0, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.drawn.swatch, plain.swatch);
    EXPECT_EQ(c.drawn.times, plain.times);
    EXPECT_EQ(c.drawn.outlineTop, rows.top - c.growth);
    EXPECT_EQ(c.drawn.frameTop, rows.top - c.growth);
    EXPECT_EQ(c.drawn.frameBottom, rows.bottom + c.growth);
    EXPECT_EQ(c.drawn.frameWidth, c.frameWidth);
    if (!c.tabs) {
      EXPECT_TRUE(c.drawn.tabs.empty());
      continue;
    }
    // The tabs fill the growth above and below the rows, inside the frame, 4 pixels high.
    ASSERT_EQ(c.drawn.tabs.size(), 2u);
    EXPECT_EQ(c.drawn.tabs[0].top, rows.top - 4);
    EXPECT_EQ(c.drawn.tabs[0].bottom, rows.top);
    EXPECT_EQ(c.drawn.tabs[1].top, rows.bottom);
    EXPECT_EQ(c.drawn.tabs[1].bottom, rows.bottom + 4);
    for (const RECT& tab : c.drawn.tabs) {
      EXPECT_GT(tab.left, rows.left);
      EXPECT_LT(tab.right, rows.right);
    }
  }
}

// A selected job that runs past midnight has a tab only where it starts or ends: above its part
// on the first day, below it on the second.
TEST_F(DayViewTest, ASelectedJobHasTabsOnlyAtTheEndsItHasInADay) {
  m_model->SetTimeScale(0);  // an hour a row: both days' rows are in sight
  m_model->SetDateInterval(D(2026, 3, 4), D(2026, 3, 5));
  CBCGPAppointmentDemo* job = Add(D(2026, 3, 4, 22), D(2026, 3, 5, 2));
  job->SetDurationColor(0x0000F0);
  m_model->SelectAppointment(job, true, false);
  View().ScrollToRow(0);
  tolv::testing::RecordingPlannerCanvas canvas;
  m_model->Draw(canvas);
  const RECT first = job->GetRect(D(2026, 3, 4)), second = job->GetRect(D(2026, 3, 5));
  ASSERT_GE(first.top, View().GetCellArea().top + 5);
  ASSERT_LE(first.bottom, View().GetCellArea().bottom);
  std::vector<RECT> tabs;
  for (const auto& [r, colour] : canvas.fills)
    if (colour == 0x0000F0 && r.Width() > 6) tabs.push_back(r);
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_TRUE(tabs[0].left >= first.left && tabs[0].right <= first.right && tabs[0].bottom == first.top);
  EXPECT_TRUE(tabs[1].left >= second.left && tabs[1].right <= second.right && tabs[1].top == second.bottom);
}

TEST_F(DayViewTest, HourNumbersAreLargeWhenAnHourHasSeveralRows) {
  struct Case {
    int scale;
    std::string label;  // hour 9's
    bool large;
  } cases[] = {{0, " 9:00", false}, {1, "9", true}, {3, "9", true}};
  for (const Case& c : cases) {
    m_model->SetTimeScale(c.scale);
    CBCGPPlannerViewDay2& v = View();
    v.ScrollToRow(0);
    const int rowsPerHour = 60 / v.MinutesPerRow();
    const int hourTop = v.GetCellArea().top - 1 + 9 * rowsPerHour * v.GetRowHeight();
    tolv::testing::RecordingPlannerCanvas canvas;
    m_model->Draw(canvas);
    const auto label = std::find_if(canvas.placed.begin(), canvas.placed.end(),
                                    [&](const auto& t) { return t.text == c.label; });
    ASSERT_NE(label, canvas.placed.end()) << c.scale;
    EXPECT_EQ(label->large, c.large) << c.scale;
    EXPECT_EQ(label->rect.top, hourTop) << c.scale;  // at the top of its hour
    for (const auto& t : canvas.placed)
      if (t.text == "00") {
        EXPECT_FALSE(t.large);
      }
  }
}
