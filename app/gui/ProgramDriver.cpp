#include "app/gui/ProgramDriver.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/statusbr.h>

#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/CommandIds.h"
#include "app/TimerRules.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WorkOrderRunner.h"
#include "browser/gui/DesignExplorerBar.h"
#include "browser/gui/SimpleDirView.h"
#include "colours/ThreadRowList.h"
#include "colours/gui/ThreadListBox.h"
#include "planner/Appointment.h"
#include "planner/gui/CalendarDemoView.h"
#include "planner/gui/CalendarPaneBar.h"
#include "planner/gui/GoToDateDlg.h"
#include "platform/OleDateTime.h"
#include "ui/Tabulador.h"
#include "ui/UserMessages.h"
#include "workorders/JobQueue.h"
#include "workorders/PendingJobs.h"
#include "workorders/WorkOrderRules.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/SimpleDirViewOPE.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"

namespace tolv {
namespace {

constexpr int kPollMs = 50;

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  std::istringstream in(line);
  while (std::getline(in, word, '\t')) words.push_back(word);
  return words;
}

std::string JoinTabs(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : "\t") + w;
  return text;
}

// The menu commands the tests give by name; any other is given by its number.
int MenuCommand(const std::string& name) {
  static const std::map<std::string, int> named{
      {"send-to-embroidery", cmd::kSendToEmbroidery}, {"print", cmd::kPrint},
      {"renew", cmd::kRenewSchedule},                 {"exit", cmd::kExit},
      {"record-transmissions", cmd::kRecordTransmissions}, {"view-month", cmd::kViewMonth},
      {"view-day", cmd::kViewDay},                    {"view-week", cmd::kViewWeek},
      {"today", cmd::kToday},                         {"go-to-date", cmd::kGoToDate},
      {"view-calendar", cmd::kViewCalendar}};
  auto it = named.find(name);
  return it != named.end() ? it->second : std::atoi(name.c_str());
}

// A day given as YYYYMMDD; none when it does not read.
std::optional<COleDateTime> DayOf(const std::string& text) {
  int y = 0, m = 0, d = 0;
  if (text.size() != 8 || std::sscanf(text.c_str(), "%4d%2d%2d", &y, &m, &d) != 3) return std::nullopt;
  COleDateTime day(y, m, d, 0, 0, 0);
  if (day.GetStatus() != COleDateTime::valid) return std::nullopt;
  return day;
}

// A press and a release of the left button at a point of `window`, as the mouse gives them.
void Click(wxWindow& window, const POINT& p) {
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(p.x, p.y));
    event.m_leftDown = type == wxEVT_LEFT_DOWN;
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
  }
}

POINT CentreOf(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Clicks `day` in the month calendar as the user does: the arrows first, until its month shows.
bool ClickCalendarDay(CBCGPCalendar2& calendar, const COleDateTime& day) {
  CMonthCalendarModel& model = calendar.Model();
  for (int tries = 0; tries < 24; ++tries) {
    for (int block = 0; block < model.MonthsShown(); ++block) {
      const std::vector<RECT> cells = model.DayRects(block);
      for (int cell = 0; cell < static_cast<int>(cells.size()); ++cell) {
        const RECT& r = cells[static_cast<size_t>(cell)];
        int offset = 0;
        if (r.right > r.left && model.CellDate(block, cell, &offset) == day && offset == 0) {
          Click(calendar, CentreOf(r));
          return true;
        }
      }
    }
    Click(calendar, CentreOf(day < model.FirstVisible() ? model.PrevArrow() : model.NextArrow()));
  }
  return false;
}

// The go-to-date dialog while it is up.
CGoToDateDlg* OpenDateDialog() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<CGoToDateDlg*>(window); dialog && dialog->IsShown()) return dialog;
  return nullptr;
}

void Choose(wxComboBox* combo, const std::string& text) {
  if (combo) combo->SetSelection(combo->FindString(wxString::FromUTF8(text.c_str()), true));
}

// The first list inside `widget`, the toolkit's own parts included: in the print dialog, its
// list of printers.
GtkTreeView* FirstTreeView(GtkWidget* widget) {
  if (GTK_IS_TREE_VIEW(widget)) return GTK_TREE_VIEW(widget);
  GtkTreeView* found = nullptr;
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) {
          auto* first = static_cast<GtkTreeView**>(data);
          if (!*first) *first = FirstTreeView(child);
        },
        &found);
  return found;
}

