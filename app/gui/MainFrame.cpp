#include "app/gui/MainFrame.h"

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <optional>

#include "app/AppLook.h"
#include "app/CommandIds.h"
#include "app/DirectoryList.h"
#include "app/DockingLayout.h"
#include "app/EmbroideryManagerCore.h"
#include "app/MainMenu.h"
#include "app/SettingsKeys.h"
#include "app/WindowPlacement.h"
#include "ui/FirstShow.h"
#include "app/gui/EmbroideryManagerApp.h"
#include "app/gui/FrameJobPlanner.h"
#include "app/gui/OutsideProgramCommands.h"
#include "app/gui/SelfTest.h"
#include "workorders/HoopPictures.h"
#include "app/gui/SplashScreenEx.h"
#include "app/gui/WorkOrderRunner.h"

namespace tolv {
namespace {

// The main window's size on a first start, before any placement is stored.
const wxSize kFirstWindowSize(1100, 760);

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

void AppendItems(wxMenu* menu, const std::vector<MenuItemSpec>& items) {
  for (const MenuItemSpec& item : items) {
    switch (item.kind) {
      case MenuItemKind::kSeparator:
        menu->AppendSeparator();
        break;
      case MenuItemKind::kSubmenu: {
        auto* sub = new wxMenu;
        AppendItems(sub, item.children);
        menu->Append(item.id ? WxCommandId(item.id) : wxID_ANY, Utf8(item.text), sub);
        break;
      }
      case MenuItemKind::kCheck:
        menu->AppendCheckItem(WxCommandId(item.id), Utf8(item.text), Utf8(item.prompt));
        break;
      case MenuItemKind::kRadio:
        menu->AppendCheckItem(WxCommandId(item.id), Utf8(item.text), Utf8(item.prompt));
        break;
      case MenuItemKind::kNormal:
        menu->Append(WxCommandId(item.id), Utf8(item.text), Utf8(item.prompt));
        break;
    }
  }
}

wxArtID ToolArt(int id) {
  switch (id) {
    case 32897:
      return wxART_LIST_VIEW;
    case 32973:
      return wxART_REDO;
    case 32860:
      return wxART_GO_HOME;
    case 32843:
      return wxART_NORMAL_FILE;
    case 32844:
      return wxART_REPORT_VIEW;
    case 32845:
      return wxART_LIST_VIEW;
    default:
      return wxART_HELP_BOOK;
  }
}

// A pane as the program builds it, at the place and size the user left it: only where the pane
// may go. The client area and the caption bar stay where the program puts them.
wxAuiPaneInfo PlacedAsSaved(const wxAuiPaneInfo& built, const wxAuiPaneInfo& saved) {
  wxAuiPaneInfo pane = built;
  if (built.dock_direction == wxAUI_DOCK_CENTER) return pane;
  pane.Show(saved.IsShown());
  if (!built.IsDockable() && !built.IsFloatable()) return pane;
  bool allowed = false;
  switch (saved.dock_direction) {
    case wxAUI_DOCK_TOP: allowed = built.IsTopDockable(); break;
    case wxAUI_DOCK_BOTTOM: allowed = built.IsBottomDockable(); break;
    case wxAUI_DOCK_LEFT: allowed = built.IsLeftDockable(); break;
    case wxAUI_DOCK_RIGHT: allowed = built.IsRightDockable(); break;
    default: break;
  }
  if (saved.IsFloating() && built.IsFloatable()) {
    pane.Float();
    // A pane left on a screen that is gone comes back where the window manager puts it.
    bool onScreen = wxDisplay::GetFromPoint(saved.floating_pos) != wxNOT_FOUND;
    pane.FloatingPosition(onScreen ? saved.floating_pos : wxDefaultPosition);
    pane.FloatingSize(saved.floating_size);
  } else if (allowed) {
    pane.Dock()
        .Direction(saved.dock_direction)
        .Layer(saved.dock_layer)
        .Row(saved.dock_row)
        .Position(saved.dock_pos);
    pane.dock_proportion = saved.dock_proportion;
  }
  if (saved.best_size.x > 0 && saved.best_size.y > 0)
    pane.BestSize(saved.best_size.x, saved.best_size.y);
  return pane;
}

// True when a menu command shows the pane again after it was hidden.
bool CanBeShownAgain(const wxString& paneName) {
  if (paneName == "caption") return IsCommandAvailable(cmd::kViewCaptionBar);
  if (paneName == kThreadGroupName) return IsCommandAvailable(cmd::kViewStock);
  for (const PaneSpec& spec : FramePaneSpecs())
    if (paneName == spec.name) return spec.toggleCommand && IsCommandAvailable(spec.toggleCommand);
  return false;
}

}  // namespace

CMainFrame::CMainFrame(CEmbroideryManagerCore& app)
    : wxFrame(nullptr, wxID_ANY, kAppTitle, wxDefaultPosition, kFirstWindowSize),
      m_app(app),
      m_session(app.m_strDataRoot) {
  // What the constructor reads: the company data and costs, then the visual look.
  m_company.Read(app.Settings());
  m_nAppLook = static_cast<unsigned>(
      ReadProfileInt(app.Settings(), keys::kWorkspace, keys::kApplicationLook, kDefaultAppLook));
  // The stock pane reads "Stock.tdb" from the charts folder as it is made.
  m_session.Stock().SetThreadsDir(app.m_strThreadsDir);
  m_session.Sound().SetEnabled(app.m_bSound != 0);

  m_mgr.SetManagedWindow(this);
  WirePlannerJobs();
  // The splash stands while the window is built; only the running program shows it, never a
  // command-line run.
  auto* program = dynamic_cast<CEmbroideryManagerApp*>(wxTheApp);
  m_pSplash = CreateStartupSplash(this, program && !app.m_bCommandLineMode);
  CreateMenuBar();
  CreateStatusBarPane();
  SplashStatus("Cargando librerias", "8.2");
  CreateToolBar();
  SplashStatus("Compatible con KT3");
  if (!CreatePanes()) return;
  SplashStatus("Compatible con KT3");
  CreateMachineTabs();  // one queue tab per machine folder
  CreateCaptionBar();
  CreateClientArea();
  OnApplicationLook(static_cast<int>(m_nAppLook));
  RestorePlacement();
  RestoreLayout();
  m_mgr.Update();
  BindCommands();
  BindPlannerJobs();
  BindPlannerDocument();
  CreateTimers();
  BuildTajimaHoopTable();
  BuildBarudanHoopTable();
  BuildSwfHoopTable();
  m_hoopLists.imagesFolder = m_app.m_strImagesDir;
  SplashStatus(m_bEnglish ? "    Now with new listening function (Sniffer)"
                          : "    Función especial de escucha (Sniffer)");
  m_bCreated = true;
}

bool CMainFrame::Show(bool show) {
  if (show) SizeToolkitWindowBeforeFirstShow(*this);
  return wxFrame::Show(show);
}

void CMainFrame::BuildTajimaHoopTable() {
  m_hoopLists.tajima = BuildHoopList(HoopTable::kTajima, m_app.m_strHoopsDir, m_app.m_strInstallDir);
}

void CMainFrame::BuildBarudanHoopTable() {
  m_hoopLists.barudan = BuildHoopList(HoopTable::kBarudan, m_app.m_strHoopsDir, m_app.m_strInstallDir);
}

void CMainFrame::BuildSwfHoopTable() {
  m_hoopLists.swf = BuildHoopList(HoopTable::kSwf, m_app.m_strHoopsDir, m_app.m_strInstallDir);
  // Said once, after the last make, when the pictures folder is missing altogether.
  if (m_hoopLists.swf.empty()) SetStatusText(wxString::FromUTF8(kMissingHoopPicturesMessage.data()));
}

void CMainFrame::SplashStatus(const char* text, const char* version) {
  if (!m_pSplash) return;  // closed already, or never made
  if (version) m_pSplash->SetVersionText(version);
  m_pSplash->SetText(wxString::FromUTF8(text));
}

CMainFrame::~CMainFrame() {
  m_clockWatch.reset();  // no notice is queued for the window from here on
  // A transfer of a work order over this window ends with it (the close did so already).
  SettleTransfers();
  for (auto& [id, timer] : m_timers) delete timer;
  if (m_mgr.GetManagedWindow()) m_mgr.UnInit();
  // The panes use the session's stock and sound player: they go before the session does.
  DestroyChildren();
}

void CMainFrame::CreateMenuBar() {
  auto* bar = new wxMenuBar;
  for (const MenuSpec& spec : MainMenuSpec()) {
    auto* menu = new wxMenu;
    AppendItems(menu, spec.items);
    bar->Append(menu, Utf8(spec.title));
  }
  SetMenuBar(bar);
  // Keys only for commands that do something, so that the others' keys still reach the controls.
  std::vector<wxAcceleratorEntry> entries;
  for (const AcceleratorSpec& key : MainAccelerators()) {
    wxAcceleratorEntry entry;
    if (IsCommandAvailable(key.id) && entry.FromString(key.key)) {
      entry.Set(entry.GetFlags(), entry.GetKeyCode(), WxCommandId(key.id));
      entries.push_back(entry);
    }
  }
  if (!entries.empty())
    SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
}

void CMainFrame::CreateStatusBarPane() {
  wxStatusBar* bar = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, WxCommandId(kStatusBarId));
  bar->SetName("status bar");
  // The frame by itself looks a highlighted item up in its menu bar only; the items of the panes'
  // own menus (the thread panes') carry their prompts in the menu that was opened.
  Bind(wxEVT_MENU_HIGHLIGHT, [this](wxMenuEvent& event) {
    const wxMenuItem* item = event.GetMenu() ? event.GetMenu()->FindItem(event.GetMenuId()) : nullptr;
    if (!item || item->IsSeparator() || item->IsSubMenu()) return event.Skip();
    DoGiveHelp(item->GetHelp(), true);
  });
}

