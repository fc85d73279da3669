// Resizing jobs by every edge: where an edge goes while it is pulled (rows or whole days, never
// into the past, never past the other end), where each view offers the edges (on the border it
// draws), and a start pulled in the views moving the job's start while its finish stays.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planner/Appointment.h"
#include "planner/JobDrag.h"
#include "planner/JobResize.h"
#include "planner/PlannerModel.h"
#include "planner/PlannerViewDay.h"
#include "support/RecordingPlannerCanvas.h"

using namespace tolv;
using tolv::testing::RecordingPlannerCanvas;

namespace {

// A Wednesday far enough ahead that no start the tests pull lies in the past.
COleDateTime D(int d, int h = 0, int min = 0) { return COleDateTime(2040, 3, d, h, min, 0); }

struct LineCase {
  const char* name;
  JobInterval job;
  JobEdge edge;
  COleDateTime line;
  COleDateTime now;
  std::optional<JobInterval> want;
};

}  // namespace

TEST(JobResize, AnEdgeGoesToTheRowLineItIsPulledToAndNeverPastTheOtherEnd) {
  const JobInterval job{D(7, 10), D(7, 11)}, midRow{D(7, 10, 10), D(7, 10, 50)};
  const COleDateTime early = D(1);
  const LineCase cases[] = {
      {"finish to a later line", job, JobEdge::kFinish, D(7, 12, 30), early, JobInterval{D(7, 10), D(7, 12, 30)}},
      {"finish one line up", job, JobEdge::kFinish, D(7, 10, 30), early, JobInterval{D(7, 10), D(7, 10, 30)}},
      {"finish to the start's line keeps the start's row", job, JobEdge::kFinish, D(7, 10), early,
       JobInterval{D(7, 10), D(7, 10, 30)}},
      {"finish above the start keeps the start's row", job, JobEdge::kFinish, D(7, 9), early,
       JobInterval{D(7, 10), D(7, 10, 30)}},
      {"finish over its own line", job, JobEdge::kFinish, D(7, 11), early, job},
      {"finish at the line after the day's last row ends at midnight", job, JobEdge::kFinish, D(8), early,
       JobInterval{D(7, 10), D(8)}},
      {"start one line down", job, JobEdge::kStart, D(7, 10, 30), early, JobInterval{D(7, 10, 30), D(7, 11)}},
      {"start to an earlier line", job, JobEdge::kStart, D(7, 9), early, JobInterval{D(7, 9), D(7, 11)}},
      {"start over its own line", job, JobEdge::kStart, D(7, 10), early, job},
      {"start below the finish keeps the finish's row", job, JobEdge::kStart, D(7, 11, 30), early,
       JobInterval{D(7, 10, 30), D(7, 11)}},
      {"start into the past stays", job, JobEdge::kStart, D(7, 9), D(7, 9, 30), std::nullopt},
      {"start to the previous day", job, JobEdge::kStart, D(6, 22), early, JobInterval{D(6, 22), D(7, 11)}},
      // A job drawn from the 10:00 line to the 11:00 line: its times change only when an edge
      // leaves the line it is drawn on.
      {"a mid-row start over the line it is drawn on", midRow, JobEdge::kStart, D(7, 10), early, midRow},
      {"a mid-row start one line up", midRow, JobEdge::kStart, D(7, 9, 30), early,
       JobInterval{D(7, 9, 30), D(7, 10, 50)}},
      {"a mid-row start one line down", midRow, JobEdge::kStart, D(7, 10, 30), early,
       JobInterval{D(7, 10, 30), D(7, 10, 50)}},
      {"a mid-row start below the finish begins the finish's row", midRow, JobEdge::kStart, D(7, 11), early,
       JobInterval{D(7, 10, 30), D(7, 10, 50)}},
      {"a mid-row finish over the line it is drawn on", midRow, JobEdge::kFinish, D(7, 11), early, midRow},
      {"a mid-row finish one line down", midRow, JobEdge::kFinish, D(7, 11, 30), early,
       JobInterval{D(7, 10, 10), D(7, 11, 30)}},
      // A job within one row: its start pulled below it, or its finish above it, stays.
      {"a one-row job's start pulled down", JobInterval{D(7, 10, 5), D(7, 10, 20)}, JobEdge::kStart, D(7, 10, 30),
       early, JobInterval{D(7, 10, 5), D(7, 10, 20)}},
      {"a one-row job's finish pulled up", JobInterval{D(7, 10, 5), D(7, 10, 20)}, JobEdge::kFinish, D(7, 9, 30),
       early, JobInterval{D(7, 10, 5), D(7, 10, 20)}},
      {"a finish at midnight is drawn on the day's last line", JobInterval{D(7, 23), D(8)}, JobEdge::kFinish, D(8),
       early, JobInterval{D(7, 23), D(8)}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResizeToRowLine(c.job, c.edge, c.line, 30, c.now), c.want);
  }
}

