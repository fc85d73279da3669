// The main window in the test process: panes, commands and their routing, timers, helpers.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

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

// Each test gets a fresh core and a shown main window. TearDown destroys the frame and runs idle
// processing, so the window is deleted before the core shuts down.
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

  // Both helpers go through the shared frame-command helpers, aimed at this fixture's frame.
  bool SendCommand(int id) { return tolv::testing::SendCommand(m_frame, id); }
  wxUpdateUIEvent UpdateOf(int id) { return tolv::testing::UpdateOf(m_frame, id); }
  // A timer is built on the frame with the given id and its event is processed at once. The
  // frame's timer handler runs synchronously and no real interval passes.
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

// Each pane spec must yield a window whose id is the spec's command id mapped to wx, and whose
// visibility at start matches shownAtStart.
TEST_F(MainFrameTest, EveryPaneHasItsWindowAndTheSplitterHoldsPlannerAndPreview) {
  for (const tolv::PaneSpec& spec : tolv::FramePaneSpecs()) {
    wxWindow* pane = m_frame->PaneWindow(spec.slot);
    ASSERT_NE(pane, nullptr) << spec.caption;
    EXPECT_EQ(pane->GetId(), WxCommandId(spec.id)) << spec.caption;
    EXPECT_EQ(m_frame->IsPaneVisible(spec.slot), spec.shownAtStart) << spec.caption;
  }
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetPageCount(), 8u);
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetPageText(0), "Brother");
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetPageText(7), "Inventory");
  EXPECT_EQ(m_frame->Splitter()->GetWindow1(), m_frame->PlannerView());
  EXPECT_EQ(m_frame->Splitter()->GetWindow2(), m_frame->PreviewPane());
  EXPECT_EQ(m_frame->Splitter()->GetMinimumPaneSize(), 16);
  EXPECT_EQ(m_frame->GetStatusBar()->GetFieldsCount(), 1);
}

TEST_F(MainFrameTest, PaneTogglesShowAndHideWithACheckMark) {
  // The calendar pane starts hidden; its toggle is on offer and shows it with a check mark.
  EXPECT_FALSE(UpdateOf(cmd::kViewCalendar).GetSetEnabled() && !UpdateOf(cmd::kViewCalendar).GetEnabled());
  EXPECT_FALSE(UpdateOf(cmd::kViewCalendar).GetChecked());
  SendCommand(cmd::kViewCalendar);
  EXPECT_TRUE(m_frame->IsPaneVisible(PaneSlot::kCalendar));
  EXPECT_TRUE(UpdateOf(cmd::kViewCalendar).GetChecked());
  SendCommand(cmd::kViewCalendar);
  EXPECT_FALSE(m_frame->IsPaneVisible(PaneSlot::kCalendar));

  // Hiding the Marathon pane removes its tab, so the thread group drops from 8 pages to 7.
  SendCommand(cmd::kViewMarathon);
  EXPECT_FALSE(m_frame->IsPaneVisible(PaneSlot::kMarathon));
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetPageCount(), 7u);
  // Madeira is hidden too, then Marathon and Madeira are shown again in that order. Each must
  // return to its own index (Madeira 1, Marathon 6) rather than to the end in the order it was
  // shown.
  SendCommand(cmd::kViewMadeira);
  SendCommand(cmd::kViewMarathon);
  SendCommand(cmd::kViewMadeira);  // back in their own places
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetPageText(1), "Madeira");
  EXPECT_EQ(m_frame->ThreadTabGroup()->GetPageText(6), "Marathon");

  EXPECT_TRUE(UpdateOf(cmd::kViewStatusBar).GetChecked());
  SendCommand(cmd::kViewStatusBar);
  EXPECT_FALSE(m_frame->GetStatusBar()->IsShown());
  EXPECT_FALSE(UpdateOf(cmd::kViewStatusBar).GetChecked());
  SendCommand(cmd::kViewStatusBar);
  EXPECT_TRUE(m_frame->GetStatusBar()->IsShown());

  EXPECT_TRUE(m_frame->IsCaptionBarVisible());
  SendCommand(cmd::kViewCaptionBar);
  EXPECT_FALSE(m_frame->IsCaptionBarVisible());
  EXPECT_FALSE(UpdateOf(cmd::kViewCaptionBar).GetChecked());
}