void CMainFrame::CreateToolBar() {
  auto* bar = new wxAuiToolBar(this, WxCommandId(kToolBarId), wxDefaultPosition, wxDefaultSize,
                               wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_TEXT | wxAUI_TB_HORZ_TEXT);
  bar->SetName(kToolbarName);
  for (const ToolSpec& tool : MainToolbarSpec()) {
    if (tool.id == 0) {
      bar->AddSeparator();
      continue;
    }
    wxBitmap image = wxArtProvider::GetBitmap(ToolArt(tool.id), wxART_TOOLBAR, wxSize(16, 16));
    bar->AddTool(WxCommandId(tool.id), Utf8(tool.label), image, Utf8(tool.label),
                 tool.id == 32897 ? wxITEM_CHECK : wxITEM_NORMAL)
        ->SetLongHelp(Utf8(tool.prompt));
  }
  bar->Realize();
  ShowToolPrompts(bar);
  // The toolbar's menu: a right click on a button or on the bar (the bar takes the click itself,
  // so no context-menu event follows it), or the menu key.
  auto showMenu = [this] {
    wxMenu menu;
    AppendItems(&menu, ToolbarMenuSpec());
    PopupMenu(&menu);  // its commands reach the frame like the main menu's
  };
  bar->Bind(wxEVT_AUITOOLBAR_RIGHT_CLICK, [showMenu](wxAuiToolBarEvent&) { showMenu(); });
  bar->Bind(wxEVT_CONTEXT_MENU, [showMenu](wxContextMenuEvent&) { showMenu(); });
  m_wndToolBar = bar;
  // No menu shows the toolbar again: it cannot be closed.
  m_mgr.AddPane(bar, wxAuiPaneInfo()
                         .Name("toolbar")
                         .Caption(kToolbarName)
                         .ToolbarPane()
                         .Top()
                         .Row(0)
                         .CloseButton(false));
}