TEST(JobResize, AnEdgeOverADayMovesByWholeDaysKeepingItsTime) {
  struct Case {
    const char* name;
    JobInterval job;
    bool allDay;
    JobEdge edge;
    COleDateTime day;
    COleDateTime now;
    std::optional<JobInterval> want;
  };
  const JobInterval timed{D(7, 10), D(7, 12)}, toMidnight{D(7, 22), D(8)}, allDay{D(7), D(7)};
  const COleDateTime early = D(1);
  const Case cases[] = {
      {"finish two days on", timed, false, JobEdge::kFinish, D(9), early, JobInterval{D(7, 10), D(9, 12)}},
      {"start two days back", timed, false, JobEdge::kStart, D(5, 15), early, JobInterval{D(5, 10), D(7, 12)}},
      {"start past the finish", timed, false, JobEdge::kStart, D(8), early, std::nullopt},
      {"finish before the start", timed, false, JobEdge::kFinish, D(6), early, std::nullopt},
      {"start into the past", timed, false, JobEdge::kStart, D(5), D(6), std::nullopt},
      {"a finish at midnight belongs to the day before", toMidnight, false, JobEdge::kFinish, D(9), early,
       JobInterval{D(7, 22), D(10)}},
      {"an all-day job's last day", allDay, true, JobEdge::kFinish, D(9), early, JobInterval{D(7), D(9)}},
      {"an all-day job's first day", allDay, true, JobEdge::kStart, D(5), early, JobInterval{D(5), D(7)}},
      {"an all-day job keeps at least its one day", allDay, true, JobEdge::kStart, D(8), early, std::nullopt},
      {"an all-day job starting today has begun already", allDay, true, JobEdge::kStart, D(6), D(6, 8), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResizeOverDay(c.job, c.allDay, c.edge, c.day, c.now), c.want);
  }
}

