#pragma once
// The one main window: menu bar, toolbar, status bar and caption bar, the docking panes around a
// splitter with the planner above and the preview pane below, the timers and the commands.
// Everything reaches it through CEmbroideryManagerApp::m_pMainFrame.
#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CompanyData.h"
#include "app/FramePanes.h"
#include "app/TimerRules.h"
#include "colours/ThreadStock.h"
#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "links/SendDispatcher.h"
#include "planner/PlannerShop.h"
#include "platform/ColorRef.h"
#include "platform/Sound.h"
#include "workorders/RecordTables.h"

class wxAuiNotebook;
class wxSplitterWindow;
class wxStaticText;

namespace tolv {

class CEmbroideryManagerCore;
class CBCGPAppointmentDemo;
class CClientSocket;
class CStockThreadsBar;
class CBCGPCalendarDemoView;

class CMainFrame : public wxFrame, public CCompanyData {
 public:
  // Builds the whole window (menus, bars, panes, splitter, timers); it is not shown yet.
  explicit CMainFrame(CEmbroideryManagerCore& app);
  ~CMainFrame() override;
  // False when a pane could not be made: the window is unusable and the program ends.
  bool IsCreated() const { return m_bCreated; }

  // --- helpers every part of the program uses (on the UI thread) --------------------------
  // Pane 0 of the status bar, redrawn at once.
  void SetStatusText(const wxString& text, int number = 0) override;
  void SetCaptionText(const wxString& text);
  // Starts or stops the status-bar mark of a running transmission; the same value twice does
  // nothing.
  void SetTransmitAnimation(bool on);
  void OnPreviewNoSelection(int, int) {}
  // What a send shows the user (its messages, the status line) and the design it sends: the
  // feedback the send command hands to the dispatcher. On the UI thread.
  ISendFeedback& SendFeedback() { return m_sendFeedback; }

  // --- panes ----------------------------------------------------------------------------
  // The window in a pane slot (a placeholder until the pane's own class is in the program).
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

  // Applies a visual look (a command id of the look range) and stores it.
  void OnApplicationLook(int id);
  // Reads the explorer's last folder; the explorer lists it once it is in the program.
  void ShowExplorerFolder();
  // Menu states: one command may stand in two places (View and View > Toolbars), and each item
  // gets the command's state, not only the first found.
  void DoMenuUpdates(wxMenu* menu = nullptr) override;

  // The planner view in the splitter's upper row (MainFramePlanner.cpp).
  CBCGPCalendarDemoView* PlannerView() const;

  // A short report of the window's parts, for the self-test.
  std::vector<std::string> DescribeParts() const;

  // --- records (the folders of the year's data root) ---------------------------------------
  // Each returns the number of records found. The operator and client loads also keep the
  // names' registry copy ("Operadores"/"Nombres", "Clientes"/"Nombres") when their folder was read.
  int LoadMachineFolders();
  int LoadOperators();
  int LoadClients();
  // The machine table from the machine folders; the registry copy ("Maquinas") follows it.
  void LoadMachines();
  int LoadMachineAddressList();
  // The caption prefix for a machine, found by its number.
  void GetMachineDescription(int machineNumber);
  // "New Machine ...": the machines dialog; on OK the machine folders and table are read again.
  void OnNewMachine();

  // --- thread stock and sounds ---------------------------------------------------------------
  // The colour of the nearest stock thread, whose name and code go to m_strNearestThreadName
  // and m_strNearestThreadCode.
  COLORREF MatchStockThread(COLORREF color) { return m_threadStock.MatchStockThread(color); }
  std::string GetNearestThreadName(COLORREF color) const {
    return m_threadStock.GetNearestThreadName(color);
  }
  std::string GetNearestThreadCode(COLORREF color) const {
    return m_threadStock.GetNearestThreadCode(color);
  }
  COLORREF FindStockThreadByCode(std::string_view code) {
    return m_threadStock.FindStockThreadByCode(code);
  }
  // Plays a sound while the "Sonido" option is on (or when forced); safe from worker threads.
  void PlaySoundResource(int resourceId, bool force = false) {
    m_sound.PlaySoundResource(resourceId, force);
  }

