// The design explorer pane: a folder listed at once with its thumbnails and design data filled as
// the workers read them, a broken design shown as broken among the others, a pick shown on top
// and made the current design, and "Send to Embroidery" opening the work order for it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/ShopSession.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WorkOrderRunner.h"
#include "browser/gui/DesignExplorerBar.h"
#include "browser/gui/DesignListBox.h"
#include "browser/gui/FileShell.h"
#include "browser/gui/SimpleDirView.h"
#include "designs/gui/DesignThumbnail.h"
#include "designs/ThumbnailCache.h"
#include "FrameCommands.h"
#include "GuiPump.h"
#include "Screenshot.h"
#include "support/TempRoot.h"
#include "ui/Tabulador.h"
#include "ui/TipComboBox.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

namespace fs = std::filesystem;
using namespace tolv;

namespace {

const char* const kStar[] = {"Star.10O", "Star.DST", "Star.EXP", "Star.HUS", "Star.dat", "Star.ksm", "Star.pes", "Star.u01"};

class DesignExplorer : public ::testing::Test {
 protected:
  void SetUp() override {
    m_window = new wxFrame(nullptr, wxID_ANY, "explorer", wxDefaultPosition, wxSize(900, 700));
    ExplorerHooks hooks;
    hooks.design = &m_design;
    hooks.folders = &m_folders;
    hooks.stock = &m_stock;
    hooks.thumbnailSize = [this] { return m_iconSize; };
    hooks.setStatusText = [this](const wxString& text) { m_status = text.utf8_string(); };
    hooks.sendToEmbroidery = [this] { ++m_sends; };
    hooks.saveHistory = [this] { ++m_saves; };
    hooks.records = &m_records;
    hooks.chooseFolder = [this](const std::string& start, const std::string&) {
      m_chooseStarts.push_back(start);
      return m_copyTarget;
    };
    hooks.prompts.askYesNo = [](const std::string&) { return true; };
    hooks.prompts.tell = [this](const std::string& text) { m_told.push_back(text); };
    m_bar = new CDesignExplorerBar(m_window, wxID_ANY, hooks, std::make_shared<ThumbnailCache>());
    m_window->Show();
  }
  void TearDown() override {
    m_window->Destroy();
    wxTheApp->ProcessIdle();
  }

  bool AllDrawn() {
    return tolv::testing::PumpUntil([this] { return m_bar->DirView().ThumbnailsPending() == 0; },
                                    std::chrono::seconds(20));
  }
  // Brings a list's tab to the front, as the user sees it before pressing on it; the folder view
  // lists the explorer folder again when its tab shows.
  void ShowTabOf(wxListCtrl& list) {
    m_bar->Tabs().SetSelection(&list == &m_bar->Shell().List() ? 0 : 1);
    ASSERT_TRUE(AllDrawn());
    ASSERT_TRUE(tolv::testing::PumpUntil([&list] { return list.IsShownOnScreen() && list.GetClientSize().y > 20; }));
  }
  // The list position of a row by its real file name.
  long ItemOf(const std::string& name) {
    CSimpleDirView& view = m_bar->DirView();
    for (size_t id = 0; id < view.Entries().size(); ++id)
      if (view.Entries()[id].name == name) return view.List().ItemOfRow(id);
    return -1;
  }
  // A row's text in a column (the icon views show only the first).
  wxString Cell(long item, int column) {
    const CFileListCtrl::Row* row = m_bar->DirView().List().RowAt(item);
    return row && column < static_cast<int>(row->cells.size()) ? row->cells[column] : wxString();
  }

