// Dragging jobs in the planner view with synthetic mouse events, against a shop that records what
// it was asked to do with the job files: refused drags touch nothing, a drag of several jobs moves
// all or none, a Ctrl-drag copies, and the landing cells show while the pointer moves.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <optional>

#include "DrawnJobBorder.h"
#include "ToolkitPointer.h"
#include "planner/Appointment.h"
#include "planner/JobDrag.h"
#include "planner/PlannerViewDay.h"
#include "planner/gui/CalendarDemoView.h"
#include "workorders/PendingJobs.h"

using namespace tolv;

namespace {

struct DragShop : IPlannerShop {
  std::vector<std::string> messages, calls;
  std::vector<std::string> failing;  // job files whose move or copy fails
  std::vector<bool> busy;            // each hold or release of the shop's timers
  int queueFills = 0;                // the machine's queue listed again
  std::string SelectedDesignPath() const override { return " "; }
  CBCGPAppointmentDemo* CurrentWorkOrder() const override { return nullptr; }
  void SetCurrentWorkOrder(CBCGPAppointmentDemo*) override {}
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool Confirm(const std::string&) override { return false; }
  void SetCaptionText(const std::string&) override {}
  PlannerJobFolders JobFolders() const override { return {}; }
  void SetBusy(bool on) override { busy.push_back(on); }
  void RefillQueue() override { ++queueFills; }
  void NotifyMachinesBar() override { ++queueFills; }  // the tab chosen again fills its queue
  std::optional<std::string> Act(const std::string& what, const std::string& path, const COleDateTime& start) {
    calls.push_back(what + " " + path + " " + start.Format("%d %H:%M"));
    if (std::find(failing.begin(), failing.end(), path) != failing.end()) return std::nullopt;
    return path + "'";
  }
  std::optional<std::string> RescheduleJob(const std::string& path, const COleDateTime& start) override {
    return Act("move", path, start);
  }
  bool MoveJobBack(const std::string& moved, const std::string& old, const COleDateTime& start) override {
    return Act("back", moved + " to " + old, start).has_value();
  }
  std::optional<std::string> CopyJob(const std::string& path, const COleDateTime& start) override {
    return Act("copy", path, start);
  }
};

struct NoOpener : IWorkOrderOpener {
  bool CanOpen() const override { return false; }
  WorkOrderDialogResult OpenNewWorkOrder(CBCGPAppointmentDemo&, const std::string&, std::string&) override {
    return WorkOrderDialogResult::kCancelled;
  }
  bool OpenJob(CBCGPAppointmentDemo&) override { return false; }
};

class PlannerDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "drag", wxDefaultPosition, wxSize(900, 700));
    m_view = new CBCGPCalendarDemoView(m_options, m_shop, m_opener);
    ASSERT_TRUE(m_view->Create(m_frame));
    m_frame->Show();
    m_view->SetSize(m_frame->GetClientSize());
    m_view->OnInitialUpdate();
    m_view->SetViewType(kPlannerMonth);
    m_shop.queueFills = 0;  // choosing the view lists the queue; the tests count what drags do
    // Two days ahead, so no drop lands in the past whatever the hour the test runs at.
    m_day = MinutesAfter(COleDateTime::GetCurrentTime().Midnight(), 2 * 1440);
    Planner().SetDate(m_day);
  }
  void TearDown() override { m_frame->Destroy(); }

  CPlannerModel& Planner() { return m_view->Planner(); }
  CBCGPPlannerManagerCtrl2& Ctrl() { return m_view->PlannerCtrl(); }
  std::string At(int hour) { return MinutesAfter(m_day, hour * 60).Format("%d %H:%M"); }
  std::string NextDayAt(int hour) { return MinutesAfter(m_day, 1440 + hour * 60).Format("%d %H:%M"); }

  CBCGPAppointmentDemo* AddJob(const std::string& file, int hour, bool sent = false) {
    auto* job = new CBCGPAppointmentDemo(MinutesAfter(m_day, hour * 60), MinutesAfter(m_day, hour * 60 + 30), file);
    job->SetSent(sent);
    job->SetJobKind("maquinas");
    job->SetJobFile(file);
    EXPECT_TRUE(Planner().AddAppointment(job));
    return job;
  }
  // A point on `job`'s body (its edges resize it), and an empty point of the next day.
  POINT On(CBCGPAppointment2* job) {
    return Find([&](POINT p) {
      return Planner().GetAppointmentFromPoint(p) == job && CBCGPPlannerView2::CanStartDragDrop(Planner().HitTest(p));
    });
  }
  POINT NextDay() {
    const COleDateTime next = MinutesAfter(m_day, 1440);
    return Find([&](POINT p) { return !Planner().GetAppointmentFromPoint(p) && Planner().GetDateFromPoint(p) == next; });
  }
  template <class Pick>
  POINT Find(Pick pick) {
    const wxSize size = Ctrl().GetClientSize();
    for (int y = 2; y < size.y; y += 3)
      for (int x = 2; x < size.x - Ctrl().ScrollBarWidth(); x += 3)
        if (pick(POINT{x, y})) return POINT{x, y};
    ADD_FAILURE() << "no such point";
    return POINT{0, 0};
  }
  // A press picks the job under it as a click does: alone, or with Ctrl or Shift added to (or,
  // when selected already, taken from) the selection.
  void Mouse(wxEventType type, POINT p, bool ctrl = false, bool shift = false) {
    wxMouseEvent event(type);
    event.SetEventObject(&Ctrl());
    event.m_x = p.x;
    event.m_y = p.y;
    event.m_leftDown = type != wxEVT_LEFT_UP;
    event.m_controlDown = ctrl;
    event.m_shiftDown = shift;
    Ctrl().ProcessWindowEvent(event);
  }
  void Drag(POINT from, POINT to, bool ctrl = false, bool shift = false) {
    Mouse(wxEVT_LEFT_DOWN, from, ctrl, shift);
    Mouse(wxEVT_MOTION, to, ctrl, shift);
    Mouse(wxEVT_LEFT_UP, to, ctrl, shift);
  }

  CPlannerOptions m_options;
  DragShop m_shop;
  NoOpener m_opener;
  wxFrame* m_frame = nullptr;
  CBCGPCalendarDemoView* m_view = nullptr;
  COleDateTime m_day;
};

}  // namespace

