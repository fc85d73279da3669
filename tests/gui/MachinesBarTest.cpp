// The machines pane and its queue views under a real display: tabs by machine number, every
// pending job listed whatever order its files were made in, thumbnails drawn off the window's
// thread, jobs opened from a queue.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "GuiPump.h"
#include "Screenshot.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/DesignFiles.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"
#include "ui/Tabulador.h"
#include "platform/OleDateTime.h"
#include "workorders/JobFileName.h"
#include "workorders/MachineRecords.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/SimpleDirViewOPE.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

constexpr COLORREF kFabric = MakeRgb(40, 60, 120);  // the fabric of QueueJob

class MachinesPane : public ::testing::Test {
 protected:
  TempRoot root;
  std::string machines = root / "Mis Bordados 2026/Maquinas";
  std::map<int, std::set<std::string>> pending;  // machine -> its pending job names
  std::vector<int> shown;
  std::vector<bool> busy;
  int rebuilds = 0;
  std::optional<bool> designQuality;
  int thumbnailSize = 32;
  std::function<std::optional<int>(const QueuedJobOrder&)> openJob = [](const QueuedJobOrder&) {
    return std::optional<int>();
  };
  QueueDayRange range;
  bool commandLine = false;
  wxString status;
  std::vector<std::string> statuses;  // every status text, in order
  wxFrame* frame = nullptr;
  CMachinesBar* bar = nullptr;