namespace {

// The shop's side of moving a job's start, as the planner's host view does it: the drag's rules,
// then the job's file renamed to its new start ("a@07 10" -> "a@06 22") and the planner's job
// following its file.
struct StartMovingHost : IPlannerHost, IJobDragFiles {
  CPlannerModel* planner = nullptr;
  std::vector<std::string> renames;
  bool HasWindow() const override { return true; }
  bool MoveJobStart(CBCGPAppointment2& job, const COleDateTime& start) override {
    const std::vector<DraggedJob> jobs = DraggedJobsOf({&job});
    const JobDragPlan plan = PlanStartMove(jobs.front(), start, COleDateTime::GetCurrentTime());
    return plan.Accepted() && MoveJobsInPlanner(*planner, {&job}, jobs, plan, *this) == JobDragOutcome::kDone;
  }
  std::optional<std::string> MoveJob(const std::string& path, const COleDateTime& start) override {
    CBCGPAppointment2* job = planner->FindAppointmentByJobFile(path);
    if (!job) return std::nullopt;
    const std::string moved = path.substr(0, path.find('@') + 1) + start.Format("%d %H:%M");
    renames.push_back(path + " -> " + moved);
    const COleDateTime filed = job->GetStart();
    job->SetInterval(start, start + (job->GetFinish() - job->GetStart()));
    job->SetJobFile(moved);
    planner->UpdateAppointment(job, filed, false, false);
    return moved;
  }
  bool MoveBack(const std::string&, const std::string&, const COleDateTime&) override { return false; }
  std::optional<std::string> CopyJob(const std::string&, const COleDateTime&) override { return std::nullopt; }
  bool RemoveCopy(const std::string&) override { return false; }
};

class ViewEdgesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_model = std::make_unique<CPlannerModel>(&m_host);
    m_host.planner = m_model.get();
    CPlannerModel::ResetFirstDayOfWeek(1);
    m_model->SetClientRect({0, 0, 716, 900});
    m_model->SetTimeScale(1);  // 30 minutes a row
    m_model->SetDate(D(7));
  }
  CBCGPAppointmentDemo* Add(COleDateTime start, COleDateTime finish, const std::string& file, bool allDay = false) {
    auto* job = new CBCGPAppointmentDemo(start, finish, "JOB");
    job->AddImage(3);
    job->SetJobFile(file);
    if (allDay) job->SetAllDay(1);
    m_model->AddAppointment(job);
    return job;
  }
  // Lays the jobs out and draws them, which measures where their texts start.
  RecordingPlannerCanvas Draw() {
    m_model->AdjustLayout(false);
    RecordingPlannerCanvas canvas;
    m_model->Draw(canvas);
    return canvas;
  }
  // The pixel rows of the highest and lowest frame of a colour drawn across column x near a
  // job's part: where the job's top and bottom borders are seen.
  static std::pair<int, int> FrameRowsAt(const RecordingPlannerCanvas& canvas, int x, const RECT& part,
                                         COLORREF frame) {
    int top = 1 << 20, bottom = -1;
    for (const auto& [r, colour] : canvas.fills)
      if (colour == frame && r.left <= x && x < r.right && r.bottom > part.top - 8 && r.top < part.bottom + 8) {
        top = std::min(top, static_cast<int>(r.top));
        bottom = std::max(bottom, static_cast<int>(r.bottom) - 1);
      }
    return {top, bottom};
  }
  void Press(POINT from, POINT to) {
    m_model->OnLButtonDown(0, from);
    m_model->OnMouseMove(0, to);
    m_model->OnLButtonUp(0, to);
  }
  CBCGPPlannerViewDay2& Day() { return dynamic_cast<CBCGPPlannerViewDay2&>(m_model->CurrentView()); }
  // A point on the line where the row of a time of the shown day begins.
  POINT Line(int hour, int minute = 0) {
    const CBCGPPlannerViewDay2& v = Day();
    const int row = (hour * 60 + minute) / 30 - v.GetScrollPos();
    return {v.GetDayRects()[0].left + 40, v.GetCellArea().top + row * v.GetRowHeight()};
  }

  StartMovingHost m_host;
  std::unique_ptr<CPlannerModel> m_model;
};

// How a day view draws a timed job: a selected one grows 5 pixels up and down, unless drawn flat.
struct Look {
  const char* what;
  bool selected, flat;
  int growth;
};
constexpr Look kLooks[] = {
    {"not selected", false, false, 0}, {"selected", true, false, 5}, {"selected, flat", true, true, 0}};
}  // namespace