void CMainFrame::ShowToolPrompts(wxAuiToolBar* bar) {
  // The bar says nothing in the status bar by itself: the button under the pointer puts its
  // prompt there, as a highlighted menu item does, and the line's own text comes back after.
  auto showPromptAt = [this, bar](const wxPoint& point) {
    wxAuiToolBarItem* tool = bar->FindToolByPosition(point.x, point.y);
    const wxString prompt = tool ? tool->GetLongHelp() : wxString();
    if (prompt == m_toolPromptShown) return;
    if (!m_toolPromptShown.empty()) DoGiveHelp(wxString(), false);
    if (!prompt.empty()) DoGiveHelp(prompt, true);
    m_toolPromptShown = prompt;
  };
  bar->Bind(wxEVT_MOTION, [showPromptAt](wxMouseEvent& event) {
    showPromptAt(event.GetPosition());
    event.Skip();
  });
  bar->Bind(wxEVT_LEAVE_WINDOW, [showPromptAt](wxMouseEvent& event) {
    showPromptAt(wxPoint(-1, -1));
    event.Skip();
  });
}

void CMainFrame::CreateCaptionBar() {
  auto* bar = new wxPanel(this, WxCommandId(kCaptionBarId));
  bar->SetName("caption bar");
  m_captionText = new wxStaticText(bar, wxID_ANY, kCaptionBarText, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_captionText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 6);
  bar->SetSizer(sizer);
  m_wndCaptionBar = bar;
  m_mgr.AddPane(bar, wxAuiPaneInfo()
                         .Name("caption")
                         .Caption("Caption Bar")
                         .Top()
                         .Row(1)
                         .Layer(0)
                         .CaptionVisible(false)
                         .PaneBorder(false)
                         .Floatable(false)
                         .Dockable(false)
                         .MinSize(-1, bar->GetBestSize().y)
                         .BestSize(-1, bar->GetBestSize().y));
}