  void TearDown() override {
    if (frame) frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  MachineQueueHooks Hooks() {
    MachineQueueHooks h;
    h.machinesFolder = [this] { return machines; };
    h.thumbnailSize = [this] { return thumbnailSize; };
    h.setDesignQuality = [this](bool on) { designQuality = on; };
    h.plannerRange = [this] { return range; };
    h.commandLineMode = [this] { return commandLine; };
    h.setBusy = [this](bool b) { busy.push_back(b); };
    h.setStatusText = [this](const wxString& text) {
      status = text;
      statuses.push_back(text.utf8_string());
    };
    h.openJob = [this](const QueuedJobOrder& o) { return openJob(o); };
    h.machineShown = [this](int n) { shown.push_back(n); };
    h.rebuildPendingList = [this] { ++rebuilds; };
    return h;
  }

  void Open(const std::vector<std::string>& folders, wxSize size = {900, 420}) {
    frame = new wxFrame(nullptr, wxID_ANY, "machines", wxDefaultPosition, size);
    bar = new CMachinesBar(frame, 182, Hooks(), std::make_shared<ThumbnailCache>(), 2);
    bar->CreateMachineTabs(folders);
    frame->Show();
    frame->SendSizeEvent();
  }

  // 50 pending jobs over machines 1, 2 and 12, done jobs and the machine files among them, all
  // written in one shuffled order across the three folders.
  void WriteFiftyJobs() {
    struct Job {
      int machine;
      std::string name;
      bool done;
    };
    std::vector<Job> jobs;
    const std::pair<int, int> counts[] = {{1, 20}, {2, 18}, {12, 12}};
    for (auto [machine, count] : counts) {
      for (const std::string& name : ShuffledQueueNames(machine, count, static_cast<unsigned>(machine))) {
        jobs.push_back({machine, name, false});
        pending[machine].insert(name);
      }
      for (int i = 0; i < 3; ++i) {
        JobNameFields done = QueueJob(machine, 2026, 2, 10 + i, 9, 0, "hecho" + std::to_string(i) + ".dst");
        done.done = true;
        jobs.push_back({machine, BuildJobFileName(done), true});
      }
      std::string folder = JoinPath(machines, std::to_string(machine));
      ASSERT_TRUE(MakeDirectories(folder));
      ASSERT_TRUE(WriteFileAtomic(JoinPath(folder, "config.txt"),
                                  std::to_string(machine) + " Tajima 4 12 COM" + std::to_string(machine)));
      ASSERT_TRUE(WriteFileAtomic(JoinPath(folder, "Desktop.ini"), MachineIconIniText("Tajima")));
    }
    std::shuffle(jobs.begin(), jobs.end(), std::mt19937(2026));
    for (const Job& job : jobs) WriteQueueFiles(JoinPath(machines, std::to_string(job.machine)), {job.name});
  }

  bool ThumbnailsDone() {
    for (int t = 0; t < bar->TabCount(); ++t)
      if (bar->ViewAt(t)->ThumbnailsPending() != 0) return false;
    return true;
  }

  std::set<std::string> Listed(int tab) {
    std::set<std::string> names;
    CFileListCtrl& list = bar->ViewAt(tab)->List();
    for (long item = 0; item < list.GetItemCount(); ++item)
      names.insert(list.GetItemText(item, kQueueFullName).utf8_string());
    return names;
  }

  static int DrawnPixels(wxImageList& images, int index) {
    wxImage image = images.GetBitmap(index).ConvertToImage();
    int drawn = 0;
    for (int y = CSimpleDirViewOPE::kImageMargin; y < image.GetHeight() - CSimpleDirViewOPE::kImageMargin; ++y)
      for (int x = CSimpleDirViewOPE::kImageMargin; x < image.GetWidth() - CSimpleDirViewOPE::kImageMargin; ++x)
        drawn += MakeRgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != kFabric;
    return drawn;
  }
};

TEST_F(MachinesPane, FiftyJobsMadeInNoOrderAreAllListedEachOnItsMachinesTab) {
  WriteFiftyJobs();
  Open({"1", "2", "12"});
  ASSERT_EQ(bar->TabCount(), 3);
  for (int tab = 0; tab < 3; ++tab)
    EXPECT_EQ(bar->Tabs().GetPageText(static_cast<size_t>(tab)), std::vector<wxString>({"1", "2", "12"})[tab]);

  // Choosing each tab lists that machine's pending jobs, and shows that machine by its number.
  for (int tab : {2, 1, 0}) {
    bar->Tabs().SetSelection(static_cast<size_t>(tab));  // as the user does
    EXPECT_EQ(bar->ActiveTab(), tab);
    int machine = bar->MachineAt(tab);
    EXPECT_EQ(Listed(tab), pending[machine]) << "machine " << machine;
    CFileListCtrl& list = bar->ViewAt(tab)->List();
    for (long item = 0; item < list.GetItemCount(); ++item)
      EXPECT_EQ(list.GetItemText(item, kQueueMachine), wxString(std::to_string(machine)));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), machine);
  }
  EXPECT_EQ(shown, (std::vector<int>{12, 2, 1}));
  EXPECT_EQ(designQuality, false);

  ASSERT_TRUE(PumpUntil([&] { return ThumbnailsDone(); }, std::chrono::seconds(20)));
  // Every thumbnail shows its design drawn on the fabric.
  for (int tab = 0; tab < 3; ++tab) {
    CFileListCtrl& list = bar->ViewAt(tab)->List();
    ASSERT_EQ(list.Images()->GetImageCount(), list.GetItemCount());
    for (int i = 0; i < list.GetItemCount(); ++i) EXPECT_GT(DrawnPixels(*list.Images(), i), 10) << tab << "/" << i;
  }
  PumpUntil([] { return false; }, std::chrono::milliseconds(200));  // let the list redraw
  SaveScreenshot(frame, "machines-pane.png");

  // The 60 s refill shows the thumbnails it had at once: the list never flashes empty squares.
  ASSERT_TRUE(bar->RefillTab(0));
  CFileListCtrl& first = bar->ViewAt(0)->List();
  for (int i = 0; i < first.GetItemCount(); ++i) EXPECT_GT(DrawnPixels(*first.Images(), i), 10) << i;
  EXPECT_TRUE(PumpUntil([&] { return ThumbnailsDone(); }));
}

TEST_F(MachinesPane, TabsFollowTheMachineNumbersNotThePositions) {
  std::vector<std::string> folders = {"1", "3", "", "7"};
  for (int n = 10; n < 32; ++n) folders.push_back(std::to_string(n));
  Open(folders);
  ASSERT_EQ(bar->TabCount(), CMachinesBar::kMaxTabs);  // only the first 20 machines get tabs
  EXPECT_EQ(bar->TabOfMachine(1), 0);
  EXPECT_EQ(bar->TabOfMachine(3), 1);
  EXPECT_EQ(bar->TabOfMachine(7), 2);  // the empty entry leaves no gap
  EXPECT_EQ(bar->TabOfMachine(2), -1);
  EXPECT_EQ(bar->TabOfMachine(26), 19);
  EXPECT_EQ(bar->TabOfMachine(27), -1);
  EXPECT_EQ(bar->MachineAt(2), 7);

  // Machine 7's queue, on the third tab, comes from folder "7".
  WriteQueueFiles(JoinPath(machines, "7"), {BuildJobFileName(QueueJob(7, 2026, 3, 4, 10, 0, "siete.dst"))});
  EXPECT_TRUE(bar->OnActiveTabChanged(2));
  EXPECT_EQ(bar->ViewAt(2)->Folder(), JoinPath(machines, "7") + "/");
  ASSERT_EQ(bar->ViewAt(2)->List().GetItemCount(), 1);
  EXPECT_EQ(bar->ViewAt(2)->List().GetItemText(0, kQueueName), "SIETE.DST");
  EXPECT_EQ(shown, std::vector<int>{7});
  EXPECT_FALSE(bar->OnActiveTabChanged(-1));
  EXPECT_FALSE(bar->OnActiveTabChanged(40));
}