// A timed job's top and bottom edges are grabbed where its border is drawn, on the border and the
// 3 pixels inside it: a selected job's on its grown outline, where its tabs are, any other's on
// its rows.
TEST_F(ViewEdgesTest, TheDayViewOffersEveryEdgeOnTheBorderItDraws) {
  CBCGPAppointmentDemo* timed = Add(D(7, 10), D(7, 11), "a@07 10");
  CBCGPAppointmentDemo* allDay = Add(D(7), D(7), "b@07 00", true);
  Day().ScrollToRow(18);
  for (int code = kHitTopEdge; code <= kHitRightEdge; ++code) EXPECT_TRUE(Day().IsResizeHit(code)) << code;
  const struct {
    bool fromTop;  // pixels below the drawn top border, or above the drawn bottom one
    int inside;    // (negative: outside it)
    int want;
  } rows[] = {
      {true, -1, kHitClient},     {true, 0, kHitTopEdge},     {true, 3, kHitTopEdge},
      {true, 4, kHitAppointment}, {false, 4, kHitAppointment}, {false, 3, kHitBottomEdge},
      {false, 0, kHitBottomEdge}, {false, -1, kHitClient},
  };
  const RECT part = timed->GetRect(D(7));
  const int x = part.right - 10;
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.what);
    m_model->SelectAppointment(timed, look.selected, false);
    Day().SetFlatJobs(look.flat);
    const auto [top, bottom] = FrameRowsAt(Draw(), x, part, look.selected ? kSelectedJobFrame : kJobFrame);
    EXPECT_EQ(top, part.top - look.growth) << "where the top border is drawn";
    EXPECT_EQ(bottom, part.bottom - 1 + look.growth);
    for (const auto& row : rows) {
      const int y = row.fromTop ? top + row.inside : bottom - row.inside;
      EXPECT_EQ(m_model->HitTest({x, y}), row.want) << (row.fromTop ? "top " : "bottom ") << row.inside;
    }
  }
  Day().SetFlatJobs(false);

  // In the band an all-day job is drawn 4 pixels in from its part at both ends; its part outside
  // the border grabs the edge too.
  const RECT b = allDay->GetRect(D(7));
  const int y = (b.top + b.bottom) / 2;
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "selected" : "not selected");
    m_model->SelectAppointment(allDay, selected, false);
    Draw();
    EXPECT_EQ(m_model->HitTest({b.left + 1, y}), kHitLeftEdge);
    EXPECT_EQ(m_model->HitTest({b.left + 4, y}), kHitLeftEdge) << "the drawn left border";
    EXPECT_EQ(m_model->HitTest({b.left + 7, y}), kHitLeftEdge);
    EXPECT_LT(m_model->HitTest({b.left + 8, y}), kHitTopEdge);
    EXPECT_EQ(m_model->HitTest({b.right - 5, y}), kHitRightEdge) << "the drawn right border";
    EXPECT_EQ(m_model->HitTest({b.right - 8, y}), kHitRightEdge);
    EXPECT_LT(m_model->HitTest({b.right - 9, y}), kHitTopEdge);
  }
  EXPECT_FALSE(CBCGPPlannerView2::CanStartDragDrop(kHitLeftEdge));
  EXPECT_TRUE(CBCGPPlannerView2::CanStartDragDrop(kHitMoveHandle));
}

// Where two jobs meet, the selected one is drawn over the other's border, its tab there: its grip
// pulls its own edge, not its neighbour's.
TEST_F(ViewEdgesTest, ASelectedJobsTabOverItsNeighboursBorderGrabsTheSelectedJob) {
  CBCGPAppointmentDemo* upper = Add(D(7, 9), D(7, 10), "u@07 09");
  CBCGPAppointmentDemo* lower = Add(D(7, 10), D(7, 11), "l@07 10");
  Day().ScrollToRow(16);
  for (CBCGPAppointmentDemo* selected : {lower, upper}) {
    const bool top = selected == lower;  // the edge where it meets the other
    SCOPED_TRACE(top ? "the lower job selected" : "the upper job selected");
    m_model->ClearSelection(false);
    m_model->SelectAppointment(selected, true, false);
    const RECT part = selected->GetRect(D(7));
    const int x = part.right - 10;
    const auto [drawnTop, drawnBottom] = FrameRowsAt(Draw(), x, part, kSelectedJobFrame);
    for (int inside = 0; inside < 4; ++inside) {
      const POINT p{x, top ? drawnTop + inside : drawnBottom - inside};
      EXPECT_EQ(m_model->HitTest(p), top ? kHitTopEdge : kHitBottomEdge) << inside;
      EXPECT_EQ(m_model->GetAppointmentFromPoint(p), selected) << inside;
    }
  }
}

