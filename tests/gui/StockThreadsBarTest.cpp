#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <deque>

#include "colours/gui/StockThreadsBar.h"
#include "platform/FileAccess.h"
#include "support/RecordingSound.h"
#include "support/TempRoot.h"

namespace tolv {
namespace {

// Answers the pane's questions from a script and remembers what it was asked and told.
class ScriptedPrompts final : public IStockPrompts {
 public:
  std::deque<bool> yesNo;
  SaveAnswer saveAnswer = SaveAnswer::Cancel;
  std::optional<COLORREF> colour;
  std::optional<std::string> catalogFile;
  std::vector<std::string> asked, told;

  bool AskYesNo(const std::string& question) override {
    asked.push_back(question);
    bool answer = !yesNo.empty() && yesNo.front();
    if (!yesNo.empty()) yesNo.pop_front();
    return answer;
  }
  SaveAnswer AskSaveChanges(const std::string& question) override {
    asked.push_back(question);
    return saveAnswer;
  }
  void ShowMessage(const std::string& text) override { told.push_back(text); }
  std::optional<COLORREF> ChooseColour(COLORREF) override { return colour; }
  std::optional<std::string> ChooseCatalogFile(const std::string&) override { return catalogFile; }
};

class StockPane : public ::testing::Test {
 protected:
  testing::TempRoot root;
  std::string hilos = root / "Tolvarine/Hilos";
  testing::RecordingSoundOutput speaker;
  CSoundPlayer sound{speaker};
  CThreadStock stock;
  ScriptedPrompts prompts;
  wxFrame* frame = nullptr;
  CStockThreadsBar* pane = nullptr;

  void SetUp() override { ASSERT_TRUE(MakeDirectories(hilos)); }
  void TearDown() override {
    if (frame) frame->Destroy();
  }

  void WriteStock(std::vector<CThreadItem> rows) {
    ASSERT_TRUE(WriteThreadChart(hilos + "/Stock.tdb", "Stock", rows));
  }
  static CThreadItem Thread(const std::string& name, const std::string& code, COLORREF color) {
    return CThreadItem(color, name, code, 0, "RAYON", "RAYON", 0, 0, 0, "-", 0);
  }
  void OpenPane() {
    frame = new wxFrame(nullptr, wxID_ANY, "stock", wxDefaultPosition, wxSize(400, 400));
    pane = new CStockThreadsBar(frame, stock, sound);
    pane->SetPrompts(&prompts);
    frame->Show();
    Pump();
  }
  void Pump() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    std::unique_ptr<wxGUIEventLoop> own;
    if (!loop) {
      own = std::make_unique<wxGUIEventLoop>();
      wxEventLoopBase::SetActive(own.get());
      loop = own.get();
    }
    for (int i = 0; i < 20; ++i) loop->DispatchTimeout(5);
    wxTheApp->ProcessPendingEvents();
    if (own) wxEventLoopBase::SetActive(nullptr);
  }
  void Select(int row) { stock.List().SetCurSel(row); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const CThreadItem& row : stock.List().Rows()) names.push_back(row.m_strName);
    return names;
  }
};

TEST_F(StockPane, ShowsStockTdbInItsInventoryTab) {
  WriteStock({Thread("Rojo", "1800", MakeRgb(200, 0, 0)), Thread("Azul", "7", MakeRgb(0, 0, 200))});
  OpenPane();
  EXPECT_EQ(pane->GetId(), 181);
  EXPECT_EQ(pane->m_wndStockList->GetId(), 15);
  EXPECT_EQ(pane->m_wndStockList->GetItemCount(), 2u);
  EXPECT_EQ(stock.List().m_strBrand, "Inventory");
  EXPECT_TRUE(pane->IsInventoryTab());
  EXPECT_EQ(stock.List().GetAt(1).m_strCode, "00007");
  EXPECT_TRUE(prompts.told.empty());
  // The toolbar's buttons in order, with their tooltips.
  ASSERT_EQ(pane->m_wndToolBar->GetToolsCount(), 9u);
  const int ids[] = {150, -1, 155, 156, -1, 153, -1, 152, 151};
  for (size_t i = 0; i < 9; ++i) {
    const wxToolBarToolBase* tool = pane->m_wndToolBar->GetToolByPos(static_cast<int>(i));
    if (ids[i] < 0) EXPECT_TRUE(tool->IsSeparator()) << i;
    else EXPECT_EQ(tool->GetId(), ids[i]) << i;
  }
  EXPECT_EQ(pane->m_wndToolBar->FindById(152)->GetShortHelp(), "Save Stock File");
}