void CMainFrame::CreateTimers() {
  for (auto [id, interval] : {std::pair{int(kTimerLateJobs), kLateJobsIntervalMs},
                              std::pair{int(kTimerPendingList), kPendingListIntervalMs},
                              std::pair{int(kTimerIdle), kIdleIntervalMs}}) {
    auto* timer = new wxTimer(this, id);
    timer->Start(interval);
    m_timers[id] = timer;
  }
  // Linux tells no window that the clock was set; the watch does.
  m_clockWatch = std::make_unique<CClockChangeWatch>(ClockChangeNotice());
}

void CMainFrame::SetStatusText(const wxString& text, int number) {
  wxStatusBar* bar = GetStatusBar();
  if (!bar || number < 0 || number >= bar->GetFieldsCount()) return;  // no such pane
  bar->SetStatusText(text, number);
  if (number == 0) m_bStatusHoldsSend = false;
  bar->Update();
}

void CMainFrame::SetSendStatusText(const wxString& text) {
  SetStatusText(text);
  m_bStatusHoldsSend = true;
}

void CMainFrame::SetListedJobStatusText(const wxString& text) {
  wxStatusBar* bar = GetStatusBar();
  if (bar && !m_bStatusHoldsSend) bar->SetStatusText(text, 0);
}

void CMainFrame::CSendFeedback::ShowMessage(const std::string& text) { TellUser(text, &m_frame); }

void CMainFrame::CSendFeedback::SetStatusText(const std::string& text) {
  m_frame.SetSendStatusText(Utf8(text));
}

void CMainFrame::SetCaptionText(const wxString& text) {
  m_captionText->SetLabel(text);
  m_wndCaptionBar->Layout();
}

wxString CMainFrame::CaptionText() const { return m_captionText ? m_captionText->GetLabel() : wxString(); }

void CMainFrame::SetTransmitAnimation(bool on) {
  if (int(on) == m_bStatusAnim) return;
  m_bStatusAnim = on;
  wxStatusBar* bar = GetStatusBar();
  if (on) {
    const int widths[] = {-1, 40};
    bar->SetFieldsCount(2, widths);
    m_animationStep = 0;
    m_animationTimer.Start(500);
  } else {
    m_animationTimer.Stop();
    bar->SetFieldsCount(1);
  }
}

void CMainFrame::OnAnimationTick(wxTimerEvent&) {
  static const char* const kFrames[] = {">   ", ">>  ", ">>> ", ">>>>"};
  if (GetStatusBar()->GetFieldsCount() > 1)
    GetStatusBar()->SetStatusText(kFrames[m_animationStep++ % 4], 1);
}

void CMainFrame::OnApplicationLook(int id) {
  m_nAppLook = static_cast<unsigned>(id);
  AppLook look = LookForCommand(id);
  wxAuiDockArt* art = m_mgr.GetArtProvider();
  switch (look.gradient) {
    case CaptionGradient::kNone:
      art->SetMetric(wxAUI_DOCKART_GRADIENT_TYPE, wxAUI_GRADIENT_NONE);
      break;
    case CaptionGradient::kVertical:
      art->SetMetric(wxAUI_DOCKART_GRADIENT_TYPE, wxAUI_GRADIENT_VERTICAL);
      break;
    case CaptionGradient::kHorizontal:
      art->SetMetric(wxAUI_DOCKART_GRADIENT_TYPE, wxAUI_GRADIENT_HORIZONTAL);
      break;
  }
  if (m_pThreadTabbedBar) {
    if (look.tabs == TabStyle::kRounded)
      m_pThreadTabbedBar->SetArtProvider(new wxAuiGenericTabArt);
    else
      m_pThreadTabbedBar->SetArtProvider(new wxAuiSimpleTabArt);
  }
  m_mgr.Update();
  Refresh(true);
  WriteProfileInt(m_app.Settings(), keys::kWorkspace, keys::kApplicationLook, id);
}

void CMainFrame::ShowExplorerFolder() {
  m_session.Explorer().m_strExplorerDir = LastExplorerFolder(m_app.Settings());
  ListExplorerFolder();
}

bool CMainFrame::IsCaptionBarVisible() const {
  return const_cast<wxAuiManager&>(m_mgr).GetPane("caption").IsShown();
}

void CMainFrame::ShowCaptionBar(bool show) {
  m_mgr.GetPane("caption").Show(show);
  m_mgr.Update();
}