TEST_F(MachinesPane, TheFillNamesEachJobItListsOnTheStatusLine) {
  const std::string folder = JoinPath(machines, "1");
  ASSERT_TRUE(MakeDirectories(folder));
  ASSERT_TRUE(WriteFileAtomic(JoinPath(folder, "config.txt"), std::string_view("1 Tajima 4 12 COM1")));
  JobNameFields done = QueueJob(1, 2026, 3, 2, 8, 0, "hecho.dst");
  done.done = true;
  WriteQueueFiles(folder, {BuildJobFileName(QueueJob(1, 2026, 3, 4, 10, 0, "uno.dst")),
                           BuildJobFileName(QueueJob(1, 2026, 3, 5, 11, 0, "dos.dst")), BuildJobFileName(done)});
  Open({"1"});
  statuses.clear();
  ASSERT_TRUE(bar->RefillTab(0));
  std::vector<std::string> listed;
  for (const JobQueueRow& row : bar->ViewAt(0)->Rows()) listed.push_back(row.fileName);
  ASSERT_EQ(listed.size(), 2u);  // the done job is not listed, nor named
  EXPECT_EQ(statuses, listed);
}

TEST_F(MachinesPane, TabsMadeAgainKeepTheQueuesOfTheMachinesThatStayAndTheMachineShown) {
  Open({"1", "2"});
  CSimpleDirViewOPE* one = bar->ViewAt(0);
  CSimpleDirViewOPE* two = bar->ViewAt(1);
  ASSERT_TRUE(bar->OnActiveTabChanged(1));
  shown.clear();

  // A machine added (as the machines dialog does, even from a work order opened from a queue).
  EXPECT_EQ(bar->CreateMachineTabs({"1", "2", "5"}), 3);
  EXPECT_EQ(bar->ViewAt(0), one);
  EXPECT_EQ(bar->ViewAt(1), two);
  EXPECT_EQ(bar->MachineAt(2), 5);
  EXPECT_EQ(bar->Tabs().GetPageText(2), "5");
  EXPECT_EQ(bar->ViewAt(2)->m_strMachineName, "5");
  EXPECT_EQ(bar->MachineAt(bar->ActiveTab()), 2);
  EXPECT_TRUE(two->IsShown());
  EXPECT_TRUE(shown.empty());  // making tabs shows no machine by itself

  // A machine removed: the others keep their queues, and the one shown is still shown.
  EXPECT_EQ(bar->CreateMachineTabs({"2", "5"}), 2);
  EXPECT_EQ(bar->ViewAt(0), two);
  EXPECT_EQ(bar->TabOfMachine(1), -1);
  EXPECT_EQ(bar->TabOfMachine(5), 1);
  EXPECT_EQ(bar->ActiveTab(), 0);
  EXPECT_TRUE(two->IsShown());
  EXPECT_FALSE(bar->ViewAt(1)->IsShown());
  // The machine shown gone: the first tab is.
  EXPECT_EQ(bar->CreateMachineTabs({"5"}), 1);
  EXPECT_EQ(bar->ActiveTab(), 0);
  EXPECT_EQ(bar->MachineAt(0), 5);
}

TEST_F(MachinesPane, ASingleMachineIsRefreshedLikeAnyOther) {
  Open({"1"});
  // Renewing the schedule or a new view type reaches a one-machine shop too.
  EXPECT_TRUE(bar->OnActiveTabChanged(0));
  bar->NotifyMachinesBar();
  EXPECT_EQ(shown, (std::vector<int>{1, 1}));
  // And so does the 60 s refill.
  WriteQueueFiles(JoinPath(machines, "1"), {BuildJobFileName(QueueJob(1, 2026, 3, 4, 10, 0, "uno.dst"))});
  EXPECT_TRUE(bar->RefillTab(bar->ActiveTab()));
  EXPECT_EQ(bar->ViewAt(0)->List().GetItemCount(), 1);
  EXPECT_FALSE(bar->RefillTab(1));
}

