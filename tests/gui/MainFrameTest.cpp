// The main window in the test process: panes, commands and their routing, timers, helpers.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include <filesystem>

#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WxSettingsStore.h"
#include "FrameCommands.h"
#include "support/TempRoot.h"

using tolv::CMainFrame;
using tolv::PaneSlot;
using tolv::WxCommandId;
namespace cmd = tolv::cmd;

namespace {

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_app.StartUp(std::make_unique<tolv::CMemorySettingsStore>(), {}, 2026);
    m_frame = new CMainFrame(m_app);
    m_frame->Show();
  }
  void TearDown() override {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();  // let the frame go
    m_app.ShutDown();
  }

  bool SendCommand(int id) { return tolv::testing::SendCommand(m_frame, id); }
  wxUpdateUIEvent UpdateOf(int id) { return tolv::testing::UpdateOf(m_frame, id); }
  void Tick(int timerId) {
    wxTimer timer(m_frame, timerId);
    wxTimerEvent event(timer);
    m_frame->ProcessWindowEvent(event);
  }

  tolv::testing::TempRoot m_root;
  tolv::CEmbroideryManagerCore m_app;
  CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(MainFrameTest, EveryPaneHasItsWindowAndTheSplitterHoldsPlannerAndPreview) {
  for (const tolv::PaneSpec& spec : tolv::FramePaneSpecs()) {
    wxWindow* pane = m_frame->PaneWindow(spec.slot);
    ASSERT_NE(pane, nullptr) << spec.caption;
    EXPECT_EQ(pane->GetId(), WxCommandId(spec.id)) << spec.caption;
    EXPECT_EQ(m_frame->IsPaneVisible(spec.slot), spec.shownAtStart) << spec.caption;
  }
  EXPECT_EQ(m_frame->m_pThreadTabbedBar->GetPageCount(), 8u);
  EXPECT_EQ(m_frame->m_pThreadTabbedBar->GetPageText(0), "Inventory");
  EXPECT_EQ(m_frame->m_wndSplitter->GetWindow1(), m_frame->m_wndPlannerView);
  EXPECT_EQ(m_frame->m_wndSplitter->GetWindow2(), m_frame->m_wndPreviewPane);
  EXPECT_EQ(m_frame->m_wndSplitter->GetMinimumPaneSize(), 16);
  EXPECT_EQ(m_frame->GetStatusBar()->GetFieldsCount(), 1);
}

TEST_F(MainFrameTest, PaneTogglesShowAndHideWithACheckMark) {
  EXPECT_FALSE(UpdateOf(cmd::kViewCalendar).GetChecked());
  SendCommand(cmd::kViewCalendar);
  EXPECT_TRUE(m_frame->IsPaneVisible(PaneSlot::kCalendar));
  EXPECT_TRUE(UpdateOf(cmd::kViewCalendar).GetChecked());

  SendCommand(cmd::kViewMarathon);
  EXPECT_FALSE(m_frame->IsPaneVisible(PaneSlot::kMarathon));
  EXPECT_EQ(m_frame->m_pThreadTabbedBar->GetPageCount(), 7u);
  SendCommand(cmd::kViewMadeira);
  SendCommand(cmd::kViewMarathon);
  SendCommand(cmd::kViewMadeira);  // back in their own places
  EXPECT_EQ(m_frame->m_pThreadTabbedBar->GetPageText(2), "Madeira");
  EXPECT_EQ(m_frame->m_pThreadTabbedBar->GetPageText(7), "Marathon");

  EXPECT_TRUE(m_frame->IsCaptionBarVisible());
  SendCommand(cmd::kViewCaptionBar);
  EXPECT_FALSE(m_frame->IsCaptionBarVisible());
  EXPECT_FALSE(UpdateOf(cmd::kViewCaptionBar).GetChecked());
}

TEST_F(MainFrameTest, CommandsNotYetInTheProgramAreDisabled) {
  for (int id : {cmd::kHelp, cmd::kRenewSchedule, cmd::kCompanyData, cmd::kViewDay, cmd::kToday,
                 cmd::kNewSnifferPort, cmd::kDeleteUnsentJobs}) {
    wxUpdateUIEvent event = UpdateOf(id);
    EXPECT_TRUE(event.GetSetEnabled() && !event.GetEnabled()) << id;
  }
  EXPECT_FALSE(UpdateOf(cmd::kWarningSound).GetSetEnabled());
}

