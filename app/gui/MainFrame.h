#pragma once
// The one main window: menu bar, toolbar, status bar and caption bar, the docking panes around a
// splitter with the planner above and the preview pane below, the timers and the commands. The
// state the panes share is its session (CShopSession); each pane and dialog is handed its part.
#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CompanyData.h"
#include "app/FramePanes.h"
#include "app/ShopSession.h"
#include "app/TimerRules.h"
#include "app/gui/DocumentPrompts.h"
#include "workorders/HoopPictures.h"
#include "workorders/RecordFolders.h"
#include "workorders/WorkOrder.h"
#include "workorders/WorkOrderPrintSource.h"
#include "app/gui/NetworkCommands.h"
#include "app/gui/PlannerJobCommands.h"
#include "app/gui/PrintCommands.h"
#include "app/gui/RecordCommands.h"
#include "app/gui/ReceiveCommands.h"
#include "links/SendDispatcher.h"
#include "planner/PlannerShop.h"
#include "platform/ClockChangeWatch.h"
#include "platform/ColorRef.h"
#include "platform/OleDateTime.h"

class wxAuiNotebook;
class wxAuiToolBar;
class wxSplitterWindow;
class wxStaticText;

namespace tolv {

class CEmbroideryManagerCore;
class CStockThreadsBar;
class CBCGPCalendarDemoView;
class CCalendarPaneBar;
class CMachinesBar;
class CDesignExplorerBar;
class ThumbnailCache;
struct MachineQueueHooks;
class CCatalogThreadsBar;
class CSplashScreenEx;
class COutsideProgramCommands;
class CFrameJobPlanner;
class CPreviewPane;
struct PreviewValues;

class CMainFrame : public wxFrame {
 public:
  // Builds the whole window (menus, bars, panes, splitter, timers); it is not shown yet.
  explicit CMainFrame(CEmbroideryManagerCore& app);
  ~CMainFrame() override;
  // False when a pane could not be made: the window is unusable and the program ends.
  bool IsCreated() const { return m_bCreated; }
  bool Show(bool show = true) override;

  // --- helpers every part of the program uses (on the UI thread) --------------------------
  // Pane 0 of the status bar, redrawn at once.
  void SetStatusText(const wxString& text, int number = 0) override;
  // A send's word on the status line (its progress, how it ended, a filing's trouble, the
  // forwards' tally): it holds the line until something else is said there, so that the queue
  // refills that follow a filing, and the unattended ones of the timers, leave it for the user.
  void SetSendStatusText(const wxString& text);
  // A queue fill naming each job it lists: on the line unless a send's word holds it, and drawn
  // with the rest of the window once the fill is done, so the last job listed is what shows.
  void SetListedJobStatusText(const wxString& text);
  void SetCaptionText(const wxString& text);
  wxString CaptionText() const;
  // Starts or stops the status-bar mark of a running transmission; the same value twice does
  // nothing.
  void SetTransmitAnimation(bool on);
  // What a send shows the user (its messages, the status line) and the design it sends: the
  // feedback the send command hands to the dispatcher. On the UI thread.
  ISendFeedback& SendFeedback() { return m_sendFeedback; }

  // --- panes ----------------------------------------------------------------------------
  // The window in a pane slot.
  wxWindow* PaneWindow(PaneSlot slot) const;
  bool IsPaneVisible(PaneSlot slot) const;
  void ShowPane(PaneSlot slot, bool show);
  bool IsCaptionBarVisible() const;
  void ShowCaptionBar(bool show);
  wxAuiManager& DockManager() { return m_mgr; }
  // The active view gets commands before the frame: the planner view once it exists.
  void SetActiveView(wxEvtHandler* view) { m_pActiveView = view; }
  // The machine tab that is active; -1 while the machines pane has none.
  int ActiveMachineTab() const;
  // The machines pane: one queue tab per machine (MainFrameMachines.cpp).
  CMachinesBar* MachinesBar() const { return m_wndMachinesBar; }
  CDesignExplorerBar* ExplorerBar() const { return m_wndExplorerBar; }
  // The design folder view's style: 0 details, 1 large icons.
  void SetDesignViewStyle(int mode);
  // One queue tab per machine folder (read again first); returns the number of tabs.
  int CreateMachineTabs();
  // The active machine tab is chosen again: its queue and the planner are refilled.
  void NotifyMachinesBar();
  // The makes' hoop lists with their pictures, as the work orders get them.
  const HoopLists& HoopPictureLists() const { return m_hoopLists; }
  // Fills the active tab's queue and makes its machine the one shown (start-up, and after the
  // machines dialog). The caption names it too unless `nameInCaption` is false: at start-up the
  // caption keeps its welcome until the user chooses a machine or moves the planner.
  void ShowActiveMachine(bool nameInCaption = true);
  // Fills the active tab's queue again, keeping what the status line says; false when there is
  // no tab.
  bool RefillActiveQueue();