TEST_F(PlannerDragTest, ASentJobsDropIsRefusedBeforeAnythingMoves) {
  CBCGPAppointmentDemo* pending = AddJob("pending.job", 9);
  CBCGPAppointmentDemo* sent = AddJob("sent.job", 11, true);
  const COleDateTime selStart = Planner().GetSelectionStart();
  Drag(On(sent), NextDay());
  EXPECT_EQ(m_shop.messages, (std::vector<std::string>{JobDragRefusalText(JobDragRefusal::kSentJob)}));
  EXPECT_TRUE(m_shop.calls.empty());
  EXPECT_EQ(Planner().GetQueryedAppointments().size(), 2u);
  EXPECT_EQ(pending->GetStart(), MinutesAfter(m_day, 9 * 60));
  EXPECT_EQ(Planner().GetSelectionStart(), selStart);
}

TEST_F(PlannerDragTest, SeveralJobsMoveTogetherOrAllGoBack) {
  CBCGPAppointmentDemo* a = AddJob("a.job", 9);
  CBCGPAppointmentDemo* b = AddJob("b.job", 11);
  Planner().SelectAppointment(a, true);
  Drag(On(b), NextDay(), false, true);
  ASSERT_EQ(Planner().GetSelectedCount(), 2);
  EXPECT_EQ(m_shop.calls, (std::vector<std::string>{"move a.job " + NextDayAt(9), "move b.job " + NextDayAt(11)}));
  EXPECT_TRUE(m_shop.messages.empty());
  EXPECT_EQ(m_shop.queueFills, 1) << "the queue is listed again once, when the drag ends";

  // The second move fails: the first job's file goes back to its own path and start.
  m_shop.calls.clear();
  m_shop.failing = {"b.job"};
  Drag(On(b), NextDay());  // a press on one of the selected jobs drags them all
  EXPECT_EQ(m_shop.calls, (std::vector<std::string>{"move a.job " + NextDayAt(9), "move b.job " + NextDayAt(11),
                                                    "back a.job' to a.job " + At(9)}));
  EXPECT_EQ(m_shop.messages, (std::vector<std::string>{JobDragOutcomeText(JobDragOutcome::kUndone, false)}));
  EXPECT_EQ(m_shop.queueFills, 2) << "a drag taken back lists the queue again too";

  // A click without a drag on one of them leaves it alone selected, on the release.
  ASSERT_EQ(Planner().GetSelectedCount(), 2);
  Mouse(wxEVT_LEFT_DOWN, On(b));
  EXPECT_EQ(Planner().GetSelectedCount(), 2);
  Mouse(wxEVT_LEFT_UP, On(b));
  EXPECT_EQ(Planner().GetSelectedCount(), 1);
  EXPECT_TRUE(b->IsSelected());
}