TEST_F(MainFrameTest, OptionCommandsChangeTheOptionsInMemory) {
  SendCommand(cmd::kWarningSound);
  EXPECT_EQ(m_app.m_bSound, 1);
  EXPECT_TRUE(UpdateOf(cmd::kWarningSound).GetChecked());
  SendCommand(cmd::kRecordTransmissions);
  EXPECT_EQ(m_app.m_bRecordTransmissions, 1);
  SendCommand(cmd::kIconSize64);
  EXPECT_EQ(m_app.m_nIconSize, 64);
  EXPECT_TRUE(UpdateOf(cmd::kIconSize64).GetChecked());
  EXPECT_FALSE(UpdateOf(cmd::kIconSize32).GetChecked());
  SendCommand(cmd::kLookWindowsXP);
  EXPECT_EQ(m_frame->m_nAppLook, 32886u);
  EXPECT_TRUE(UpdateOf(cmd::kLookWindowsXP).GetChecked());
  EXPECT_FALSE(UpdateOf(cmd::kLookVS2005).GetChecked());
  EXPECT_EQ(tolv::ReadProfileInt(m_app.Settings(), "Versión 8.2", "ApplicationLook", 0), 32886);
}

TEST_F(MainFrameTest, TheActiveViewSeesCommandsBeforeTheFrame) {
  wxEvtHandler view;
  int seen = 0;
  view.Bind(
      wxEVT_MENU, [&](wxCommandEvent&) { ++seen; }, WxCommandId(cmd::kWarningSound));
  m_frame->SetActiveView(&view);
  SendCommand(cmd::kWarningSound);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(m_app.m_bSound, 0);            // the frame's handler did not run
  SendCommand(cmd::kRecordTransmissions);  // not the view's: the frame takes it
  EXPECT_EQ(m_app.m_bRecordTransmissions, 1);
  m_frame->SetActiveView(nullptr);
}

TEST_F(MainFrameTest, TimersSkipTheirWorkWhileReceivingOrBusy) {
  int shifts = 0, rebuilds = 0;
  m_frame->m_timerWork.shiftLateJob = [&](int) { return ++shifts, false; };
  m_frame->m_timerWork.rebuildPendingList = [&] { return ++rebuilds, true; };
  m_app.m_bReceiving = 1;
  Tick(tolv::kTimerLateJobs);
  Tick(tolv::kTimerPendingList);
  m_app.m_bReceiving = 0;
  m_frame->m_bBusy = 1;
  Tick(tolv::kTimerLateJobs);
  m_frame->m_bBusy = 0;
  EXPECT_EQ(shifts, 0);
  EXPECT_EQ(rebuilds, 0);
  Tick(tolv::kTimerLateJobs);
  Tick(tolv::kTimerPendingList);
  Tick(tolv::kTimerIdle);
  EXPECT_EQ(shifts, 1);
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(MainFrameTest, StatusCaptionAndTransmitHelpers) {
  m_frame->SetStatusText("Transmitiendo");
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Transmitiendo");
  m_frame->SetCaptionText(wxString::FromUTF8("Nombre del Operador: 1  12/12/2026"));
  m_frame->SetTransmitAnimation(true);
  EXPECT_EQ(m_frame->GetStatusBar()->GetFieldsCount(), 2);
  m_frame->SetTransmitAnimation(true);  // the same value changes nothing
  EXPECT_EQ(m_frame->m_bStatusAnim, 1);
  m_frame->SetTransmitAnimation(false);
  EXPECT_EQ(m_frame->GetStatusBar()->GetFieldsCount(), 1);
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Transmitiendo");
}

TEST(WxSettingsStore, ValuesSurviveReopeningTheFile) {
  tolv::testing::TempRoot root;
  std::string path = root / "config/tolvarine/Aplication Tolvarine.ini";
  std::vector<std::string> problems;
  {
    auto store = tolv::OpenSettingsFile(path, problems);
    tolv::CAppOptions options;
    options.m_bSound = 1;
    options.SaveCustomState(*store);
    store->WriteString("Directorios de Bordados", "Directorio 1", " C:\\Mis Diseños\\ ");
    std::string error;
    ASSERT_TRUE(store->Flush(error)) << error;
  }
  auto again = tolv::OpenSettingsFile(path, problems);
  tolv::CAppOptions options;
  options.LoadCustomState(*again);
  EXPECT_EQ(options.m_bSound, 1);
  EXPECT_EQ(tolv::ReadProfileString(*again, "Directorios de Bordados", "Directorio 1", ""),
            " C:\\Mis Diseños\\ ");
  EXPECT_TRUE(problems.empty());
}

TEST(WxSettingsStore, NothingIsWrittenWithoutFlush) {
  tolv::testing::TempRoot root;
  std::string path = root / "config/tolvarine/Aplication Tolvarine.ini";
  std::vector<std::string> problems;
  {
    auto store = tolv::OpenSettingsFile(path, problems);
    store->WriteString("Settings", "x", "1");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}