  // Applies a visual look (a command id of the look range) and stores it.
  void OnApplicationLook(int id);
  // Reads the explorer's last folder and lists it in the explorer.
  void ShowExplorerFolder();
  // Lists the explorer folder in the design folder view (after its folder or thumbnail size changed).
  void ListExplorerFolder();
  // The explorer's history and shell from the session's folder list (at start-up).
  void LoadExplorerHistory();
  // Menu states: one command may stand in two places (View and View > Toolbars), and each item
  // gets the command's state, not only the first found.
  void DoMenuUpdates(wxMenu* menu = nullptr) override;

  // The planner view in the splitter's upper row (MainFramePlanner.cpp); none while a
  // placeholder stands there.
  CBCGPCalendarDemoView* CalendarView() const;
  // The calendar pane shows the planner's range and marks its days with jobs.
  void UpdateCalendarPane();
  // Only the marks: the days of the calendar's months on which the planner's jobs run.
  void MarkCalendarDays();
  CCalendarPaneBar* CalendarPane() const;
  // The wall clock was set: the planner's current-time marker moves to the new time at once, and
  // the planner and the calendar redraw what they mark as today.
  void OnTimeChange();
  // What the clock watch says, from its own thread, when the wall clock is set: the word reaches
  // OnTimeChange on this window's thread.
  std::function<void()> ClockChangeNotice() {
    return [this] { CallAfter([this] { OnTimeChange(); }); };
  }
  // The clock watch waits on `timer` from now on, with the same notice: tests say the clock was
  // set through a stand-in, never by setting the machine's clock.
  void WatchClockThrough(std::unique_ptr<IClockSetTimer> timer) {
    m_clockWatch = std::make_unique<CClockChangeWatch>(ClockChangeNotice(), std::move(timer));
  }

  // A short report of the window's parts, for the self-test.
  std::vector<std::string> DescribeParts() const;

  // --- records (RecordCommands): machine, operator and client folders, the machine table ------
  CRecordCommands& Records() { return m_records; }

  // --- work orders (MainFrameWorkOrder.cpp) ------------------------------------------------
  // "Send to Embroidery": a new work order for the current design; returns the dialog's result.
  // `machineNumber` 0 takes the active machine tab's.
  int OnSendToEmbroidery(int machineNumber = 0);
  // Runs a work order over the main window with the given inputs, on `machineNumber` (0: the
  // active tab's); returns the dialog's result.
  // `chosenMachine` gets the machine the confirmed order holds.
  int RunWorkOrderFor(const CWorkOrderInputs& inputs, int machineNumber = 0, int* chosenMachine = nullptr);
  // The work-order dialog while one runs over the main window; null otherwise.
  wxWindow* WorkOrderDialog() const { return m_dlgWorkOrder; }
  // Stands a window in for the running work-order dialog (the timers' tests).
  void SetWorkOrderDialog(wxWindow* dialog) { m_dlgWorkOrder = dialog; }
  // Whether a design is going out to a machine on any route.
  bool IsTransmitting();
  // The stop-transmission command: every route's transfer stops (a job marked done is offered
  // back to pending when its end arrives).
  void OnStopTransmission();

  // --- the planner's jobs (PlannerJobCommands): pending list, late shift, moves, refills ------
  CPlannerJobCommands& PlannerJobs() { return m_plannerJobs; }

  // --- the planner document (MainFrameDocument.cpp) -----------------------------------------
  // Where New, Open and Save ask for files and say what happened; null brings back the dialogs.
  void SetDocumentPrompts(IDocumentPrompts* prompts) { m_documentPrompts = prompts ? prompts : m_documentDialogs.get(); }
  // New empties the planner; Open refuses a .job file; Save writes the planner's jobs as one.
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  // The document takes the interval the planner shows, after every change of it.
  void KeepDocumentInterval();