TEST_F(PlannerDragTest, TheLandingDayShowsWhileDraggingAndEscDropsNothing) {
  CBCGPAppointmentDemo* job = AddJob("a.job", 9);
  const COleDateTime selStart = Planner().GetSelectionStart();
  Mouse(wxEVT_LEFT_DOWN, On(job));
  Mouse(wxEVT_MOTION, NextDay());
  EXPECT_EQ(Planner().GetSelectionStart().Midnight(), MinutesAfter(m_day, 1440));
  EXPECT_EQ(tolv::testing::CursorShapeOf(Ctrl()), GDK_FLEUR) << "a drop there moves the job: the four arrows";
  wxKeyEvent esc(wxEVT_KEY_DOWN);
  esc.m_keyCode = WXK_ESCAPE;
  Ctrl().ProcessWindowEvent(esc);
  Mouse(wxEVT_LEFT_UP, NextDay());
  EXPECT_TRUE(m_shop.calls.empty());
  EXPECT_EQ(Planner().GetSelectionStart(), selStart);
}

TEST_F(PlannerDragTest, AKeyDuringADragEndsItAndActsOnNothing) {
  CBCGPAppointmentDemo* job = AddJob("a.job", 9);
  for (int code : {WXK_DELETE, WXK_RIGHT, WXK_RETURN}) {
    Mouse(wxEVT_LEFT_DOWN, On(job));
    Mouse(wxEVT_MOTION, NextDay());
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    Ctrl().ProcessWindowEvent(key);
    Mouse(wxEVT_LEFT_UP, NextDay());
  }
  // Ctrl pressed during a drag only makes it a copy.
  Mouse(wxEVT_LEFT_DOWN, On(job));
  Mouse(wxEVT_MOTION, NextDay());
  wxKeyEvent ctrl(wxEVT_KEY_DOWN);
  ctrl.m_keyCode = WXK_CONTROL;
  Ctrl().ProcessWindowEvent(ctrl);
  Mouse(wxEVT_LEFT_UP, NextDay(), true);
  EXPECT_EQ(m_shop.calls, (std::vector<std::string>{"copy a.job " + NextDayAt(9)}));
  EXPECT_EQ(Planner().GetQueryedAppointments().size(), 1u);
  EXPECT_TRUE(m_shop.messages.empty());
}

TEST_F(PlannerDragTest, ACtrlDragCopiesAndNeverMovesTheOriginal) {
  CBCGPAppointmentDemo* job = AddJob("a.job", 9);
  Drag(On(job), NextDay(), true);
  EXPECT_EQ(m_shop.calls, (std::vector<std::string>{"copy a.job " + NextDayAt(9)}));
  EXPECT_EQ(job->GetStart(), MinutesAfter(m_day, 9 * 60));
  EXPECT_EQ(job->GetJobFile(), "a.job");
  EXPECT_EQ(m_shop.queueFills, 1);

  // The job is selected now: a Ctrl-drag still copies it, and only a Ctrl-click without a drag
  // takes it out of the selection.
  ASSERT_TRUE(job->IsSelected());
  Drag(On(job), NextDay(), true);
  EXPECT_EQ(m_shop.calls.size(), 2u);
  EXPECT_TRUE(job->IsSelected());
  Mouse(wxEVT_LEFT_DOWN, On(job), true);
  EXPECT_TRUE(job->IsSelected()) << "not before the release";
  Mouse(wxEVT_LEFT_UP, On(job), true);
  EXPECT_FALSE(job->IsSelected());
}

