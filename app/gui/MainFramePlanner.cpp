// The planner in the main window: the planner view in the splitter's upper row, and what it needs
// of the shop's session (the design chosen, the current work order, the caption, the job
// folders), handed to it through IPlannerShop rather than the window's fields.
#include <wx/defs.h>

#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "planner/Appointment.h"
#include "planner/MonthCalendar.h"
#include "planner/PlannerTime.h"
#include "planner/gui/CalendarPaneBar.h"
#include "planner/gui/PlannerManagerCtrl.h"
#include "planner/gui/CalendarDemoView.h"
#include "ui/UserMessages.h"

namespace tolv {
namespace {

// Adapter through which the planner view reaches the session and the frame; it holds plain
// references, so the frame, session and app must outlive it, which holds because CreatePlannerView
// keeps it in the frame's m_plannerShop.
class CFramePlannerShop : public IPlannerShop {
 public:
  CFramePlannerShop(CMainFrame& frame, CShopSession& session, CEmbroideryManagerCore& app)
      : m_frame(frame), m_session(session), m_app(app) {}

  std::string SelectedDesignPath() const override { return m_session.Design().m_strCurrentDesign; }
  // The current work order is a raw pointer kept in the session; the shop neither owns nor frees
  // it.
  CBCGPAppointmentDemo* CurrentWorkOrder() const override { return m_session.WorkOrder().m_pCurrentAppointment; }
  void SetCurrentWorkOrder(CBCGPAppointmentDemo* job) override { m_session.WorkOrder().m_pCurrentAppointment = job; }
  void ShowMessage(const std::string& text) override { TellUser(text, &m_frame); }
  bool Confirm(const std::string& question) override { return AskUser(question, &m_frame); }
  void SetCaptionText(const std::string& text) override { m_frame.SetCaptionText(wxString::FromUTF8(text.c_str())); }
  std::string CaptionPrefix() const override { return m_session.Records().m_strCaptionPrefix; }
  PlannerJobFolders JobFolders() const override { return m_frame.PlannerJobs().JobFolders(); }
  // Writes the same session busy flag that OpenWorkOrder sets to 1 so the timers wait, mapping
  // true to 1 and false to 0.
  void SetBusy(bool busy) override { m_session.Busy() = busy ? 1 : 0; }
  void RebuildPendingJobs() override { m_frame.PlannerJobs().RebuildPendingJobs(); }
  void NotifyMachinesBar() override { m_frame.NotifyMachinesBar(); }
  void RefillQueue() override { m_frame.RefillActiveQueue(); }
  std::optional<std::string> RescheduleJob(const std::string& jobPath, const COleDateTime& start) override {
    return m_frame.PlannerJobs().RescheduleJob(jobPath, start);
  }
  bool MoveJobBack(const std::string& movedPath, const std::string& oldPath, const COleDateTime& oldStart) override {
    return m_frame.PlannerJobs().MoveJobBack(movedPath, oldPath, oldStart);
  }
  std::optional<std::string> CopyJob(const std::string& jobPath, const COleDateTime& start) override {
    return m_frame.PlannerJobs().CopyJob(jobPath, start);
  }
  // Does nothing when the frame has no preview pane.
  void InvalidatePreview() override {
    if (wxWindow* preview = m_frame.PreviewPane()) preview->Refresh();
  }
  // The calendar pane's selection follows the new dates first, then the document interval, and
  // only then are the planner jobs told that the shown days changed.
  void OnPlannerDatesChanged() override {
    m_frame.UpdateCalendarPane();
    m_frame.KeepDocumentInterval();
    m_frame.PlannerJobs().OnShownDaysChanged();
  }
  // Called when jobs change, so the calendar's marked days follow without any change of dates.
  void OnPlannerJobsChanged() override { m_frame.MarkCalendarDays(); }

 private:
  CMainFrame& m_frame;
  CShopSession& m_session;
  CEmbroideryManagerCore& m_app;
};

// The planner's new-work-order command runs the same work-order dialog as "Send to Embroidery";
// opening a job runs it on that job's file.
class CFrameWorkOrderOpener : public IWorkOrderOpener {
 public:
  explicit CFrameWorkOrderOpener(CMainFrame& frame) : m_frame(frame) {}
  // False while a work-order dialog is open, since m_dlgWorkOrder is set for as long as the dialog
  // lives.
  bool CanOpen() const override { return m_frame.WorkOrderDialog() == nullptr; }
  // The job, the path and the out string are ignored; the result is kOk only when the dialog
  // closes with wxID_OK, and a missing design counts as cancelled.
  WorkOrderDialogResult OpenNewWorkOrder(CBCGPAppointmentDemo&, const std::string&, std::string&) override {
    return m_frame.OnSendToEmbroidery() == wxID_OK ? WorkOrderDialogResult::kOk : WorkOrderDialogResult::kCancelled;
  }
  // An order already open keeps the user there; nothing to say.
  bool OpenJob(CBCGPAppointmentDemo& job) override {
    m_frame.PlannerJobs().OpenWorkOrder(job);
    return true;
  }