  // --- thread stock and sounds ---------------------------------------------------------------
  // The colour of the nearest stock thread, whose name and code go to the stock's
  // m_strNearestThreadName and m_strNearestThreadCode.
  COLORREF MatchStockThread(COLORREF color) { return m_session.Stock().MatchStockThread(color); }
  std::string GetNearestThreadName(COLORREF color) const {
    return m_session.Stock().GetNearestThreadName(color);
  }
  std::string GetNearestThreadCode(COLORREF color) const {
    return m_session.Stock().GetNearestThreadCode(color);
  }
  std::optional<COLORREF> FindStockThreadByCode(std::string_view code) {
    return m_session.Stock().FindStockThreadByCode(code);
  }
  // Plays a sound while the "Sonido" option is on (or when forced); safe from worker threads.
  void PlaySoundResource(int resourceId, bool force = false) {
    m_session.Sound().PlaySoundResource(resourceId, force);
  }

  // --- state other parts share ------------------------------------------------------------
  // The shop's session state; panes and dialogs are handed the part of it they need.
  CShopSession& Session() { return m_session; }
  const CShopSession& Session() const { return m_session; }
  // The stock pane (the first tab of the thread panes).
  CStockThreadsBar* StockBar() const;
  // A maker catalog pane (slots kBrother ... kMarathon); null for any other slot.
  CCatalogThreadsBar* CatalogBar(PaneSlot slot) const;
  // The frame's own windows: the thread panes' tab group, the splitter and its two rows.
  wxAuiNotebook* ThreadTabGroup() const { return m_pThreadTabbedBar; }
  wxSplitterWindow* Splitter() const { return m_wndSplitter; }
  wxWindow* PlannerView() const { return m_wndPlannerView; }
  wxWindow* PreviewPane() const { return m_wndPreviewPane; }
  // The preview pane as its class: the planner hands it the selected job (ShowJob).
  CPreviewPane* Preview() const;

  // --- company data (MainFramePrinting.cpp) and printing -------------------------------------
  // "Company data": the dialog; on OK the values are stored and the members follow.
  void OnCompanyData();
  // The shop's own data and costs, as read at start and after each OK of "Company data".
  const CCompanyData& Company() const { return m_company; }
  // Print and print preview of the work order (PrintCommands).
  CPrintCommands& Printing() { return m_print; }
  // The command id of the visual look in use.
  unsigned ApplicationLook() const { return m_nAppLook; }
  bool IsTransmitAnimationOn() const { return m_bStatusAnim != 0; }
  // The work behind the 5 s and 60 s ticks; the parts that do it plug in here.
  CFrameTimerWork& TimerWork() { return m_timerWork; }
  // The network commands and the listening ports.
  CNetworkCommands& Network() { return *m_pNetwork; }
  CReceiveCommands& Receive() { return *m_pReceive; }

 private:
  // Creation, in order (MainFrame.cpp).
  void CreateMenuBar();
  void CreateToolBar();
  // The toolbar's buttons show their prompts in the status bar while the pointer is over them.
  void ShowToolPrompts(wxAuiToolBar* bar);
  void CreateStatusBarPane();
  void CreateCaptionBar();
  void CreateTimers();
  // The makes' hoop lists with their pictures, read once from the hoops folder.
  void BuildTajimaHoopTable();
  void BuildBarudanHoopTable();
  void BuildSwfHoopTable();
  void RestoreLayout();
  void SaveLayout();
  void RestorePlacement();
  // The splash's status line (and version line) while the window is built.
  void SplashStatus(const char* text, const char* version = nullptr);

  // The panes (MainFramePanes.cpp): the one place that makes each pane's window.
  bool CreatePanes();
  wxWindow* CreatePaneWindow(const PaneSpec& spec, wxWindow* parent);
  void CreateClientArea();
  wxWindow* CreatePlannerView(wxWindow* parent);
  // The machines pane and what it is handed (MainFrameMachines.cpp).
  wxWindow* CreateMachinesBar(wxWindow* parent, int id);
  wxWindow* CreateExplorerBar(wxWindow* parent, int id);
  // Makes `number` the machine shown: the window's source, its description, the planner refilled.
  void ShowMachine(int number);
  MachineQueueHooks MachineHooks();
  // "CalidadBordado", as the browsers and queues set it from their thumbnail size: a change shows
  // in the planner's job thumbnails at once (MainFramePlanner.cpp).
  void SetDesignQuality(bool on);
  // The planner's jobs are handed the window's parts, then the timers' work and "Renew the
  // schedule" (MainFramePlanner.cpp).
  void WirePlannerJobs();
  void BindPlannerJobs();
  void BindPlannerDocument();