// In the day view a job's bottom edge resizes it: the finish follows the pointer to the row line
// nearest it, the start and the job's file stay, and no drag starts. Esc, or another key, gives
// the job back its old finish.
TEST_F(PlannerDragTest, ADayViewJobIsResizedByItsBottomEdgeAndNeverDraggedFromIt) {
  m_view->SetViewType(kPlannerDay);
  Planner().SetDate(m_day);
  CBCGPAppointmentDemo* job = AddJob("a.job", 9);
  auto& day = dynamic_cast<CBCGPPlannerViewDay2&>(Planner().CurrentView());
  day.ScrollToRow(9 * 60 / day.MinutesPerRow());  // the job's rows in sight
  const int bottom = kHitAppointment - 1 + static_cast<int>(CBCGPAppointment2::kHitBottom);
  auto edge = [&] {
    return Find([&](POINT p) { return Planner().HitTest(p) == bottom && Planner().GetAppointmentFromPoint(p) == job; });
  };
  const COleDateTime resized = MinutesAfter(m_day, 10 * 60 + 2 * day.MinutesPerRow());
  // Just below the line the row of `resized` begins on.
  const POINT row = Find([&](POINT p) {
    return Planner().CurrentView().HitTestArea(p) == kHitClient && Planner().GetDateFromPoint(p) == resized;
  });
  const COleDateTime start = job->GetStart(), finish = job->GetFinish();

  // Selected or not, a press on the edge resizes; Esc and any other key give the old finish back.
  Planner().SelectAppointment(job, true);
  for (int code : {WXK_ESCAPE, WXK_DELETE}) {
    Mouse(wxEVT_LEFT_DOWN, edge());
    Mouse(wxEVT_MOTION, row);
    EXPECT_EQ(job->GetFinish(), resized) << code;
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    Ctrl().ProcessWindowEvent(key);
    Mouse(wxEVT_LEFT_UP, row);
    EXPECT_EQ(job->GetFinish(), finish) << code;
    EXPECT_EQ(Planner().GetQueryedAppointments().size(), 1u) << code;
  }

  Drag(edge(), row);
  EXPECT_EQ(job->GetStart(), start);
  EXPECT_EQ(job->GetFinish(), resized);
  EXPECT_EQ(job->GetJobFile(), "a.job");
  EXPECT_TRUE(m_shop.calls.empty()) << m_shop.calls.front();
  EXPECT_TRUE(m_shop.messages.empty());
  EXPECT_EQ(Planner().GetQueryedAppointments().size(), 1u);

  // With Ctrl the edge takes the job out of the selection, as a click does; nothing is dragged.
  ASSERT_TRUE(job->IsSelected()) << "the job resized stays selected";
  const COleDateTime before = job->GetFinish();
  Drag(edge(), On(job), true);
  EXPECT_FALSE(job->IsSelected());
  EXPECT_EQ(job->GetFinish(), before);
  EXPECT_TRUE(m_shop.calls.empty());

  // On a job not selected, Ctrl or Shift on the edge is a click as well: the job is picked, its
  // finish stays, and the planner's timers are never held as for a resize.
  struct Modifier {
    const char* name;
    bool ctrl, shift;
  };
  for (const Modifier& m : {Modifier{"ctrl", true, false}, Modifier{"shift", false, true}}) {
    Planner().ClearSelection(true);
    ASSERT_FALSE(job->IsSelected()) << m.name;
    m_shop.busy.clear();
    Mouse(wxEVT_LEFT_DOWN, edge(), m.ctrl, m.shift);
    EXPECT_FALSE(Planner().CurrentView().IsResizing()) << m.name;
    Mouse(wxEVT_MOTION, row, m.ctrl, m.shift);
    Mouse(wxEVT_LEFT_UP, row, m.ctrl, m.shift);
    EXPECT_TRUE(job->IsSelected()) << m.name;
    EXPECT_EQ(job->GetStart(), start) << m.name;
    EXPECT_EQ(job->GetFinish(), before) << m.name;
    EXPECT_TRUE(m_shop.calls.empty()) << m.name;
    EXPECT_TRUE(m_shop.busy.empty()) << m.name;
  }

  // Pulled up to the row it starts in, the job keeps that row.
  Drag(edge(), On(job));
  EXPECT_EQ(job->GetStart(), start);
  EXPECT_EQ(job->GetFinish(), start + COleDateTimeSpan(0, 0, day.MinutesPerRow(), 0));
  EXPECT_TRUE(m_shop.calls.empty());
}