  tolv::testing::TempRoot m_root;
  CDesignState m_design;
  CExplorerFolders m_folders;
  CShopRecords m_records{""};
  std::optional<std::string> m_copyTarget;  // the folder the user picks; none is a cancel
  std::vector<std::string> m_chooseStarts, m_told;
  CThreadStock m_stock;
  int m_iconSize = 32;
  std::string m_status;
  int m_sends = 0, m_saves = 0;
  wxFrame* m_window = nullptr;
  CDesignExplorerBar* m_bar = nullptr;
};

// A point of the list that lies on the item, as the list itself finds it.
wxPoint PointOn(wxListCtrl& list, long item) {
  const wxSize size = list.GetClientSize();
  for (int y = 0; y < size.y; y += 2)
    for (int x = 4; x < size.x; x += 8) {
      int flags = 0;
      if (list.HitTest(wxPoint(x, y), flags) == item) return {x, y};
    }
  return {-1, -1};
}

// The events the toolkit hands the list for a press: a button at an item, a drag begun on it.
void Button(wxListCtrl& list, wxEventType type, long item) {
  wxMouseEvent event(type);
  event.SetPosition(PointOn(list, item));
  event.SetEventObject(&list);
  list.GetEventHandler()->ProcessEvent(event);
}
void BeginDrag(wxListCtrl& list, wxEventType type, long item) {
  wxListEvent event(type, list.GetId());
  event.SetEventObject(&list);
  event.m_itemIndex = item;
  list.GetEventHandler()->ProcessEvent(event);
}

void SelectOnly(wxListCtrl& list, const std::vector<long>& items) {
  for (long i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, wxLIST_STATE_SELECTED);
  for (long i : items) list.SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST_F(DesignExplorer, TheSamplesFolderListsEveryDesignWithItsData) {
  const std::string folder = tolv::testing::SamplePath("star");
  m_bar->ShowFolder(folder);
  CSimpleDirView& view = m_bar->DirView();
  ASSERT_EQ(view.List().GetItemCount(), 8);
  ASSERT_TRUE(AllDrawn());
  for (const char* name : kStar) {
    long item = ItemOf(name);
    ASSERT_GE(item, 0) << name;
    EXPECT_EQ(Cell(item, kColName), "  STAR") << name;
    EXPECT_GT(std::stol(Cell(item, kColStitches).ToStdString()), 0) << name;
    EXPECT_GE(std::stoi(Cell(item, kColColor).ToStdString()), 1) << name;
    EXPECT_GT(std::stod(Cell(item, kColWidth).ToStdString()), 0.0) << name;
    EXPECT_GT(std::stod(Cell(item, kColHeight).ToStdString()), 0.0) << name;
    EXPECT_FALSE(Cell(item, kColDate).empty()) << name;
    EXPECT_TRUE(Cell(item, kColTime).Matches("??:?? ")) << name << " " << Cell(item, kColTime);
    EXPECT_TRUE(view.DesignProblem(view.List().RowAt(item)->id).empty()) << name;
  }
  EXPECT_EQ(Cell(ItemOf("Star.DST"), kColFormat), "Tajima");
  EXPECT_EQ(Cell(ItemOf("Star.u01"), kColFormat), "Barudan2");
  EXPECT_EQ(m_folders.m_strExplorerDir, folder);
  // The history keeps the folder as it is written.
  ASSERT_FALSE(m_bar->History().empty());
  EXPECT_EQ(m_bar->History().front(), folder);
  EXPECT_GE(m_saves, 1);

  // A pick shows the design on top and makes it current, by its real path.
  view.List().SetItemState(ItemOf("Star.DST"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  view.OnClickRow(ItemOf("Star.DST"));
  EXPECT_EQ(m_design.m_strCurrentDesign, folder + "/Star.DST");
  ASSERT_EQ(m_bar->DesignList().GetCount(), 1);
  EXPECT_EQ(m_bar->DesignList().Item()->at(CDesignListBox::kPath), folder + "/Star.DST");
  EXPECT_EQ(m_bar->DesignList().Item()->at(CDesignListBox::kName), "  STAR");
  EXPECT_FALSE(m_bar->DesignList().DesignColours().empty());
  view.OnDblClkRow(ItemOf("Star.DST"));
  EXPECT_EQ(m_sends, 1);

  m_bar->Tabs().SetSelection(1);
  view.SetViewStyle(0);  // details: the thumbnails beside their data
  ASSERT_TRUE(AllDrawn());
  EXPECT_EQ(view.List().GetItemText(ItemOf("Star.DST"), kColFormat), "Tajima");
  m_bar->Refresh();
  m_bar->Update();
  tolv::testing::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
  tolv::testing::SaveScreenshot(m_window, "design-explorer.png");
}

// The pane makes its design thumbnail control (id 110) with no size and is its host. Painted, the
// control shows the folder view's selected row on top and makes it the current design by its real
// path; with nothing selected the current design's row stays, a design picked in the shell keeps
// its place on top, and a hidden pane changes nothing.
TEST_F(DesignExplorer, TheThumbnailControlShowsTheSelectedRowOnTop) {
  auto* thumbnail = dynamic_cast<CDesignThumbnail*>(m_bar->FindWindow(CDesignThumbnail::kControlId));
  ASSERT_NE(thumbnail, nullptr);
  const std::string folder = tolv::testing::SamplePath("star");
  m_bar->ShowFolder(folder);
  ShowTabOf(m_bar->DirView().List());
  EXPECT_EQ(thumbnail->GetSize(), wxSize(0, 0));  // laid out with the rest, never sized
  auto paint = [thumbnail] {
    wxBitmap bitmap(8, 8);
    wxMemoryDC dc(bitmap);
    thumbnail->Paint(dc);
  };
  auto shown = [this](CDesignListBox::Slot slot) {
    return m_bar->DesignList().GetCount() == 1 ? m_bar->DesignList().Item()->at(slot) : std::string("(empty)");
  };
  // Selecting a row shows it as a click does; the box is emptied after it, so what comes back is
  // the control's doing.
  wxListCtrl& list = m_bar->DirView().List();
  SelectOnly(list, {ItemOf("Star.pes")});
  m_bar->DesignList().ResetContent();
  m_design.m_strCurrentDesign = " ";
  paint();
  EXPECT_EQ(shown(CDesignListBox::kPath), folder + "/Star.pes");
  EXPECT_EQ(shown(CDesignListBox::kName), "  STAR");
  EXPECT_EQ(shown(CDesignListBox::kFormat), "Brother");
  EXPECT_EQ(m_design.m_strCurrentDesign, folder + "/Star.pes");

  SelectOnly(list, {});
  m_bar->DesignList().ResetContent();
  paint();
  EXPECT_EQ(shown(CDesignListBox::kPath), folder + "/Star.pes");
  EXPECT_EQ(m_design.m_strCurrentDesign, folder + "/Star.pes");

  const std::string elsewhere = tolv::testing::SamplePath("logo/Embroidermodder.dst");
  ASSERT_TRUE(m_bar->ShowDesign(elsewhere));
  paint();
  EXPECT_EQ(shown(CDesignListBox::kPath), elsewhere);
  EXPECT_EQ(m_design.m_strCurrentDesign, elsewhere);

  SelectOnly(list, {ItemOf("Star.DST")});
  m_bar->DesignList().ResetContent();
  m_window->Hide();
  paint();
  EXPECT_EQ(shown(CDesignListBox::kPath), "(empty)");
}

TEST_F(DesignExplorer, ABrokenFileShowsAsBrokenAndTheRestList) {
  const std::string folder = m_root / "Bordados";
  fs::create_directories(folder);
  for (const char* name : {"Star.DST", "Star.pes"}) fs::copy_file(tolv::testing::SamplePath("star/") + name, folder + "/" + name);
  std::ofstream(folder + "/Roto.dst", std::ios::binary) << "not a design";
  std::ofstream(folder + "/notes.txt") << "x";
  m_bar->ShowFolder(folder);
  ASSERT_EQ(m_bar->DirView().List().GetItemCount(), 3);
  ASSERT_TRUE(AllDrawn());
  long broken = ItemOf("Roto.dst");
  ASSERT_GE(broken, 0);
  EXPECT_TRUE(Cell(broken, kColDescription).StartsWith("NO SE PUDO LEER")) << Cell(broken, kColDescription);
  EXPECT_FALSE(m_bar->DirView().DesignProblem(m_bar->DirView().List().RowAt(broken)->id).empty());
  EXPECT_GT(std::stol(Cell(ItemOf("Star.pes"), kColStitches).ToStdString()), 0);
  // Picking the broken row says why in the status line; the explorer's own pick refuses it.
  m_bar->DirView().OnClickRow(broken);
  EXPECT_NE(m_status.find("Roto.dst"), std::string::npos);
  m_design.m_strCurrentDesign = " ";
  EXPECT_FALSE(m_bar->ShowDesign(folder + "/Roto.dst"));
  EXPECT_EQ(m_design.m_strCurrentDesign, " ");
}

// A refill replaces the rows at once; thumbnails of the old fill never land in the new one.
TEST_F(DesignExplorer, ThumbnailSizeRefillsAndTheHistoryIgnoresCaseWhenLookingUp) {
  const std::string folder = tolv::testing::SamplePath("star");
  m_bar->ShowFolder(folder);
  m_iconSize = 64;
  m_bar->ShowExplorerFolder();
  ASSERT_TRUE(AllDrawn());
  EXPECT_EQ(m_bar->DirView().List().ThumbnailSize(), 64);
  EXPECT_EQ(m_bar->DirView().List().GetItemCount(), 8);

  m_bar->ShowFolder(tolv::testing::SamplePath("logo"));
  const size_t entries = m_bar->History().size();
  std::string upper = folder;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  m_bar->ShowFolder(upper);  // begins an entry whatever the case: no new entry
  EXPECT_EQ(m_bar->History().size(), entries);
}

TEST_F(DesignExplorer, ShellPicksShowTheDesignAndSendOnlyDesigns) {
  const std::string folder = m_root / "shell";
  fs::create_directories(folder + "/sub");
  fs::copy_file(tolv::testing::SamplePath("star/Star.DST"), folder + "/ROSE.DST");
  fs::copy_file(tolv::testing::SamplePath("star/Star.u01"), folder + "/FLOR.U01");
  std::ofstream(folder + "/notes.txt") << "x";
  std::ofstream(folder + "/a.dst.bak") << "x";
  CFileShell& shell = m_bar->Shell();
  shell.DisplayFolder(folder);
  std::vector<std::string> names;
  for (const CFileShell::Item& item : shell.Items()) names.push_back(item.name);
  // A Barudan U design is listed here as in the folder view.
  EXPECT_EQ(names, (std::vector<std::string>{"sub", "a.dst.bak", "FLOR.U01", "ROSE.DST"}));
  shell.OnClickItem(3);
  EXPECT_EQ(m_bar->DesignList().Item()->at(CDesignListBox::kName), "ROSE.DST");
  EXPECT_EQ(m_bar->DesignList().Item()->at(CDesignListBox::kFormat), "DST");
  EXPECT_EQ(m_design.m_strCurrentDesign, folder + "/ROSE.DST");
  shell.OnClickItem(2);
  EXPECT_EQ(m_bar->DesignList().Item()->at(CDesignListBox::kFormat), "U01");
  EXPECT_EQ(m_design.m_strCurrentDesign, folder + "/FLOR.U01");
  shell.OnDblClk(1);  // a.dst.bak: listed, never sent
  EXPECT_EQ(m_sends, 0);
  shell.OnDblClk(3);
  EXPECT_EQ(m_sends, 1);
  shell.OnDblClk(2);
  EXPECT_EQ(m_sends, 2);
  shell.OnDblClk(0);  // a folder opens, and still becomes the current path
  EXPECT_EQ(shell.CurrentFolder(), folder + "/sub");
  EXPECT_EQ(m_design.m_strCurrentDesign, folder + "/sub");

  // Activating the folder view lists the shell's folder.
  m_bar->Tabs().SetSelection(1);
  m_bar->OnTabChanged();
  EXPECT_EQ(m_folders.m_strExplorerDir, folder + "/sub/");
}

// Whichever tab becomes active, the current selection comes from the explorer from then on, not
// from a machine's queue.
TEST_F(DesignExplorer, ChangingTabLetsTheMachineGo) {
  for (int tab : {1, 0, 2}) {
    SCOPED_TRACE(tab);
    m_records.m_strMachineLabel = "Maquina";
    m_records.m_strCurrentMachine = "3";
    m_bar->Tabs().SetSelection(tab);
    m_bar->OnTabChanged();
    EXPECT_EQ(m_records.m_strMachineLabel, "Bordado");
    EXPECT_EQ(m_records.m_strCurrentMachine, "");
  }
}

// A drag out of either list, with either button, copies the selected design files to the folder
// the user picks, and the folder view lists the explorer folder again; a cancel copies nothing.
TEST_F(DesignExplorer, DraggingOutOfEitherListCopiesTheSelectedFiles) {
  const std::string from = m_root / "origen";
  fs::create_directories(from + "/sub");
  fs::copy_file(tolv::testing::SamplePath("star/Star.DST"), from + "/ROSE.DST");
  fs::copy_file(tolv::testing::SamplePath("star/Star.pes"), from + "/b.pes");
  fs::copy_file(tolv::testing::SamplePath("star/Star.u01"), from + "/FLOR.U01");
  m_bar->ShowFolder(from);
  ASSERT_TRUE(AllDrawn());
  CFileShell& shell = m_bar->Shell();
  shell.DisplayFolder(from);
  auto shellItem = [&](const std::string& name) {
    for (size_t i = 0; i < shell.Items().size(); ++i)
      if (shell.Items()[i].name == name) return static_cast<long>(i);
    return -1L;
  };
  struct Case {
    bool shellList;
    wxEventType begin, release;
    std::vector<std::string> picked;
    std::vector<std::string> copied;
  } cases[] = {
      {false, wxEVT_LIST_BEGIN_DRAG, wxEVT_LEFT_UP, {"ROSE.DST", "b.pes"}, {"ROSE.DST", "b.pes"}},
      {false, wxEVT_LIST_BEGIN_RDRAG, wxEVT_RIGHT_UP, {"FLOR.U01"}, {"FLOR.U01"}},
      {true, wxEVT_LIST_BEGIN_DRAG, wxEVT_LEFT_UP, {"ROSE.DST"}, {"ROSE.DST"}},
      // A folder among the selection is not a design file: it is left where it is.
      {true, wxEVT_LIST_BEGIN_RDRAG, wxEVT_RIGHT_UP, {"sub", "FLOR.U01", "b.pes"}, {"FLOR.U01", "b.pes"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const std::string to = m_root / ("destino" + std::to_string(n++));
    fs::create_directories(to);
    wxListCtrl& list = c.shellList ? shell.List() : static_cast<wxListCtrl&>(m_bar->DirView().List());
    ShowTabOf(list);
    std::vector<long> items;
    for (const std::string& name : c.picked) items.push_back(c.shellList ? shellItem(name) : ItemOf(name));
    ASSERT_EQ(std::count(items.begin(), items.end(), -1L), 0);
    SelectOnly(list, items);
    m_chooseStarts.clear();
    // Cancelled: nothing is copied.
    m_copyTarget.reset();
    BeginDrag(list, c.begin, items.front());
    Button(list, c.release, items.front());
    EXPECT_EQ(m_chooseStarts.size(), 1u);
    EXPECT_TRUE(FilesIn(to).empty());
    // A folder picked: the files are copied; the dialog starts at the explorer folder.
    if (c.shellList) SelectOnly(shell.List(), items);
    m_copyTarget = to;
    BeginDrag(list, c.begin, items.front());
    Button(list, c.release, items.front());
    ASSERT_EQ(m_chooseStarts.size(), 2u);
    EXPECT_EQ(m_chooseStarts[1], m_folders.m_strExplorerDir);
    std::vector<std::string> expected = c.copied;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(to), expected);
    EXPECT_TRUE(m_told.empty());
    // The release ended the drag: a later release copies nothing more.
    Button(list, c.release, items.front());
    EXPECT_EQ(m_chooseStarts.size(), 2u);
  }
}

// A click on the row or item that is already selected shows its design again, in both lists.
TEST_F(DesignExplorer, AClickOnTheSelectedRowShowsItAgain) {
  const std::string folder = m_root / "flores";
  fs::create_directories(folder);
  fs::copy_file(tolv::testing::SamplePath("star/Star.DST"), folder + "/ROSE.DST");
  fs::copy_file(tolv::testing::SamplePath("star/Star.pes"), folder + "/b.pes");
  m_bar->ShowFolder(folder);
  ASSERT_TRUE(AllDrawn());
  CFileShell& shell = m_bar->Shell();
  shell.DisplayFolder(folder);
  struct Case {
    wxListCtrl* list;
    long item;
  } cases[] = {{&m_bar->DirView().List(), -1}, {&shell.List(), 1}};
  ShowTabOf(m_bar->DirView().List());
  cases[0].item = ItemOf("ROSE.DST");
  ASSERT_EQ(shell.Items()[1].name, "ROSE.DST");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list == &shell.List() ? "shell" : "folder view");
    ShowTabOf(*c.list);
    SelectOnly(*c.list, {c.item});
    // Something else was shown since (the other list, a machine's job).
    m_design.m_strCurrentDesign = " ";
    m_bar->DesignList().ResetContent();
    // The list lays its items out when it is next idle.
    ASSERT_TRUE(tolv::testing::PumpUntil([&] {
      wxTheApp->ProcessIdle();
      return PointOn(*c.list, c.item) != wxPoint(-1, -1);
    }));
    Button(*c.list, wxEVT_LEFT_DOWN, c.item);
    Button(*c.list, wxEVT_LEFT_UP, c.item);
    EXPECT_EQ(m_design.m_strCurrentDesign, folder + "/ROSE.DST");
    ASSERT_EQ(m_bar->DesignList().GetCount(), 1);
    EXPECT_EQ(m_bar->DesignList().Item()->at(CDesignListBox::kPath), folder + "/ROSE.DST");
    // A press that ends on another row is no click.
    m_design.m_strCurrentDesign = " ";
    Button(*c.list, wxEVT_LEFT_DOWN, c.item);
    Button(*c.list, wxEVT_LEFT_UP, c.item == 0 ? 1 : 0);
    EXPECT_EQ(m_design.m_strCurrentDesign, " ");
  }
}

// The pane in the main window: a design picked there goes to a new work order.
TEST(DesignExplorerInFrame, SendToEmbroideryOpensTheWorkOrderForThePickedDesign) {
  tolv::testing::TempRoot root;
  CMemorySettingsStore settings;
  CEmbroideryManagerCore app;
  app.StartUp(std::make_unique<CMemorySettingsStore>(settings), {}, 2026);
  auto* frame = new CMainFrame(app);
  ASSERT_TRUE(frame->IsCreated());
  frame->Show();
  CDesignExplorerBar* bar = frame->ExplorerBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(frame->PaneWindow(PaneSlot::kExplorer), bar);
  const std::string folder = tolv::testing::SamplePath("shamrockin");
  bar->ShowFolder(folder);
  ASSERT_TRUE(tolv::testing::PumpUntil([bar] { return bar->DirView().ThumbnailsPending() == 0; },
                                       std::chrono::seconds(20)));
  CSimpleDirView& view = bar->DirView();
  long item = -1;
  for (size_t id = 0; id < view.Entries().size(); ++id)
    if (view.Entries()[id].name == "shamrockin.pes") item = view.List().ItemOfRow(id);
  ASSERT_GE(item, 0);
  view.OnClickRow(item);
  const std::string design = folder + "/shamrockin.pes";
  EXPECT_EQ(frame->Session().Design().m_strCurrentDesign, design);
  bool seen = false;
  wxTheApp->CallAfter([&] {
    CWorkOrderDlg* dlg = RunningWorkOrder();
    ASSERT_NE(dlg, nullptr);
    seen = true;
    EXPECT_TRUE(dlg->WorkOrder()->HasDesign()) << dlg->WorkOrder()->DesignProblem();
    EXPECT_EQ(dlg->WorkOrder()->DesignPath(), design);
    dlg->WorkOrder()->OnExit();
  });
  tolv::testing::SendCommand(frame, cmd::kSendToEmbroidery);
  EXPECT_TRUE(seen);

  // Details puts the folder view in the report.
  frame->SetDesignViewStyle(0);
  EXPECT_EQ(view.ViewStyle(), 0);
  // A tab change in the pane lets the main window's machine go.
  bar->Tabs().SetSelection(1);
  bar->OnTabChanged();
  EXPECT_EQ(frame->Session().Records().m_strMachineLabel, "Bordado");
  EXPECT_EQ(frame->Session().Records().m_strCurrentMachine, "");
  frame->Destroy();
  wxTheApp->ProcessIdle();
  app.ShutDown();
}