// Answers the toolkit's print dialog as the user does: the first printer picked, then Print. The
// dialog itself is told, not the display's focus, which may be any window of the display.
std::string AnswerPrintDialog() {
  const GType printDialog = g_type_from_name("GtkPrintUnixDialog");
  GtkWidget* dialog = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next)
    if (printDialog && G_TYPE_CHECK_INSTANCE_TYPE(w->data, printDialog) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
      dialog = GTK_WIDGET(w->data);
  g_list_free(windows);
  if (!dialog) return "none";
  auto selected = [dialog] {
    GObject* printer = nullptr;
    g_object_get(dialog, "selected-printer", &printer, nullptr);
    if (printer) g_object_unref(printer);
    return printer != nullptr;
  };
  // The printers are listed a moment after the dialog is up.
  if (!selected()) {
    GtkTreeView* printers = FirstTreeView(dialog);
    GtkTreeModel* rows = printers ? gtk_tree_view_get_model(printers) : nullptr;
    GtkTreeIter first;
    if (!rows || !gtk_tree_model_get_iter_first(rows, &first)) return "no printer";
    GtkTreePath* path = gtk_tree_model_get_path(rows, &first);
    gtk_tree_view_set_cursor(printers, path, nullptr, FALSE);
    gtk_tree_path_free(path);
    if (!selected()) return "no printer";
  }
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  return "printing";
}

// The toolkit's message box that is up, if any: it is the toolkit's own dialog, with no wx window
// to find.
GtkWidget* ShownMessageBox() {
  GtkWidget* box = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w && !box; w = w->next)
    if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) box = GTK_WIDGET(w->data);
  g_list_free(windows);
  return box;
}

// The text of the message box that is up, its line breaks as "\n" so that it stays one answer.
std::string MessageBoxText() {
  GtkWidget* box = ShownMessageBox();
  if (!box) return "none";
  gchar* text = nullptr;
  g_object_get(box, "text", &text, nullptr);
  std::string said = text ? text : "";
  g_free(text);
  for (size_t at = 0; (at = said.find('\n', at)) != std::string::npos; at += 2) said.replace(at, 1, "\\n");
  return said;
}

// Answers the message box that is up as its button does.
std::string AnswerMessageBox(const std::string& answer) {
  static const std::map<std::string, int> responses{
      {"ok", GTK_RESPONSE_OK}, {"yes", GTK_RESPONSE_YES}, {"no", GTK_RESPONSE_NO}, {"cancel", GTK_RESPONSE_CANCEL}};
  const auto response = responses.find(answer);
  if (response == responses.end()) return "error: unknown answer";
  GtkWidget* box = ShownMessageBox();
  if (!box) return "none";
  gtk_dialog_response(GTK_DIALOG(box), response->second);
  return "answered";
}

}  // namespace

std::unique_ptr<CProgramDriver> CProgramDriver::StartIfAsked(CMainFrame* frame) {
  const char* folder = std::getenv("TOLVARINE_DRIVER");
  if (!folder || !*folder) return nullptr;
  return std::make_unique<CProgramDriver>(frame, folder);
}

CProgramDriver::CProgramDriver(CMainFrame* frame, std::string folder)
    : m_frame(frame), m_folder(std::move(folder)), m_timer(this) {
  // Its own timer, handled here: no tick of it ever reaches another window or the application.
  Bind(wxEVT_TIMER, &CProgramDriver::OnTick, this, m_timer.GetId());
  m_timer.Start(kPollMs);
  // Bound after the window's own handlers, so called first; every tick is passed on to them.
  if (frame)
    for (int timer : {kTimerLateJobs, kTimerPendingList}) frame->Bind(wxEVT_TIMER, &CProgramDriver::OnFrameTick, this, timer);
}

CProgramDriver::~CProgramDriver() {
  m_timer.Stop();
  if (CMainFrame* frame = m_frame.get())
    for (int timer : {kTimerLateJobs, kTimerPendingList})
      frame->Unbind(wxEVT_TIMER, &CProgramDriver::OnFrameTick, this, timer);
}

void CProgramDriver::OnFrameTick(wxTimerEvent& event) {
  ++(event.GetId() == kTimerLateJobs ? m_lateJobTicks : m_minuteTicks);
  event.Skip();
}