// A press on a job's drawn top or bottom border, or up to 3 pixels inside it, pulls that edge,
// whether the job was selected before or not (a selected job is drawn 5 pixels taller at each
// end, its tabs there); moved one row down, the edge moves one row. The start's move renames the
// job's file; nothing is ever dragged from an edge.
TEST_F(PlannerDragTest, AnEdgePressedOnItsBorderOrJustInsideItIsPulledByTheRowsMoved) {
  m_view->SetViewType(kPlannerDay);
  Planner().SetDate(m_day);
  auto& day = dynamic_cast<CBCGPPlannerViewDay2&>(Planner().CurrentView());
  const int m = day.MinutesPerRow();
  day.ScrollToRow(7 * 60 / m);
  for (bool selected : {false, true})
    for (bool top : {true, false})
      for (int inside : {0, 3}) {
        SCOPED_TRACE(::testing::Message() << (selected ? "selected, " : "") << (top ? "top" : "bottom") << " border, "
                                          << inside << " px inside");
        Planner().RemoveAllAppointments(true);
        m_shop.calls.clear();
        auto* job = new CBCGPAppointmentDemo(MinutesAfter(m_day, 9 * 60), MinutesAfter(m_day, 12 * 60), "a.job");
        job->SetJobKind("maquinas");
        job->SetJobFile("a.job");
        ASSERT_TRUE(Planner().AddAppointment(job));
        if (selected) Planner().SelectAppointment(job, true);
        const RECT part = job->GetRect(m_day);
        const int x = part.right - 20, growth = selected ? 5 : 0;
        const auto [drawnTop, drawnBottom] =
            tolv::testing::DrawnBorderRows(Ctrl(), x, part, selected ? kSelectedJobFrame : kJobFrame);
        ASSERT_EQ(drawnTop, part.top - growth);
        ASSERT_EQ(drawnBottom, part.bottom - 1 + growth);
        const POINT press{x, top ? drawnTop + inside : drawnBottom - inside};
        Drag(press, POINT{press.x, press.y + day.GetRowHeight()});
        if (top) {
          const std::string moved = "move a.job " + MinutesAfter(m_day, 9 * 60 + m).Format("%d %H:%M");
          EXPECT_EQ(m_shop.calls, (std::vector<std::string>{moved}));
          EXPECT_EQ(job->GetFinish(), MinutesAfter(m_day, 12 * 60));
        } else {
          EXPECT_TRUE(m_shop.calls.empty()) << m_shop.calls.front();
          EXPECT_EQ(job->GetStart(), MinutesAfter(m_day, 9 * 60));
          EXPECT_EQ(job->GetFinish(), MinutesAfter(m_day, 12 * 60 + m));
        }
      }
}

