#pragma once
// The planner view of the main window: the planner's commands (view type, time scale, today, go to
// date, the display switches), the work-order commands (new, open, delete) that join the planner
// to the work-order dialog, the caption text of the shown range, and the planner options applied
// from and written back to CPlannerOptions.
#include <functional>
#include <memory>

#include "planner/PlannerHostRules.h"
#include "planner/PlannerOptions.h"
#include "planner/PlannerShop.h"
#include "planner/gui/PlannerManagerView.h"

namespace tolv {

class CBCGPCalendarDemoView : public CBCGPPlannerManagerView2 {
 public:
  CBCGPCalendarDemoView(CPlannerOptions& options, IPlannerShop& shop, IWorkOrderOpener& opener);
  ~CBCGPCalendarDemoView() override;
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);

  // The work order's dialog arrives later; it is handed in then.
  void SetWorkOrderOpener(IWorkOrderOpener& opener) { m_opener = &opener; }
  // Asks the user for a date and a view type; false on cancel. Tests replace the dialog.
  using DateAsker = std::function<bool(COleDateTime& date, int& type)>;
  void SetDateAsker(DateAsker ask) { m_askDate = std::move(ask); }

  void ApplyOptions(const CPlannerOptions& options, bool redraw);
  void SetTimeScaleOption(int index);
  void OnInitialUpdate();
  // The popup menu a right click at the point opens (0 for none); the date under it is kept for
  // the date commands.
  int ContextMenuAt(POINT point);

  // The commands, callable as the menus call them.
  void OnNewWorkOrder();
  void OnOpenWorkOrder();
  void OnDeleteWorkOrder();
  void NewAppointmentFromSelection(CBCGPAppointmentDemo* job, bool allDay);
  void OnGoToDate();
  void OnGoToThisDate();
  void SetViewType(int type);
  void ToggleDisplaySwitch(DisplaySwitch which);
  void OnToggleToolTips();

  const COleDateTime& ClickedDate() const { return m_dtClicked; }
  bool IsModified() const { return m_bModified; }
  // The job a new-work-order command made, until the next one.
  CBCGPAppointmentDemo* NewJob() const { return m_newJob.get(); }

  // Hooks of the planner manager view.
  void OnAppointmentAdded(CBCGPAppointment2&) override { m_bModified = true; }
  void OnAppointmentUpdated(CBCGPAppointment2*) override { m_bModified = true; }
  bool OnRemoveAppointmentHook(CBCGPAppointment2&) override {
    m_bModified = true;
    return false;
  }
  // Every planner job went (a refill, New): only a new order not yet filed may stay current.
  void OnAllAppointmentsRemoved() override;
  void OnPlannerDblClk(int flags, int x, int y) override;
  void OnPlannerKeyDown(int key, int repeat, int flags) override;
  void OnTypeChangedHook(int oldType, int newType) override;
  void OnDateChangedHook() override;
  // The caption bar names the machine shown and the range shown; also after another machine's
  // jobs were read in, which changes no date.
  void ShowCaption();

  // The planner's services, from the shop.
  void ShowMessage(const std::string& text) override { m_shop.ShowMessage(text); }
  bool ConfirmRemoval(int count) override;
  PlannerJobFolders JobFolders() const override { return m_shop.JobFolders(); }
  void RebuildPendingJobs() override { m_shop.RebuildPendingJobs(); }
  void OnJobMoved(CBCGPAppointment2& app) override;
  bool DropSelectedJobs(const JobDrop& drop, bool copy) override;
  // A drop that moves the jobs by `shift` and changes no kind.
  bool DropSelectedJobs(const COleDateTimeSpan& shift, bool copy) { return DropSelectedJobs(JobDrop::Shifted(shift), copy); }
  bool MoveJobStart(CBCGPAppointment2& job, const COleDateTime& start) override;
  void SetDragging(bool dragging) override { m_shop.SetBusy(dragging); }
  void SetPrinting(bool printing) override { m_shop.SetBusy(printing); }
  // The calendar's bold days follow the planner's jobs.
  void OnJobsQueried() override { m_shop.OnPlannerJobsChanged(); }
  void InvalidatePreview() override { m_shop.InvalidatePreview(); }

 private:
  void BindCommands();
  void OnContextMenu(wxContextMenuEvent& event);
  std::pair<COleDateTime, COleDateTime> SelectionInterval() const;
  // Carries out an accepted plan of moves (or copies) of `apps`, their files following; false,
  // with the reason said, when it failed.
  bool CarryOutMoves(const std::vector<CBCGPAppointment2*>& apps, const std::vector<DraggedJob>& jobs,
                     const JobDragPlan& plan, bool copy);
  // Takes a new job as the current work order, dropping the one made before.
  void MakeCurrent(std::unique_ptr<CBCGPAppointmentDemo> job);
  void DropNewJob();

  CPlannerOptions& m_options;
  IPlannerShop& m_shop;
  IWorkOrderOpener* m_opener;
  DateAsker m_askDate;
  COleDateTime m_dtClicked;
  bool m_bFirstUpdate = true;
  bool m_bModified = false;
  std::unique_ptr<CBCGPAppointmentDemo> m_newJob;
};

}  // namespace tolv
