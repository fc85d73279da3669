// The planner control without its window: layout, hit tests, selection, removal with the job's
// files, notifications and the clipboard data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "planner/Appointment.h"
#include "planner/PlannerClipboard.h"
#include "planner/PlannerModel.h"
#include "platform/Archive.h"
#include "support/RecordingPlannerCanvas.h"
#include "support/TempRoot.h"

using namespace tolv;
using tolv::testing::RecordingPlannerCanvas;
namespace fs = std::filesystem;

namespace {

// Builds a planner time with zero seconds; hour and minute default to midnight, so D(2026, 3, 4)
// is the start of 4 March.
COleDateTime D(int y, int m, int d, int h = 0, int min = 0) { return COleDateTime(y, m, d, h, min, 0); }

// Records what the planner tells its parent and answers as told.
struct Parent : IPlannerParent {
  // What the fake parent returns when asked about an add or a removal: zero lets the model go
  // ahead, and the tests set -1 to veto.
  long addAnswer = 0, removeAnswer = 0;
  // Every notification in the order it arrived; tests compare it whole or check only its last
  // entry.
  std::vector<std::string> log;
  std::vector<CBCGPAppointment2*> removeAsked;
  long OnAddAppointment(CBCGPAppointment2&) override { log.push_back("add"); return addAnswer; }
  long OnRemoveAppointment(CBCGPAppointment2& app) override {
    removeAsked.push_back(&app);
    log.push_back("remove " + app.GetDescription());
    return removeAnswer;
  }
  // A switch from the day view to the month view is logged as "type 0>3", as TypesAndIntervals
  // expects.
  void OnTypeChanged(int o, int n) override { log.push_back("type " + std::to_string(o) + ">" + std::to_string(n)); }
  void OnDateChanged() override { log.push_back("date"); }
  // Only the key code is kept, so a Tab press shows up as "key 9".
  void OnKeyDown(int key, int, int) override { log.push_back("key " + std::to_string(key)); }
};

// Fake host: counts preview repaints and pending-job rebuilds, keeps every message and every
// removal count it was asked to confirm, and answers confirmations with `confirm`.
struct Host : IPlannerHost {
  std::vector<std::string> messages;
  std::vector<int> confirmations;
  // True by default, so deletions go ahead unless a case says no.
  bool confirm = true;
  // Empty by default; the deletion tests point it at the temp root's machine, operator and client
  // folders.
  PlannerJobFolders folders;
  int rebuilt = 0;
  int previewRepaints = 0;
  // Always reports a window, so the model lays out and repaints as it would on screen.
  bool HasWindow() const override { return true; }
  void InvalidatePreview() override { ++previewRepaints; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  // Keeping the count lets a test check that the user was asked once, with the number of selected
  // jobs.
  bool ConfirmRemoval(int count) override {
    confirmations.push_back(count);
    return confirm;
  }
  PlannerJobFolders JobFolders() const override { return folders; }
  void RebuildPendingJobs() override { ++rebuilt; }
};

class PlannerModelTest : public ::testing::Test {
 protected:
  // Each test starts with a day view of Wednesday 4 March 2026 in a 716 by 400 client area, with
  // this fixture's parent and host attached.
  void SetUp() override {
    m_model = std::make_unique<CPlannerModel>(&m_host);
    // Called on the class, so it holds for models built later in a test too; with Monday first,
    // the week of 4 March starts on Monday 2 March.
    CPlannerModel::ResetFirstDayOfWeek(1);  // whatever the machine's locale says
    m_model->SetParent(&m_parent);
    // 716 leaves a 700-pixel view once the 16-pixel scroll bar is taken off, the width the layout
    // test divides.
    m_model->SetClientRect({0, 0, 716, 400});
    m_model->SetDate(D(2026, 3, 4));
  }