// The day view resizes a job by its top edge too: the start follows the pointer to the row line
// nearest it, the finish stays, and the job's file is renamed to the new start as a move renames it. A sent
// job's start stays where it was sent.
TEST_F(PlannerDragTest, ADayViewJobsTopEdgeMovesItsStartAndItsFileFollows) {
  m_view->SetViewType(kPlannerDay);
  Planner().SetDate(m_day);
  CBCGPAppointmentDemo* job = AddJob("a.job", 9);
  CBCGPAppointmentDemo* sent = AddJob("sent.job", 12, true);
  auto& day = dynamic_cast<CBCGPPlannerViewDay2&>(Planner().CurrentView());
  day.ScrollToRow(7 * 60 / day.MinutesPerRow());
  auto top = [&](CBCGPAppointment2* j) {
    return Find([&](POINT p) { return Planner().HitTest(p) == kHitTopEdge && Planner().GetAppointmentFromPoint(p) == j; });
  };
  auto row = [&](int hour) {
    const COleDateTime at = MinutesAfter(m_day, hour * 60);
    return Find([&](POINT p) {
      return Planner().CurrentView().HitTestArea(p) == kHitClient && !Planner().GetAppointmentFromPoint(p) &&
             Planner().GetDateFromPoint(p) == at;
    });
  };
  const COleDateTime finish = job->GetFinish();
  m_shop.busy.clear();
  Drag(top(job), row(8));
  EXPECT_EQ(job->GetStart(), MinutesAfter(m_day, 8 * 60));
  EXPECT_EQ(job->GetFinish(), finish);
  EXPECT_EQ(m_shop.calls, (std::vector<std::string>{"move a.job " + At(8)}));
  EXPECT_TRUE(m_shop.messages.empty());
  EXPECT_EQ(m_shop.busy, (std::vector<bool>{true, false})) << "the timers wait while the edge is pulled";

  // The shop cannot rename the file: the job keeps the start its file has.
  m_shop.calls.clear();
  m_shop.failing = {"a.job"};
  Drag(top(job), row(7));
  EXPECT_EQ(job->GetStart(), MinutesAfter(m_day, 8 * 60));
  EXPECT_EQ(job->GetFinish(), finish);
  m_shop.failing.clear();

  const COleDateTime sentStart = sent->GetStart();
  Drag(top(sent), row(10));
  EXPECT_EQ(sent->GetStart(), sentStart);
  EXPECT_EQ(m_shop.messages.back(), JobDragRefusalText(JobDragRefusal::kSentJob));
}

// In the week and month views a selected job's left and right edges resize it by whole days and a
// press there never starts a drag: the left edge moves its start (its file follows), the right
// edge its finish.
TEST_F(PlannerDragTest, TheWeekAndMonthViewsResizeByTheLeftAndRightEdges) {
  for (int type : {kPlannerMonth, kPlannerWeek}) {
    SCOPED_TRACE(type);
    m_view->SetViewType(type);
    // A page well ahead, and a job in its middle, so both of its neighbouring days are shown.
    Planner().SetDate(MinutesAfter(m_day, (type == kPlannerMonth ? 62 : 7) * 1440));
    const COleDateTime day = MinutesAfter(Planner().GetDateStart().Midnight(), (type == kPlannerMonth ? 9 : 2) * 1440);
    Planner().RemoveAllAppointments(true);
    m_shop.calls.clear();
    auto* job = new CBCGPAppointmentDemo(MinutesAfter(day, 9 * 60), MinutesAfter(day, 9 * 60 + 30), "a.job");
    job->SetJobKind("maquinas");
    job->SetJobFile("a.job");
    ASSERT_TRUE(Planner().AddAppointment(job));
    Planner().SelectAppointment(job, true);
    auto edge = [&](int code) {
      return Find([&](POINT p) { return Planner().HitTest(p) == code && Planner().GetAppointmentFromPoint(p) == job; });
    };
    auto dayAt = [&](int offset) {
      const COleDateTime d = MinutesAfter(day, offset * 1440);
      return Find([&](POINT p) { return !Planner().GetAppointmentFromPoint(p) && Planner().GetDateFromPoint(p) == d; });
    };
    EXPECT_FALSE(Planner().CurrentView().IsResizeHit(kHitTopEdge));
    const COleDateTime start = job->GetStart(), finish = job->GetFinish();
    Drag(edge(kHitLeftEdge), dayAt(-1));
    EXPECT_EQ(job->GetStart(), MinutesAfter(start, -1440));
    EXPECT_EQ(job->GetFinish(), finish);
    EXPECT_EQ(m_shop.calls, (std::vector<std::string>{"move a.job " + MinutesAfter(start, -1440).Format("%d %H:%M")}))
        << "one move of the start, no drag of the job";
    Drag(edge(kHitRightEdge), dayAt(1));
    EXPECT_EQ(job->GetStart(), MinutesAfter(start, -1440));
    EXPECT_EQ(job->GetFinish(), MinutesAfter(finish, 1440));
    EXPECT_EQ(m_shop.calls.size(), 1u) << "a job's file carries no finish";
  }
}

