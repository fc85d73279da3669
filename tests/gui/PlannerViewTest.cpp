// The planner view driven by synthetic events: views, dates and time scales, selecting, deleting
// with the user's confirmation, the work-order commands and the clipboard.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "FrameCommands.h"
#include "GuiPump.h"
#include "app/CommandIds.h"
#include "planner/Appointment.h"
#include "planner/PlannerClipboard.h"
#include "planner/gui/CalendarDemoView.h"
#include "support/TempRoot.h"

using namespace tolv;
namespace fs = std::filesystem;

namespace {

// A date on the given day at the given hour and minute, with the seconds always zero; the hour and
// minute default to midnight.
COleDateTime D(int y, int m, int d, int h = 0, int min = 0) { return COleDateTime(y, m, d, h, min, 0); }

// A fake shop that records every message, question and caption, and counts rebuilds and queue
// refills, so the tests can check what the view asked of it.
struct Shop : IPlannerShop {
  std::string design = " ";
  CBCGPAppointmentDemo* current = nullptr;
  std::vector<std::string> messages, questions;
  // Confirmations answer yes unless a test sets this to false.
  bool answer = true;
  std::string caption;
  PlannerJobFolders folders;
  int rebuilt = 0;
  int queueRefills = 0;
  std::string SelectedDesignPath() const override { return design; }
  CBCGPAppointmentDemo* CurrentWorkOrder() const override { return current; }
  void SetCurrentWorkOrder(CBCGPAppointmentDemo* job) override { current = job; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool Confirm(const std::string& q) override {
    questions.push_back(q);
    return answer;
  }
  void SetCaptionText(const std::string& text) override { caption = text; }
  // A fixed prefix; the view tests expect the caption to begin with it.
  std::string CaptionPrefix() const override { return "Número de la Maquina: 1"; }
  PlannerJobFolders JobFolders() const override { return folders; }
  void RebuildPendingJobs() override { ++rebuilt; }
  void RefillQueue() override { ++queueRefills; }
};

// A fake work-order opener. It can open only when it is available and not already running. A new
// order records "new" and the job's description, keeps the shop's current job as seen during the
// dialog, reports machine "1" and returns the set result.
struct Opener : IWorkOrderOpener {
  bool available = true;
  bool open = false;  // the dialog runs already
  WorkOrderDialogResult result = WorkOrderDialogResult::kOk;
  std::vector<std::string> opened;
  CBCGPAppointmentDemo* currentDuringDialog = nullptr;
  // Must be set before a new order is opened, because OpenNewWorkOrder reads the shop through it.
  Shop* shop = nullptr;
  bool IsAvailable() const override { return available; }
  bool CanOpen() const override { return available && !open; }
  WorkOrderDialogResult OpenNewWorkOrder(CBCGPAppointmentDemo& job, const std::string&, std::string& machine) override {
    opened.push_back("new " + job.GetDescription());
    // Lets a test check which job was current while the dialog ran.
    currentDuringDialog = shop->current;
    machine = "1";
    return result;
  }
  bool OpenJob(CBCGPAppointmentDemo& job) override {
    opened.push_back("open " + job.GetDescription());
    return true;
  }
};

class PlannerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed first day of the week keeps the month and week layouts the same on every machine.
    m_options.m_nFirstDayOfWeek = 1;  // whatever the machine's locale says
    m_opener.shop = &m_shop;
    m_frame = new wxFrame(nullptr, wxID_ANY, "planner", wxDefaultPosition, wxSize(800, 500));
    m_view = new CBCGPCalendarDemoView(m_options, m_shop, m_opener);
    ASSERT_TRUE(m_view->Create(m_frame));
    m_frame->Show();
    // The view is sized to the frame's client area so that jobs are laid out with room to be
    // clicked.
    m_view->SetSize(m_frame->GetClientSize());
    m_view->OnInitialUpdate();
    // AddJob puts its jobs on this day, so they are visible from the start.
    Planner().SetDate(D(2026, 3, 4));
  }
  void TearDown() override {
    // Frame deletion is deferred until idle, so idle processing is run to delete the frame and its
    // view before the next test.
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  CPlannerModel& Planner() { return m_view->Planner(); }
  CBCGPPlannerManagerCtrl2& Ctrl() { return m_view->PlannerCtrl(); }

  // Adds a one-hour job on 4 March starting at `hour`, for machine 1, operator Ana and client Bar.
  // It also writes a file named after the job in each of the three folder trees under the
  // temporary root, so tests can check which files a delete removes.
  CBCGPAppointmentDemo* AddJob(const std::string& name, int hour, bool sent = false) {
    auto* job = new CBCGPAppointmentDemo(D(2026, 3, 4, hour), D(2026, 3, 4, hour + 1), name);
    job->AddImage(3);
    job->SetMachine(1);
    job->SetOperator("Ana");
    job->SetClient("Bar");
    job->SetSent(sent);
    job->SetJobKind("maquinas");
    job->SetJobFile("C:\\Mis Bordados 2026\\Maquinas\\1\\" + name + ".job");
    for (const char* dir : {"maquinas/1", "operadores/Ana", "clientes/Bar"}) {
      fs::create_directories(m_root / dir);
      std::ofstream(m_root / (std::string(dir) + "/" + name + ".job")) << "job";
    }
    EXPECT_TRUE(Planner().AddAppointment(job));
    return job;
  }
  // Presses and releases the left button 10 pixels in from the job's right edge and halfway down
  // it; with `ctrl` set, the click adds the job to the selection.
  void Click(CBCGPAppointment2* job, bool ctrl = false) {
    RECT r = job->GetRect();
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.m_x = r.right - 10;
    down.m_y = (r.top + r.bottom) / 2;
    down.m_controlDown = ctrl;
    down.SetEventObject(&Ctrl());
    Ctrl().ProcessWindowEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.m_x = down.m_x;
    up.m_y = down.m_y;
    Ctrl().ProcessWindowEvent(up);
  }
  // Sends only a key-down event to the control.
  void Key(int code) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.SetEventObject(&Ctrl());
    Ctrl().ProcessWindowEvent(key);
  }
  // True when the view handled the command.
  bool Command(int id) { return tolv::testing::SendCommand(m_view, id); }
  bool Exists(const std::string& rel) { return fs::exists(m_root / rel); }

