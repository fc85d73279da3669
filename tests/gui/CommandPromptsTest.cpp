// The status-bar prompts of the main window's commands: each command's prompt, shown in the status
// bar's first pane while its menu item is highlighted or the pointer rests on its button, and
// the line's own text back afterwards.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <memory>

#include "app/CommandIds.h"
#include "app/CommandPrompts.h"
#include "app/FramePanes.h"
#include "colours/gui/CatalogThreadsBar.h"
#include "colours/gui/StockThreadsBar.h"
#include "OneMachineFrame.h"

using tolv::WxCommandId;
namespace cmd = tolv::cmd;

namespace {

class CommandPromptsTest : public tolv::testing::OneMachineFrame {
 protected:
  wxString Status() const { return m_frame->GetStatusBar()->GetStatusText(0); }
  wxAuiToolBar* ToolBar() const {
    for (wxWindow* child : m_frame->GetChildren())
      if (auto* bar = dynamic_cast<wxAuiToolBar*>(child)) return bar;
    return nullptr;
  }
};

struct PromptCase {
  int id;
  const char* prompt;  // "" for a command without one
  bool inMenu;         // the main menu holds an item of the command
};

const PromptCase kPrompts[] = {
    {cmd::kCompanyData, "Edit the data of the Company", true},
    {cmd::kNewClient, "Insert a new client in the database", true},
    {cmd::kNewOperator, "Insert a new operator in the database", true},
    {cmd::kNewMachine, "Insert a new machine in the database", true},
    {cmd::kWarningSound, "Enable or Disable Warning Messages", true},
    {cmd::kViewCalendar, "Show or hide the calendar", true},
    {cmd::kViewStock, "Muestra o esconde el visor de hilos", true},
    {cmd::kEnablePortCom10, "COM110 serial port ready to listen", true},
    {cmd::kEnablePortCom11, "COM111 serial port ready to listen", true},
    {cmd::kEnablePortCom11 + 4, "COM115 serial port ready to listen", true},
    {cmd::kRecordTransmissions, "Registers transmissions from other applications", true},
    // The print commands have no menu item: Ctrl+P and the work order's buttons send them.
    {cmd::kPrint, "Imprime la orden de trabajo que está seleccionada", false},
    {cmd::kPrintPreview, "Vista preliminar", false},
    // The planner's view buttons are on the toolbar alone.
    {cmd::kViewDay, "Day view", false},
    {cmd::kViewWorkWeek, "Work Week view", false},
    {cmd::kViewWeek, "Week view", false},
    {cmd::kViewMonth, "Month view", false},
    // Items the Parts give no prompt.
    {cmd::kViewMadeira, "", true},
    {cmd::kNewSnifferPort, "", true},
    {cmd::kRenewSchedule, "", true},
    {cmd::kExit, "", true},
    {cmd::kViewStatusBar, "", true},
    {cmd::kTimeScale60, "", true},
    {cmd::kTimeScale5, "", true},
    {cmd::kIconSize16, "", true},
    {cmd::kLookOffice2000, "", true},
    {cmd::kHelp, "", true},
    {cmd::kDeleteUnsentJobs, "", true},
    {cmd::kShowExtensions, "", true},
    {cmd::kAbout, "", true},
    {cmd::kToday, "", false},
};

}  // namespace

TEST_F(CommandPromptsTest, EachCommandsPromptShowsWhileItsMenuItemIsHighlighted) {
  wxMenuBar* bar = m_frame->GetMenuBar();
  for (const PromptCase& c : kPrompts) {
    SCOPED_TRACE(c.id);
    const wxString prompt = wxString::FromUTF8(c.prompt);
    EXPECT_EQ(tolv::CommandPrompt(c.id), c.prompt);
    ASSERT_EQ(bar->FindItem(WxCommandId(c.id)) != nullptr, c.inMenu);
    if (!c.inMenu) continue;
    EXPECT_EQ(bar->GetHelpString(WxCommandId(c.id)), prompt);

    m_frame->SetStatusText("Listo");
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, WxCommandId(c.id));
    m_frame->ProcessWindowEvent(highlight);
    EXPECT_EQ(Status(), prompt);
    // The menu closes: the line says again what it said.
    wxMenuEvent close(wxEVT_MENU_CLOSE);
    m_frame->ProcessWindowEvent(close);
    EXPECT_EQ(Status(), "Listo");
  }
}

