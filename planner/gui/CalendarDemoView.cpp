#include "planner/gui/CalendarDemoView.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "planner/Appointment.h"
#include "planner/JobDrag.h"
#include "planner/PlannerCommandIds.h"
#include "planner/PlannerTime.h"
#include "planner/gui/GoToDateDlg.h"
#include "platform/FrameworkCommandIds.h"

namespace tolv {
namespace {
constexpr COLORREF kPlannerBackground = 0xECD5DD;

bool IsZero(const COleDateTime& d) { return d == COleDateTime(); }

// The go-to-date dialog: a date and a view type.
bool AskDate(wxWindow* parent, COleDateTime& date, int& type) {
  CGoToDateDlg dialog(date, type, CPlannerModel::GetFirstDayOfWeek(), parent);
  if (dialog.ShowModal() != wxID_OK) return false;
  date = dialog.GetDate();
  type = dialog.GetViewType();
  return true;
}

void AppendTimeScales(wxMenu& menu) {
  const char* names[] = {"6&0 Minutes", "&30 Minutes", "&20 Minutes", "&15 Minutes",
                         "10 &Minutes", "&6 Minutes",  "&5 Minutes"};
  for (int i = 0; i < 7; ++i) menu.AppendRadioItem(WxCommandId(cmd::kTimeScale60 + i), names[i]);
}

std::unique_ptr<wxMenu> BuildPopup(int id) {
  auto menu = std::make_unique<wxMenu>();
  auto item = [&](int cmd, const char* text) { menu->Append(WxCommandId(cmd), text); };
  switch (id) {
    case 169:
      item(cmd::kOpenWorkOrder, "Open this work order ...");
      item(cmd::kDeleteWorkOrder, "Delete this work order");
      break;
    case 160:
      item(cmd::kNewWorkOrder, "New work order");
      menu->AppendSeparator();
      AppendTimeScales(*menu);
      break;
    case 196:
      item(cmd::kNewWorkOrder, "New Embroidery Work Order");
      item(cmd::kToday, "Today");
      menu->AppendSeparator();
      AppendTimeScales(*menu);
      break;
    case 161:
      item(cmd::kNewWorkOrder, "New work order");
      item(cmd::kToday, "Today");
      menu->AppendSeparator();
      menu->AppendCheckItem(WxCommandId(cmd::kCompressWeekend), "Compress the weekend");
      menu->AppendCheckItem(WxCommandId(cmd::kShowEndDate), "Show end date");
      menu->AppendCheckItem(WxCommandId(cmd::kShowClocks), "Displays the time in clocks");
      break;
    case 162:
      item(cmd::kNewWorkOrder, "New work order");
      item(cmd::kToday, "Today");
      item(cmd::kGoToDate, "Go to this date ...");
      menu->AppendSeparator();
      menu->AppendCheckItem(WxCommandId(cmd::kShowEndDate), "Display end date");
      menu->AppendCheckItem(WxCommandId(cmd::kShowClocks), "Displays the time in clocks");
      break;
    default:  // 163
      item(cmd::kNewWorkOrder, "New work order");
      item(cmd::kToday, "Today");
      break;
  }
  return menu;
}
}  // namespace

CBCGPCalendarDemoView::CBCGPCalendarDemoView(CPlannerOptions& options, IPlannerShop& shop,
                                             IWorkOrderOpener& opener)
    : m_options(options), m_shop(shop), m_opener(&opener) {
  m_askDate = [this](COleDateTime& date, int& type) { return AskDate(this, date, type); };
}

CBCGPCalendarDemoView::~CBCGPCalendarDemoView() { DropNewJob(); }

bool CBCGPCalendarDemoView::Create(wxWindow* parent, wxWindowID id) {
  if (!CBCGPPlannerManagerView2::Create(parent, id)) return false;
  if (m_options.m_nFirstDayOfWeek != -1) Planner().SetFirstDayOfWeek(m_options.m_nFirstDayOfWeek);
  BindCommands();
  PlannerCtrl().Bind(wxEVT_CONTEXT_MENU, &CBCGPCalendarDemoView::OnContextMenu, this);
  return true;
}

void CBCGPCalendarDemoView::OnInitialUpdate() {
  if (!m_bFirstUpdate) return;
  m_bFirstUpdate = false;
  ApplyOptions(m_options, false);
  // The caption keeps its welcome until the user moves the planner.
  Planner().SetToday(false);
}

// --- options -----------------------------------------------------------------------------------

void CBCGPCalendarDemoView::ApplyOptions(const CPlannerOptions& options, bool redraw) {
  CPlannerModel& planner = Planner();
  if (options.m_nViewType != planner.GetType() && options.m_nViewType >= 0 && options.m_nViewType <= 3) {
    planner.SetType(options.m_nViewType, false);
    OnDateChangedHook();
  }
  planner.SetBackgroundColor(kPlannerBackground, false);
  int firstDay = options.m_nFirstDayOfWeek == -1 ? DefaultFirstDayOfWeek() : options.m_nFirstDayOfWeek;
  if (firstDay != CPlannerModel::GetFirstDayOfWeek()) {
    planner.SetFirstDayOfWeek(firstDay);
    OnDateChangedHook();
  }
  planner.SetWorkingHours(options.m_nFirstWorkHour, options.m_nLastWorkHour, false);
  CBCGPPlannerView2& view = planner.CurrentView();
  switch (planner.GetType()) {
    case kPlannerDay:
    case kPlannerWorkWeek:
      planner.SetTimeScale(options.m_nTimeScale, false);
      break;
    case kPlannerWeek:
      view.SetDrawTimeFinish(options.m_bWeekDrawTimeFinish);
      view.SetDrawTimeAsIcons(options.m_bWeekDrawTimeIcons);
      break;
    case kPlannerMonth:
      view.SetDrawTimeFinish(options.m_bMonthDrawTimeFinish);
      view.SetDrawTimeAsIcons(options.m_bMonthDrawTimeIcons);
      view.SetCompressWeekend(options.m_bCompressWeekend);
      break;
  }
  if (m_options.m_bOwnClockIcons) {
    m_options.m_bOwnClockIcons = 0;  // the clock-icons-changed flag
    if (options.m_bDefaultClockIcons)
      planner.SetClockIcons(std::make_unique<CBCGPPlannerClockIcons>());
    else
      planner.SetClockIcons(std::make_unique<CBCGPPlannerClockIconsDemo>());
  }
  planner.AdjustLayout(redraw);
  if (options.m_bShowToolTip != static_cast<int>(planner.IsToolTipsEnabled()))
    planner.EnableToolTips(options.m_bShowToolTip);
}

void CBCGPCalendarDemoView::SetTimeScaleOption(int index) {
  m_options.m_nTimeScale = index;
  ApplyOptions(m_options, true);
  OnDateChangedHook();
}

void CBCGPCalendarDemoView::SetViewType(int type) {
  SetType(type);
  m_shop.RebuildPendingJobs();
  m_shop.NotifyMachinesBar();
}

void CBCGPCalendarDemoView::ToggleDisplaySwitch(DisplaySwitch which) {
  CBCGPPlannerView2& view = Planner().CurrentView();
  bool on = false;
  switch (which) {
    case DisplaySwitch::kCompressWeekend:
      on = !view.IsCompressWeekend();
      Planner().SetWeekendCompressed(on);
      break;
    case DisplaySwitch::kShowEndTime:
      on = !view.IsDrawTimeFinish();
      view.SetDrawTimeFinish(on);
      break;
    case DisplaySwitch::kShowClocks:
      on = !view.IsDrawTimeAsIcons();
      view.SetDrawTimeAsIcons(on);
      break;
  }
  StoreDisplaySwitch(m_options, Planner().GetType(), which, on);
  Planner().AdjustLayout(true);
}

void CBCGPCalendarDemoView::OnToggleToolTips() {
  Planner().EnableToolTips(!Planner().IsToolTipsEnabled());
  m_options.m_bShowToolTip = Planner().IsToolTipsEnabled();
}

void CBCGPCalendarDemoView::OnTypeChangedHook(int, int) {
  m_options.m_nViewType = Planner().GetType();
  ApplyOptions(m_options, true);
  OnDateChangedHook();
}

void CBCGPCalendarDemoView::OnDateChangedHook() {
  Planner().SetBackgroundColor(kPlannerBackground, true);
  ShowCaption();
  m_shop.OnPlannerDatesChanged();
}

void CBCGPCalendarDemoView::ShowCaption() {
  CPlannerModel& planner = Planner();
  std::string text = PlannerCaptionText(planner.GetType(), planner.GetDateStart(), planner.GetDateEnd());
  m_shop.SetCaptionText(m_shop.CaptionPrefix() + "         " + text);
}

// --- work orders -------------------------------------------------------------------------------

std::pair<COleDateTime, COleDateTime> CBCGPCalendarDemoView::SelectionInterval() const {
  CPlannerModel& planner = const_cast<CBCGPCalendarDemoView*>(this)->Planner();
  return WorkOrderInterval(planner.GetType(), planner.GetSelectionStart(), planner.GetSelectionEnd(),
                           planner.GetFirstWorkingHour());
}

void CBCGPCalendarDemoView::OnAllAppointmentsRemoved() {
  m_bModified = true;
  CBCGPAppointmentDemo* current = m_shop.CurrentWorkOrder();
  if (current && current != m_newJob.get()) m_shop.SetCurrentWorkOrder(nullptr);
}

void CBCGPCalendarDemoView::DropNewJob() {
  if (m_newJob && m_shop.CurrentWorkOrder() == m_newJob.get()) m_shop.SetCurrentWorkOrder(nullptr);
  m_newJob.reset();
}

void CBCGPCalendarDemoView::MakeCurrent(std::unique_ptr<CBCGPAppointmentDemo> job) {
  DropNewJob();
  m_newJob = std::move(job);
  m_shop.SetCurrentWorkOrder(m_newJob.get());
}

void CBCGPCalendarDemoView::OnNewWorkOrder() {
  m_dtClicked = COleDateTime();
  const std::string design = m_shop.SelectedDesignPath();
  // Every reason not to run the dialog is found before a job is made, so an early exit leaves
  // the current work order as it was.
  if (design.empty() || design == " ") {
    m_shop.ShowMessage(kNoDesignMessage);
    return;
  }
  if (!m_opener->IsAvailable()) {
    m_shop.ShowMessage(kWorkOrderDialogMissing);
    return;
  }
  if (!m_opener->CanOpen()) return;  // the dialog is open already
  auto [start, end] = SelectionInterval();
  auto job = std::make_unique<CBCGPAppointmentDemo>(start, end, "", kDefaultAppointmentColor,
                                                    kDefaultAppointmentColor, 0xFF0000);
  job->SetDescription(WorkOrderDescription(design));
  CBCGPAppointmentDemo* previous = m_shop.CurrentWorkOrder();
  std::unique_ptr<CBCGPAppointmentDemo> previousNew = std::move(m_newJob);
  m_newJob = std::move(job);
  m_shop.SetCurrentWorkOrder(m_newJob.get());
  std::string machine;
  WorkOrderDialogResult result = m_opener->OpenNewWorkOrder(*m_newJob, design, machine);
  if (result != WorkOrderDialogResult::kOk) {
    // Cancelled: the new job goes and the work order before it is current again, unless the
    // planner was refilled meanwhile and that job is gone.
    m_newJob = std::move(previousNew);
    std::vector<CBCGPAppointment2*> jobs;
    Planner().Storage().QueryAll(jobs);
    const bool previousStays = previous == m_newJob.get() || std::find(jobs.begin(), jobs.end(), previous) != jobs.end();
    m_shop.SetCurrentWorkOrder(previousStays ? previous : nullptr);
    if (result == WorkOrderDialogResult::kUnavailable) m_shop.ShowMessage(kWorkOrderDialogMissing);
    return;
  }
}

void CBCGPCalendarDemoView::NewAppointmentFromSelection(CBCGPAppointmentDemo* job, bool allDay) {
  std::unique_ptr<CBCGPAppointmentDemo> made;
  if (!job) {
    CPlannerModel& planner = Planner();
    COleDateTime start = planner.GetSelectionStart(), end = planner.GetSelectionEnd();
    if (end < start) std::swap(start, end);
    if (!allDay) allDay = SelectionMakesAllDay(planner.GetType(), start, end);
    if (!allDay) std::tie(start, end) = SelectionInterval();
    made = std::make_unique<CBCGPAppointmentDemo>(start, end, "", kDefaultAppointmentColor, kDefaultAppointmentColor,
                                                  allDay ? kDefaultAppointmentColor : 0xFF0000);
    if (allDay) made->SetAllDay(true);
    job = made.get();
  }
  job->SetDescription(WorkOrderDescription(m_shop.SelectedDesignPath()));
  if (made)
    MakeCurrent(std::move(made));
  else
    m_shop.SetCurrentWorkOrder(job);
}

void CBCGPCalendarDemoView::OnOpenWorkOrder() {
  if (Planner().GetSelectedCount() != 1) return;
  auto* job = static_cast<CBCGPAppointmentDemo*>(Planner().GetSelected().front());
  m_shop.SetCurrentWorkOrder(job);
  if (!m_opener->OpenJob(*job)) m_shop.ShowMessage(kWorkOrderDialogMissing);
}

void CBCGPCalendarDemoView::OnDeleteWorkOrder() {
  if (Planner().GetSelectedCount() < 1) return;
  CBCGPAppointmentDemo* current = m_shop.CurrentWorkOrder();
  const bool currentSelected = current && Planner().IsSelected(current);
  // The machine's queue lists the job files: those deleted here leave it now, not at the minute's
  // refill, so no row opens a job that is gone.
  if (Planner().RemoveSelectedAppointments(true, true) > 0) m_shop.RefillQueue();
  // The current work order never names a job that went.
  if (currentSelected) {
    const auto& shown = Planner().GetQueryedAppointments();
    if (std::find(shown.begin(), shown.end(), current) == shown.end()) m_shop.SetCurrentWorkOrder(nullptr);
  }
}

bool CBCGPCalendarDemoView::ConfirmRemoval(int count) {
  std::string question = count == 1 ? "¿Borrar la orden de trabajo seleccionada?"
                                    : "¿Borrar las " + std::to_string(count) + " órdenes de trabajo seleccionadas?";
  return m_shop.Confirm(question);
}

void CBCGPCalendarDemoView::OnJobMoved(CBCGPAppointment2& app) {
  m_shop.SetCurrentWorkOrder(static_cast<CBCGPAppointmentDemo*>(&app));
  m_shop.SetMoved(true);
}

namespace {

// The job files of a drag, through the shop.
class CShopDragFiles : public IJobDragFiles {
 public:
  CShopDragFiles(IPlannerShop& shop, IPlannerHost& host) : m_shop(shop), m_host(host) {}
  std::optional<std::string> MoveJob(const std::string& jobPath, const COleDateTime& start) override {
    return m_shop.RescheduleJob(jobPath, start);
  }
  bool MoveBack(const std::string& movedPath, const std::string& oldPath, const COleDateTime& oldStart) override {
    return m_shop.MoveJobBack(movedPath, oldPath, oldStart);
  }
  std::optional<std::string> CopyJob(const std::string& jobPath, const COleDateTime& start) override {
    return m_shop.CopyJob(jobPath, start);
  }
  bool RemoveCopy(const std::string& copyPath) override { return m_host.DeleteJobFile(copyPath); }