  // Commands, timers and close (MainFrameCommands.cpp).
  void BindCommands();
  void BindOutsidePrograms();
  void BindWorkOrderCommands();
  PreviewValues PreviewValuesNow();
  // The one job selected in the planner; none when not exactly one is.
  const CBCGPAppointmentDemo* SelectedPlannerJob() const;
  bool TryBefore(wxEvent& event) override;
  void OnTimer(wxTimerEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnTogglePane(wxCommandEvent& event);
  void OnUpdateTogglePane(wxUpdateUIEvent& event);
  void OnLook(wxCommandEvent& event);
  void OnUpdateLook(wxUpdateUIEvent& event);
  void OnIconSize(wxCommandEvent& event);
  void OnUpdateIconSize(wxUpdateUIEvent& event);
  void OnAnimationTick(wxTimerEvent& event);

  class CSendFeedback : public ISendFeedback {
   public:
    explicit CSendFeedback(CMainFrame& frame) : m_frame(frame) {}
    void ShowMessage(const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    void SetSendFile(const std::string& path) override {
      m_frame.m_session.Design().m_strSendFile = path;
    }

   private:
    CMainFrame& m_frame;
  };

  CEmbroideryManagerCore& m_app;
  // Before every pane: the panes use its stock and sound player to the end.
  CShopSession m_session;
  // Made in BindCommands; they use the session, so they go before it (the ports first).
  std::unique_ptr<CNetworkCommands> m_pNetwork;
  std::unique_ptr<CReceiveCommands> m_pReceive;
  CPlannerJobCommands m_plannerJobs{*this, m_session, m_app};
  CRecordCommands m_records{*this, m_session, m_app};
  CCompanyData m_company;
  CPrintCommands m_print{*this, m_session, m_company};
  CSendFeedback m_sendFeedback{*this};
  wxAuiManager m_mgr;
  wxWindow* m_wndCaptionBar = nullptr;
  wxStaticText* m_captionText = nullptr;
  wxWindow* m_wndToolBar = nullptr;
  wxString m_toolPromptShown;  // the prompt of the button under the pointer, while one is shown
  std::map<int, wxTimer*> m_timers;
  std::unique_ptr<CClockChangeWatch> m_clockWatch;  // its notices come while the window stands
  std::map<PaneSlot, wxWindow*> m_panes;  // every pane's window, whatever its class
  wxAuiNotebook* m_pThreadTabbedBar = nullptr;  // the eight thread panes as one tabbed group
  wxSplitterWindow* m_wndSplitter = nullptr;
  wxWindow* m_wndPlannerView = nullptr;  // the splitter's upper row
  wxWindow* m_wndPreviewPane = nullptr;  // the splitter's lower row
  CMachinesBar* m_wndMachinesBar = nullptr;
  CDesignExplorerBar* m_wndExplorerBar = nullptr;
  // Design thumbnails drawn off screen, shared by every view that shows them.
  std::shared_ptr<ThumbnailCache> m_thumbnailCache;
  int m_bStatusAnim = 0;
  unsigned m_nAppLook = 0;
  CFrameTimerWork m_timerWork;
  wxTimer m_animationTimer;
  // A close asked for while a work order runs is tried again once the order has ended.
  wxTimer m_closeRetry;
  bool m_bStatusHoldsSend = false;  // the status line says what a send came to
  int m_animationStep = 0;
  wxEvtHandler* m_pActiveView = nullptr;
  bool m_routing = false;
  bool m_bCreated = false;
  std::unique_ptr<IPlannerShop> m_plannerShop;
  std::unique_ptr<IWorkOrderOpener> m_workOrderOpener;
  wxWeakRef<CSplashScreenEx> m_pSplash;  // it deletes itself when it closes
  HoopLists m_hoopLists;
  int m_bEnglish = 1;                    // the language of the splash's last line
  std::unique_ptr<COutsideProgramCommands> m_outsidePrograms;
  std::unique_ptr<CFrameJobPlanner> m_jobPlanner;  // filing's view of the planner
  wxWindow* m_dlgWorkOrder = nullptr;  // the work-order dialog while it runs
  std::unique_ptr<IDocumentPrompts> m_documentDialogs;
  IDocumentPrompts* m_documentPrompts = nullptr;
};

}  // namespace tolv