// A pulled edge moves by the rows the pointer moves, from whichever pixel of its grip it was
// pressed, on a job selected (grown) or not: one row down, one row up, or, kept within half a row
// of the press, nowhere. A press on a job not yet selected grabs its edge before the job grows.
// A start that moves renames the job's file.
TEST_F(ViewEdgesTest, AnEdgePulledByOneRowMovesOneRowFromAnyPixelOfItsGrip) {
  Day().ScrollToRow(16);
  const int h = Day().GetRowHeight(), wobble = h / 2 - 1;
  ASSERT_GT(wobble, 5) << "rows tall enough that a selected job's growth is less than half of one";
  for (const Look& look : kLooks)
    for (JobEdge edge : {JobEdge::kStart, JobEdge::kFinish})
      for (int inside = 0; inside < 4; ++inside)
        for (int rows : {-1, 0, 1})
          for (int jitter : {-wobble, 0, wobble}) {
            const bool start = edge == JobEdge::kStart;
            SCOPED_TRACE(::testing::Message() << look.what << ", " << (start ? "start" : "finish") << " pressed "
                                              << inside << " inside, moved " << rows << " rows " << jitter << " px");
            m_host.renames.clear();
            CBCGPAppointmentDemo* job = Add(D(7, 10), D(7, 11), "a@07 10");
            m_model->SelectAppointment(job, look.selected, false);
            Day().SetFlatJobs(look.flat);
            const RECT part = job->GetRect(D(7));
            const int x = part.right - 10;
            const auto [top, bottom] = FrameRowsAt(Draw(), x, part, look.selected ? kSelectedJobFrame : kJobFrame);
            const int y = start ? top + inside : bottom - inside;
            ASSERT_EQ(m_model->HitTest({x, y}), start ? kHitTopEdge : kHitBottomEdge);
            Press({x, y}, {x, y + rows * h + jitter});
            const int edgeAt = (start ? 600 : 660) + 30 * rows;  // minutes into the day
            const COleDateTime pulled = D(7, edgeAt / 60, edgeAt % 60);
            EXPECT_EQ(job->GetStart(), start ? pulled : D(7, 10));
            EXPECT_EQ(job->GetFinish(), start ? D(7, 11) : pulled);
            std::vector<std::string> renamed;
            if (start && rows != 0) renamed.push_back("a@07 10 -> a@07 " + job->GetStart().Format("%H:%M"));
            EXPECT_EQ(m_host.renames, renamed);
            m_model->RemoveAppointment(job, true, false);
          }
  Day().SetFlatJobs(false);
}