// Menu 1 of the bar is View. DoMenuUpdates runs the update-UI handlers over it, then visit walks
// into every submenu and counts items by command id, mapping the wx id back with CommandIdFromWx.
TEST_F(MainFrameTest, ACommandInTwoPlacesOfTheMenusShowsItsStateInBoth) {
  wxMenu* view = m_frame->GetMenuBar()->GetMenu(1);
  m_frame->DoMenuUpdates(view);
  int statusItems = 0, calendarItems = 0;
  std::function<void(wxMenu*)> visit = [&](wxMenu* menu) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->GetSubMenu()) visit(item->GetSubMenu());
      int id = tolv::CommandIdFromWx(item->GetId());
      if (id == cmd::kViewStatusBar) {
        ++statusItems;
        EXPECT_TRUE(item->IsChecked() && item->IsEnabled());
      } else if (id == cmd::kViewCalendar) {
        ++calendarItems;
        EXPECT_TRUE(item->IsEnabled());
      }
    }
  };
  visit(view);
  EXPECT_EQ(statusItems, 2);  // View's own and the one of View > Toolbars
  EXPECT_EQ(calendarItems, 2);
}

// Explicitly disabled means GetSetEnabled is true and GetEnabled is false. For kWarningSound the
// handler does not touch the enabled state at all.
TEST_F(MainFrameTest, CommandsNotYetInTheProgramAreDisabled) {
  for (int id : {cmd::kNewSnifferPort}) {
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
  // The look is checked three ways: the frame's current value, the menu check marks, and the same
  // number saved in the settings under "Versión 8.2"/"ApplicationLook".
  EXPECT_EQ(m_frame->ApplicationLook(), 32886u);
  EXPECT_TRUE(UpdateOf(cmd::kLookWindowsXP).GetChecked());
  EXPECT_FALSE(UpdateOf(cmd::kLookVS2005).GetChecked());
  EXPECT_EQ(tolv::ReadProfileInt(m_app.Settings(), "Versión 8.2", "ApplicationLook", 0), 32886);
}

// A bare wxEvtHandler stands as the active view and binds only kWarningSound. Its handler does not
// Skip, so the frame never sees that command. A command the view does not bind still reaches the
// frame.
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

// Stubs replace the timer work and only count calls; the comma operator increments and then
// returns the value after it. Receiving blocks both timers and Busy blocks the late-job timer.
// Once both are cleared, each of the two timers does its work once, and kTimerIdle calls neither
// stub.
TEST_F(MainFrameTest, TimersSkipTheirWorkWhileReceivingOrBusy) {
  int shifts = 0, rebuilds = 0;
  m_frame->TimerWork().shiftLateJob = [&](int) { return ++shifts, false; };
  m_frame->TimerWork().rebuildPendingList = [&] { return ++rebuilds, true; };
  m_app.m_bReceiving = 1;
  Tick(tolv::kTimerLateJobs);
  Tick(tolv::kTimerPendingList);
  m_app.m_bReceiving = 0;
  m_frame->Session().Busy() = 1;
  Tick(tolv::kTimerLateJobs);
  m_frame->Session().Busy() = 0;
  EXPECT_EQ(shifts, 0);
  EXPECT_EQ(rebuilds, 0);
  Tick(tolv::kTimerLateJobs);
  Tick(tolv::kTimerPendingList);
  Tick(tolv::kTimerIdle);
  EXPECT_EQ(shifts, 1);
  EXPECT_EQ(rebuilds, 1);
}

// Passing the frame itself as the open work-order dialog holds back only the late-job shift. The
// pending list still rebuilds, and the shift runs again once the dialog is cleared.
TEST_F(MainFrameTest, NoLateJobIsShiftedWhileAWorkOrderIsOpen) {
  int shifts = 0, rebuilds = 0;
  m_frame->TimerWork().shiftLateJob = [&](int) { return ++shifts, false; };
  m_frame->TimerWork().rebuildPendingList = [&] { return ++rebuilds, true; };
  m_frame->SetWorkOrderDialog(m_frame);  // stands for the open dialog
  Tick(tolv::kTimerLateJobs);
  Tick(tolv::kTimerPendingList);
  m_frame->SetWorkOrderDialog(nullptr);
  EXPECT_EQ(shifts, 0);
  EXPECT_EQ(rebuilds, 1);
  Tick(tolv::kTimerLateJobs);
  EXPECT_EQ(shifts, 1);
}

TEST_F(MainFrameTest, StatusCaptionAndTransmitHelpers) {
  m_frame->SetStatusText("Transmitiendo");
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Transmitiendo");
  // Field 1 does not exist while the bar has a single field, so field 0 keeps its text.
  m_frame->SetStatusText("sin panel", 1);  // there is one pane only: nothing happens
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Transmitiendo");
  m_frame->SetCaptionText(wxString::FromUTF8("Nombre del Operador: 1  12/12/2026"));
  // Turning the animation on adds a second status field. Turning it on again adds no third, and
  // turning it off removes it while field 0 keeps its text.
  m_frame->SetTransmitAnimation(true);
  EXPECT_EQ(m_frame->GetStatusBar()->GetFieldsCount(), 2);
  m_frame->SetTransmitAnimation(true);  // the same value changes nothing
  EXPECT_TRUE(m_frame->IsTransmitAnimationOn());
  m_frame->SetTransmitAnimation(false);
  EXPECT_EQ(m_frame->GetStatusBar()->GetFieldsCount(), 1);
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "Transmitiendo");
}