// Each toolbar button's string is a prompt before its line break and a tooltip after it: the
// prompt shows in the status bar while the pointer is over the button, the tooltip is the button's
// name. A button the Parts give no prompt leaves the line as it was.
TEST_F(CommandPromptsTest, EachButtonShowsItsPromptWhileThePointerIsOverIt) {
  wxAuiToolBar* bar = ToolBar();
  ASSERT_NE(bar, nullptr);
  auto moveTo = [bar](const wxPoint& point) {
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(point);
    motion.SetEventObject(bar);
    bar->ProcessWindowEvent(motion);
  };
  auto middleOf = [bar](int id) {
    const wxRect r = bar->GetToolRect(WxCommandId(id));
    EXPECT_FALSE(r.IsEmpty()) << id;
    return r.GetPosition() + wxPoint(r.width / 2, r.height / 2);
  };
  const struct {
    int id;
    const char* prompt;
    const char* tooltip;
  } buttons[] = {
      {cmd::kViewCalendar, "Show or hide the calendar", "Calendar"},
      {cmd::kRenewSchedule, "", "Renew the schedule"},
      {cmd::kToday, "", "Today"},
      {cmd::kViewDay, "Day view", "Day"},
      {cmd::kViewWorkWeek, "Work Week view", "Work Week"},
      {cmd::kViewWeek, "Week view", "Week"},
      {cmd::kViewMonth, "Month view", "Month"},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.tooltip);
    m_frame->SetStatusText("Listo");
    moveTo(middleOf(b.id));
    EXPECT_EQ(Status(), b.prompt[0] ? wxString::FromUTF8(b.prompt) : wxString("Listo"));
    EXPECT_EQ(bar->FindTool(WxCommandId(b.id))->GetShortHelp(), b.tooltip);
    // Along the button the prompt stays; off the bar the line says again what it said.
    const wxRect r = bar->GetToolRect(WxCommandId(b.id));
    moveTo(r.GetPosition() + wxPoint(2, 2));
    EXPECT_EQ(Status(), b.prompt[0] ? wxString::FromUTF8(b.prompt) : wxString("Listo"));
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.SetEventObject(bar);
    bar->ProcessWindowEvent(leave);
    EXPECT_EQ(Status(), "Listo");
  }
  // From a button with a prompt straight to one without: the line's own text comes back.
  m_frame->SetStatusText("Listo");
  moveTo(middleOf(cmd::kViewDay));
  EXPECT_EQ(Status(), "Day view");
  moveTo(middleOf(cmd::kViewMonth));
  EXPECT_EQ(Status(), "Month view");
  moveTo(middleOf(cmd::kToday));
  EXPECT_EQ(Status(), "Listo");
}

TEST_F(CommandPromptsTest, TheStockPanesButtonsAndMenuItemsPromptInTheMainWindowsStatusBar) {
  auto* stock = dynamic_cast<tolv::CStockThreadsBar*>(m_frame->PaneWindow(tolv::PaneSlot::kStock));
  ASSERT_NE(stock, nullptr);
  ASSERT_NE(stock->m_wndToolBar, nullptr);
  const struct {
    int id;
    const char* prompt;
  } buttons[] = {
      {tolv::CStockThreadsBar::ID_DELETE_THREAD, "Delete a thread from the Stock"},
      {tolv::CStockThreadsBar::ID_OPEN_STOCK, "Recover Stock File"},
      {tolv::CStockThreadsBar::ID_SAVE_STOCK, "Save Stock File"},
      {tolv::CStockThreadsBar::ID_CLEAR_STOCK, "Delete all threads from stock"},
      {tolv::CStockThreadsBar::ID_EDIT_COLOR, "Edit the thread color"},
      {tolv::CStockThreadsBar::ID_EDIT_THREAD, "Edit the code of the thread"},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.id);
    m_frame->SetStatusText("Listo");
    stock->m_wndToolBar->OnMouseEnter(b.id);
    EXPECT_EQ(Status(), b.prompt);
    stock->m_wndToolBar->OnMouseEnter(wxID_ANY);  // the pointer leaves the bar
    EXPECT_EQ(Status(), "Listo");
  }
  // The pane's own menu: its highlighted item reaches the main window's status bar.
  std::unique_ptr<wxMenu> menu = stock->MakeContextMenu();
  m_frame->SetStatusText("Listo");
  wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, tolv::CStockThreadsBar::ID_SAVE_AS_CATALOG, menu.get());
  wxMenu::ProcessMenuEvent(menu.get(), highlight, stock);
  EXPECT_EQ(Status(), "Save the selection of threads as a catalog");
  wxMenuEvent close(wxEVT_MENU_CLOSE, 0, menu.get());
  wxMenu::ProcessMenuEvent(menu.get(), close, stock);
  EXPECT_EQ(Status(), "Listo");
}

TEST_F(CommandPromptsTest, ACatalogPanesButtonsAndMenuItemsPromptInTheMainWindowsStatusBar) {
  auto* madeira = dynamic_cast<tolv::CCatalogThreadsBar*>(m_frame->PaneWindow(tolv::PaneSlot::kMadeira));
  ASSERT_NE(madeira, nullptr);
  ASSERT_NE(madeira->m_wndToolBar, nullptr);
  m_frame->SetStatusText("Listo");
  madeira->m_wndToolBar->OnMouseEnter(tolv::CStockThreadsBar::ID_THREAD_TO_STOCK);
  EXPECT_EQ(Status(), "Add a thread to the Stock");
  madeira->m_wndToolBar->OnMouseEnter(wxID_ANY);
  EXPECT_EQ(Status(), "Listo");
  std::unique_ptr<wxMenu> menu = madeira->MakeContextMenu();
  wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, tolv::CStockThreadsBar::ID_ALL_TO_STOCK, menu.get());
  wxMenu::ProcessMenuEvent(menu.get(), highlight, madeira);
  EXPECT_EQ(Status(), "Add all threads to the Stock");
}
