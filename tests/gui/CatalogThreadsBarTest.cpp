// The maker catalog panes over the charts the program ships: their tabs, putting threads into the
// stock, the marks that follow the stock, and the thread data command; and a picture of the thread
// group with a maker tab shown.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/toolbar.h>

#include <deque>

#include "colours/CatalogTable.h"
#include "colours/ThreadChart.h"
#include "colours/ThreadChartSource.h"
#include "colours/gui/CatalogThreadsBar.h"
#include "colours/gui/StockThreadsBar.h"
#include "GuiPump.h"
#include "Screenshot.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/RecordingSound.h"
#include "support/TempRoot.h"

namespace tolv {
namespace {

using Cmd = CStockThreadsBar::Command;

class AnsweringPrompts final : public IStockPrompts {
 public:
  // Answers are used front first, one per question; once the queue is empty every further question
  // is answered no. For example, {true} answers the first question yes and any later one no.
  std::deque<bool> yesNo;
  // Each question's text, in the order asked, so tests can count prompts (All to Stock expects
  // exactly one).
  std::vector<std::string> asked;
  bool AskYesNo(const std::string& question) override {
    asked.push_back(question);
    // The front is read before it is popped; an empty queue yields false and pops nothing.
    bool answer = !yesNo.empty() && yesNo.front();
    if (!yesNo.empty()) yesNo.pop_front();
    return answer;
  }
  SaveAnswer AskSaveChanges(const std::string&) override { return SaveAnswer::Discard; }
  void ShowMessage(const std::string&) override {}
  std::optional<COLORREF> ChooseColour(COLORREF) override { return std::nullopt; }
  std::optional<std::string> ChooseCatalogFile(const std::string&) override { return std::nullopt; }
};

// Each test gets its own temp root holding the shipped thread charts, a stock reading that
// directory, and a sound player whose output is recorded. Open then builds a frame with a notebook
// holding the stock pane and one catalog pane per catalog spec.
class CatalogPanes : public ::testing::Test {
 protected:
  testing::TempRoot root;
  std::string hilos = root / "Tolvarine/Hilos";
  testing::RecordingSoundOutput speaker;
  // Members are initialised in declaration order, so speaker exists before sound is built on it.
  CSoundPlayer sound{speaker};
  CThreadStock stock;
  AnsweringPrompts prompts;
  wxFrame* frame = nullptr;
  wxAuiNotebook* group = nullptr;
  CStockThreadsBar* stockPane = nullptr;
  // Non-owning pointers keyed by catalog kind; once each page is added, the notebook owns its
  // window.
  std::map<CatalogKind, CCatalogThreadsBar*> panes;