  tolv::testing::TempRoot m_root;
  CPlannerOptions m_options;
  Shop m_shop;
  Opener m_opener;
  wxFrame* m_frame = nullptr;
  CBCGPCalendarDemoView* m_view = nullptr;
};

}  // namespace

TEST_F(PlannerViewTest, CommandsSwitchViewsTimeScalesAndDates) {
  struct Case {
    int command, type, days;
  } cases[] = {{cmd::kViewMonth, kPlannerMonth, 35},
               {cmd::kViewWeek, kPlannerWeek, 7},
               {cmd::kViewWorkWeek, kPlannerWorkWeek, 5},
               {cmd::kViewDay, kPlannerDay, 1}};
  // Each view command sets the planner's type and visible day count (the month view shows 35 days,
  // five weeks), stores the type in the options, checks its own menu item and rewrites the
  // caption.
  for (const auto& c : cases) {
    ASSERT_TRUE(Command(c.command));
    EXPECT_EQ(Planner().GetType(), c.type);
    EXPECT_EQ(Planner().GetVisibleDayCount(), c.days);
    EXPECT_EQ(m_options.m_nViewType, c.type) << "the options follow the view";
    EXPECT_TRUE(tolv::testing::UpdateOf(m_view, c.command).GetChecked());
    EXPECT_EQ(m_shop.caption.rfind("Número de la Maquina: 1         ", 0), 0u) << m_shop.caption;
  }
  // The time-scale commands are numbered from kTimeScale60, so adding 3 selects scale 3 in both
  // the planner and the options.
  ASSERT_TRUE(Command(cmd::kTimeScale60 + 3));
  EXPECT_EQ(Planner().GetTimeScale(), 3);
  EXPECT_EQ(m_options.m_nTimeScale, 3);
  EXPECT_TRUE(tolv::testing::UpdateOf(m_view, cmd::kTimeScale60 + 3).GetChecked());
  // In the month view the time scales are disabled, but the end-date option is enabled, and
  // toggling it sets m_bMonthDrawTimeFinish to 0.
  Command(cmd::kViewMonth);
  EXPECT_FALSE(tolv::testing::UpdateOf(m_view, cmd::kTimeScale60).GetEnabled()) << "day views only";
  EXPECT_TRUE(tolv::testing::UpdateOf(m_view, cmd::kShowEndDate).GetEnabled());
  Command(cmd::kShowEndDate);
  EXPECT_EQ(m_options.m_bMonthDrawTimeFinish, 0);
  // Go to a date: the asked date and type, and today.
  m_view->SetDateAsker([](COleDateTime& date, int& type) {
    date = D(2026, 7, 15);
    type = kPlannerDay;
    return true;
  });
  Command(cmd::kGoToDate);
  EXPECT_EQ(Planner().GetType(), kPlannerDay);
  EXPECT_EQ(Planner().GetDate(), D(2026, 7, 15));
  Command(cmd::kToday);
  // Today goes to midnight of the current day, not to the current time.
  EXPECT_EQ(Planner().GetDate(), COleDateTime::GetCurrentTime().Midnight());
  // Copy, Cut and Paste stay disabled whatever is selected.
  Planner().SetDate(D(2026, 3, 4));
  Planner().SelectAppointment(AddJob("uno", 9), true);
  for (int id : {cmd::kCopy, cmd::kCut, cmd::kPaste})
    EXPECT_FALSE(tolv::testing::UpdateOf(m_view, id).GetEnabled()) << id;
}