// In the day view a timed job dropped over the band becomes an all-day job of the day under the
// pointer, its file renamed to that day; dropped back over the rows it becomes a timed job at the
// drop time, as long as its sewing time.
TEST_F(PlannerDragTest, TheBandMakesAnAllDayJobAndTheRowsATimedOne) {
  m_view->SetViewType(kPlannerDay);
  Planner().SetDateInterval(m_day, MinutesAfter(m_day, 1440));
  CBCGPAppointmentDemo* job = AddJob("a.job", 9);
  job->SetMinutes(45);  // its sewing time
  const COleDateTime next = MinutesAfter(m_day, 1440);
  const POINT band = Find([&](POINT p) {
    return Planner().CurrentView().HitTestArea(p) == kHitBand && !Planner().GetAppointmentFromPoint(p) &&
           Planner().GetDateFromPoint(p).Midnight() == next;
  });
  Mouse(wxEVT_LEFT_DOWN, On(job));
  Mouse(wxEVT_MOTION, band);
  EXPECT_EQ(Planner().GetSelectionStart(), next) << "the whole landing day shows";
  EXPECT_EQ(Planner().GetSelectionEnd(), next + COleDateTimeSpan(0, 23, 59, 59));
  Mouse(wxEVT_LEFT_UP, band);
  EXPECT_EQ(m_shop.calls, (std::vector<std::string>{"move a.job " + NextDayAt(0)}));
  EXPECT_TRUE(job->IsAllDay());
  EXPECT_EQ(job->GetStart(), next);
  EXPECT_EQ(job->GetFinish(), next);

  dynamic_cast<CBCGPPlannerViewDay2&>(Planner().CurrentView()).ScrollToRow(8);
  const COleDateTime two = MinutesAfter(next, 14 * 60);
  const POINT cell = Find([&](POINT p) {
    return Planner().CurrentView().HitTestArea(p) == kHitClient && !Planner().GetAppointmentFromPoint(p) &&
           Planner().GetDateFromPoint(p) == two;
  });
  m_shop.calls.clear();
  Drag(On(job), cell);
  EXPECT_EQ(m_shop.calls, (std::vector<std::string>{"move a.job " + NextDayAt(14)}));
  EXPECT_FALSE(job->IsAllDay());
  EXPECT_EQ(job->GetStart(), two);
  EXPECT_EQ(job->GetFinish(), MinutesAfter(two, 45));
}

// A job of 24 hours is drawn in the band as an all-day job is; dropped over the rows it becomes a
// timed job at the drop time, as long as its sewing time, and leaves the band.
TEST_F(PlannerDragTest, ADayLongJobDroppedOnTheRowsBecomesATimedOne) {
  m_view->SetViewType(kPlannerDay);
  Planner().SetDateInterval(m_day, MinutesAfter(m_day, 1440));
  auto* job = new CBCGPAppointmentDemo(MinutesAfter(m_day, 9 * 60), MinutesAfter(m_day, 1440 + 9 * 60), "a.job");
  job->SetJobKind("maquinas");
  job->SetJobFile("a.job");
  job->SetMinutes(45);  // its sewing time
  ASSERT_TRUE(Planner().AddAppointment(job));
  ASSERT_TRUE(job->IsLong());
  ASSERT_EQ(Planner().CurrentView().HitTestArea(On(job)), kHitBand);
  dynamic_cast<CBCGPPlannerViewDay2&>(Planner().CurrentView()).ScrollToRow(8);
  const COleDateTime two = MinutesAfter(m_day, 1440 + 14 * 60);
  const POINT cell = Find([&](POINT p) {
    return Planner().CurrentView().HitTestArea(p) == kHitClient && !Planner().GetAppointmentFromPoint(p) &&
           Planner().GetDateFromPoint(p) == two;
  });
  Drag(On(job), cell);
  EXPECT_EQ(m_shop.calls, (std::vector<std::string>{"move a.job " + NextDayAt(14)}));
  EXPECT_TRUE(m_shop.messages.empty());
  EXPECT_FALSE(job->IsLong());
  EXPECT_EQ(job->GetStart(), two);
  EXPECT_EQ(job->GetFinish(), MinutesAfter(two, 45));
  // The shop's refill after the drop lays the planner out again: the job stands in the rows.
  Planner().AdjustLayout(false);
  EXPECT_EQ(Planner().CurrentView().HitTestArea(On(job)), kHitClient);
}