 private:
  IPlannerShop& m_shop;
  IPlannerHost& m_host;
};

}  // namespace

bool CBCGPCalendarDemoView::DropSelectedJobs(const JobDrop& drop, bool copy) {
  // Each reschedule fetches the planner's jobs again: only the paths taken here stay valid.
  const std::vector<CBCGPAppointment2*> apps = Planner().GetSelected();
  const std::vector<DraggedJob> jobs = DraggedJobsOf(apps);
  const JobDragPlan plan = PlanJobDrag(jobs, drop, COleDateTime::GetCurrentTime());
  if (!plan.Accepted()) {
    // Dropped where it was taken is no news to the user.
    if (plan.refusal != JobDragRefusal::kNoMove) m_shop.ShowMessage(JobDragRefusalText(plan.refusal));
    return false;
  }
  return CarryOutMoves(apps, jobs, plan, copy);
}

bool CBCGPCalendarDemoView::MoveJobStart(CBCGPAppointment2& job, const COleDateTime& start) {
  const std::vector<DraggedJob> jobs = DraggedJobsOf({&job});
  const JobDragPlan plan = PlanStartMove(jobs.front(), start, COleDateTime::GetCurrentTime());
  if (!plan.Accepted()) {
    if (plan.refusal != JobDragRefusal::kNoMove) m_shop.ShowMessage(JobDragRefusalText(plan.refusal));
    return false;
  }
  return CarryOutMoves({&job}, jobs, plan, false);
}

bool CBCGPCalendarDemoView::CarryOutMoves(const std::vector<CBCGPAppointment2*>& apps,
                                          const std::vector<DraggedJob>& jobs, const JobDragPlan& plan, bool copy) {
  CShopDragFiles files(m_shop, *this);
  const JobDragOutcome outcome =
      copy ? CarryOutJobDrag(jobs, plan, true, files) : MoveJobsInPlanner(Planner(), apps, jobs, plan, files);
  // The queue lists the files once, as the whole drag left them (a move taken back as well).
  // Copies are new files: the planner shows them once it is filled again from the machine's
  // folder, and that refill fills the queue too.
  if (copy) {
    m_shop.RebuildPendingJobs();
    m_shop.NotifyMachinesBar();
  } else {
    m_shop.RefillQueue();
  }
  if (outcome != JobDragOutcome::kDone) m_shop.ShowMessage(JobDragOutcomeText(outcome, copy));
  return outcome == JobDragOutcome::kDone;
}

void CBCGPCalendarDemoView::OnPlannerDblClk(int, int x, int y) {
  POINT p{x, y};
  if (Planner().HitTest(p) == kHitOutside) return;
  if (CBCGPAppointment2* app = Planner().GetAppointmentFromPoint(p)) {
    Planner().ClearSelection(false);
    Planner().SelectAppointment(app, true, true);
    OnOpenWorkOrder();
  } else {
    std::string design = m_shop.SelectedDesignPath();
    if (!design.empty()) OnNewWorkOrder();
  }
}

void CBCGPCalendarDemoView::OnPlannerKeyDown(int key, int, int) {
  switch (KeyActionFor(key, Planner().GetSelectedCount(), Planner().IsReadOnly())) {
    case PlannerKeyAction::kNewFromSelection:
      NewAppointmentFromSelection(nullptr, Planner().GetType() >= kPlannerWeek);
      break;
    case PlannerKeyAction::kOpenSelected:
      OnOpenWorkOrder();
      break;
    case PlannerKeyAction::kDeleteSelected:
      OnDeleteWorkOrder();
      break;
    case PlannerKeyAction::kNone:
      break;
  }
}

// --- dates -------------------------------------------------------------------------------------

void CBCGPCalendarDemoView::OnGoToDate() {
  COleDateTime date = Planner().GetDate();
  int type = Planner().GetType();
  if (!m_askDate || !m_askDate(date, type)) return;
  if (type < kPlannerDay || type > kPlannerMonth) type = Planner().GetType();  // no panel chosen
  if (type == Planner().GetType() && date.Midnight() == Planner().GetDate()) return;
  if (type != Planner().GetType()) {
    Planner().SetType(type, false);
    m_options.m_nViewType = type;
  }
  Planner().SetDate(date, false);
  Planner().Redraw();
}

void CBCGPCalendarDemoView::OnGoToThisDate() {
  COleDateTime date = IsZero(m_dtClicked) ? Planner().GetDate() : m_dtClicked;
  m_dtClicked = COleDateTime();
  Planner().SetType(kPlannerDay, false);
  Planner().SetDateInterval(date, date, true);
}

int CBCGPCalendarDemoView::ContextMenuAt(POINT point) {
  int hit = Planner().HitTest(point);
  if (ContextHitKeepsDate(hit)) m_dtClicked = Planner().GetDateFromPoint(point);
  return ContextMenuFor(Planner().GetType(), hit);
}

void CBCGPCalendarDemoView::OnContextMenu(wxContextMenuEvent& event) {
  wxPoint p = event.GetPosition();
  p = p == wxDefaultPosition ? wxPoint(0, 0) : PlannerCtrl().ScreenToClient(p);
  int id = ContextMenuAt({p.x, p.y});
  if (!id) return;
  std::unique_ptr<wxMenu> menu = BuildPopup(id);
  PlannerCtrl().PopupMenu(menu.get(), p);
}

// --- commands ----------------------------------------------------------------------------------

void CBCGPCalendarDemoView::BindCommands() {
  // The popup menus are shown by the control; their commands come here.
  PlannerCtrl().Bind(wxEVT_MENU, [this](wxCommandEvent& e) { ProcessWindowEventLocally(e); });
  PlannerCtrl().Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { ProcessWindowEventLocally(e); });
  auto on = [this](int id, auto handler) {
    Bind(wxEVT_MENU, [handler](wxCommandEvent&) { handler(); }, WxCommandId(id));
  };
  auto update = [this](int id, auto rule) { Bind(wxEVT_UPDATE_UI, rule, WxCommandId(id)); };
  const int types[] = {cmd::kViewDay, cmd::kViewWorkWeek, cmd::kViewWeek, cmd::kViewMonth};
  for (int type = 0; type < 4; ++type) {
    on(types[type], [this, type] { SetViewType(type); });
    update(types[type], [this, type](wxUpdateUIEvent& e) {
      e.Enable(true);
      e.Check(Planner().GetType() == type);
    });
  }
  for (int i = 0; i < 7; ++i) {
    on(cmd::kTimeScale60 + i, [this, i] { SetTimeScaleOption(i); });
    update(cmd::kTimeScale60 + i, [this, i](wxUpdateUIEvent& e) {
      e.Enable(Planner().GetType() <= kPlannerWorkWeek);
      e.Check(Planner().GetTimeScale() == i);
    });
  }
  on(cmd::kToday, [this] { OnToday(); });
  on(cmd::kGoToDate, [this] { OnGoToDate(); });
  on(cmd::kGoToThisDate, [this] { OnGoToThisDate(); });
  update(cmd::kGoToThisDate, [this](wxUpdateUIEvent& e) { e.Enable(Planner().GetType() >= kPlannerWeek); });
  on(cmd::kCompressWeekend, [this] { ToggleDisplaySwitch(DisplaySwitch::kCompressWeekend); });
  update(cmd::kCompressWeekend, [this](wxUpdateUIEvent& e) {
    e.Enable(Planner().GetType() == kPlannerMonth);
    e.Check(Planner().CurrentView().IsCompressWeekend());
  });
  on(cmd::kShowEndDate, [this] { ToggleDisplaySwitch(DisplaySwitch::kShowEndTime); });
  update(cmd::kShowEndDate, [this](wxUpdateUIEvent& e) {
    e.Enable(Planner().GetType() >= kPlannerWeek);
    e.Check(Planner().CurrentView().IsDrawTimeFinish());
  });
  on(cmd::kShowClocks, [this] { ToggleDisplaySwitch(DisplaySwitch::kShowClocks); });
  update(cmd::kShowClocks, [this](wxUpdateUIEvent& e) {
    e.Enable(Planner().GetType() >= kPlannerWeek);
    e.Check(Planner().CurrentView().IsDrawTimeAsIcons());
  });
  on(cmd::kToggleToolTips, [this] { OnToggleToolTips(); });
  update(cmd::kToggleToolTips, [this](wxUpdateUIEvent& e) { e.Check(Planner().IsToolTipsEnabled()); });
  auto designChosen = [this](wxUpdateUIEvent& e) {
    std::string path = m_shop.SelectedDesignPath();
    e.Enable(!path.empty() && path != " ");
  };
  for (int id : {cmd::kNewWorkOrder, cmd::kNewWorkOrder2}) {
    on(id, [this] { OnNewWorkOrder(); });
    update(id, designChosen);
  }
  on(cmd::kNewAllDayJob, [this] { NewAppointmentFromSelection(nullptr, true); });
  on(cmd::kNewAllDayJob2, [this] { NewAppointmentFromSelection(nullptr, true); });
  on(cmd::kNewTimedJob, [this] { NewAppointmentFromSelection(nullptr, false); });
  for (int id : {cmd::kNewAllDayJob, cmd::kNewAllDayJob2, cmd::kNewTimedJob})
    update(id, designChosen);
  on(cmd::kOpenWorkOrder, [this] { OnOpenWorkOrder(); });
  update(cmd::kOpenWorkOrder, [this](wxUpdateUIEvent& e) { e.Enable(Planner().GetSelectedCount() == 1); });
  on(cmd::kDeleteWorkOrder, [this] { OnDeleteWorkOrder(); });
  update(cmd::kDeleteWorkOrder, [this](wxUpdateUIEvent& e) { e.Enable(Planner().GetSelectedCount() >= 1); });
}

}  // namespace tolv
