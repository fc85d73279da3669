// The main window's commands, timers and close.
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "app/CommandIds.h"
#include "app/DirectoryList.h"
#include "app/EmbroideryManagerCore.h"
#include "app/MainMenu.h"
#include "app/gui/MainFrame.h"
#include "app/gui/OutsideProgramCommands.h"
#include "app/gui/SelfTest.h"
#include "app/gui/WorkOrderRunner.h"
#include "colours/gui/StockThreadsBar.h"
#include "ui/UserMessages.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

namespace tolv {
namespace {

// How often a close that waits for a work order looks again.
constexpr int kCloseRetryMs = 500;

}  // namespace

void CMainFrame::BindCommands() {
  // Commands the program does not carry out are shown disabled. A view that handles one of them
  // sees its update first (TryBefore) and enables it itself.
  for (int id : AllMenuCommandIds())
    if (!IsCommandAvailable(id))
      Bind(
          wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(false); }, WxCommandId(id));

  for (const PaneSpec& spec : FramePaneSpecs()) {
    if (!spec.toggleCommand || !IsCommandAvailable(spec.toggleCommand)) continue;
    Bind(wxEVT_MENU, &CMainFrame::OnTogglePane, this, WxCommandId(spec.toggleCommand));
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateTogglePane, this, WxCommandId(spec.toggleCommand));
  }
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { ShowCaptionBar(!IsCaptionBarVisible()); },
      WxCommandId(cmd::kViewCaptionBar));
  Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(IsCaptionBarVisible()); },
      WxCommandId(cmd::kViewCaptionBar));
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        GetStatusBar()->Show(!GetStatusBar()->IsShown());
        SendSizeEvent();
      },
      WxCommandId(cmd::kViewStatusBar));
  Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(GetStatusBar()->IsShown()); },
      WxCommandId(cmd::kViewStatusBar));

  for (int id : {cmd::kLookOffice2000, cmd::kLookWindowsXP, cmd::kLookOffice2003, cmd::kLookVS2005,
                 cmd::kLookVS2010}) {
    Bind(wxEVT_MENU, &CMainFrame::OnLook, this, WxCommandId(id));
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateLook, this, WxCommandId(id));
  }
  Bind(wxEVT_MENU, &CMainFrame::OnIconSize, this, WxCommandId(cmd::kIconSize16),
       WxCommandId(cmd::kIconSize64));
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateIconSize, this, WxCommandId(cmd::kIconSize16),
       WxCommandId(cmd::kIconSize64));

  auto toggle = [this](int id, std::atomic<int> CAppOptions::*option) {
    Bind(
        wxEVT_MENU,
        [this, option](wxCommandEvent&) {
          (m_app.*option).store((m_app.*option).load() ? 0 : 1);
          m_session.Sound().SetEnabled(m_app.m_bSound != 0);  // the player follows the "Sonido" option
        },
        WxCommandId(id));
    Bind(
        wxEVT_UPDATE_UI, [this, option](wxUpdateUIEvent& e) { e.Check(m_app.*option != 0); },
        WxCommandId(id));
  };
  toggle(cmd::kWarningSound, &CAppOptions::m_bSound);
  toggle(cmd::kRecordTransmissions, &CAppOptions::m_bRecordTransmissions);
  // After the machines dialog: the queue tabs, the shown machine and the pending list follow.
  m_records.machinesChanged = [this] {
    CreateMachineTabs();
    ShowActiveMachine();
    // A new machine's jobs count as pending (and late) from now on, not from the next start.
    m_plannerJobs.RebuildPendingJobs();
  };
  m_records.BindCommands();
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnSendToEmbroidery(); }, WxCommandId(cmd::kSendToEmbroidery));

  BindOutsidePrograms();
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, WxCommandId(cmd::kExit));
  m_pNetwork = std::make_unique<CNetworkCommands>(*this, m_session, m_app,
                                                  [this] { return ActiveMachineTab(); });
  m_pNetwork->status = [this](const std::string& text) { SetSendStatusText(wxString::FromUTF8(text)); };
  m_pNetwork->BindCommands();
  m_pReceive = std::make_unique<CReceiveCommands>(*this, m_session, m_app, *m_pNetwork);
  m_pReceive->BindCommands();
  // "Registro" on: a received design opens a new work order for its port's machine.
  m_pReceive->openWorkOrder = [this](int machineIndex, const std::string&) {
    const auto& machines = m_session.Records().m_records.Machines().Rows();
    const size_t index = static_cast<size_t>(machineIndex);
    OnSendToEmbroidery(index < machines.size() ? machines[index].number : 0);
  };
  Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this, kTimerLateJobs);
  Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this, kTimerPendingList);
  Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this, kTimerIdle);
  m_animationTimer.Bind(wxEVT_TIMER, &CMainFrame::OnAnimationTick, this);
  m_closeRetry.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Close(); });
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  BindWorkOrderCommands();
}

