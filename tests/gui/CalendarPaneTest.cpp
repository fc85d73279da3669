// The calendar pane beside the planner: a run of days picked with the mouse becomes the planner's
// range, once per drag; the Calendar command shows and hides it; the go-to-date dialog starts on
// the planner's panel. Screenshots of the month view and of the pane are kept in build/artifacts.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/dcmemory.h>

#include <filesystem>
#include <optional>

#include "FrameCommands.h"
#include "GuiPump.h"
#include "Screenshot.h"
#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WxSettingsStore.h"
#include "planner/Appointment.h"
#include "planner/gui/CalendarDemoView.h"
#include "planner/gui/CalendarPaneBar.h"
#include "planner/gui/GoToDateDlg.h"
#include "planner/gui/MonthPickerWnd.h"
#include "planner/gui/PlannerManagerCtrl.h"
#include "support/TempRoot.h"

using namespace tolv;
namespace cmd = tolv::cmd;

namespace {

COleDateTime D(int y, int m, int d, int h = 0) { return COleDateTime(y, m, d, h, 0, 0); }

class CalendarPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(), {}, 2026);
    m_frame = new CMainFrame(m_app);
    m_frame->SetSize(1200, 800);
    m_frame->Show();
    m_frame->ShowPane(PaneSlot::kCalendar, true);
    m_pane = dynamic_cast<CCalendarPaneBar*>(m_frame->PaneWindow(PaneSlot::kCalendar));
    tolv::testing::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
  }
  void TearDown() override {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }
  void Mouse(wxEventType type, POINT p, bool left) {
    CBCGPCalendar2& calendar = m_pane->Calendar();
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(p.x, p.y));
    event.m_leftDown = left;
    event.SetEventObject(&calendar);
    calendar.GetEventHandler()->ProcessEvent(event);
  }
  // The month/year list opened by a press on block `block`'s caption; null when none is open.
  CMonthPickerWnd2* OpenPicker(int block) {
    const RECT caption = m_pane->Calendar().Model().CaptionRect(block);
    Mouse(wxEVT_LEFT_DOWN, POINT{(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2}, true);
    return Picker();
  }
  CMonthPickerWnd2* Picker() {
    for (wxWindow* child : m_pane->Calendar().GetChildren())
      if (auto* found = dynamic_cast<CMonthPickerWnd2*>(child); found && found->IsShown()) return found;
    return nullptr;
  }
  static void PickerMouse(CMonthPickerWnd2& picker, wxEventType type, wxPoint p) {
    wxMouseEvent event(type);
    event.SetPosition(p);
    event.m_leftDown = type != wxEVT_LEFT_UP;
    event.SetEventObject(&picker);
    picker.GetEventHandler()->ProcessEvent(event);
  }
  POINT Centre(const COleDateTime& day) {
    const CMonthCalendarModel& model = m_pane->Calendar().Model();
    for (int block = 0; block < model.MonthsShown(); ++block) {
      const std::vector<RECT> cells = model.DayRects(block);
      for (int i = 0; i < 42; ++i) {
        int offset = 0;
        if (model.CellDate(block, i, &offset) == day && offset == 0)
          return {(cells[static_cast<size_t>(i)].left + cells[static_cast<size_t>(i)].right) / 2,
                  (cells[static_cast<size_t>(i)].top + cells[static_cast<size_t>(i)].bottom) / 2};
      }
    }
    ADD_FAILURE() << "day not shown";
    return {};
  }

  tolv::testing::TempRoot m_root;
  CEmbroideryManagerCore m_app;
  CMainFrame* m_frame = nullptr;
  CCalendarPaneBar* m_pane = nullptr;
};

}  // namespace

TEST_F(CalendarPaneTest, TheCalendarCommandShowsAndHidesThePane) {
  ASSERT_NE(m_pane, nullptr);
  EXPECT_EQ(m_frame->DockManager().GetPane(m_pane).caption, "Calendario");
  const wxUpdateUIEvent update = tolv::testing::UpdateOf(m_frame, cmd::kViewCalendar);
  EXPECT_FALSE(update.GetSetEnabled() && !update.GetEnabled());
  EXPECT_TRUE(update.GetChecked());
  ASSERT_TRUE(tolv::testing::SendCommand(m_frame, cmd::kViewCalendar));
  EXPECT_FALSE(m_frame->IsPaneVisible(PaneSlot::kCalendar));
  ASSERT_TRUE(tolv::testing::SendCommand(m_frame, cmd::kViewCalendar));
  EXPECT_TRUE(m_frame->IsPaneVisible(PaneSlot::kCalendar));
  // The calendar keeps its 10-pixel margin.
  EXPECT_EQ(m_pane->Calendar().GetPosition(), wxPoint(10, 10));
}