TEST_F(MainFrameTest, PortItemsShowTheirPromptInTheStatusBar) {
  wxMenuBar* bar = m_frame->GetMenuBar();
  EXPECT_EQ(bar->GetHelpString(WxCommandId(32959)), "COM110 serial port ready to listen");
  EXPECT_EQ(bar->GetHelpString(WxCommandId(32967)), "COM115 serial port ready to listen");
  EXPECT_EQ(bar->GetHelpString(WxCommandId(32962)), "Registers transmissions from other applications");
  // Highlighting the item puts its prompt into the status bar.
  wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, WxCommandId(32963));
  m_frame->ProcessWindowEvent(highlight);
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "COM111 serial port ready to listen");
}

// The store is written and flushed inside a scope, then reopened from the same path. Leading and
// trailing spaces, backslashes and non-ASCII letters must all come back unchanged, and neither
// open may report a problem.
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

// The store goes out of scope without Flush, and no file may appear, so discarding a store writes
// nothing.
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

namespace {

// The main window built on settings that hold `layout` as the saved docking layout.
class MainFrameLayoutTest : public ::testing::Test {
 protected:
  // The check on m_frame is needed because CloseAndTakeLayout already closed the frame and cleared
  // the pointer.
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }
  // An empty layout writes no DockingLayout key, so the frame starts from its default placement.
  void Start(const std::string& layout) {
    auto settings = std::make_unique<tolv::CMemorySettingsStore>();
    if (!layout.empty()) settings->WriteString("Versión 8.2", "DockingLayout", layout);
    m_app.StartUp(std::move(settings), {}, 2026);
    Open();
  }
  void Open() {
    m_frame = new CMainFrame(m_app);
    // This ASSERT returns only from Open, not from the test, so a failed creation is reported here
    // and the calling test goes on.
    ASSERT_TRUE(m_frame->IsCreated());
    m_frame->Show();
  }
  // Closes the window as the user would: the layout is saved into the settings.
  std::string CloseAndTakeLayout() {
    // Close, not Destroy, runs the frame's close path, which saves the layout into the settings.
    // Idle processing then deletes the frame, and the pointer is cleared so TearDown does not
    // destroy it twice.
    m_frame->Close();
    wxTheApp->ProcessIdle();
    m_frame = nullptr;
    return tolv::ReadProfileString(m_app.Settings(), "Versión 8.2", "DockingLayout", "");
  }
  const wxAuiPaneInfo& Pane(const char* name) { return m_frame->DockManager().GetPane(name); }
  // A throwaway wxAuiManager turns one pane's info into the text form used for that pane inside a
  // saved layout string.
  static std::string Saved(const wxAuiPaneInfo& pane) {
    wxAuiManager manager;
    return std::string(manager.SavePaneInfo(pane).utf8_str());
  }