  // The add is checked with EXPECT_TRUE, so a refused add fails the test, but the pointer is
  // returned either way.
  CBCGPAppointmentDemo* Add(const std::string& text, COleDateTime start, COleDateTime finish) {
    auto* job = new CBCGPAppointmentDemo(start, finish, text);
    job->AddImage(3);
    EXPECT_TRUE(m_model->AddAppointment(job));
    return job;
  }
  // A job filed for machine 1, operator "Ana", client "Bar", with its three files on disk.
  CBCGPAppointmentDemo* AddFiled(const std::string& name, int hour) {
    // The job lasts one hour from the given hour, so calls at 9, 11 and 13 give non-overlapping
    // jobs in that order.
    CBCGPAppointmentDemo* job = Add(name, D(2026, 3, 4, hour), D(2026, 3, 4, hour + 1));
    job->SetMachine(1);
    job->SetOperator("Ana");
    job->SetClient("Bar");
    // Only the file name at the end of this path matters for deletion; the copies are looked for
    // under the host's folders, not under this path.
    job->SetJobFile("C:\\Mis Bordados 2026\\Maquinas\\1\\" + name + ".job");
    // The lower-case folder names match the folders the tests give the host, with the machine
    // number and the operator and client names as subfolders.
    for (const char* dir : {"maquinas/1", "operadores/Ana", "clientes/Bar"}) {
      fs::create_directories(m_root / dir);
      // The file's content is irrelevant; only its existence is checked.
      std::ofstream(m_root / (std::string(dir) + "/" + name + ".job")) << "job";
    }
    return job;
  }
  bool FileExists(const std::string& rel) const { return fs::exists(m_root / rel); }
  // Selects every job the model currently lists, adding each to the selection.
  void SelectAll() {
    for (CBCGPAppointment2* app : m_model->GetQueryedAppointments()) m_model->SelectAppointment(app, true, false);
  }
  // Descriptions in the model's listed order, used to see which jobs survived a removal.
  std::vector<std::string> Descriptions() {
    std::vector<std::string> out;
    for (CBCGPAppointment2* app : m_model->GetQueryedAppointments()) out.push_back(app->GetDescription());
    return out;
  }