 private:
  CMainFrame& m_frame;
};

}  // namespace

// Hooks capture this, so m_plannerJobs must not outlive the frame; the view and the bar are looked
// up at each call, so a hook sees the current window or null.
void CMainFrame::WirePlannerJobs() {
  m_plannerJobs.plannerView = [this] { return CalendarView(); };
  m_plannerJobs.machinesBar = [this] { return m_wndMachinesBar; };
  m_plannerJobs.workOrderOpen = [this] { return m_dlgWorkOrder != nullptr; };
  m_plannerJobs.notifyMachinesBar = [this] { NotifyMachinesBar(); };
  m_plannerJobs.showMachinesPane = [this] { ShowPane(PaneSlot::kMachines, true); };
  m_plannerJobs.runWorkOrder = [this](const CWorkOrderInputs& inputs, int machineNumber, int* chosenMachine) {
    return RunWorkOrderFor(inputs, machineNumber, chosenMachine);
  };
}

// The timer hooks set here replace any set before; the reload hook follows the queue files rather
// than only requerying the planner.
void CMainFrame::BindPlannerJobs() {
  m_timerWork.shiftLateJob = [this](int tab) { return m_plannerJobs.ShiftLateJob(tab); };
  m_timerWork.rebuildPendingList = [this] { return m_plannerJobs.RebuildPendingJobs(); };
  m_timerWork.reloadPlanner = [this] { m_plannerJobs.FollowQueueFiles(); };
  m_plannerJobs.BindCommands();
}

// The shop and opener are made first because the view is built on references to them; they stay
// alive as frame members even when Create fails and null is returned, so the caller falls back to
// an empty panel.
wxWindow* CMainFrame::CreatePlannerView(wxWindow* parent) {
  m_plannerShop = std::make_unique<CFramePlannerShop>(*this, m_session, m_app);
  m_workOrderOpener = std::make_unique<CFrameWorkOrderOpener>(*this);
  auto* view = new CBCGPCalendarDemoView(m_app.m_plannerOptions, *m_plannerShop, *m_workOrderOpener);
  if (!view->Create(parent)) {
    view->Destroy();
    return nullptr;
  }
  view->PlannerCtrl().SetDrawingOptions(&m_app);
  // The view becomes the active view before its initial update runs.
  SetActiveView(view);
  view->OnInitialUpdate();
  return view;
}

void CMainFrame::SetDesignQuality(bool on) {
  // An unchanged setting returns early and skips the redraw; the flag is stored as an int, so any
  // nonzero value counts as on.
  if ((m_app.m_bDesignQuality != 0) == on) return;
  m_app.m_bDesignQuality = on ? 1 : 0;
  if (CBCGPCalendarDemoView* view = CalendarView()) view->PlannerCtrl().Redraw();
}

CBCGPCalendarDemoView* CMainFrame::CalendarView() const {
  // Null when the upper row holds the empty placeholder panel instead of a planner view.
  return dynamic_cast<CBCGPCalendarDemoView*>(m_wndPlannerView);
}

CCalendarPaneBar* CMainFrame::CalendarPane() const {
  // Null when the slot holds no window or holds a panel that is not a calendar pane.
  auto found = m_panes.find(PaneSlot::kCalendar);
  return found == m_panes.end() ? nullptr : dynamic_cast<CCalendarPaneBar*>(found->second);
}

void CMainFrame::OnTimeChange() {
  if (CBCGPCalendarDemoView* view = CalendarView()) view->OnTimeChange();
  // The calendar frames today's day.
  if (CCalendarPaneBar* pane = CalendarPane()) pane->Calendar().Refresh(false);
}

void CMainFrame::MarkCalendarDays() {
  CCalendarPaneBar* pane = CalendarPane();
  CBCGPCalendarDemoView* view = CalendarView();
  if (!pane || !view) return;
  CBCGPCalendar2& calendar = pane->Calendar();
  const CMonthCalendarModel& model = calendar.Model();
  // Only the days the month calendar shows are searched for jobs and marked.
  calendar.MarkDates(DaysWithJobs(view->Planner().Storage(), model.FirstVisible(), model.LastVisible()), true);
}

void CMainFrame::UpdateCalendarPane() {
  CCalendarPaneBar* pane = CalendarPane();
  CBCGPCalendarDemoView* view = CalendarView();
  if (!pane || !view) return;
  CBCGPCalendar2& calendar = pane->Calendar();
  calendar.SetPlanner(&view->PlannerCtrl());
  CPlannerModel& planner = view->Planner();
  COleDateTime first = planner.GetDateStart().Midnight();
  // The week view runs Monday to Sunday; a calendar whose weeks start on another day selects the
  // row of its own week instead, so the selection stays one row.
  if (planner.GetType() == kPlannerWeek && CPlannerModel::GetFirstDayOfWeek() != 1)
    first = StartOfWeek(first, CPlannerModel::GetFirstDayOfWeek() + 1);
  // With first on day 3 and 7 visible days the wanted selection runs from day 3 to day 9; a
  // selection already spanning those ends is left alone.
  const int count = planner.GetVisibleDayCount();
  // The calendar already showing this run keeps its own selection (and sends nothing).
  const std::vector<COleDateTime> selected = calendar.GetSelectedDays();
  const auto [low, high] = SelectionRange(selected);
  if (selected.empty() || low != first || high != first + COleDateTimeSpan(count - 1, 0, 0, 0))
    calendar.SetSelectedDays(PlannerRangeDays(first, count), true);
  MarkCalendarDays();
}

}  // namespace tolv