  tolv::testing::TempRoot m_root;
  tolv::CEmbroideryManagerCore m_app;
  CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(MainFrameLayoutTest, TheLayoutTheUserLeftComesBack) {
  Start("");
  m_frame->ShowCaptionBar(false);
  m_frame->ShowPane(PaneSlot::kMarathon, false);
  m_frame->DockManager().GetPane("explorer").Right();
  m_frame->DockManager().GetPane("machines").BestSize(300, 260);
  m_frame->ShowPane(PaneSlot::kCalendar, true);
  std::string layout = CloseAndTakeLayout();
  ASSERT_FALSE(layout.empty());
  // The frame is reopened on the same core, so it reads the layout that Close just stored.
  Open();
  EXPECT_FALSE(m_frame->IsCaptionBarVisible());
  EXPECT_EQ(Pane("explorer").dock_direction, wxAUI_DOCK_RIGHT);
  EXPECT_EQ(Pane("machines").best_size, wxSize(300, 260));
  // Every thread tab is back at a start; the calendar comes back as it was left.
  EXPECT_TRUE(m_frame->IsPaneVisible(PaneSlot::kMarathon));
  EXPECT_TRUE(m_frame->IsPaneVisible(PaneSlot::kCalendar));
}

TEST_F(MainFrameLayoutTest, TheWindowComesBackWhereItWasAndAsLarge) {
  Start("");
  m_frame->SetSize(wxRect(30, 40, 900, 640));
  CloseAndTakeLayout();
  // The stored placement starts with x, y, width and height in that order.
  EXPECT_EQ(tolv::ReadProfileString(m_app.Settings(), "Versión 8.2", "MainWindow", ""),
            "30,40,900,640,0");
  Open();
  EXPECT_EQ(m_frame->GetSize(), wxSize(900, 640));
}

// A 20×20 placement at the origin is not taken. The window opens at 1100×760 instead.
TEST_F(MainFrameLayoutTest, AStoredPlacementThatIsNoPlaceIsIgnored) {
  auto settings = std::make_unique<tolv::CMemorySettingsStore>();
  settings->WriteString("Versión 8.2", "MainWindow", "0,0,20,20,0");
  m_app.StartUp(std::move(settings), {}, 2026);
  Open();
  EXPECT_EQ(m_frame->GetSize(), wxSize(1100, 760));
}

TEST_F(MainFrameLayoutTest, PanesNoMenuCanShowAgainCannotBeClosed) {
  Start("");
  for (const char* name : {"toolbar", "explorer", "machines", "threads"})
    EXPECT_FALSE(Pane(name).HasCloseButton()) << name;
}

TEST_F(MainFrameLayoutTest, AStaleOrHostileLayoutPlacesOnlyWhatThePanesAllow) {
  // The thread group saved floating and closable by an older build, the machines pane on a side
  // it may not dock to, the explorer moved right under another caption, the client area hidden,
  // a key of another version and a dock size beyond any screen.
  wxAuiPaneInfo threads;
  threads.Name("threads").Caption("Hilos").Left().Float().Floatable(true).CloseButton(true);
  wxAuiPaneInfo machines;
  machines.Name("machines").Left().Layer(3).Hide();
  wxAuiPaneInfo explorer;
  explorer.Name("explorer").Caption("Otra").Right().BestSize(180, 120);
  wxAuiPaneInfo client;
  client.Name("client").Left().Hide();
  // The layout string is "layout2|", each pane's text ended by "|", then dock sizes. The
  // explorer's text carries an extra ";transparent=7" key. The checks below show the frame keeps
  // only what each pane permits: threads docked right, not floating and without a close button;
  // machines at the bottom and shown; captions put back; client centred and shown.
  Start("layout2|" + Saved(threads) + "|" + Saved(machines) + "|" + Saved(explorer) +
        ";transparent=7|" + Saved(client) + "|dock_size(4,0,0)=999999|dock_size(2,0,1)=2000|");

  EXPECT_FALSE(Pane("threads").IsFloating());
  EXPECT_FALSE(Pane("threads").HasCloseButton());
  EXPECT_EQ(Pane("threads").dock_direction, wxAUI_DOCK_RIGHT);
  EXPECT_EQ(Pane("threads").caption, "Threads");
  EXPECT_EQ(Pane("machines").dock_direction, wxAUI_DOCK_BOTTOM);
  EXPECT_TRUE(Pane("machines").IsShown());  // nothing could show it again
  EXPECT_EQ(Pane("explorer").dock_direction, wxAUI_DOCK_RIGHT);
  EXPECT_EQ(Pane("explorer").caption, "Embroideries");
  EXPECT_EQ(Pane("explorer").best_size, wxSize(180, 120));
  EXPECT_TRUE(Pane("client").IsShown());
  EXPECT_EQ(Pane("client").dock_direction, wxAUI_DOCK_CENTER);
  // Panes the layout does not name keep their place; the client area keeps room to work in.
  EXPECT_TRUE(Pane("toolbar").IsShown());
  EXPECT_TRUE(m_frame->IsCaptionBarVisible());
  EXPECT_FALSE(m_frame->IsPaneVisible(PaneSlot::kCalendar));
  wxSize area = m_frame->Splitter()->GetSize();
  EXPECT_GT(area.x, 100) << area.x;
  EXPECT_GT(area.y, 100) << area.y;
}

TEST_F(MainFrameLayoutTest, ALayoutThatIsNoLayoutIsIgnored) {
  // The layout is cut off mid-key, so none of it is applied. The explorer keeps its default left
  // dock and the client area stays shown.
  Start("layout2|name=explorer;dir");
  EXPECT_TRUE(m_frame->IsPaneVisible(PaneSlot::kExplorer));
  EXPECT_EQ(Pane("explorer").dock_direction, wxAUI_DOCK_LEFT);
  EXPECT_TRUE(Pane("client").IsShown());
}

TEST(WxSettingsStore, LinesItCannotReadAreSkippedAndKept) {
  tolv::testing::TempRoot root;
  std::string path = root / "Aplication Tolvarine.ini";
  {
    std::ofstream out(path, std::ios::binary);
    // The file holds a key with no name, a section header never closed, a line of control bytes,
    // and a value holding a single byte that is not valid UTF-8.
    out << "[Versión 8.2]\nSonido=1\n=sin nombre\n[sin cierre\n\x01\x02\n[Datos de la Empresa]\n"
           "Nombre=Se\xF1or\n";
  }
  std::vector<std::string> problems;
  auto store = tolv::OpenSettingsFile(path, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(tolv::ReadProfileInt(*store, "Versión 8.2", "Sonido", 0), 1);
  // A line edited in the Windows code page costs neither itself nor the others their letters.
  EXPECT_EQ(tolv::ReadProfileString(*store, "Datos de la Empresa", "Nombre", ""), "Señor");
  // One new key is written and the file is flushed. The raw text read back must still hold every
  // line, including the unreadable ones and the original section name.
  store->WriteString("Versión 8.2", "Registro", "1");
  std::string error;
  ASSERT_TRUE(store->Flush(error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("=sin nombre"), std::string::npos) << text;
  EXPECT_NE(text.find("Registro=1"), std::string::npos) << text;
  EXPECT_NE(text.find("[Versión 8.2]"), std::string::npos) << text;
  EXPECT_NE(text.find("Nombre=Señor"), std::string::npos) << text;
}