TEST_F(StockPane, DamagedStockFileIsReportedAndKept) {
  ASSERT_TRUE(WriteFileAtomic(hilos + "/Stock.tdb", std::string_view("PTT1\x01\0\0\0\0\x09", 10)));
  OpenPane();
  ASSERT_EQ(prompts.told.size(), 1u);
  EXPECT_NE(prompts.told[0].find("Stock.tdb"), std::string::npos) << prompts.told[0];
  EXPECT_TRUE(FileExists(hilos + "/Stock.tdb"));
  EXPECT_TRUE(stock.RebuildStockPalette());
  EXPECT_EQ(stock.List().GetCount(), 30u);
}

TEST_F(StockPane, CommandsNeedingASelectionAreDisabledWithoutOne) {
  OpenPane();
  stock.RebuildStockPalette();
  pane->SetThreadDataEditor([](wxWindow*, ThreadDataFields&) { return true; });
  for (int id : {150, 155, 156}) EXPECT_FALSE(pane->IsCommandEnabled(id)) << id;
  for (int id : {151, 152, 153, 154}) EXPECT_TRUE(pane->IsCommandEnabled(id)) << id;
  EXPECT_FALSE(pane->IsCommandEnabled(158));
  Select(3);
  for (int id : {150, 155, 156}) EXPECT_TRUE(pane->IsCommandEnabled(id)) << id;
  pane->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(pane->m_wndToolBar->GetToolEnabled(150));
  pane->SetThreadDataEditor(nullptr);  // no thread data dialog: nothing to open
  EXPECT_FALSE(pane->IsCommandEnabled(156));
}

TEST_F(StockPane, DeletingTheOnlyThreadLeavesTheBasicColours) {
  WriteStock({Thread("Solo", "1", 1)});
  OpenPane();
  Select(0);
  prompts.yesNo = {false};
  pane->DeleteThread();
  EXPECT_EQ(Names(), std::vector<std::string>{"Solo"});
  prompts.yesNo = {true};
  pane->DeleteThread();
  EXPECT_EQ(prompts.asked.back(), "Desea Borrar este Hilo del Stock?");
  EXPECT_EQ(stock.List().GetCount(), 30u);
  EXPECT_EQ(pane->m_wndStockList->GetItemCount(), 30u);
  EXPECT_TRUE(stock.IsModified());
}

TEST_F(StockPane, ClearLeavesTheStockEmptyAndRefreshesTheCatalogs) {
  WriteStock({Thread("A", "1", 1), Thread("B", "2", 2)});
  OpenPane();
  int refreshed = 0;
  pane->SetCatalogMarksRefresher([&] { ++refreshed; });
  prompts.yesNo = {true};
  pane->ClearStock();  // no selection needed: the question speaks of every thread
  EXPECT_EQ(prompts.asked.back(), "Desea Borrar todos los Hilos del Stock?");
  EXPECT_EQ(stock.List().GetCount(), 0u);
  EXPECT_EQ(refreshed, 1);
}

TEST_F(StockPane, ReloadReplacesTheStockOnlyFromAReadableFile) {
  WriteStock({Thread("A", "1", 1), Thread("B", "2", 2)});
  OpenPane();
  stock.List().AddThread(3, "Added", "3", 0, "Coats", "POLY", 0, 0, 0, "-", 0);
  prompts.yesNo = {true};
  pane->OpenStock();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(stock.IsModified());

  stock.List().AddThread(3, "Added", "3", 0, "Coats", "POLY", 0, 0, 0, "-", 0);
  ASSERT_TRUE(WriteFileAtomic(hilos + "/Stock.tdb", std::string_view("XXXX")));
  prompts.yesNo = {true};
  pane->OpenStock();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "Added"}));
  ASSERT_EQ(prompts.told.size(), 1u);
  EXPECT_NE(prompts.told[0].find("PTT1"), std::string::npos);

  ASSERT_TRUE(DeleteFile(hilos + "/Stock.tdb"));
  prompts.yesNo = {true};
  pane->OpenStock();
  EXPECT_EQ(stock.List().GetCount(), 3u);
  EXPECT_EQ(prompts.told.size(), 2u);
}

TEST_F(StockPane, SaveAsksFirstAndWritesStockTdb) {
  OpenPane();
  stock.RebuildStockPalette();
  stock.List().AddThread(MakeRgb(1, 2, 3), "Nuevo", "777", 0, "Coats", "POLY", 0, 0, 0, "-", 0);
  prompts.yesNo = {false};
  pane->SaveStock();
  EXPECT_EQ(prompts.asked.back(), "Desea salvar los datos del Stock de Hilos?");
  EXPECT_EQ(prompts.told.back(), "Operacion Cancela");
  EXPECT_FALSE(FileExists(hilos + "/Stock.tdb"));

  prompts.yesNo = {true};
  pane->SaveStock();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(hilos + "/Stock.tdb", bytes));
  EXPECT_EQ(bytes, BuildThreadChart("Stock", stock.List().Rows()));
  EXPECT_FALSE(stock.IsModified());
}