void CMainFrame::BindOutsidePrograms() {
  COutsideProgramCommands::Hooks hooks;
  hooks.currentDesign = [this] { return Session().Design().m_strCurrentDesign; };
  hooks.helpFile = [this] { return m_app.m_strHelpFile; };
  hooks.setStatusText = [this](const std::string& text) { SetStatusText(wxString::FromUTF8(text)); };
  hooks.tell = [this](const std::string& text) { TellUser(text, this); };
  hooks.ask = [this](const std::string& text) { return AskUser(text, this); };
  hooks.afterJobsDeleted = [this] { m_plannerJobs.OnJobFilesDeleted(); };
  m_outsidePrograms = std::make_unique<COutsideProgramCommands>(
      m_app.Settings(), m_app.m_strMachinesDir, std::move(hooks));
  m_outsidePrograms->Bind(*this);
}

bool CMainFrame::TryBefore(wxEvent& event) {
  // Commands go to the active view first, then the frame, then the application object.
  bool isCommand = event.GetEventType() == wxEVT_MENU || event.GetEventType() == wxEVT_UPDATE_UI;
  if (isCommand && m_pActiveView && !m_routing) {
    m_routing = true;
    bool handled = m_pActiveView->ProcessEventLocally(event);
    m_routing = false;
    if (handled) return true;
  }
  return wxFrame::TryBefore(event);
}

void CMainFrame::OnTimer(wxTimerEvent& event) {
  // While a work order is open, its job may be the one a late-job shift would rename.
  const bool orderOpen = m_dlgWorkOrder != nullptr && event.GetId() == kTimerLateJobs;
  m_timerWork.OnTick(event.GetId(), m_app.m_bReceiving.load() != 0, m_session.Busy().load() != 0 || orderOpen,
                     ActiveMachineTab());
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  // Never from under a running work order: its dialog, its panes and the hooks that tell this
  // window of its end all use the window. The close waits for the order to end, as the close on
  // the session's end waits for any dialog; one that cannot be refused leaves the order first, as
  // its Cancel button does.
  if (CWorkOrderDlg* order = RunningWorkOrder(); order || m_dlgWorkOrder) {
    if (event.CanVeto()) event.Veto();
    else if (order && order->WorkOrder()) order->WorkOrder()->OnExit();
    if (!m_closeRetry.IsRunning()) m_closeRetry.StartOnce(kCloseRetryMs);
    return;
  }
  // Every question that can keep the window comes before anything is stopped, so a close the user
  // takes back leaves the design going out to its machine. A send that would be cut is asked
  // about first, as when leaving a work order.
  if (IsTransmitting() && event.CanVeto() && !AskUser(kLeaveWhileTransmitting, this)) {
    event.Veto();
    return;
  }
  // The stock is the shop's inventory: unsaved changes are never dropped without asking.
  if (CStockThreadsBar* stock = StockBar(); stock && !stock->QuerySaveChanges() && event.CanVeto()) {
    event.Veto();
    return;
  }
  // The close is decided: the send is cut, and a job already marked done is offered back to
  // pending before the window goes.
  if (IsTransmitting()) {
    OnStopTransmission();
    SettleTransfers();
  }
  SelfTestLine("close: network link");
  // No received design goes to its box any more: those not there yet are kept below.
  Network().StopForwards();
  CSendRoute& route = m_session.Route();
  if (route.m_closeSocket) route.m_closeSocket();
  route.m_bConnected = 0;

  SelfTestLine("close: folder list");
  const CExplorerFolders& explorer = m_session.Explorer();
  SaveDirectoryList(m_app.Settings(), explorer.m_astrExplorerFolders, explorer.m_strExplorerDir);

  SelfTestLine("close: timers");
  for (auto& [id, timer] : m_timers) timer->Stop();
  m_animationTimer.Stop();

  SelfTestLine("close: receive thread");
  m_app.StopReceiving();

  SelfTestLine("close: designs not forwarded");
  // The received designs never handed on (stopped on their way to their box, failed there, waiting
  // their turn, or still arriving) go to a folder of their own, which no close empties, and are named. They
  // go first: one that has colours beside it in the program folder takes them along.
  Receive().KeepUnhandedDesigns(Network().TakeUnforwardedDesigns());

  SelfTestLine("close: temporary designs");
  if (std::string message = m_app.DeleteTemporaryDesigns(); !message.empty())
    TellUser(message, this);

  SelfTestLine("close: layout and options");
  SaveLayout();
  m_app.SaveCustomState(m_app.Settings());
  if (std::string message = m_app.SaveSettings(); !message.empty()) TellUser(message, this);
  Destroy();
}