TEST_F(CalendarPaneTest, DraggingOverThreeDaysMakesThemThePlannersRangeOnce) {
  ASSERT_NE(m_pane, nullptr);
  CBCGPCalendarDemoView* view = m_frame->CalendarView();
  ASSERT_NE(view, nullptr);
  m_pane->Calendar().Model().SetFirstMonth({2026, 3});
  m_pane->Calendar().RecalcLayout(true);
  int changes = 0;
  m_pane->Bind(EVT_CALENDAR_SELCHANGED2, [&](wxCommandEvent& e) {
    ++changes;
    e.Skip();
  });
  Mouse(wxEVT_LEFT_DOWN, Centre(D(2026, 3, 10)), true);
  Mouse(wxEVT_MOTION, Centre(D(2026, 3, 11)), true);
  Mouse(wxEVT_MOTION, Centre(D(2026, 3, 12)), true);
  Mouse(wxEVT_LEFT_UP, Centre(D(2026, 3, 12)), false);
  EXPECT_EQ(changes, 1);
  CPlannerModel& planner = view->Planner();
  EXPECT_EQ(planner.GetType(), kPlannerDay);
  EXPECT_EQ(planner.GetDateStart(), D(2026, 3, 10));
  EXPECT_EQ(planner.GetVisibleDayCount(), 3);
  const CCalendarRange& range = m_frame->Session().Calendar();
  EXPECT_EQ(COleDateTime(range.m_dtCalendarFirst), D(2026, 3, 10));
  EXPECT_EQ(COleDateTime(range.m_dtCalendarLast), D(2026, 3, 12));
  // The calendar keeps the run the planner shows.
  EXPECT_EQ(m_pane->Calendar().GetSelectedDays().size(), 3u);
  // Two weeks picked by dragging shows the month view over them.
  Mouse(wxEVT_LEFT_DOWN, Centre(D(2026, 3, 2)), true);
  Mouse(wxEVT_MOTION, Centre(D(2026, 3, 15)), true);
  Mouse(wxEVT_LEFT_UP, Centre(D(2026, 3, 15)), false);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(planner.GetType(), kPlannerMonth);
  EXPECT_EQ(planner.GetVisibleDayCount(), 14);
}

TEST_F(CalendarPaneTest, ThePlannersDaysWithJobsAreBoldInTheCalendar) {
  ASSERT_NE(m_pane, nullptr);
  CBCGPCalendarDemoView* view = m_frame->CalendarView();
  ASSERT_NE(view, nullptr);
  CPlannerModel& planner = view->Planner();
  const COleDateTime today = COleDateTime::GetCurrentTime().Midnight();
  ASSERT_TRUE(planner.AddAppointment(new CBCGPAppointmentDemo(today + COleDateTimeSpan(0, 9, 0, 0),
                                                               today + COleDateTimeSpan(1, 10, 0, 0), "two days")));
  // Every time the planner fetches its jobs the marks follow them.
  EXPECT_TRUE(m_pane->Calendar().Model().IsDayMarked(today));
  const COleDateTime tomorrow = today + COleDateTimeSpan(1, 0, 0, 0);
  if (tomorrow <= m_pane->Calendar().Model().LastVisible()) {
    EXPECT_TRUE(m_pane->Calendar().Model().IsDayMarked(tomorrow));
  }
  planner.RemoveAllAppointments();
  EXPECT_FALSE(m_pane->Calendar().Model().IsDayMarked(today));
}