TEST_F(PlannerViewTest, ClicksAndKeysSelectAndOpenButNeverRename) {
  m_shop.design = "C:\\Bordados\\star.dst";
  CBCGPAppointmentDemo* a = AddJob("uno", 9);
  CBCGPAppointmentDemo* b = AddJob("dos", 11);
  Click(a);
  EXPECT_EQ(Planner().GetSelected(), (std::vector<CBCGPAppointment2*>{a}));
  Click(b, true);
  EXPECT_EQ(Planner().GetSelectedCount(), 2);
  // With two jobs selected, Tab leaves only the last one selected.
  Key(WXK_TAB);  // two selected: the last one stays
  EXPECT_EQ(Planner().GetSelected(), (std::vector<CBCGPAppointment2*>{b}));
  Key('x');
  Key('7');
  EXPECT_EQ(b->GetDescription(), "dos") << "a key press never renames the selected job";
  EXPECT_EQ(m_shop.current, nullptr);
  // Return opens the selected job through the opener's OpenJob and makes it the shop's current
  // work order.
  Key(WXK_RETURN);
  EXPECT_EQ(m_opener.opened, (std::vector<std::string>{"open dos"}));
  EXPECT_EQ(m_shop.current, b);
  // With nothing selected a letter makes an unsaved work order for the selected time.
  Planner().ClearSelection();
  // The new work order takes the selected design's file name in upper case
  // ("C:\\Bordados\\star.dst" gives "STAR.DST"), but it is not added to the planner, which still
  // holds its 2 jobs.
  Key('a');
  ASSERT_NE(m_shop.current, nullptr);
  EXPECT_EQ(m_shop.current->GetDescription(), "STAR.DST");
  EXPECT_EQ(Planner().GetQueryedAppointments().size(), 2u) << "nothing new in the planner";
  // A right click on a job chooses the job menu; on the empty day the day view's menu.
  RECT r = a->GetRect();
  // A point on a job and a point on the empty day give different menu ids.
  EXPECT_EQ(m_view->ContextMenuAt({r.right - 10, (r.top + r.bottom) / 2}), 169);
  EXPECT_EQ(m_view->ContextMenuAt({100, 400}), 196);
  EXPECT_EQ(m_view->ClickedDate().Midnight(), D(2026, 3, 4));  // the row's time on that day
}