void CMainFrame::RestoreLayout() {
  std::string saved =
      ReadProfileString(m_app.Settings(), keys::kWorkspace, keys::kDockingLayout, "");
  if (saved.empty()) return;
  std::vector<wxAuiPaneInfo> built;
  for (size_t i = 0; i < m_mgr.GetAllPanes().GetCount(); ++i)
    built.push_back(m_mgr.GetAllPanes()[i]);
  std::vector<std::string> names;
  for (const wxAuiPaneInfo& pane : built) names.emplace_back(pane.name.utf8_str());
  std::optional<SoundLayout> layout = ReadSoundDockingLayout(saved, names);
  if (!layout || !m_mgr.LoadPerspective(Utf8(layout->perspective), false)) return;
  for (const wxAuiPaneInfo& pane : built) {
    bool placed = std::find(layout->panes.begin(), layout->panes.end(),
                            std::string(pane.name.utf8_str())) != layout->panes.end();
    wxAuiPaneInfo& restored = m_mgr.GetPane(pane.window);
    restored = placed ? PlacedAsSaved(pane, restored) : pane;
    // A pane no menu command can show again stays as the program shows it.
    if (!CanBeShownAgain(pane.name)) restored.Show(pane.IsShown());
  }
}

void CMainFrame::SaveLayout() {
  ISettingsStore& settings = m_app.Settings();
  settings.WriteString(keys::kWorkspace, keys::kDockingLayout,
                       std::string(m_mgr.SavePerspective().utf8_str()));
  // A maximized window keeps the size it had before, to come back to; one maximized from its
  // first start (a window manager may do that to a large window) its first size, centred.
  const wxRect rect = GetRect();
  const wxRect area = wxDisplay(this).GetClientArea();
  const wxSize first(std::min(kFirstWindowSize.x, area.width), std::min(kFirstWindowSize.y, area.height));
  const wxPoint centred = area.GetPosition() + (area.GetSize() - first) / 2;
  WindowPlacement placement = PlacementToStore(
      ParseWindowPlacement(ReadProfileString(settings, keys::kWorkspace, keys::kMainWindow, "")),
      {rect.x, rect.y, rect.width, rect.height, false}, IsMaximized(), IsIconized(),
      {centred.x, centred.y, std::max(first.x, kMinWindowWidth), std::max(first.y, kMinWindowHeight), false});
  settings.WriteString(keys::kWorkspace, keys::kMainWindow, FormatWindowPlacement(placement));
}

void CMainFrame::RestorePlacement() {
  auto placement = ParseWindowPlacement(
      ReadProfileString(m_app.Settings(), keys::kWorkspace, keys::kMainWindow, ""));
  if (!placement) return;
  wxRect rect(placement->x, placement->y, placement->width, placement->height);
  if (wxDisplay::GetFromPoint(rect.GetPosition() + wxPoint(40, 20)) != wxNOT_FOUND) {
    SetSize(rect);
  } else {  // left on a screen that is gone
    SetSize(rect.GetSize());
    Centre();
  }
  if (placement->maximized) Maximize();
}

std::vector<std::string> CMainFrame::DescribeParts() const {
  std::vector<std::string> lines;
  lines.push_back("title: " + std::string(GetTitle().utf8_str()));
  std::string menus;
  for (size_t i = 0; i < GetMenuBar()->GetMenuCount(); ++i) {
    if (i) menus += '|';
    menus += GetMenuBar()->GetMenuLabelText(i).utf8_str();
  }
  lines.push_back("menu: " + menus);
  lines.push_back("toolbar: " + std::string(m_wndToolBar->GetName().utf8_str()));
  lines.push_back("status bar: " + std::to_string(GetStatusBar()->GetFieldsCount()));
  lines.push_back("caption bar: " + std::string(m_captionText->GetLabel().utf8_str()));
  for (const PaneSpec& spec : FramePaneSpecs())
    lines.push_back("pane: " + spec.caption + " id=" + std::to_string(spec.id) +
                    " shown=" + std::to_string(IsPaneVisible(spec.slot)));
  lines.push_back("stock: " + std::to_string(m_session.Stock().List().GetCount()) + " threads");
  lines.push_back("machines: " + std::to_string(m_session.Records().m_records.Machines().Size()));
  lines.push_back("splitter: " + std::string(m_wndPlannerView->GetName().utf8_str()) + " / " +
                  std::string(m_wndPreviewPane->GetName().utf8_str()));
  return lines;
}

}  // namespace tolv