TEST_F(CalendarPaneTest, OnlyTheShownMonthsOwnDaysTakeADrop) {
  ASSERT_NE(m_pane, nullptr);
  CBCGPCalendar2& calendar = m_pane->Calendar();
  const CMonthCalendarModel& model = calendar.Model();
  const std::vector<RECT> cells = model.DayRects(0);
  int own = 0, grey = 0;
  for (int i = 0; i < 42; ++i) {
    int offset = 0;
    const COleDateTime day = model.CellDate(0, i, &offset);
    const RECT& r = cells[static_cast<size_t>(i)];
    const wxPoint screen = calendar.ClientToScreen(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    const std::optional<COleDateTime> dropped = calendar.DayAtScreenPoint(screen);
    if (offset == 0) {
      ++own;
      EXPECT_EQ(dropped, std::optional<COleDateTime>(day));
    } else {
      ++grey;
      EXPECT_FALSE(dropped.has_value()) << day.Format("%Y-%m-%d");
    }
  }
  EXPECT_GT(own, 27);
  EXPECT_GT(grey, 0);
}

TEST_F(CalendarPaneTest, EscClosesTheMonthPickerAndChangesNothing) {
  ASSERT_NE(m_pane, nullptr);
  CBCGPCalendar2& calendar = m_pane->Calendar();
  const COleDateTime firstShown = calendar.Model().FirstVisible();
  const RECT caption = calendar.Model().CaptionRect(0);
  Mouse(wxEVT_LEFT_DOWN, POINT{(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2}, true);
  auto picker = [&]() -> CMonthPickerWnd2* {
    for (wxWindow* child : calendar.GetChildren())
      if (auto* found = dynamic_cast<CMonthPickerWnd2*>(child); found && found->IsShown()) return found;
    return nullptr;
  };
  ASSERT_NE(picker(), nullptr);
  wxKeyEvent esc(wxEVT_KEY_DOWN);
  esc.m_keyCode = WXK_ESCAPE;
  esc.SetEventObject(&calendar);
  calendar.GetEventHandler()->ProcessEvent(esc);
  EXPECT_EQ(picker(), nullptr);
  EXPECT_EQ(calendar.Model().FirstVisible(), firstShown);
}

// The list opens with the pressed block's month highlighted in its middle row; a release on another
// row shows that month in the pressed block, a release off the rows changes nothing.
TEST_F(CalendarPaneTest, TheMonthPickerShowsTheChosenMonthInThePressedBlock) {
  ASSERT_NE(m_pane, nullptr);
  const CMonthCalendarModel& model = m_pane->Calendar().Model();
  // The last block: the chosen month is counted back from it to the calendar's first.
  const int block = model.MonthsShown() - 1;
  const CalendarMonth pressed = model.MonthOf(block);
  CMonthPickerWnd2* list = OpenPicker(block);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->FirstRow(), pressed.Plus(-3));
  EXPECT_EQ(list->Highlighted(), 3);
  ASSERT_GT(list->RowHeight(), 0);
  const int x = list->GetClientSize().x / 2;

  const wxPoint below(x, list->GetClientSize().y + 5);
  PickerMouse(*list, wxEVT_MOTION, below);
  EXPECT_EQ(list->Highlighted(), -1);
  PickerMouse(*list, wxEVT_LEFT_UP, below);
  EXPECT_EQ(Picker(), nullptr);
  EXPECT_EQ(model.MonthOf(block), pressed);

  list = OpenPicker(block);
  ASSERT_NE(list, nullptr);
  const wxPoint sixthRow(x, 1 + 5 * list->RowHeight() + list->RowHeight() / 2);
  PickerMouse(*list, wxEVT_MOTION, sixthRow);
  EXPECT_EQ(list->Highlighted(), 5);
  PickerMouse(*list, wxEVT_LEFT_UP, sixthRow);
  EXPECT_EQ(Picker(), nullptr);
  EXPECT_EQ(model.MonthOf(block), pressed.Plus(2));
  EXPECT_EQ(model.FirstMonth(), pressed.Plus(2 - block));
}

// While the list is open its timer runs; each tick with the mouse above or below the rows moves the
// list a month, the sooner the farther the mouse is, and beside the rows nothing moves.
TEST_F(CalendarPaneTest, TheMonthPickerScrollsWhileTheMouseIsAboveOrBelowIt) {
  ASSERT_NE(m_pane, nullptr);
  CMonthPickerWnd2* list = OpenPicker(0);
  ASSERT_NE(list, nullptr);
  const CalendarMonth first = list->FirstRow();
  const int row = list->RowHeight(), height = list->GetClientSize().y;
  ASSERT_GT(row, 0);
  EXPECT_EQ(list->ScrollInterval(), 200);
  struct Step {
    const char* what;
    int y;
    int months;    // the first row's month, from the one the list opened with
    int interval;  // milliseconds to the next tick
  } steps[] = {
      {"one pixel below", height, 1, std::max(50, 200 * row)},
      {"two rows below", height + 2 * row - 1, 2, 100},
      {"far above: never under 50 ms", -10 * row, 1, 50},
      {"beside the rows", height / 2, 1, 200},
  };
  for (const Step& step : steps) {
    list->ScrollTowards(wxPoint(list->GetClientSize().x / 2, step.y));
    EXPECT_EQ(list->FirstRow(), first.Plus(step.months)) << step.what;
    EXPECT_EQ(list->ScrollInterval(), step.interval) << step.what;
  }
  wxKeyEvent esc(wxEVT_KEY_DOWN);
  esc.m_keyCode = WXK_ESCAPE;
  esc.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(esc);
  EXPECT_EQ(Picker(), nullptr);
}

TEST_F(CalendarPaneTest, ScreenshotsOfTheMonthViewAndTheCalendarPane) {
  ASSERT_NE(m_pane, nullptr);
  CBCGPCalendarDemoView* view = m_frame->CalendarView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tolv::testing::SendCommand(m_frame, cmd::kViewMonth));
  CPlannerModel& planner = view->Planner();
  const COleDateTime first = planner.GetDateStart();
  const char* names[] = {"STAR.DST", "SHAMROCKIN.DST", "LOGO", "CAPS", "POLO 12"};
  for (int i = 0; i < 14; ++i) {
    const COleDateTime start = first + COleDateTimeSpan(i * 2 % 33, 8 + i % 5, 0, 0);
    auto* job = new CBCGPAppointmentDemo(start, start + COleDateTimeSpan(0, i == 3 ? 50 : 2, 0, 0), names[i % 5]);
    job->AddImage(3);
    job->SetFabricColor(0x20A020 + i * 0x101010);
    ASSERT_TRUE(planner.AddAppointment(job));
  }
  m_frame->UpdateCalendarPane();
  tolv::testing::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  m_frame->Update();
  wxSize size = view->PlannerCtrl().GetClientSize();
  wxBitmap month(std::max(1, size.x), std::max(1, size.y));
  {
    wxMemoryDC mem(month);
    view->PlannerCtrl().PaintOn(mem);
  }
  tolv::testing::KeepArtefact(month.ConvertToImage(), "planner-month.png");
  CBCGPCalendar2& calendar = m_pane->Calendar();
  const wxSize calendarSize = calendar.GetClientSize();
  ASSERT_GT(calendarSize.x, 0);
  wxBitmap pane(std::max(1, calendarSize.x), std::max(1, calendarSize.y));
  {
    wxMemoryDC mem(pane);
    calendar.PaintOn(mem);
  }
  tolv::testing::KeepArtefact(pane.ConvertToImage(), "calendar-pane.png");
  tolv::testing::SaveScreenshot(m_frame, "main-window-calendar.png");
}