TEST_F(StockPane, SaveAsCatalogWritesTheChosenFileTitledMerlow) {
  OpenPane();
  stock.RebuildStockPalette();
  prompts.catalogFile = std::nullopt;
  pane->SaveAsCatalog();
  EXPECT_TRUE(prompts.asked.empty());  // cancelled in the file dialog: nothing asked or written
  prompts.catalogFile = root / "Mis hilos.tdb";
  prompts.yesNo = {true};
  pane->SaveAsCatalog();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(root / "Mis hilos.tdb", bytes));
  EXPECT_EQ(bytes, BuildThreadChart("Merlow", stock.List().Rows()));
}

TEST_F(StockPane, EditsChangeTheSelectedRow) {
  WriteStock({Thread("A", "1", 1)});
  OpenPane();
  Select(0);
  prompts.colour = MakeRgb(9, 8, 7);
  pane->EditThreadColor();
  EXPECT_EQ(stock.List().GetAt(0).m_crColor, MakeRgb(9, 8, 7));
  EXPECT_EQ(stock.Palette().at(0), MakeRgb(9, 8, 7));

  pane->SetThreadDataEditor([](wxWindow*, ThreadDataFields& f) {
    EXPECT_EQ(f.code, "00001");
    EXPECT_EQ(f.maker, "RAYON");
    f.code = "4242";
    f.name = "Nombre";
    f.maker = "ignored";
    f.material = "ignored";
    return true;
  });
  pane->EditThreadData();
  const CThreadItem& row = stock.List().GetAt(0);
  EXPECT_EQ(row.m_strCode, "4242");
  EXPECT_EQ(row.m_strName, "Nombre");
  EXPECT_EQ(row.m_strMaker, "RAYON");
  EXPECT_EQ(row.m_strMaterial, "RAYON");
}

TEST_F(StockPane, UnsavedChangesAreOfferedBeforeClosing) {
  WriteStock({Thread("A", "1", 1)});
  OpenPane();
  EXPECT_TRUE(pane->QuerySaveChanges());  // nothing changed: nothing asked
  EXPECT_TRUE(prompts.asked.empty());
  stock.List().RemoveAt(0);
  prompts.saveAnswer = IStockPrompts::SaveAnswer::Cancel;
  EXPECT_FALSE(pane->QuerySaveChanges());
  prompts.saveAnswer = IStockPrompts::SaveAnswer::Discard;
  EXPECT_TRUE(pane->QuerySaveChanges());
  prompts.saveAnswer = IStockPrompts::SaveAnswer::Save;
  EXPECT_TRUE(pane->QuerySaveChanges());
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(hilos + "/Stock.tdb", bytes));
  EXPECT_EQ(bytes, BuildThreadChart("Stock", {}));
}

TEST_F(StockPane, ContextMenuOfTheInventoryTab) {
  OpenPane();
  std::unique_ptr<wxMenu> menu = pane->MakeContextMenu();
  const int expected[] = {151, 152, 154, wxID_SEPARATOR, 150, 153, wxID_SEPARATOR, 155, 156,
                          wxID_SEPARATOR, 158};
  ASSERT_EQ(menu->GetMenuItemCount(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(menu->FindItemByPosition(i)->GetId(), expected[i]) << i;
  EXPECT_EQ(menu->FindItem(154)->GetItemLabelText(), "Save As ...");
}

TEST_F(StockPane, ToolbarCommandsReachThePane) {
  WriteStock({Thread("A", "1", 1), Thread("B", "2", 2)});
  OpenPane();
  Select(1);
  prompts.yesNo = {true};
  wxCommandEvent click(wxEVT_TOOL, CStockThreadsBar::ID_DELETE_THREAD);
  click.SetEventObject(pane->m_wndToolBar);
  pane->m_wndToolBar->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(Names(), std::vector<std::string>{"A"});
}

TEST_F(StockPane, DocksAtTheRightEdgeAndCannotBeClosedOrFloated) {
  OpenPane();
  wxAuiManager manager(frame);
  ASSERT_TRUE(manager.AddPane(pane, CStockThreadsBar::PaneInfo()));
  manager.Update();
  const wxAuiPaneInfo& info = manager.GetPane(pane);
  EXPECT_EQ(info.caption, "Inventory");
  EXPECT_EQ(info.dock_direction, wxAUI_DOCK_RIGHT);
  EXPECT_FALSE(info.HasCloseButton());
  EXPECT_FALSE(info.IsFloatable());
  EXPECT_FALSE(info.IsLeftDockable());
  EXPECT_EQ(info.min_size, wxSize(200, 200));
  manager.UnInit();
}

}  // namespace
}  // namespace tolv