TEST_F(PlannerViewTest, DeletingAsksAndRemovesOnlyTheConfirmedJobsFiles) {
  // The three folder trees under the temporary root are where the delete looks for each job's
  // files.
  m_shop.folders = {m_root / "maquinas/", m_root / "operadores/", m_root / "clientes/"};
  CBCGPAppointmentDemo* a = AddJob("uno", 9);
  CBCGPAppointmentDemo* b = AddJob("dos", 11);
  AddJob("tres", 13);
  Click(a);
  Click(b, true);
  m_shop.current = a;
  m_shop.answer = false;
  // With the answer no, the single question names the count of selected jobs (2). Nothing is
  // removed and the queue is not refilled.
  Key(WXK_DELETE);
  EXPECT_EQ(m_shop.questions.size(), 1u);
  EXPECT_NE(m_shop.questions[0].find("2"), std::string::npos) << m_shop.questions[0];
  EXPECT_EQ(Planner().GetQueryedAppointments().size(), 3u);
  EXPECT_TRUE(Exists("maquinas/1/uno.job") && Exists("clientes/Bar/dos.job"));
  EXPECT_EQ(m_shop.queueRefills, 0) << "nothing deleted, the queue stands";
  m_shop.answer = true;
  // With the answer yes, the two selected jobs go, along with their files in every tree. The third
  // job and its files stay, and the shop's current job, which was one of those deleted, is
  // cleared.
  Command(cmd::kDeleteWorkOrder);
  EXPECT_EQ(Planner().GetQueryedAppointments().size(), 1u);
  // The machine's queue lists the files: it is read again at once, not at the minute's refill.
  EXPECT_EQ(m_shop.queueRefills, 1);
  for (const char* dir : {"maquinas/1/", "operadores/Ana/", "clientes/Bar/"}) {
    EXPECT_FALSE(Exists(std::string(dir) + "uno.job"));
    EXPECT_FALSE(Exists(std::string(dir) + "dos.job"));
    EXPECT_TRUE(Exists(std::string(dir) + "tres.job"));
  }
  EXPECT_FALSE(tolv::testing::UpdateOf(m_view, cmd::kDeleteWorkOrder).GetEnabled()) << "nothing selected now";
  EXPECT_EQ(m_shop.current, nullptr) << "the current work order went with its job";
}

TEST_F(PlannerViewTest, ASentJobIsRefusedAndKeepsItsFiles) {
  m_shop.folders = {m_root / "maquinas/", m_root / "operadores/", m_root / "clientes/"};
  CBCGPAppointmentDemo* sent = AddJob("enviado", 9, true);
  Click(sent);
  // A sent job brings a message instead of a confirmation, and both the job and its file stay.
  Key(WXK_DELETE);
  EXPECT_EQ(m_shop.messages, (std::vector<std::string>{"No se puede borrar si ya fué enviado a la maquina"}));
  EXPECT_TRUE(m_shop.questions.empty());
  EXPECT_EQ(Planner().GetQueryedAppointments().size(), 1u);
  EXPECT_TRUE(Exists("maquinas/1/enviado.job"));
}