// A job that runs past midnight is pulled on the day its edge is drawn: its start on its first
// day, its finish on the next, or at the foot of the first when it ends at midnight (where a
// selected job's tab would lie below the rows, cut off with them: that job is not selected).
TEST_F(ViewEdgesTest, AnEdgeOfAJobPastMidnightIsPulledOnTheDayItIsDrawn) {
  m_model->SetTimeScale(0);  // an hour a row: both days' every row in sight
  m_model->SetDateInterval(D(7), D(8));
  const struct {
    const char* what;
    COleDateTime start, finish;
    bool selected;
    JobEdge edge;
    COleDateTime on;  // the day whose column the edge is pulled in
    int rows;         // rows the pointer moves down
    COleDateTime wantStart, wantFinish;
  } cases[] = {
      {"start, first day", D(7, 22), D(8, 2), true, JobEdge::kStart, D(7), -1, D(7, 21), D(8, 2)},
      {"finish, second day", D(7, 22), D(8, 2), true, JobEdge::kFinish, D(8), 1, D(7, 22), D(8, 3)},
      {"finish at midnight", D(7, 21), D(8), false, JobEdge::kFinish, D(7), -1, D(7, 21), D(7, 23)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CBCGPAppointmentDemo* job = Add(c.start, c.finish, "a@07 " + c.start.Format("%H:%M"));
    m_model->SelectAppointment(job, c.selected, false);
    Day().ScrollToRow(0);
    const RECT part = job->GetRect(c.on);
    const int x = part.right - 10;
    const auto [top, bottom] = FrameRowsAt(Draw(), x, part, c.selected ? kSelectedJobFrame : kJobFrame);
    const int y = c.edge == JobEdge::kStart ? top : bottom;
    ASSERT_TRUE(Day().GetCellArea().Contains({x, y})) << "the edge is in sight";
    ASSERT_EQ(m_model->HitTest({x, y}), c.edge == JobEdge::kStart ? kHitTopEdge : kHitBottomEdge);
    Press({x, y}, {x, y + c.rows * Day().GetRowHeight()});
    EXPECT_EQ(job->GetStart(), c.wantStart);
    EXPECT_EQ(job->GetFinish(), c.wantFinish);
    m_model->RemoveAppointment(job, true, false);
  }
}

TEST_F(ViewEdgesTest, TheWeekAndMonthViewsResizeByTheLeftAndRightEdgesAlone) {
  CBCGPAppointmentDemo* job = Add(D(7, 10), D(7, 11), "a@07 10");
  for (int type : {kPlannerWeek, kPlannerMonth}) {
    SCOPED_TRACE(type);
    m_model->SetType(type);
    Draw();
    const CBCGPPlannerView2& view = m_model->CurrentView();
    EXPECT_FALSE(view.IsResizeHit(kHitTopEdge));
    EXPECT_FALSE(view.IsResizeHit(kHitBottomEdge));
    EXPECT_TRUE(view.IsResizeHit(kHitLeftEdge));
    EXPECT_TRUE(view.IsResizeHit(kHitRightEdge));
    const RECT r = job->GetRect(D(7));
    const int mid = (r.top + r.bottom) / 2;
    EXPECT_EQ(m_model->HitTest({r.left + 2, mid}), kHitLeftEdge) << "the drawn left border";
    EXPECT_EQ(m_model->HitTest({r.right - 3, mid}), kHitRightEdge) << "the drawn right border";
    EXPECT_EQ(m_model->HitTest({r.right - 20, r.top}), kHitAppointment) << "a row has no top edge";
  }
}

TEST_F(ViewEdgesTest, PullingAStartMovesItAndRenamesTheFileWhileTheFinishStays) {
  CBCGPAppointmentDemo* job = Add(D(7, 10), D(7, 11), "a@07 10");
  Day().ScrollToRow(16);
  Draw();
  const RECT r = job->GetRect(D(7));
  Press({r.right - 10, r.top + 1}, Line(8, 30));
  EXPECT_EQ(job->GetStart(), D(7, 8, 30));
  EXPECT_EQ(job->GetFinish(), D(7, 11));
  EXPECT_EQ(m_host.renames, (std::vector<std::string>{"a@07 10 -> a@07 08:30"}));

  // The bottom edge moves the finish alone; the file carries no finish. The job is selected now,
  // so its edge is grabbed on the tab drawn below it.
  ASSERT_TRUE(job->IsSelected());
  Draw();
  const RECT r2 = job->GetRect(D(7));
  Press({r2.right - 10, r2.bottom + 2}, Line(12, 30));
  EXPECT_EQ(job->GetStart(), D(7, 8, 30));
  EXPECT_EQ(job->GetFinish(), D(7, 12, 30));
  EXPECT_EQ(m_host.renames.size(), 1u);

  // In the month view the left edge moves the start by whole days, the right edge the finish.
  m_model->SetType(kPlannerMonth);
  Draw();
  const std::vector<RECT>& days = m_model->CurrentView().GetDayRects();
  const COleDateTime first = m_model->GetDateStart();
  auto dayPoint = [&](int d) {
    const RECT& cell = days[static_cast<size_t>((D(d) - first).GetTotalDays() + 0.5)];
    return POINT{(cell.left + cell.right) / 2, cell.bottom - 3};
  };
  const RECT m = job->GetRect(D(7));
  Press({m.left + 2, (m.top + m.bottom) / 2}, dayPoint(5));
  EXPECT_EQ(job->GetStart(), D(5, 8, 30));
  EXPECT_EQ(job->GetFinish(), D(7, 12, 30));
  EXPECT_EQ(m_host.renames.back(), "a@07 08:30 -> a@05 08:30");
  Draw();
  const RECT m2 = job->GetRect(D(7));
  Press({m2.right - 3, (m2.top + m2.bottom) / 2}, dayPoint(9));
  EXPECT_EQ(job->GetStart(), D(5, 8, 30));
  EXPECT_EQ(job->GetFinish(), D(9, 12, 30));
}

TEST_F(ViewEdgesTest, AStartTheShopRefusesGoesBack) {
  CBCGPAppointmentDemo* sent = Add(D(7, 10), D(7, 11), "a@07 10");
  sent->SetSent(1);  // a sent job's file is on the machine: its start stays
  Day().ScrollToRow(16);
  Draw();
  const RECT r = sent->GetRect(D(7));
  Press({r.right - 10, r.top + 1}, Line(8, 30));
  EXPECT_EQ(sent->GetStart(), D(7, 10));
  EXPECT_EQ(sent->GetFinish(), D(7, 11));
  EXPECT_TRUE(m_host.renames.empty());
}