TEST_F(MachinesPane, AJobOpenedFromAQueueRefillsTheMachineTheWorkOrderNames) {
  WriteFiftyJobs();
  Open({"1", "2", "12"});
  bar->OnActiveTabChanged(1);
  CSimpleDirViewOPE* view = bar->ViewAt(1);
  CFileListCtrl& list = view->List();

  // Nothing selected: nothing opens.
  bool opened = false;
  openJob = [&](const QueuedJobOrder&) {
    opened = true;
    return std::optional<int>();
  };
  view->OnJobDoubleClick();
  EXPECT_FALSE(opened);
  EXPECT_EQ(view->LastDoubleClickedRow(), -1);

  list.SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  std::string path = view->Folder() + list.GetItemText(3, kQueueFullName).utf8_string();
  QueuedJobOrder seen;
  std::vector<bool> busyDuring;
  // The work order moves the job to machine 12, whose tab is the third.
  std::string moved = JoinPath(JoinPath(machines, "12"), BuildJobFileName(QueueJob(12, 2026, 5, 1, 7, 0, "movido.dst")));
  openJob = [&](const QueuedJobOrder& o) {
    seen = o;
    busyDuring = busy;
    EXPECT_TRUE(MoveFile(o.jobPath, moved));
    return std::optional<int>(12);
  };
  view->OnJobDoubleClick();
  EXPECT_EQ(view->LastDoubleClickedRow(), 3);
  EXPECT_EQ(seen.jobPath, path);
  EXPECT_EQ(seen.machineNumber, 2);
  EXPECT_EQ(seen.pieces, 8);
  EXPECT_EQ(seen.hoop, 1);
  EXPECT_EQ(seen.fabric, kFabric);
  EXPECT_EQ(seen.placement, "Pecho Izquierdo");
  EXPECT_EQ(seen.operatorName, "Turno A");
  EXPECT_EQ(seen.client, "Club Norte");
  EXPECT_FALSE(seen.done);
  EXPECT_TRUE(seen.fromExistingJob);
  EXPECT_EQ(busyDuring, std::vector<bool>{true});
  EXPECT_EQ(busy, (std::vector<bool>{true, false}));
  EXPECT_EQ(shown.back(), 12);
  EXPECT_EQ(bar->ActiveTab(), 2) << "the planner shows the active tab's machine: machine 12's tab is chosen";
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(Listed(2).count(BaseName(moved)), 1u);

  // Cancelled: nothing is refilled, and the busy flag is down again. Row 3's job went to machine
  // 12 with the order, so another row, whose job is still there, is opened.
  list.SetItemState(3, 0, wxLIST_STATE_SELECTED);
  list.SetItemState(4, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  ASSERT_TRUE(FileExists(view->Folder() + list.GetItemText(4, kQueueFullName).utf8_string()));
  busy.clear();
  openJob = [](const QueuedJobOrder&) { return std::optional<int>(); };
  view->OnJobDoubleClick();
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

TEST_F(MachinesPane, AJobThatDoesNotReadIsListedWithACrossedThumbnail) {
  std::string folder = JoinPath(machines, "2");
  std::string good = BuildJobFileName(QueueJob(2, 2026, 3, 4, 10, 0, "bueno.dst"));
  std::string bad = BuildJobFileName(QueueJob(2, 2026, 3, 5, 10, 0, "roto.dst"));
  WriteQueueFiles(folder, {good, "suelto.dst"});
  WriteBytes(JoinPath(folder, bad), {0x20, 0x20, 0x20});
  Open({"1", "2"});
  bar->OnActiveTabChanged(1);
  CSimpleDirViewOPE* view = bar->ViewAt(1);
  ASSERT_EQ(view->Rows().size(), 3u);
  ASSERT_TRUE(PumpUntil([&] { return view->ThumbnailsPending() == 0; }));
  CFileListCtrl& list = view->List();
  for (long item = 0; item < list.GetItemCount(); ++item) {
    const CFileListCtrl::Row* row = list.RowAt(item);
    ASSERT_NE(row, nullptr);
    wxImage image = list.Images()->GetBitmap(row->image).ConvertToImage();
    int c = image.GetWidth() / 2;
    bool crossed = image.GetRed(c, c) == 220 && image.GetGreen(c, c) == 30;
    bool isBad = view->Rows()[row->id].fileName == bad;
    EXPECT_EQ(crossed, isBad) << view->Rows()[row->id].fileName;
    EXPECT_EQ(view->DesignProblem(row->id).empty(), !isBad);
    // Choosing the crossed row says why in the status line.
    status.clear();
    list.SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    PumpUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(status.empty(), !isBad) << status.utf8_string();
    list.SetItemState(item, 0, wxLIST_STATE_SELECTED);
  }
  // A design file that is no job shows under its own name.
  EXPECT_EQ(Listed(1).count("suelto.dst"), 1u);
}

TEST_F(MachinesPane, ColumnsSortByWhatTheyHold) {
  std::string folder = JoinPath(machines, "2");
  std::vector<std::string> names;
  const int pieces[] = {100, 9, 20};
  const int days[] = {20, 3, 11};
  for (int i = 0; i < 3; ++i) {
    JobNameFields j = QueueJob(2, 2026, 3, days[i], 10, 0, 'd' + std::to_string(i) + ".dst");
    j.pieces = pieces[i];
    j.stitches = 1000 * (i + 1);
    names.push_back(BuildJobFileName(j));
  }
  WriteQueueFiles(folder, names);
  Open({"1", "2"});
  bar->OnActiveTabChanged(1);
  CFileListCtrl& list = bar->ViewAt(1)->List();
  auto column = [&](int c) {
    std::vector<std::string> out;
    for (long item = 0; item < list.GetItemCount(); ++item) out.push_back(list.GetItemText(item, c).utf8_string());
    return out;
  };
  list.SortByColumn(kQueueTotalStitches, true);  // 100000, 18000, 60000 as numbers
  EXPECT_EQ(column(kQueueTotalStitches), (std::vector<std::string>{"18000", "60000", "100000"}));
  list.SortByColumn(kQueueDate, true);
  EXPECT_EQ(column(kQueueName), (std::vector<std::string>{"D1.DST", "D2.DST", "D0.DST"}));
  list.SortByColumn(kQueueDate, false);
  EXPECT_EQ(column(kQueueName), (std::vector<std::string>{"D0.DST", "D2.DST", "D1.DST"}));
  // A refill keeps the order the user chose.
  bar->RefillTab(1);
  EXPECT_EQ(column(kQueueName), (std::vector<std::string>{"D0.DST", "D2.DST", "D1.DST"}));
  // The row under a position is still the job shown there.
  for (long item = 0; item < list.GetItemCount(); ++item)
    EXPECT_EQ(bar->ViewAt(1)->Rows()[list.RowAt(item)->id].columns[kQueueName], column(kQueueName)[item]);
}

TEST_F(MachinesPane, ThePlannerRangeThumbnailSizeAndCommandLineModeShapeTheFill) {
  std::string folder = JoinPath(machines, "2");
  WriteQueueFiles(folder, {BuildJobFileName(QueueJob(2, 2026, 3, 10, 0, 0, "tarde.dst")),
                           BuildJobFileName(QueueJob(2, 2026, 3, 9, 23, 59, "justo.dst"))});
  Open({"1", "2"});
  range = {static_cast<long>(COleDateTime(2026, 3, 3, 0, 0, 0).m_dt),
           static_cast<long>(COleDateTime(2026, 3, 9, 0, 0, 0).m_dt)};
  thumbnailSize = 64;
  bar->OnActiveTabChanged(1);
  CFileListCtrl& list = bar->ViewAt(1)->List();
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemText(0, kQueueName), "JUSTO.DST");
  EXPECT_EQ(designQuality, true);
  EXPECT_EQ(list.ThumbnailSize(), 64);
  ASSERT_TRUE(PumpUntil([&] { return bar->ViewAt(1)->ThumbnailsPending() == 0; }));
  EXPECT_EQ(list.Images()->GetBitmap(0).GetWidth(), 64);

  // In command-line mode the queue is left as it is.
  commandLine = true;
  range = {};
  bar->RefillTab(1);
  EXPECT_EQ(list.GetItemCount(), 1);
}

TEST_F(MachinesPane, ThePaneCanGoWhileThumbnailsAreBeingDrawn) {
  std::vector<std::string> names = ShuffledQueueNames(2, 150, 5);
  WriteQueueFiles(JoinPath(machines, "2"), names, "logo/Embroidermodder.pes");
  Open({"1", "2"});
  bar->OnActiveTabChanged(1);
  bar->RefillTab(1);  // a second fill supersedes the first one's work
  EXPECT_EQ(bar->ViewAt(1)->List().GetItemCount(), 150);
  frame->Destroy();
  frame = nullptr;
  PumpUntil([] { return false; }, std::chrono::milliseconds(100));
  // Making the pane again over the same folder still works.
  Open({"2"});
  bar->RefillTab(0);
  EXPECT_EQ(bar->ViewAt(0)->List().GetItemCount(), 150);
  EXPECT_TRUE(PumpUntil([&] { return ThumbnailsDone(); }, std::chrono::seconds(30)));
}

}  // namespace