TEST_F(PlannerViewTest, NewWorkOrderMakesAJobOnlyWhenTheDialogRuns) {
  CBCGPAppointmentDemo* existing = AddJob("uno", 9);
  m_shop.current = existing;
  // The click goes 3 pixels past the job's right edge at its vertical middle, so the 9:00 to 10:00
  // row is selected without selecting the job.
  wxMouseEvent down(wxEVT_LEFT_DOWN);  // beside the 9:00 job, in the day's free strip: that row
  RECT beside = existing->GetRect(existing->GetStart());
  down.m_x = beside.right + 3;
  down.m_y = (beside.top + beside.bottom) / 2;
  Ctrl().ProcessWindowEvent(down);
  wxMouseEvent up(wxEVT_LEFT_UP);
  Ctrl().ProcessWindowEvent(up);
  struct Case {
    const char* what;
    std::string design;
    bool available, alreadyOpen;
    WorkOrderDialogResult result;
    bool dialogRan, newJobCurrent;
    const char* message;
  } cases[] = {
      {"no design", " ", true, false, WorkOrderDialogResult::kOk, false, false, kNoDesignMessage},
      {"no dialog yet", "C:\\x\\flor.pes", false, false, WorkOrderDialogResult::kOk, false, false,
       kWorkOrderDialogMissing},
      {"the dialog is open already", "C:\\x\\flor.pes", true, true, WorkOrderDialogResult::kOk, false, false,
       nullptr},
      {"cancelled", "C:\\x\\flor.pes", true, false, WorkOrderDialogResult::kCancelled, true, false, nullptr},
      {"OK", "C:\\x\\flor.pes", true, false, WorkOrderDialogResult::kOk, true, true, nullptr},
  };
  for (const auto& c : cases) {
    m_shop.design = c.design;
    m_shop.messages.clear();
    m_opener.opened.clear();
    m_opener.available = c.available;
    m_opener.open = c.alreadyOpen;
    m_opener.result = c.result;
    Command(cmd::kNewWorkOrder);
    EXPECT_EQ(m_opener.opened.size(), c.dialogRan ? 1u : 0u) << c.what;
    if (c.dialogRan) {
      // The new job's description is the design's file name in upper case.
      EXPECT_EQ(m_opener.opened[0], "new FLOR.PES") << c.what;
      EXPECT_NE(m_opener.currentDuringDialog, existing) << "the new job is current while the dialog runs";
    }
    if (c.newJobCurrent) {
      ASSERT_NE(m_shop.current, existing) << c.what;
      EXPECT_EQ(m_shop.current->GetStart(), D(2026, 3, 4, 9)) << c.what;
      EXPECT_EQ(m_shop.current->GetFinish(), D(2026, 3, 4, 10)) << c.what;
    } else {
      EXPECT_EQ(m_shop.current, existing) << c.what << ": no empty job became the current work order";
    }
    EXPECT_EQ(m_shop.messages.size(), c.message ? 1u : 0u) << c.what;
  }
}

TEST_F(PlannerViewTest, ARefillNeverLeavesAGoneJobAsTheCurrentWorkOrder) {
  m_shop.design = "C:\\x\\flor.pes";
  CBCGPAppointmentDemo* job = AddJob("uno", 9);
  m_shop.current = job;
  // Removing every job clears the shop's current work order when it pointed at one of them.
  Planner().RemoveAllAppointments();
  EXPECT_EQ(m_shop.current, nullptr);

  // A refill while a new order's dialog runs: the new order stays current, and a cancel does not
  // bring back the job that went meanwhile.
  struct RefillingOpener : Opener {
    // This opener empties the planner while its dialog runs, noting the current job at that
    // moment, and then cancels.
    CPlannerModel* planner = nullptr;
    CBCGPAppointmentDemo* currentAfterRefill = nullptr;
    WorkOrderDialogResult OpenNewWorkOrder(CBCGPAppointmentDemo&, const std::string&, std::string&) override {
      planner->RemoveAllAppointments();
      currentAfterRefill = shop->current;
      return WorkOrderDialogResult::kCancelled;
    }
  } opener;
  opener.shop = &m_shop;
  // A second view on the same frame and shop uses the refilling opener; the view is destroyed at
  // the end of the test.
  CBCGPCalendarDemoView* view = new CBCGPCalendarDemoView(m_options, m_shop, opener);
  ASSERT_TRUE(view->Create(m_frame));
  view->OnInitialUpdate();
  view->Planner().SetDate(D(2026, 3, 4));
  CBCGPAppointmentDemo* other = new CBCGPAppointmentDemo(D(2026, 3, 4, 9), D(2026, 3, 4, 10), "tres");
  ASSERT_TRUE(view->Planner().AddAppointment(other));
  opener.planner = &view->Planner();
  m_shop.current = other;
  ASSERT_TRUE(tolv::testing::SendCommand(view, cmd::kNewWorkOrder));
  // The refill inside the dialog does not clear the new order. The cancel afterwards does not
  // restore `other`, which the refill removed, so the current job ends as null.
  EXPECT_NE(opener.currentAfterRefill, nullptr) << "the new order stays current through the refill";
  EXPECT_NE(opener.currentAfterRefill, other);
  EXPECT_EQ(m_shop.current, nullptr) << "the job current before went with the refill";
  view->Destroy();
}