  void SetUp() override {
    // An ASSERT in SetUp ends the test before the copy loop if the directory cannot be made.
    ASSERT_TRUE(MakeDirectories(hilos));
    // The charts a new install gets.
    for (const ShippedChart& chart : ShippedCharts())
      ASSERT_TRUE(CopyFileSafely(std::string(TOLVARINE_SOURCE_DIR) + "/res/Hilos/" + chart.file,
                                 hilos + "/" + chart.file));
    stock.SetThreadsDir(hilos);
    // Sound is on so that the added and refused sounds reach speaker.played, which the tests
    // compare.
    sound.SetEnabled(true);
  }
  void TearDown() override {
    // frame stays null when a test never calls Open; ProcessIdle runs the deferred Destroy before
    // the next test.
    if (frame) frame->Destroy();
    wxTheApp->ProcessIdle();
  }
  // Tests that prepare the stock or its Stock.tdb file do so before calling Open.
  void Open() {
    frame = new wxFrame(nullptr, wxID_ANY, "threads", wxDefaultPosition, wxSize(420, 640));
    group = new wxAuiNotebook(frame, wxID_ANY);
    stockPane = new CStockThreadsBar(group, stock, sound);
    stockPane->SetPrompts(&prompts);
    group->AddPage(stockPane, "Inventory");
    for (const CatalogSpec& spec : CatalogSpecs()) {
      // The pane stays in the unique_ptr until Create succeeds, so a failed ASSERT frees it;
      // release then hands it to the notebook.
      std::unique_ptr<CCatalogThreadsBar> pane = NewCatalogThreadsBar(spec.kind);
      ASSERT_TRUE(pane->Create(group, stock, sound, wxID_ANY));
      pane->SetPrompts(&prompts);
      panes[spec.kind] = pane.get();
      group->AddPage(pane.release(), spec.brand);
    }
    stock.RebuildStockPalette();
    frame->Show();
    // The predicate never becomes true, so this just runs events for 60 ms to let the frame show
    // and lay out.
    testing::PumpUntil([] { return false; }, std::chrono::milliseconds(60));
  }
  // map::at throws std::out_of_range for a kind that has no pane.
  CCatalogThreadsBar& Pane(CatalogKind kind) { return *panes.at(kind); }
  size_t StockCount() const { return stock.List().GetCount(); }
};

TEST_F(CatalogPanes, TabsFollowTheChartsFound) {
  Open();
  struct Expect {
    CatalogKind kind;
    // Each pair is a tab label and its expected row count; an empty list means the pane shows no
    // tabs at all.
    std::vector<std::pair<std::string, size_t>> tabs;  // label, rows
  } expected[] = {
      {CatalogKind::Brother, {{"Default", 61}, {"Country", 61}}},
      {CatalogKind::Coats, {{"Sylko Polyester", 0}, {"Alcazar", 500}, {"Sylko", 399}}},
      {CatalogKind::Gunold, {{"Cotty", 0}, {"Sulky", 289}}},
      {CatalogKind::Madeira,
       {{"Sticku 30 (Rayon)", 0}, {"Classic 40 (Rayon)", 0}, {"Polyneon", 349},
        {"Toledo 60 (Rayon)", 0}, {"Rayon", 357}}},
      {CatalogKind::Marathon, {{"Poliester", 301}, {"Rayon", 384}, {"Metalico", 0}}},
      {CatalogKind::Prime, {}},  // no chart, no tab
      {CatalogKind::House, {{"Merlow", 30}}},
  };
  for (const Expect& e : expected) {
    CCatalogThreadsBar& pane = Pane(e.kind);
    ASSERT_EQ(pane.TabCount(), e.tabs.size()) << pane.Brand();
    for (size_t i = 0; i < e.tabs.size(); ++i) {
      EXPECT_EQ(pane.TabLabel(i), e.tabs[i].first) << pane.Brand();
      EXPECT_EQ(pane.TabList(i)->Rows().GetCount(), e.tabs[i].second) << e.tabs[i].first;
      EXPECT_EQ(pane.TabList(i)->Rows().m_strBrand, pane.Brand());
    }
  }
  EXPECT_EQ(Pane(CatalogKind::House).TabList(0)->Rows().GetAt(29).m_strCode, "00029");
  // A pane with charts keeps a 200x200 minimum size; Prime, with none, keeps 150x150.
  EXPECT_EQ(Pane(CatalogKind::Brother).PaneInfo().min_size, wxSize(200, 200));
  EXPECT_EQ(Pane(CatalogKind::Prime).PaneInfo().min_size, wxSize(150, 150));

  // Prime without its chart: every command is off and does nothing.
  CCatalogThreadsBar& prime = Pane(CatalogKind::Prime);
  for (int id : {Cmd::ID_THREAD_TO_STOCK, Cmd::ID_ALL_TO_STOCK, Cmd::ID_EDIT_THREAD})
    EXPECT_FALSE(prime.IsCommandEnabled(id)) << id;
  prime.AllToStock();
  prime.ThreadToStock();
  // Neither call asked a question, and the count below shows nothing was added.
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(StockCount(), 30u);
}

TEST_F(CatalogPanes, AThreadGoesIntoTheStockOnceWithThePanesBrand) {
  // The stock already holds a thread, so each case measures the count against its own before
  // value.
  stock.List().AddThread(1, "Mine", "1", 0, "x", "x", 0, 0, 0, "-", 0);
  Open();
  struct Case {
    CatalogKind kind;
    size_t tab;
    int row;
    const char* maker;
  } cases[] = {{CatalogKind::Marathon, 1, 4, "Marathon"}, {CatalogKind::House, 0, 27, "Merlow"}};
  for (const Case& c : cases) {
    CCatalogThreadsBar& pane = Pane(c.kind);
    pane.SelectTab(c.tab);
    CThreadRowList& rows = pane.ActiveList()->Rows();
    rows.SetCurSel(c.row);
    const size_t before = StockCount();
    // Cleared so that only this case's two sounds are compared.
    speaker.played.clear();
    EXPECT_TRUE(pane.IsCommandEnabled(Cmd::ID_THREAD_TO_STOCK));
    pane.ThreadToStock();
    // Once the selected row is in the stock, the command turns off.
    EXPECT_FALSE(pane.IsCommandEnabled(Cmd::ID_THREAD_TO_STOCK));
    pane.ThreadToStock();  // already in the stock
    // The repeated call plays the refused sound and adds nothing, so the count rises by one only.
    EXPECT_EQ(speaker.played, (std::vector<int>{kSoundThreadToStock, kSoundThreadRefused}));
    ASSERT_EQ(StockCount(), before + 1);
    // The new thread is appended, so it sits at index before.
    const CThreadItem& added = stock.List().GetAt(before);
    EXPECT_EQ(added.m_strCode, rows.GetAt(static_cast<size_t>(c.row)).m_strCode);
    EXPECT_EQ(added.m_strMaker, c.maker);
    EXPECT_EQ(added.m_strNote, "-");
    EXPECT_EQ(rows.GetAt(static_cast<size_t>(c.row)).m_bInStock, 1);
  }
  EXPECT_EQ(Pane(CatalogKind::House).TabList(0)->Rows().GetAt(27).m_strMaker, "N/A");
}

TEST_F(CatalogPanes, MarksFollowEveryChangeOfTheStock) {
  // A thread already in the saved stock is marked from the start.
  std::vector<CThreadItem> sulky;
  ASSERT_TRUE(ReadThreadChart(hilos + "/Gunold & Stickma-Sulky.tdb", ChartRowStyle::Catalog, sulky));
  // Stock.tdb is written holding only Sulky row 3, as a one-element span, before Open reads it.
  ASSERT_TRUE(WriteThreadChart(hilos + "/Stock.tdb", "Stock", {&sulky[3], 1}));
  Open();
  CThreadRowList& tab = Pane(CatalogKind::Gunold).TabList(1)->Rows();
  EXPECT_EQ(tab.GetAt(3).m_bInStock, 1);

  // Deleted from the stock: the mark goes.
  prompts.yesNo = {true};
  stock.List().SetCurSel(0);
  stockPane->DeleteThread();
  EXPECT_EQ(tab.GetAt(3).m_bInStock, 0);

  // Put in by a double-click's way, then the stock cleared: no pane keeps a mark.
  Pane(CatalogKind::Gunold).SelectTab(1);
  tab.SetCurSel(5);
  Pane(CatalogKind::Gunold).ThreadToStock();
  EXPECT_EQ(tab.GetAt(5).m_bInStock, 1);
  // This yes answers the clear-stock confirmation.
  prompts.yesNo = {true};
  stockPane->ClearStock();
  // Every row of every tab of every pane is checked, not only the Gunold tab.
  for (auto& [kind, pane] : panes)
    for (size_t t = 0; t < pane->TabCount(); ++t)
      for (const CThreadItem& row : pane->TabList(t)->Rows().Rows())
        ASSERT_EQ(row.m_bInStock, 0) << pane->Brand();
}

TEST_F(CatalogPanes, AllToStockAsksFirstAndRefreshesTheMarks) {
  Open();
  CCatalogThreadsBar& brother = Pane(CatalogKind::Brother);
  brother.SelectTab(1);
  // Answering no leaves the stock untouched; only the single question is recorded.
  prompts.yesNo = {false};
  brother.AllToStock();
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_EQ(StockCount(), 30u);  // No: the stock as it was

  prompts.yesNo = {true};
  speaker.played.clear();
  brother.AllToStock();
  // The count is 61, the Country tab's row count, not 30 + 61, and the first thread carries the
  // Brother maker.
  ASSERT_EQ(StockCount(), 61u);
  EXPECT_EQ(stock.List().GetAt(0).m_strMaker, "Brother");
  // No sound is played for All to Stock.
  EXPECT_TRUE(speaker.played.empty());
  for (const CThreadItem& row : brother.TabList(1)->Rows().Rows()) EXPECT_EQ(row.m_bInStock, 1);
  // The first tab holds other threads; the house chart none of them.
  for (const CThreadItem& row : Pane(CatalogKind::House).TabList(0)->Rows().Rows())
    EXPECT_EQ(row.m_bInStock, 0);
}

TEST_F(CatalogPanes, InformationEditsCodeAndNameOnly) {
  Open();
  CCatalogThreadsBar& madeira = Pane(CatalogKind::Madeira);
  madeira.SelectTab(4);
  CThreadRowList& rows = madeira.ActiveList()->Rows();
  // With no selected row the command is off.
  EXPECT_FALSE(madeira.IsCommandEnabled(Cmd::ID_EDIT_THREAD));  // no row selected
  rows.SetCurSel(2);
  const CThreadItem before = rows.GetAt(2);
  ThreadDataFields shown;
  // The editor is replaced by a lambda that records the fields shown, writes new ones and returns
  // true to accept them.
  madeira.SetThreadDataEditor([&](wxWindow*, ThreadDataFields& fields) {
    shown = fields;
    // The name is 80 characters long so the check below sees it cut to kChartFieldMaxChars; the
    // typed maker and material must be ignored.
    fields = {"C-77", std::string(80, 'x'), "typed maker", "typed material"};
    return true;
  });
  EXPECT_TRUE(madeira.IsCommandEnabled(Cmd::ID_EDIT_THREAD));
  madeira.EditThreadData();
  EXPECT_EQ(shown.code, before.m_strCode);
  EXPECT_EQ(shown.name, before.m_strName);
  // The dialog shows the pane's brand and its tab's material, not values from the row itself.
  EXPECT_EQ(shown.maker, "Madeira");
  EXPECT_EQ(shown.material, "Rayon");
  EXPECT_EQ(rows.GetAt(2).m_strCode, "C-77");
  EXPECT_EQ(rows.GetAt(2).m_strName, std::string(kChartFieldMaxChars, 'x'));
  EXPECT_EQ(rows.GetAt(2).m_strMaker, before.m_strMaker);
  EXPECT_EQ(rows.GetAt(2).m_strMaterial, before.m_strMaterial);
}

TEST_F(CatalogPanes, ContextMenuAndToolbarCommands) {
  Open();
  CCatalogThreadsBar& coats = Pane(CatalogKind::Coats);
  std::unique_ptr<wxMenu> menu = coats.MakeContextMenu();
  std::vector<std::string> items;
  for (wxMenuItem* item : menu->GetMenuItems())
    items.push_back(item->IsSeparator() ? "-" : item->GetItemLabelText().utf8_string());
  EXPECT_EQ(items, (std::vector<std::string>{"Thread to Stock", "All to Stock", "-", "Information"}));
  EXPECT_EQ(coats.m_wndToolBar->GetToolsCount(), 2u);

  coats.SelectTab(1);
  prompts.yesNo = {true};
  // A menu event sent through the pane's handler runs All to Stock as a menu click would; the
  // Alcazar tab's 500 rows become the stock.
  wxCommandEvent all(wxEVT_MENU, Cmd::ID_ALL_TO_STOCK);
  coats.GetEventHandler()->ProcessEvent(all);
  EXPECT_EQ(StockCount(), 500u);
}

TEST_F(CatalogPanes, ScreenshotOfTheThreadGroupWithAMakerTab) {
  Open();
  // The Madeira pane's page is brought to the front of the notebook.
  for (size_t i = 0; i < group->GetPageCount(); ++i)
    if (group->GetPage(i) == &Pane(CatalogKind::Madeira)) group->SetSelection(i);
  Pane(CatalogKind::Madeira).SelectTab(4);
  CThreadRowList& rows = Pane(CatalogKind::Madeira).ActiveList()->Rows();
  rows.SetCurSel(1);
  // One thread is put in the stock so a mark shows, then a different row is selected.
  Pane(CatalogKind::Madeira).ThreadToStock();
  rows.SetCurSel(3);
  Pane(CatalogKind::Madeira).ActiveList()->ScrollToRow(0);
  frame->Raise();
  frame->Refresh();
  // Pumping both before and after Update lets the refresh and any repaint it starts finish.
  testing::PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  frame->Update();
  testing::PumpUntil([] { return false; }, std::chrono::milliseconds(300));

  // The window draws itself into an image of its own, so that other windows on the same display
  // (tests running beside this one) can never stand in front of it.
  wxImage image = testing::DrawnWindow(frame);
  ASSERT_TRUE(image.IsOk());
  // Some of the rows' pale background shows: the window was drawn, not left black.
  int pale = 0;
  // Every third pixel in each direction is sampled, counting those exactly at (240, 240, 240).
  for (int y = 0; y < image.GetHeight(); y += 3)
    for (int x = 0; x < image.GetWidth(); x += 3)
      pale += image.GetRed(x, y) == 240 && image.GetGreen(x, y) == 240 && image.GetBlue(x, y) == 240;
  EXPECT_GT(pale, 100);
  // The image is kept under the given name as a build artefact.
  testing::KeepArtefact(image, "thread-panes-madeira.png");
}

}  // namespace
}  // namespace tolv