void CProgramDriver::OnTick(wxTimerEvent&) {
  std::ifstream in(m_folder + "/commands", std::ios::binary);
  if (!in) return;
  in.seekg(static_cast<std::streamoff>(m_read));
  std::string line;
  // Only whole lines: the test may be writing the next one.
  while (std::getline(in, line) && !in.eof()) {
    m_read += line.size() + 1;
    std::vector<std::string> words = SplitTabs(line);
    if (words.size() < 2) continue;
    const std::string number = words.front();
    words.erase(words.begin());
    // Each command runs from the event queue, so one that opens a modal dialog leaves this tick
    // free to take the next command inside the dialog's loop.
    CallAfter([this, number, words] { Answer(number, Carry(words)); });
  }
}

void CProgramDriver::Answer(const std::string& number, const std::string& text) {
  std::ofstream out(m_folder + "/answers", std::ios::binary | std::ios::app);
  out << number << '\t' << text << '\n';
}

std::string CProgramDriver::Carry(const std::vector<std::string>& words) {
  CMainFrame* frame = m_frame.get();
  const std::string& command = words.front();
  auto arg = [&](size_t i) { return i < words.size() ? words[i] : std::string(); };
  if (command == "ping") return "pong " + std::to_string(::getpid());
  // Message boxes: with "boxes open" they open for real from then on, to be read and answered.
  if (command == "boxes") {
    OpenBoxesInSelfTest(arg(1) == "open");
    return arg(1) == "open" ? "open" : "closed";
  }
  if (command == "box") return MessageBoxText();
  if (command == "box-answer") return AnswerMessageBox(arg(1));
  // The work-order dialog while it runs.
  if (command.rfind("order", 0) == 0) {
    CWorkOrderDlg* dialog = RunningWorkOrder();
    if (!dialog) return "none";
    CWorkOrderBar& pane = *dialog->WorkOrder();
    if (command == "order") {
      WorkOrderFields f = pane.Fields();
      return JoinTabs({"design=" + pane.DesignPath(), "machine=" + std::to_string(f.machineNumber),
                       "job=" + f.jobPath});
    }
    if (command == "order-start") {  // what the order shows: hoop, fabric colour, placement, pieces
      char fabric[16];
      std::snprintf(fabric, sizeof fabric, "0x%06X", static_cast<unsigned>(pane.FabricColor()));
      return JoinTabs({std::to_string(pane.Hoop()), fabric, pane.PlacementCombo()->GetStringSelection().utf8_string(),
                       pane.PiecesEdit()->GetValue().utf8_string()});
    }
    if (command == "order-colours") {  // the thread name of each colour the order lists
      const CThreadRowList& rows = pane.ColorList().Rows();
      std::vector<std::string> names;
      for (size_t i = 0; i < rows.GetCount(); ++i) names.push_back(rows.GetAt(i).m_strName);
      return JoinTabs(names);
    }
    if (command == "order-fill") {  // machine, operator, client, pieces
      if (!pane.SelectMachineByNumber(std::atoi(arg(1).c_str()))) return "error: no such machine";
      pane.OnMachineChanged();
      Choose(pane.OperatorCombo(), arg(2));
      Choose(pane.ClientCombo(), arg(3));
      pane.ChooseRoute();
      pane.SetPieces(std::atoi(arg(4).c_str()));
      pane.SelectHoop(2);
      pane.SetFabricColor(kAutomaticFabricColor);
      const WorkOrderButtons can = pane.ButtonStates();
      return JoinTabs({"filled", can.save ? "save" : "-", can.send ? "send" : "-"});
    }
    if (command == "order-hoop") {  // the hoop chosen as the list chooses it; whether it has its picture
      pane.SelectHoop(std::atoi(arg(1).c_str()));
      return JoinTabs({std::to_string(pane.Hoop()), pane.HasHoopPicture() ? "picture" : "no picture"});
    }
    if (command == "order-save") pane.OnSaveWorkOrder();
    else if (command == "order-send") pane.OnSend();
    else if (command == "order-exit") pane.OnExit();
    else return "error: unknown command";
    return "done";
  }

  // Everything else is the main window's, which the command-line mode never makes.
  if (!frame) return "error: no main window";
  // 1 while the main window is busy: a work order being opened, a planner drag, a print.
  if (command == "busy") return std::to_string(frame->Session().Busy().load());
  if (command == "status") return frame->GetStatusBar()->GetStatusText(0).utf8_string();
  // Bytes a listening port has read of the design it is gathering (0 between designs).
  if (command == "gathered") return std::to_string(frame->Receive().Ports().GatheredBytes(std::atoi(arg(1).c_str())));
  // The rows of the Tajima, Barudan and Swf hoop lists: none when the pictures were missing.
  if (command == "hoops") {
    const HoopLists& lists = frame->HoopPictureLists();
    return JoinTabs({std::to_string(lists.tajima.size()), std::to_string(lists.barudan.size()),
                     std::to_string(lists.swf.size())});
  }

  // The menus: queued as a click queues them, so a dialog the command opens runs modally here.
  if (command == "menu") {
    auto* event = new wxCommandEvent(wxEVT_MENU, WxCommandId(MenuCommand(arg(1))));
    event->SetEventObject(frame);
    wxQueueEvent(frame, event);
    return "queued";
  }

  // How many of the window's 5 s or 60 s ticks it has had: "past a minute" as the program counts it.
  if (command == "ticks") return std::to_string(arg(1) == "late" ? m_lateJobTicks : m_minuteTicks);
  // "none" without a print dialog up, "no printer" until it lists one, then "printing".
  if (command == "print-dialog") return AnswerPrintDialog();

  // The whole screen as a PNG file: what the user would see.
  if (command == "screenshot") {
    // Read from the display itself: wx's screen context gives back a picture of the screen
    // taken once, not what the windows show now.
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    const bool saved = shot && gdk_pixbuf_save(shot, arg(1).c_str(), "png", nullptr, nullptr);
    if (shot) g_object_unref(shot);
    return saved ? "saved" : "error: not saved";
  }

  // The explorer: a folder shown, a design clicked.
  if (command == "explore") {
    frame->ExplorerBar()->ShowFolder(arg(1));
    return std::to_string(frame->ExplorerBar()->DirView().Entries().size());
  }
  if (command == "explorer") return frame->ExplorerBar()->DirView().Folder();
  if (command == "thumbnails") return std::to_string(frame->ExplorerBar()->DirView().ThumbnailsPending());
  if (command == "pick") {
    CSimpleDirView& view = frame->ExplorerBar()->DirView();
    for (size_t id = 0; id < view.Entries().size(); ++id)
      if (view.Entries()[id].name == arg(1)) {
        view.OnClickRow(view.List().ItemOfRow(id));
        return frame->Session().Design().m_strCurrentDesign;
      }
    return "error: no such design";
  }

  // A job file opened in a work order as a double click on its row of a machine's queue opens it,
  // whatever days the queue shows; queued, so the order runs modally here.
  if (command == "open-job") {
    frame->CallAfter([frame, path = arg(1)] {
      frame->Session().Busy() = 1;
      frame->RunWorkOrderFor(WorkOrderInputsOf(QueuedJobOrderOf(path)));
      frame->Session().Busy() = 0;
    });
    return "queued";
  }

  // The machines pane and the planner.
  // The queue view of a machine's tab; none when the machine has no tab.
  auto queueView = [frame](const std::string& machine) -> CSimpleDirViewOPE* {
    CMachinesBar* bar = frame->MachinesBar();
    const int tab = bar->TabOfMachine(std::atoi(machine.c_str()));
    return tab >= 0 ? bar->ViewAt(tab) : nullptr;
  };
  if (command == "queue") {  // the rows the machine's tab shows
    CSimpleDirViewOPE* view = queueView(arg(1));
    if (!view) return "error: no such machine";
    std::vector<std::string> names;
    for (const auto& row : view->Rows()) names.push_back(row.fileName);
    return JoinTabs(names);
  }
  // The row of a job (by its file's name) in the machine's queue, selected alone and opened as a
  // double click opens it; queued, so the order runs modally here.
  if (command == "queue-open") {
    CSimpleDirViewOPE* view = queueView(arg(1));
    if (!view) return "error: no such machine";
    const auto& rows = view->Rows();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.fileName == arg(2); });
    if (row == rows.end()) return "error: the queue does not list it";
    CFileListCtrl& list = view->List();
    const long item = list.ItemOfRow(static_cast<size_t>(row - rows.begin()));
    for (long i = 0; i < list.GetItemCount(); ++i)
      list.SetItemState(i, i == item ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    frame->CallAfter([queueView, machine = arg(1)] {
      if (CSimpleDirViewOPE* shown = queueView(machine)) shown->OnJobDoubleClick();
    });
    return "queued";
  }
  if (command == "machine-tab") {  // the machine's tab clicked
    CMachinesBar* bar = frame->MachinesBar();
    const int tab = bar->TabOfMachine(std::atoi(arg(1).c_str()));
    if (tab < 0) return "error: no such machine";
    bar->Tabs().SetSelection(static_cast<size_t>(tab));
    return "chosen";
  }
  if (command == "caption") return frame->CaptionText().utf8_string();
  // A day of the calendar pane clicked (YYYYMMDD), its month brought in with the arrows first.
  if (command == "calendar-click") {
    CCalendarPaneBar* pane = frame->CalendarPane();
    const std::optional<COleDateTime> day = DayOf(arg(1));
    if (!pane || !day) return "error: no calendar or no day";
    return ClickCalendarDay(pane->Calendar(), *day) ? "clicked" : "error: the day never showed";
  }
  // The go-to-date dialog answered with a day (YYYYMMDD) and OK.
  if (command == "date-dialog") {
    CGoToDateDlg* dialog = OpenDateDialog();
    const std::optional<COleDateTime> day = DayOf(arg(1));
    if (!dialog || !day) return "error: no dialog or no day";
    dialog->DateCtrl().SetDate(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day->GetDay()),
                                          static_cast<wxDateTime::Month>(day->GetMonth() - 1), day->GetYear()));
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(ok);
    return "answered";
  }
  CBCGPCalendarDemoView* planner = frame->CalendarView();
  if (!planner) return "error: no planner";
  if (command == "planner-days") {  // the view type and the first and last day it shows
    CPlannerModel& model = planner->Planner();
    return JoinTabs({std::to_string(model.GetType()), model.GetDateStart().Format("%Y%m%d"),
                     model.GetDateEnd().Format("%Y%m%d")});
  }
  if (command == "planner-times") {  // each job's file, the start it is drawn at, and whether sent
    std::vector<std::string> jobs;
    for (CBCGPAppointment2* job : planner->Planner().GetQueryedAppointments())
      jobs.push_back(job->GetJobFile() + "@" + job->GetStart().Format("%Y%m%d%H%M") + "@" +
                     (job->IsSent() ? "sent" : "pending"));
    return JoinTabs(jobs);
  }
  if (command == "planner") {  // the job files of the jobs it shows
    std::vector<std::string> jobs;
    for (CBCGPAppointment2* job : planner->Planner().GetQueryedAppointments()) jobs.push_back(job->GetJobFile());
    return JoinTabs(jobs);
  }
  if (command == "planner-select") {  // the slot `minutes` from now, as a click marks it
    const COleDateTime start = MinutesAfter(COleDateTime::GetCurrentTime(), std::atoi(arg(1).c_str()));
    planner->Planner().SetSelection(start, MinutesAfter(start, 1));
    // The planner widens it to its own slot.
    return planner->Planner().GetSelectionStart().Format("%Y%m%d%H%M");
  }
  // A job of the planner opened as a double click on it opens it; queued, so the order runs
  // modally here.
  if (command == "planner-open") {
    if (!planner->Planner().FindAppointmentByJobFile(arg(1))) return "error: the planner does not show it";
    frame->CallAfter([frame, path = arg(1)] {
      CBCGPCalendarDemoView* view = frame->CalendarView();
      CBCGPAppointment2* job = view ? view->Planner().FindAppointmentByJobFile(path) : nullptr;
      if (!job) return;
      view->Planner().ClearSelection(false);
      view->Planner().SelectAppointment(job, true, false);
      view->OnOpenWorkOrder();
    });
    return "queued";
  }
  if (command == "planner-delete") {  // a job deleted as the planner's "Delete this work order" deletes it
    CBCGPAppointment2* job = planner->Planner().FindAppointmentByJobFile(arg(1));
    if (!job) return "error: the planner does not show it";
    planner->Planner().ClearSelection(false);
    planner->Planner().SelectAppointment(job, true, false);
    planner->OnDeleteWorkOrder();
    return planner->Planner().FindAppointmentByJobFile(arg(1)) ? "kept" : "deleted";
  }
  if (command == "planner-drag") {  // a job dropped `minutes` later than it stood
    CBCGPAppointment2* job = planner->Planner().FindAppointmentByJobFile(arg(1));
    if (!job) return "error: the planner does not show it";
    planner->Planner().ClearSelection(false);
    planner->Planner().SelectAppointment(job, true, false);
    const int minutes = std::atoi(arg(2).c_str());
    return planner->DropSelectedJobs(COleDateTimeSpan(0, minutes / 60, minutes % 60, 0), false) ? "moved"
                                                                                                 : "refused";
  }
  return "error: unknown command";
}

}  // namespace tolv