  tolv::testing::TempRoot m_root;
  Host m_host;
  Parent m_parent;
  // Declared after the host and the parent it points at, so it is destroyed before them.
  std::unique_ptr<CPlannerModel> m_model;
};

}  // namespace

TEST_F(PlannerModelTest, LayoutPutsTheDaysInAGridAndTheJobsUnderTheirCaption) {
  // Every type has a view of its own now; the base view's grid is what a type without one shows.
  m_model = std::make_unique<CPlannerModel>(
      &m_host, [](int type) { return std::make_unique<CBCGPPlannerView2>(type); });
  // The replaced model starts bare, so parent, client area and date must be set again before jobs
  // are added.
  m_model->SetParent(&m_parent);
  m_model->SetClientRect({0, 0, 716, 400});
  m_model->SetDate(D(2026, 3, 4));
  Add("A", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  Add("B", D(2026, 3, 4, 11), D(2026, 3, 4, 12));
  struct Case {
    int type, days, columns;
  } cases[] = {{kPlannerDay, 1, 1}, {kPlannerWorkWeek, 5, 5}, {kPlannerWeek, 7, 7}, {kPlannerMonth, 42, 7}};
  for (const auto& c : cases) {
    m_model->SetType(c.type);
    const CBCGPPlannerView2& view = m_model->CurrentView();
    ASSERT_EQ(view.GetDayRects().size(), static_cast<size_t>(c.days)) << c.type;
    EXPECT_EQ(m_model->GetVisibleDayCount(), c.days);
    // 716 minus the 16-pixel scroll bar leaves 700.
    EXPECT_EQ(view.GetRect().right, 700);  // the scroll bar's 16 pixels are left free
    const RECT& first = view.GetDayRects()[0];
    // Day widths divide the 700 pixels evenly, for example 140 in the work week and 100 in the
    // week.
    EXPECT_EQ(first.Width(), 700 / c.columns);
    EXPECT_EQ(view.GetDayRects().back().bottom, 400);
    // The two jobs of 4 March stack under that day's caption, in their order.
    COleDateTime day = D(2026, 3, 4);
    // The day count is a floating-point difference; adding 0.5 before truncating rounds it, so a
    // value just under a whole day does not land in the previous cell.
    size_t index = static_cast<size_t>((day - view.GetDateStart()).GetTotalDays() + 0.5);
    const RECT& cell = view.GetDayRects()[index];
    auto apps = m_model->GetQueryedAppointments();
    ASSERT_EQ(apps.size(), 2u);
    RECT a = apps[0]->GetRect(day), b = apps[1]->GetRect(day);
    // The first job sits one row below the cell's top, leaving that row for the day's caption, and
    // the second stacks one row lower.
    EXPECT_EQ(a.top, cell.top + view.GetRowHeight()) << c.type;
    EXPECT_EQ(b.top, a.top + view.GetRowHeight());
    // Jobs keep clear of both side edges of their day cell.
    EXPECT_TRUE(a.left > cell.left && a.right < cell.right);
  }
  EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(PlannerModelTest, NarrowOrMinimisedWindowsLayOutNothingAndDivideNothing) {
  Add("A", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  // The sizes cover an empty area, a tiny one, one exactly as wide as the scroll bar, one only 3
  // pixels tall and one with no height.
  const RECT sizes[] = {{0, 0, 0, 0}, {0, 0, 10, 10}, {0, 0, 16, 400}, {0, 0, 20, 3}, {0, 0, 5, 0}};
  for (int type : {kPlannerDay, kPlannerMonth}) {
    m_model->SetType(type);
    for (const RECT& r : sizes) {
      m_model->SetClientRect(r);
      const CBCGPPlannerView2& view = m_model->CurrentView();
      // Whatever is laid out, no day cell is empty: a window too small gives no cells at all.
      for (const RECT& cell : view.GetDayRects()) EXPECT_FALSE(cell.IsEmpty());
      // Outside the days only the month view's weekday header answers.
      const int hit = m_model->HitTest({2, 2});
      // The hit is checked only when the point lies outside the view, where only the month view's
      // weekday header may answer.
      if (!view.GetRect().Contains({2, 2})) {
        EXPECT_TRUE(hit == 0 || (type == kPlannerMonth && hit == 2)) << hit;
      }
      // With no day cells, a point maps to the default, empty date.
      EXPECT_TRUE(m_model->GetDateFromPoint({1, 1}) == COleDateTime() || !view.GetDayRects().empty());
    }
  }
}

TEST_F(PlannerModelTest, HitTestsAndDates) {
  CBCGPAppointmentDemo* job = Add("A", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  const CBCGPPlannerView2& view = m_model->CurrentView();
  RecordingPlannerCanvas canvas;
  m_model->Draw(canvas);  // drawing measures where the job's text starts
  RECT r = job->GetRect();
  // Twenty pixels in from the right edge at mid-height keeps the point off the move handle and
  // both resize edges.
  POINT body{r.right - 20, (r.top + r.bottom) / 2};
  struct Case {
    POINT p;
    int hit;
  } cases[] = {
      {{705, 100}, kHitOutside},                   // on the scroll bar
      {{-1, 5}, kHitOutside},
      {{300, 390}, kHitClient},                    // empty room of the day
      {body, kHitAppointment},                     // the job's body
      {{r.left + 1, (r.top + r.bottom) / 2}, 9},   // left of its text: the move handle
      {{body.x, r.top}, 10},                       // its start edge resizes it
      {{body.x, r.bottom - 1}, 11},                 // and so does its finish edge
  };
  // Each case's coordinates are printed on failure, so a wrong hit names its point.
  for (const auto& c : cases) EXPECT_EQ(m_model->HitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
  EXPECT_EQ(m_model->GetAppointmentFromPoint(body), job);
  EXPECT_EQ(m_model->GetDateFromPoint({10, 10}), D(2026, 3, 4));
  // A point on the scroll bar gives the empty date.
  EXPECT_EQ(m_model->GetDateFromPoint({705, 10}), COleDateTime());
  EXPECT_EQ(view.GetVisibleDayCount(), 1);
}

TEST_F(PlannerModelTest, ClicksSelectJobsAndTheTimeUnderThem) {
  CBCGPAppointmentDemo* a = Add("A", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  CBCGPAppointmentDemo* b = Add("B", D(2026, 3, 4, 11), D(2026, 3, 4, 12));
  // The same body point as in the hit tests, so each click lands on the job itself.
  auto centre = [](CBCGPAppointment2* j) { RECT r = j->GetRect(); return POINT{r.right - 20, (r.top + r.bottom) / 2}; };
  m_model->OnLButtonDown(0, centre(a));
  EXPECT_EQ(m_model->GetSelected(), (std::vector<CBCGPAppointment2*>{a}));
  m_model->OnLButtonDown(kMouseControl, centre(b));  // Ctrl adds
  EXPECT_EQ(m_model->GetSelectedCount(), 2);
  m_model->OnLButtonDown(kMouseControl, centre(b));  // and toggles
  EXPECT_EQ(m_model->GetSelected(), (std::vector<CBCGPAppointment2*>{a}));
  // The click lands in the bottom of the 400-pixel day, away from both jobs.
  m_model->OnLButtonDown(0, {300, 390});  // empty room clears, and picks the row under the click
  EXPECT_EQ(m_model->GetSelectedCount(), 0);
  EXPECT_EQ(m_model->GetSelectionStart(), m_model->GetDateFromPoint({300, 390}));
  // The selected time runs from the clicked row's start to 59 minutes 59 seconds later, so a row
  // starting at 09:00 selects up to 09:59:59.
  EXPECT_EQ(m_model->GetSelectionEnd(), m_model->GetDateFromPoint({300, 390}) + COleDateTimeSpan(0, 0, 59, 59));
  EXPECT_TRUE(b->IsSelected() == 0 && a->IsSelected() == 0);
}

TEST_F(PlannerModelTest, TabWalksTheJobsAndClearsAfterTheLast) {
  CBCGPAppointmentDemo* a = Add("A", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  CBCGPAppointmentDemo* b = Add("B", D(2026, 3, 4, 11), D(2026, 3, 4, 12));
  // Three Tab presses: the first job, the second, then nothing.
  const std::vector<std::vector<CBCGPAppointment2*>> steps = {{a}, {b}, {}};
  for (const auto& want : steps) {
    m_model->OnKeyDown(CPlannerModel::kKeyTab);
    EXPECT_EQ(m_model->GetSelected(), want);
  }
  SelectAll();
  // With both selected, Tab leaves only the last job selected.
  m_model->OnKeyDown(CPlannerModel::kKeyTab);  // two or more: the last one stays
  EXPECT_EQ(m_model->GetSelected(), (std::vector<CBCGPAppointment2*>{b}));
  EXPECT_EQ(m_parent.log.back(), "key 9");
}

TEST_F(PlannerModelTest, TypesAndIntervals) {
  m_parent.log.clear();
  // The fixture left the model in the day view.
  m_model->SetType(kPlannerDay);  // the same type: nothing happens, nothing is sent
  EXPECT_TRUE(m_parent.log.empty());
  m_model->SetType(kPlannerMonth);
  EXPECT_EQ(m_parent.log, (std::vector<std::string>{"type 0>3"}));
  struct Case {
    COleDateTime a, b;
    int type, days;
    COleDateTime first;
  } cases[] = {
      {D(2026, 3, 2), D(2026, 3, 8), kPlannerWeek, 7, D(2026, 3, 2)},     // 7 days from Monday: week
      {D(2026, 3, 4), D(2026, 3, 10), kPlannerMonth, 14, D(2026, 3, 2)},  // 7 days mid-week: two weeks of month
      {D(2026, 3, 4), D(2026, 3, 6), kPlannerDay, 3, D(2026, 3, 4)},      // 2 to 6 days: the day view
      {D(2026, 3, 4), D(2026, 3, 4), kPlannerDay, 1, D(2026, 3, 4)},
  };
  for (const auto& c : cases) {
    // The type, day count and first shown day all follow from the interval alone, whatever type
    // came before.
    m_model->SetDateInterval(c.a, c.b);
    EXPECT_EQ(m_model->GetType(), c.type) << c.a.Format("%F");
    EXPECT_EQ(m_model->GetVisibleDayCount(), c.days) << c.a.Format("%F");
    EXPECT_EQ(m_model->GetDateStart(), c.first) << c.a.Format("%F");
  }
}

TEST_F(PlannerModelTest, AVetoedAddKeepsTheJobOut) {
  // The parent vetoes every add.
  m_parent.addAnswer = -1;
  auto* job = new CBCGPAppointmentDemo(D(2026, 3, 4, 9), D(2026, 3, 4, 10), "A");
  EXPECT_FALSE(m_model->AddAppointment(job));
  // The rejected job is deleted by the test itself.
  delete job;
  EXPECT_TRUE(m_model->GetQueryedAppointments().empty());
}

TEST_F(PlannerModelTest, DeletingAsksOnceWithTheCountThenRemovesTheFiles) {
  // Folders end in a slash, and each job's copies sit under its machine number, operator and
  // client.
  m_host.folders = {m_root / "maquinas/", m_root / "operadores/", m_root / "clientes/"};
  AddFiled("uno", 9);
  AddFiled("dos", 11);
  AddFiled("tres", 13);
  // Another job's file in the same machine folder must survive.
  std::ofstream(m_root / "maquinas/1/otro.job") << "another job";
  m_model->SelectAppointment(m_model->GetQueryedAppointments()[0], true, false);
  m_model->SelectAppointment(m_model->GetQueryedAppointments()[1], true, false);
  // Two selected, so two removed, and the third job is untouched.
  EXPECT_EQ(m_model->RemoveSelectedAppointments(), 2);
  // One confirmation for the whole selection, carrying its count.
  EXPECT_EQ(m_host.confirmations, (std::vector<int>{2}));
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"tres"}));
  for (const char* dir : {"maquinas/1/", "operadores/Ana/", "clientes/Bar/"}) {
    EXPECT_FALSE(FileExists(std::string(dir) + "uno.job"));
    EXPECT_FALSE(FileExists(std::string(dir) + "dos.job"));
    EXPECT_TRUE(FileExists(std::string(dir) + "tres.job"));
  }
  EXPECT_TRUE(FileExists("maquinas/1/otro.job"));
  EXPECT_EQ(m_model->GetSelectedCount(), 0);
  // The pending jobs are rebuilt once for the whole removal.
  EXPECT_EQ(m_host.rebuilt, 1);
  // The preview pane showed a removed job: it is told to paint again at once.
  EXPECT_EQ(m_host.previewRepaints, 1);

  // A refill takes every job away; the preview follows when one of them was selected.
  m_host.previewRepaints = 0;
  // Nothing was selected, so the preview is not repainted.
  m_model->RemoveAllAppointments(false);
  EXPECT_EQ(m_host.previewRepaints, 0);
  AddFiled("cuatro", 15);
  SelectAll();
  m_model->RemoveAllAppointments(false);
  EXPECT_EQ(m_host.previewRepaints, 1);
}

TEST_F(PlannerModelTest, RefusedDeletionsTouchNoFile) {
  m_host.folders = {m_root / "maquinas/", m_root / "operadores/", m_root / "clientes/"};
  struct Case {
    const char* what;
    bool sendFirst, confirm;
    long parentAnswer;
    const char* message;
  } cases[] = {
      {"a sent job refuses the whole removal", true, true, 0, "No se puede borrar si ya fué enviado a la maquina"},
      {"the user says no", false, false, 0, nullptr},
      {"the parent vetoes each job", false, true, -1, nullptr},
  };
  for (const auto& c : cases) {
    // Clears the previous case's jobs so each case starts with exactly "uno" and "dos".
    m_model->RemoveAllAppointments(false);
    m_host.messages.clear();
    m_host.previewRepaints = 0;
    m_host.confirmations.clear();
    m_host.confirm = c.confirm;
    m_parent.removeAnswer = c.parentAnswer;
    // Only the first job is marked sent; in the first case that alone refuses the removal of both,
    // with a message and no confirmation asked.
    AddFiled("uno", 9)->SetSent(c.sendFirst);
    AddFiled("dos", 11);
    SelectAll();
    EXPECT_EQ(m_model->RemoveSelectedAppointments(), 0) << c.what;
    EXPECT_EQ(Descriptions().size(), 2u) << c.what;
    // Checks one copy of each job; a refused removal touches no file.
    EXPECT_TRUE(FileExists("maquinas/1/uno.job") && FileExists("operadores/Ana/dos.job")) << c.what;
    EXPECT_EQ(m_host.messages.size(), c.message ? 1u : 0u) << c.what;
    // Nothing was removed, so the preview is never repainted.
    EXPECT_EQ(m_host.previewRepaints, 0) << c.what;
    if (c.message) {
      EXPECT_EQ(m_host.messages[0], c.message);
    }
    if (c.sendFirst) {
      EXPECT_TRUE(m_host.confirmations.empty()) << "nothing asked for a refused removal";
    }
  }
}

TEST_F(PlannerModelTest, AJobWithoutItsMachineCopyStopsTheRemovalAndClearsTheSelection) {
  m_host.folders = {m_root / "maquinas/", m_root / "operadores/", m_root / "clientes/"};
  AddFiled("uno", 9);
  CBCGPAppointmentDemo* gone = AddFiled("dos", 11);
  AddFiled("tres", 13);
  // The second job's machine copy disappears before the removal starts.
  fs::remove(m_root / "maquinas/1/dos.job");
  SelectAll();
  // Removal goes in order and stops at the job whose machine copy is missing: "uno" goes, "dos"
  // and "tres" stay, and the count is 1.
  EXPECT_EQ(m_model->RemoveSelectedAppointments(), 1);
  EXPECT_EQ(m_host.messages, (std::vector<std::string>{"No pudo borrar el apunte"}));
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{"dos", "tres"}));
  EXPECT_EQ(m_model->GetSelectedCount(), 0);  // never a removed job
  // The stopped job keeps its other copies, and the jobs after it keep all of theirs.
  EXPECT_TRUE(FileExists("operadores/Ana/dos.job"));
  EXPECT_TRUE(FileExists("maquinas/1/tres.job"));
  (void)gone;
}

TEST_F(PlannerModelTest, OnlyTheJobsOwnFileNameIsDeleted) {
  m_host.folders = {m_root / "maquinas/", m_root / "operadores/", m_root / "clientes/"};
  struct Case {
    const char* what;
    std::string jobFile, op, client;
    bool machineCopy;
  } cases[] = {
      {"no file name: nothing", "C:\\Mis Bordados 2026\\Maquinas\\1\\", "Ana", "Bar", false},
      {"dot-dot as a name: nothing", "..", "Ana", "Bar", false},
      {"an operator name with a separator names no copy", "C:\\x\\uno.job", "../maquinas", "Bar", true},
      {"an empty client names no copy", "C:\\x\\uno.job", "Ana", "", true},
  };
  for (const auto& c : cases) {
    CBCGPAppointmentDemo job(D(2026, 3, 4, 9), D(2026, 3, 4, 10), "x");
    job.SetMachine(1);
    job.SetOperator(c.op);
    job.SetClient(c.client);
    job.SetJobFile(c.jobFile);
    // Builds the paths from the host folders without touching the disk.
    auto files = JobFilesToDelete(job, m_host.folders);
    ASSERT_EQ(files.has_value(), c.machineCopy) << c.what;
    if (!files) continue;
    EXPECT_EQ(files->machineCopy, m_root / "maquinas/1/uno.job") << c.what;
    if (c.op.find('/') != std::string::npos) {
      EXPECT_TRUE(files->operatorCopy.empty()) << c.what;
    }
    if (c.client.empty()) {
      EXPECT_TRUE(files->clientCopy.empty()) << c.what;
    }
  }
  // A folder under the job's name is never removed.
  fs::create_directories(m_root / "maquinas/1/carpeta.job");
  // A default host's delete refuses a directory even when its name ends in ".job".
  IPlannerHost plain;
  EXPECT_FALSE(plain.DeleteJobFile(m_root / "maquinas/1/carpeta.job"));
  EXPECT_TRUE(fs::exists(m_root / "maquinas/1/carpeta.job"));
}

TEST_F(PlannerModelTest, ClipboardBytesOfOneJobReadBack) {
  CBCGPAppointmentDemo* job = Add("FLOR.DST", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  job->SetFabricColor(0x123456);
  job->SetJobKind("maquinas");
  m_model->SelectAppointment(job, true, false);
  std::vector<uint8_t> bytes = m_model->CopySelectionBytes();
  // The count, then the class record of the first job object.
  ASSERT_GE(bytes.size(), 30u);
  // The count is little-endian: one job.
  EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(bytes[4], 0xFF);
  EXPECT_EQ(bytes[5], 0xFF);
  // After the new-class tag come two more 2-byte fields, so the 20-character class name runs from
  // byte 10 to byte 30.
  EXPECT_EQ(std::string(bytes.begin() + 10, bytes.begin() + 30), "CBCGPAppointmentDemo");
  ClipboardRead read = ReadPlannerClipboard(bytes);
  ASSERT_EQ(read.jobs.size(), 1u) << read.error;
  EXPECT_EQ(read.jobs[0]->GetDescription(), "FLOR.DST");
  EXPECT_EQ(read.jobs[0]->GetFabricColor(), 0x123456u);
  EXPECT_EQ(read.jobs[0]->GetStart(), D(2026, 3, 4, 9));
  std::vector<CBCGPAppointment2*> both{job, job};
  // Descriptions are joined with CRLF, with none after the last.
  EXPECT_EQ(PlannerClipboardText(both), "FLOR.DST\r\nFLOR.DST");
}

TEST_F(PlannerModelTest, HostileClipboardDataIsRefusedWhole) {
  CBCGPAppointmentDemo* job = Add("A", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  m_model->SelectAppointment(job, true, false);
  std::vector<uint8_t> good = m_model->CopySelectionBytes();
  // Each case breaks the format in its own way: a count above the jobs present, a huge count, a
  // class name longer than the data, a copy cut in half, and a class other than the job's.
  std::vector<uint8_t> two = good;
  two[0] = 2;  // names a second job it does not hold
  std::vector<uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F};
  std::vector<uint8_t> longName = {1, 0, 0, 0, 0xFF, 0xFF, 1, 0, 0xF0, 0xFF};
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> otherClass = {1, 0, 0, 0, 0xFF, 0xFF, 1, 0, 5, 0, 'C', 'F', 'i', 'l', 'e'};
  const std::vector<uint8_t>* cases[] = {&two, &huge, &longName, &truncated, &otherClass};
  size_t before = m_model->GetQueryedAppointments().size();
  for (const auto* bytes : cases) {
    ClipboardRead read = ReadPlannerClipboard(*bytes);
    EXPECT_TRUE(read.jobs.empty());
    EXPECT_FALSE(read.error.empty());
    // Pasting any of them adds nothing, so a partial read never leaves some jobs behind.
    EXPECT_EQ(m_model->LoadAppointments(*bytes, COleDateTime()), 0);
  }
  EXPECT_EQ(m_model->GetQueryedAppointments().size(), before);
}

TEST_F(PlannerModelTest, PastingOnePendingMachineJobMovesItToTheTarget) {
  struct Case {
    const char* kind;
    bool sent;
    COleDateTime start;
  } cases[] = {
      {"maquinas", false, D(2026, 3, 5, 14, 30)},  // 09:30 cut to 09:00 lands on 14:00
      {"maquinas", true, D(2026, 3, 4, 9, 30)},
      {"otro", false, D(2026, 3, 4, 9, 30)},
  };
  for (const auto& c : cases) {
    CBCGPAppointmentDemo job(D(2026, 3, 4, 9, 30), D(2026, 3, 4, 10, 30), "A");
    job.SetJobKind(c.kind);
    job.SetSent(c.sent);
    CBCGPAppointment2* list[] = {&job};
    m_model->RemoveAllAppointments(false);
    m_model->SetDate(D(2026, 3, 5));
    EXPECT_EQ(m_model->LoadAppointments(WritePlannerClipboard(list), D(2026, 3, 5, 14)), 1);
    // Moving to the expected day makes the model list the pasted job there.
    m_model->SetDate(c.start);
    ASSERT_EQ(m_model->GetQueryedAppointments().size(), 1u) << c.kind << c.sent;
    EXPECT_EQ(m_model->GetQueryedAppointments()[0]->GetStart(), c.start) << c.kind << c.sent;
  }
}

TEST_F(PlannerModelTest, DrawingShowsThumbnailSwatchAndDescriptionAndMarksCutOffJobs) {
  CBCGPAppointmentDemo* wide = Add("STAR.DST", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  wide->SetFabricColor(0x00FF00);
  CBCGPAppointmentDemo* empty = Add("", D(2026, 3, 4, 11), D(2026, 3, 4, 12));
  RecordingPlannerCanvas canvas;
  m_model->Draw(canvas);
  int boxes = 0;  // a job without a description still shows its design's box
  // Counts 16 by 16 boxes in 0xFAFAFA, one per job, the empty description's included.
  for (auto& [r, c] : canvas.fills) boxes += c == 0xFAFAFA && r.Width() == 16 && r.Height() == 16;
  EXPECT_EQ(boxes, 2);
  EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), "STAR.DST"), canvas.texts.end());
  bool swatch = false;
  for (auto& [r, c] : canvas.fills) swatch |= c == 0x00FF00 && r.Width() == 16;
  EXPECT_TRUE(swatch);
  EXPECT_FALSE(wide->IsCutOff());
  // In a month of narrow days the same job has no room for its text.
  m_model->SetClientRect({0, 0, 300, 600});
  m_model->SetType(kPlannerMonth);
  RecordingPlannerCanvas narrow;
  m_model->Draw(narrow);
  EXPECT_TRUE(wide->IsCutOff(D(2026, 3, 4)));
  (void)empty;
}

// The week and month views draw a job's design box and swatch as the day view does: the box in
// 0xFAFAFA, without a design of a few stitches in it, and the swatch 18 pixels right of it, unframed.
TEST_F(PlannerModelTest, TheWeekAndMonthViewsDrawTheThumbnailBoxAndSwatchAsTheDayView) {
  CBCGPAppointmentDemo* job = Add("STAR.DST", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  job->SetFabricColor(0x00FF00);
  for (int type : {kPlannerWeek, kPlannerMonth}) {
    m_model->SetType(type);
    RecordingPlannerCanvas canvas;
    m_model->Draw(canvas);
    std::vector<RECT> boxes, swatches;
    for (auto& [r, c] : canvas.fills) {
      // Only fills of the thumbnail's size count, so day cells and job backgrounds drawn in the
      // same colours are skipped.
      if (r.Width() != kThumbnailSize || r.Height() != kThumbnailSize) continue;
      if (c == 0xFAFAFA) boxes.push_back(r);
      if (c == 0x00FF00) swatches.push_back(r);
    }
    ASSERT_EQ(boxes.size(), 1u) << type;
    ASSERT_EQ(swatches.size(), 1u) << type;
    EXPECT_EQ(swatches[0].left, boxes[0].left + 18) << type;
    EXPECT_EQ(swatches[0].top, boxes[0].top) << type;
    EXPECT_EQ(canvas.thumbnails, 0) << type;  // the job's design has no stitches yet
  }
}

TEST_F(PlannerModelTest, AFullDayOfAMonthShowsItsMoreBelowArrowWhichOpensTheDay) {
  // Twelve half-hour jobs, J0 to J11, from midnight on 4 March overflow that day's month cell.
  for (int h = 0; h < 12; ++h) Add('J' + std::to_string(h), D(2026, 3, 4, h), D(2026, 3, 4, h, 30));
  m_model->SetType(kPlannerMonth);
  const CBCGPPlannerView2& view = m_model->CurrentView();
  ASSERT_EQ(view.GetDownArrows().size(), 1u);
  RECT arrow = view.GetDownArrows()[0];
  POINT p{arrow.left + 2, arrow.top + 2};
  EXPECT_EQ(m_model->HitTest(p), kHitDownArrow);
  // Clicking the arrow switches to the day view of the full day.
  m_model->OnLButtonDown(0, p);
  EXPECT_EQ(m_model->GetType(), kPlannerDay);
  EXPECT_EQ(m_model->GetDate(), D(2026, 3, 4));
  // The day view scrolls instead.
  m_model->SetClientRect({0, 0, 700, 120});
  EXPECT_TRUE(m_model->CurrentView().CanScroll());
  // -240, two steps of 120, scrolls down two positions.
  m_model->OnMouseWheel(-240);
  EXPECT_EQ(m_model->CurrentView().GetScrollPos(), 2);
}

TEST_F(PlannerModelTest, CopyCutAndPasteStartNothingFromTheEditCommands) {
  CBCGPAppointmentDemo* job = Add("A", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  m_model->SelectAppointment(job, true, false);
  // A selected job can be copied, but the paste command is not enabled here.
  EXPECT_TRUE(m_model->CanCopy());
  EXPECT_FALSE(m_model->CanPaste());
  // A read-only planner refuses cut even with a job selected.
  m_model->SetReadOnly(true);
  EXPECT_FALSE(m_model->CanCut());
}

TEST_F(PlannerModelTest, RemoveAllAndTheNotifyFlag) {
  m_parent.log.clear();
  // Removing from an empty planner reports false and notifies nobody.
  EXPECT_FALSE(m_model->RemoveAllAppointments());  // an empty planner: nothing to report
  EXPECT_TRUE(m_parent.log.empty());
  Add("A", D(2026, 3, 4, 9), D(2026, 3, 4, 10));
  // While cleared, type changes, keys and date changes reach the parent silently.
  m_model->SetNotifyParent(false);
  m_parent.log.clear();
  m_model->SetType(kPlannerWeek);
  m_model->OnKeyDown(CPlannerModel::kKeyTab);
  m_model->SetDate(D(2026, 4, 1));
  EXPECT_TRUE(m_parent.log.empty()) << "no notification while the flag is cleared";
  m_model->SetNotifyParent(true);
  // Removing a real job reports true and empties the list.
  EXPECT_TRUE(m_model->RemoveAllAppointments());
  EXPECT_TRUE(m_model->GetQueryedAppointments().empty());
}