TEST_F(PlannerViewTest, ClipboardCarriesOneJobAndRefusesHostileData) {
  CBCGPAppointmentDemo* job = AddJob("uno", 9);
  Click(job);
  // Copying puts the selected job on the clipboard in the planner's own format; its raw bytes are
  // read back and parsed, keeping the description and the job-file path.
  ASSERT_TRUE(Ctrl().CopyToClipboard());
  std::vector<uint8_t> bytes;
  {
    wxClipboardLocker lock;
    ASSERT_TRUE(!!lock);
    wxCustomDataObject data{wxDataFormat(kPlannerClipboardFormat)};
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    auto* p = static_cast<const uint8_t*>(data.GetData());
    bytes.assign(p, p + data.GetSize());
  }
  ClipboardRead read = ReadPlannerClipboard(bytes);
  ASSERT_EQ(read.jobs.size(), 1u) << read.error;
  EXPECT_EQ(read.jobs[0]->GetDescription(), "uno");
  EXPECT_EQ(read.jobs[0]->GetJobFile(), job->GetJobFile());
  // Hostile data from another program: a count far beyond its bytes.
  {
    wxClipboardLocker lock;
    // The bytes are placed in the planner's own clipboard format, so the paste below reads them as
    // its own data.
    auto* hostile = new wxCustomDataObject(wxDataFormat(kPlannerClipboardFormat));
    const uint8_t lie[] = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x14, 0x00};
    hostile->SetData(sizeof lie, lie);
    ASSERT_TRUE(wxTheClipboard->SetData(hostile));
  }
  // The paste returns the count of jobs added, which is 0 here, and the planner still holds only
  // its one job.
  EXPECT_EQ(Ctrl().PasteFromClipboard(COleDateTime()), 0);
  EXPECT_EQ(Planner().GetQueryedAppointments().size(), 1u);
}

TEST_F(PlannerViewTest, OnlyJobsWhoseTextIsCutOffGetATooltip) {
  CBCGPAppointmentDemo* job = AddJob("UNA DESCRIPCION BASTANTE LARGA PARA UNA COLUMNA ESTRECHA", 9);
  CBCGPAppointmentDemo* shortJob = AddJob("uno", 11);
  wxBitmap bitmap(800, 500);
  wxMemoryDC dc(bitmap);
  // Paints into a memory DC first, because painting marks which jobs are cut off, then asks for
  // the tip at a point near the job's right end on 4 March.
  auto tipOf = [&](CBCGPAppointment2* app) {
    Ctrl().PaintOn(dc);  // drawing finds what is cut off
    RECT r = app->GetRect(D(2026, 3, 4));
    // On the job's body: its ends are the grips it is resized by, and offer no tip.
    return Ctrl().ToolTipAt({r.right - 12, (r.top + r.bottom) / 2});
  };
  Planner().SetType(kPlannerMonth);
  std::string tip = tipOf(job);
  EXPECT_NE(tip.find("UNA DESCRIPCION"), std::string::npos) << tip;
  EXPECT_NE(tip.find("09:00"), std::string::npos) << tip;
  Planner().SetType(kPlannerDay);
  EXPECT_EQ(tipOf(shortJob), "") << "a job shown whole needs no tooltip";
  // Toggling the tooltips command sets m_bShowToolTip to 0, after which even the cut-off job gives
  // an empty tip.
  Command(cmd::kToggleToolTips);
  Planner().SetType(kPlannerMonth);
  EXPECT_EQ(tipOf(job), "") << "tooltips switched off";
  EXPECT_EQ(m_options.m_bShowToolTip, 0);
}

TEST_F(PlannerViewTest, PaintsAtAnySizeIncludingNone) {
  AddJob("uno", 9);
  // Sizes run from none at all to a normal window, including very narrow and very short ones. The
  // bitmap is kept at least 1 by 1 because a zero-sized bitmap cannot be drawn on.
  for (wxSize size : {wxSize(0, 0), wxSize(3, 3), wxSize(17, 300), wxSize(800, 20), wxSize(640, 400)}) {
    m_view->SetSize(size);
    Ctrl().SetSize(size);
    wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y));
    wxMemoryDC dc(bitmap);
    Ctrl().PaintOn(dc);
    // Each type value from 0 to 3 is painted at each size.
    for (int type = 0; type < 4; ++type) {
      Planner().SetType(type);
      Ctrl().PaintOn(dc);
    }
  }
  // The test passes as long as none of the paints crashes or fails an assertion.
  SUCCEED();
}