TEST(GoToDateDlg, StartsOnThePlannersPanelAndReadsBackWhatWasChosen) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
  {
    CGoToDateDlg dialog(D(2026, 3, 4), kPlannerWorkWeek, 1, frame);
    EXPECT_EQ(dialog.GetTitle(), "Go To Date");
    EXPECT_EQ(dialog.TypeList().GetSelection(), 1);
    EXPECT_EQ(dialog.TypeList().GetString(3), "Month panel");
    dialog.TypeList().SetSelection(3);
    dialog.DateCtrl().SetDate(wxDateTime(15, wxDateTime::Apr, 2026));
    ASSERT_TRUE(dialog.ReadControls());
    EXPECT_EQ(dialog.GetViewType(), kPlannerMonth);
    EXPECT_EQ(dialog.GetDate(), D(2026, 4, 15));
  }
  {
    CGoToDateDlg dialog(D(2026, 3, 4), 7, 1, frame);
    EXPECT_EQ(dialog.TypeList().GetSelection(), wxNOT_FOUND);
  }
  frame->Destroy();
}

// The dialog's date control shows its weeks starting on the planner's first day of the week, read
// from the weekday over its first column: Sunday for a Sunday planner, Monday for a Monday one (and
// for any other day, the day the planner's week views start on).
TEST(GoToDateDlg, TheCalendarsWeeksStartOnThePlannersFirstDay) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "host");
  struct Case {
    int firstDay;
    wxDateTime::WeekDay shownFirst;
  } cases[] = {{0, wxDateTime::Sun}, {1, wxDateTime::Mon}, {3, wxDateTime::Mon}};
  for (const Case& c : cases) {
    CGoToDateDlg dialog(D(2026, 3, 4), kPlannerMonth, c.firstDay, frame);
    dialog.Show();
    wxGenericCalendarCtrl& calendar = dialog.DateCtrl();
    ASSERT_EQ(calendar.GetDate(), wxDateTime(4, wxDateTime::Mar, 2026)) << c.firstDay;
    // Down the first column, the first weekday name met is the first day of each week.
    std::optional<wxDateTime::WeekDay> first;
    for (int y = 0; y < calendar.GetClientSize().y && !first; ++y) {
      wxDateTime::WeekDay day = wxDateTime::Inv_WeekDay;
      if (calendar.HitTest(wxPoint(4, y), nullptr, &day) == wxCAL_HITTEST_HEADER) first = day;
    }
    ASSERT_TRUE(first) << c.firstDay;
    EXPECT_EQ(*first, c.shownFirst) << c.firstDay;
    // And the first day shown on the grid's first row falls on that weekday.
    std::optional<wxDateTime> firstDate;
    for (int y = 0; y < calendar.GetClientSize().y && !firstDate; ++y) {
      wxDateTime date;
      if (calendar.HitTest(wxPoint(4, y), &date, nullptr) == wxCAL_HITTEST_SURROUNDING_WEEK ||
          calendar.HitTest(wxPoint(4, y), &date, nullptr) == wxCAL_HITTEST_DAY)
        firstDate = date;
    }
    ASSERT_TRUE(firstDate) << c.firstDay;
    EXPECT_EQ(firstDate->GetWeekDay(), c.shownFirst) << c.firstDay;
    dialog.Hide();
  }
  frame->Destroy();
}