namespace {

void ApplyItemStates(wxMenu* menu, wxEvtHandler* source) {
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    if (wxMenu* sub = item->GetSubMenu()) {
      ApplyItemStates(sub, source);
      continue;
    }
    wxUpdateUIEvent event(item->GetId());
    event.SetEventObject(menu);
    if (!source->ProcessEvent(event)) continue;
    if (event.GetSetChecked() && item->IsCheckable()) item->Check(event.GetChecked());
    if (event.GetSetEnabled()) item->Enable(event.GetEnabled());
  }
}

}  // namespace

void CMainFrame::DoMenuUpdates(wxMenu* menu) {
  wxFrame::DoMenuUpdates(menu);
  if (menu) {
    ApplyItemStates(menu, GetEventHandler());
  } else if (wxMenuBar* bar = GetMenuBar()) {
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) ApplyItemStates(bar->GetMenu(i), GetEventHandler());
  }
}

void CMainFrame::OnTogglePane(wxCommandEvent& event) {
  if (const PaneSpec* spec = FindPaneByCommand(CommandIdFromWx(event.GetId())))
    ShowPane(spec->slot, !IsPaneVisible(spec->slot));
}

void CMainFrame::OnUpdateTogglePane(wxUpdateUIEvent& event) {
  if (const PaneSpec* spec = FindPaneByCommand(CommandIdFromWx(event.GetId())))
    event.Check(IsPaneVisible(spec->slot));
}

void CMainFrame::OnLook(wxCommandEvent& event) {
  OnApplicationLook(CommandIdFromWx(event.GetId()));
}

void CMainFrame::OnUpdateLook(wxUpdateUIEvent& event) {
  event.Check(static_cast<unsigned>(CommandIdFromWx(event.GetId())) == m_nAppLook);
}

void CMainFrame::OnIconSize(wxCommandEvent& event) {
  m_app.m_nIconSize = 16 << (CommandIdFromWx(event.GetId()) - cmd::kIconSize16);
  ShowExplorerFolder();
  RefillActiveQueue();  // its thumbnails take the new size
}

void CMainFrame::OnUpdateIconSize(wxUpdateUIEvent& event) {
  event.Check(m_app.m_nIconSize == 16 << (CommandIdFromWx(event.GetId()) - cmd::kIconSize16));
}

}  // namespace tolv
