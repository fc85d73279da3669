// The planner in the main window: it fills the splitter's upper row, takes the view commands the
// toolbar and menus send, and shows jobs made from the sample designs (a screenshot is kept in
// build/artifacts).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/splitter.h>

#include <filesystem>

#include "FrameCommands.h"
#include "GuiPump.h"
#include "Screenshot.h"
#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WxSettingsStore.h"
#include "planner/PlannerViewDay.h"
#include "planner/Appointment.h"
#include "planner/gui/CalendarDemoView.h"
#include "support/TempRoot.h"

using namespace tolv;
namespace cmd = tolv::cmd;

namespace {

// Each test gets a fresh core and a 1200×800 main window already shown. TearDown destroys the
// frame and then runs idle processing before shutting the core down, because wxWidgets deletes a
// destroyed top-level window only at idle time.
class MainFramePlannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(), {}, 2026);
    m_frame = new CMainFrame(m_app);
    m_frame->SetSize(1200, 800);
    m_frame->Show();
  }
  void TearDown() override {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }

  // This member is declared before m_app, so it is built before the core and destroyed after it.
  tolv::testing::TempRoot m_root;
  CEmbroideryManagerCore m_app;
  // The fixture never deletes this pointer. wxWidgets owns the window, and TearDown only calls
  // Destroy on it.
  CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(MainFramePlannerTest, ThePlannerFillsTheUpperRowAndTakesTheViewCommands) {
  CBCGPCalendarDemoView* view = m_frame->CalendarView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(m_frame->Splitter()->GetWindow1(), view);
  // Each case pairs a view command with the planner type it must produce. The same number must
  // also land in the stored planner options, so kViewWeek gives 2 in both places.
  struct Case {
    int command, type;
  } cases[] = {{cmd::kViewMonth, 3}, {cmd::kViewWeek, 2}, {cmd::kViewWorkWeek, 1}, {cmd::kViewDay, 0}};
  for (const auto& c : cases) {
    EXPECT_TRUE(tolv::testing::UpdateOf(m_frame, c.command).GetEnabled());
    ASSERT_TRUE(tolv::testing::SendCommand(m_frame, c.command));
    EXPECT_EQ(view->Planner().GetType(), c.type);
    EXPECT_EQ(m_app.m_plannerOptions.m_nViewType, c.type);
  }
  tolv::testing::SendCommand(m_frame, cmd::kTimeScale10);
  EXPECT_EQ(view->Planner().GetTimeScale(), 4);
  // The date is first moved to a fixed day away from today, so the kToday check shows that the
  // command itself moved it back.
  view->Planner().SetDate(COleDateTime(2026, 1, 5, 0, 0, 0));
  tolv::testing::SendCommand(m_frame, cmd::kToday);
  EXPECT_EQ(view->Planner().GetDate(), COleDateTime::GetCurrentTime().Midnight());
  // No design chosen: the new work order waits for one.
  EXPECT_FALSE(tolv::testing::UpdateOf(view, 32871).GetEnabled());
}

TEST_F(MainFramePlannerTest, ScreenshotOfThePlannerWithJobsFromTheSampleDesigns) {
  CBCGPCalendarDemoView* view = m_frame->CalendarView();
  ASSERT_NE(view, nullptr);
  tolv::testing::SendCommand(m_frame, cmd::kViewWorkWeek);
  CPlannerModel& planner = view->Planner();
  const COleDateTime monday = planner.GetDateStart();
  // Each sample gives a design file, the name the job shows, a day offset from the first day of
  // the shown week, an hour and a fabric colour. Every job lasts 1 h 30, so the third sample runs
  // on day 1 from 10:00 to 11:30.
  struct Sample {
    const char* path;
    const char* name;
    int day, hour;
    COLORREF fabric;
  } samples[] = {{"star/Star.DST", "STAR.DST", 0, 9, 0x2020C0},
                 {"shamrockin/shamrockin.dst", "SHAMROCKIN.DST", 0, 11, 0x20A020},
                 {"logo/Embroidermodder.dst", "EMBROIDERMODDER.DST", 1, 10, 0xC08020},
                 {"star/Star.DST", "STAR.DST", 3, 14, 0xFFFFFF}};
  for (const auto& s : samples) {
    COleDateTime start = monday + COleDateTimeSpan(s.day, s.hour, 0, 0);
    auto* job = new CBCGPAppointmentDemo(start, start + COleDateTimeSpan(0, 1, 30, 0), s.name);
    job->LoadDesign(tolv::testing::SamplePath(s.path));
    job->AddImage(3);
    job->SetFabricColor(s.fabric);
    ASSERT_TRUE(planner.AddAppointment(job));
  }
  planner.SelectAppointment(planner.GetQueryedAppointments()[1], true);
  // The rows scroll to the selected job's hour, so the picture shows it.
  auto& days = dynamic_cast<CBCGPPlannerViewDay2&>(planner.CurrentView());
  // The row is hour × 60 / MinutesPerRow − 1, one row above the job's hour. A job at 11:00 with
  // 30-minute rows gives 660 / 30 − 1 = 21.
  days.ScrollToRow(planner.GetQueryedAppointments()[1]->GetStart().GetHour() * 60 / days.MinutesPerRow() - 1);
  ASSERT_EQ(planner.GetQueryedAppointments().size(), 4u);
  // A zero stitch count would mean LoadDesign filled in no design for that job.
  for (CBCGPAppointment2* app : planner.GetQueryedAppointments()) EXPECT_FALSE(app->m_Design.m_nStitches == 0);
  // The condition never holds, so this only pumps events for the full 300 ms, giving the window
  // time to lay out and paint.
  tolv::testing::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  m_frame->Update();

  // The planner alone too, painted as its double buffer is.
  wxSize size = view->PlannerCtrl().GetClientSize();
  // max(1, …) keeps the bitmap at least 1×1 when the control's client area has a zero size.
  wxBitmap planned(std::max(1, size.x), std::max(1, size.y));
  {
    wxMemoryDC mem(planned);
    view->PlannerCtrl().PaintOn(mem);
  }
  tolv::testing::SaveScreenshot(m_frame, "main-window-planner.png");
  tolv::testing::KeepArtefact(planned.ConvertToImage(), "planner-work-week.png");
  // The selected job is framed in the selection's frame colour, over the jobs it meets.
  wxImage image = planned.ConvertToImage();
  CBCGPAppointment2* selected = planner.GetQueryedAppointments()[1];
  // The pixel sampled is on the job's left edge at half its height, where the selection frame is
  // drawn.
  RECT r = selected->GetRect(selected->GetStart());
  const int y = (r.top + r.bottom) / 2;
  // GetRed and its siblings need a point inside the image, so a rectangle lying off the painted
  // area stops the test here.
  ASSERT_TRUE(r.left >= 0 && y >= 0 && r.left < image.GetWidth() && y < image.GetHeight());
  EXPECT_EQ(MakeRgb(image.GetRed(r.left, y), image.GetGreen(r.left, y), image.GetBlue(r.left, y)), kSelectedJobFrame);
}