  // --- state other parts share ------------------------------------------------------------
  // Declared before every pane: the stock pane and the lookups use them to the end.
  std::unique_ptr<ISoundOutput> m_soundOut = MakeSystemSoundOutput();
  CSoundPlayer m_sound{*m_soundOut};
  CThreadStock m_threadStock;
  CBCGPAppointmentDemo* m_pCurrentAppointment = nullptr;
  int m_bAppointmentMoved = 0;
  std::string m_strExplorerDir = "c:\\";
  std::vector<std::string> m_astrExplorerFolders;  // the explorer's folder list
  std::atomic<int> m_bBusy{0};  // the planner is dragging or printing: the timers wait
  std::string m_strCaptionPrefix;
  // The current design's notes, thread codes, stop blocks and .edr image (m_szNotes,
  // m_szColorCodes, m_abBlockIsStop, m_abEdrImage ...): the one set the design readers fill.
  CDesignBuffers& m_designBuffers = TheDesignBuffers();
  int m_bEnglish = 1;
  std::string m_strHelpFile;
  CClientSocket* m_pSocket = nullptr;
  int m_bConnected = 0;
  unsigned long m_dwConnectTick = 0;
  wxWindow* m_pPlannerView = nullptr;
  // The names of the machine, operator and client folders, the machine table (found by number)
  // and the machine labels.
  RecordTables m_records;
  std::string m_strReturnDir;
  int m_nMachines = 1;
  int m_bRouteParallel = 0, m_bRouteNetwork = 0, m_bRouteSerial = 0;
  std::string m_strDirViewFolder = "c:\\";
  // Direct port input and output is not open to a user program here, as on the NT family.
  int m_bWinNT = 1;
  std::string m_strSendFile = " ";
  std::string m_strCurrentDesign = " ";
  CEmbroideryDesign m_design;  // the current design
  // The copy of the design being sent; whoever replaces it releases the old one.
  std::unique_ptr<CEmbroideryDesign> m_pSendDesign = std::make_unique<CEmbroideryDesign>();
  std::string m_strMachineLabel = "Maquina";
  std::string m_strCurrentMachine = "1";
  std::string& m_strNearestThreadName = m_threadStock.m_strNearestThreadName;
  std::string& m_strNearestThreadCode = m_threadStock.m_strNearestThreadCode;
  int m_nCalendarDays = 0;
  double m_dtCalendarFirst = 0, m_dtCalendarLast = 0;
  int m_nAvatar = 0;
  int m_bStatusAnim = 0;
  unsigned m_nAppLook = 0;
  CFrameTimerWork m_timerWork;          // the work behind the 5 s and 60 s ticks
  std::function<void()> m_closeSocket;  // the network link's CloseSocket, once it is in

  // The pane members, each made in CreatePaneWindow (MainFramePanes.cpp); a member takes its
  // pane's own class when that pane is in the program.
  wxWindow* m_wndCalendarBar = nullptr;
  CStockThreadsBar* m_wndStockBar = nullptr;
  wxWindow* m_wndBrotherBar = nullptr;
  wxWindow* m_wndMadeiraBar = nullptr;
  wxWindow* m_wndCoatsBar = nullptr;
  wxWindow* m_wndGunoldBar = nullptr;
  wxWindow* m_wndHouseBar = nullptr;
  wxWindow* m_wndPrimeBar = nullptr;
  wxWindow* m_wndMarathonBar = nullptr;
  wxWindow* m_wndExplorerBar = nullptr;
  wxWindow* m_wndMachinesBar = nullptr;
  wxAuiNotebook* m_pThreadTabbedBar = nullptr;  // the eight thread panes as one tabbed group
  wxSplitterWindow* m_wndSplitter = nullptr;
  wxWindow* m_wndPlannerView = nullptr;  // the splitter's upper row
  wxWindow* m_wndPreviewPane = nullptr;  // the splitter's lower row
  wxWindow* m_dlgWorkOrder = nullptr;    // the work-order dialog, once it is in

 private:
  // Creation, in order (MainFrame.cpp).
  void CreateMenuBar();
  void CreateToolBar();
  void CreateStatusBarPane();
  void CreateCaptionBar();
  void CreateTimers();
  void RestoreLayout();
  void SaveLayout();
  void RestorePlacement();

  // The panes (MainFramePanes.cpp): the one place that makes each pane's window.
  bool CreatePanes();
  wxWindow* CreatePaneWindow(const PaneSpec& spec, wxWindow* parent);
  void CreateClientArea();
  wxWindow* CreatePlannerView(wxWindow* parent);

  // Commands, timers and close (MainFrameCommands.cpp).
  void BindCommands();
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
    void SetSendFile(const std::string& path) override { m_frame.m_strSendFile = path; }

   private:
    CMainFrame& m_frame;
  };

  CEmbroideryManagerCore& m_app;
  CSendFeedback m_sendFeedback{*this};
  wxAuiManager m_mgr;
  wxWindow* m_wndCaptionBar = nullptr;
  wxStaticText* m_captionText = nullptr;
  wxWindow* m_wndToolBar = nullptr;
  std::map<int, wxTimer*> m_timers;
  std::map<PaneSlot, wxWindow*> m_panes;  // every pane's window, whatever its class
  wxTimer m_animationTimer;
  int m_animationStep = 0;
  wxEvtHandler* m_pActiveView = nullptr;
  bool m_routing = false;
  bool m_bCreated = false;
  std::unique_ptr<IPlannerShop> m_plannerShop;
  std::unique_ptr<IWorkOrderOpener> m_workOrderOpener;
};

}  // namespace tolv
