// The main window's eight thread panes: the seven maker catalogs beside the stock in one tabbed
// group, read from the charts a new install is seeded with; View > Threads and the sound switch.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>

#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "colours/gui/CatalogThreadsBar.h"
#include "colours/gui/StockThreadsBar.h"
#include "FrameCommands.h"
#include "support/TempRoot.h"

namespace tolv {
namespace {

// Each test starts a fresh core on in-memory settings over a temporary root and opens the main
// window on it. The window is destroyed and its deletion run before the core shuts down.
class ThreadPanesInFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // StartUp comes before the frame is built because CMainFrame takes the started core. A failed
    // ASSERT in SetUp stops the test before its body runs.
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(m_settings), {}, 2026);
    m_frame = new CMainFrame(m_app);
    ASSERT_TRUE(m_frame->IsCreated());
    m_frame->Show();
  }
  void TearDown() override {
    // Destroy only schedules deletion of a top-level window, and ProcessIdle carries it out. So
    // the frame is gone before ShutDown tears down the core the frame was built on.
    if (m_frame) m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }
  // Reads the thread group's tab captions in page order, left to right, which is how the first
  // test lists them.
  std::vector<std::string> TabLabels() const {
    std::vector<std::string> labels;
    for (size_t i = 0; i < m_frame->ThreadTabGroup()->GetPageCount(); ++i)
      labels.push_back(m_frame->ThreadTabGroup()->GetPageText(i).utf8_string());
    return labels;
  }

  // Members are destroyed in reverse order, so the temporary root outlives the core and the
  // window's teardown.
  testing::TempRoot m_root;
  CMemorySettingsStore m_settings;
  CEmbroideryManagerCore m_app;
  // Stays null until SetUp builds the frame. TearDown checks it, so a SetUp that stops before the
  // frame exists does not destroy a null pointer.
  CMainFrame* m_frame = nullptr;
};

TEST_F(ThreadPanesInFrame, CatalogsShowTheSeededChartsInTheThreadGroup) {
  // The makers' catalogs from the left, the stock last and active.
  EXPECT_EQ(TabLabels(), (std::vector<std::string>{"Brother", "Madeira", "Coats", "Gunold",
                                                   "Merlow", "Prime", "Marathon", "Inventory"}));
  // Index 7 is the eighth and last tab, the stock, which must start as the active page.
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetSelection(), 7);
  // One row per maker pane: the slot it lives in, the bar the frame hands back, the command id it
  // must carry, and how many chart tabs the seeded install gave it.
  struct Slot {
    PaneSlot slot;
    CCatalogThreadsBar* member;
    int id;
    size_t tabs;
  } slots[] = {{PaneSlot::kBrother, m_frame->CatalogBar(PaneSlot::kBrother), 32932, 2},
               {PaneSlot::kMadeira, m_frame->CatalogBar(PaneSlot::kMadeira), 32928, 5},
               {PaneSlot::kCoats, m_frame->CatalogBar(PaneSlot::kCoats), 32933, 3},
               {PaneSlot::kGunold, m_frame->CatalogBar(PaneSlot::kGunold), 32931, 2},
               {PaneSlot::kHouse, m_frame->CatalogBar(PaneSlot::kHouse), 32930, 1},
               {PaneSlot::kPrime, m_frame->CatalogBar(PaneSlot::kPrime), 32934, 0},
               {PaneSlot::kMarathon, m_frame->CatalogBar(PaneSlot::kMarathon), 202, 3}};
  // Each bar must be the very window the frame keeps for its slot. Brand() is streamed so that a
  // failing check names the maker.
  for (const Slot& s : slots) {
    ASSERT_NE(s.member, nullptr);
    EXPECT_EQ(m_frame->PaneWindow(s.slot), s.member);
    EXPECT_EQ(s.member->GetId(), WxCommandId(s.id)) << s.member->Brand();
    EXPECT_EQ(s.member->TabCount(), s.tabs) << s.member->Brand();
  }
  // The seeded program folder holds the shipped charts.
  EXPECT_EQ(m_frame->CatalogBar(PaneSlot::kMarathon)->TabList(1)->Rows().GetCount(), 384u);
  EXPECT_EQ(m_frame->CatalogBar(PaneSlot::kHouse)->TabList(0)->Rows().GetCount(), 30u);
}

TEST_F(ThreadPanesInFrame, ViewThreadsHidesAndShowsAPaneAndItsLists) {
  CCatalogThreadsBar* marathon = m_frame->CatalogBar(PaneSlot::kMarathon);
  // A row chosen before hiding lets the re-show prove that the same pane came back with its list
  // state, not a new pane.
  marathon->TabList(0)->Rows().SetCurSel(2);
  EXPECT_TRUE(testing::UpdateOf(m_frame, cmd::kViewMarathon).GetChecked());
  testing::SendCommand(m_frame, cmd::kViewMarathon);
  EXPECT_FALSE(testing::UpdateOf(m_frame, cmd::kViewMarathon).GetChecked());
  // Hiding takes the pane out of the tab group entirely, not just out of view.
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetPageIndex(marathon), wxNOT_FOUND);
  testing::SendCommand(m_frame, cmd::kViewMarathon);
  EXPECT_TRUE(testing::UpdateOf(m_frame, cmd::kViewMarathon).GetChecked());
  const int index = m_frame->ThreadTabGroup()->GetPageIndex(marathon);
  ASSERT_NE(index, wxNOT_FOUND);
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetSelection(), index);  // shown and active
  EXPECT_EQ(marathon->TabList(0)->Rows().GetCurSel(), 2);          // the same pane, lists kept
}

TEST_F(ThreadPanesInFrame, WarningSoundSwitchGatesTheThreadPanesSounds) {
  // The checks compare against the starting state rather than a fixed value, so they hold whatever
  // the setting was. Toggling twice leaves it as it began.
  const bool before = m_frame->Session().Sound().IsEnabled();
  EXPECT_EQ(testing::UpdateOf(m_frame, cmd::kWarningSound).GetChecked(), before);
  testing::SendCommand(m_frame, cmd::kWarningSound);
  EXPECT_EQ(m_frame->Session().Sound().IsEnabled(), !before);
  EXPECT_EQ(testing::UpdateOf(m_frame, cmd::kWarningSound).GetChecked(), !before);
  testing::SendCommand(m_frame, cmd::kWarningSound);
  EXPECT_EQ(m_frame->Session().Sound().IsEnabled(), before);
}

TEST_F(ThreadPanesInFrame, ThreadDataCommandsAreOnInStockAndCatalogPanes) {
  m_frame->Session().Stock().RebuildStockPalette();  // as the start-up does once the window is up
  m_frame->Session().Stock().List().SetCurSel(0);
  EXPECT_TRUE(m_frame->StockBar()->IsCommandEnabled(CStockThreadsBar::ID_EDIT_THREAD));
  // The check goes through ActiveList, so the tab must be selected first for row 0 to be set on
  // the list the bar acts on.
  m_frame->CatalogBar(PaneSlot::kCoats)->SelectTab(1);
  m_frame->CatalogBar(PaneSlot::kCoats)->ActiveList()->Rows().SetCurSel(0);
  // Catalog bars answer the stock bar's command ids, so the same ID_EDIT_THREAD is asked of both.
  EXPECT_TRUE(m_frame->CatalogBar(PaneSlot::kCoats)->IsCommandEnabled(CStockThreadsBar::ID_EDIT_THREAD));
}

}  // namespace
}  // namespace tolv
