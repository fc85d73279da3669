#pragma once
// The planner control without its window: the storage, the jobs of the shown range, the selected
// jobs, the four views and which one is current, the time scale and working hours, and every
// change reported to the parent (an answer of -1 vetoes an add, update or remove). The window
// (planner/gui/PlannerManagerCtrl.h) gives it its size, its events and a canvas to paint on.
#include <array>
#include <cstdint>
#include <span>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "planner/AppointmentStorage.h"
#include "planner/ClockIcons.h"
#include "planner/JobDrag.h"
#include "planner/PlannerPrint.h"
#include "planner/JobRemoval.h"
#include "planner/PlannerView.h"

namespace tolv {

// The parent's side of the planner's notifications.
class IPlannerParent {
 public:
  virtual ~IPlannerParent() = default;
  virtual long OnAddAppointment(CBCGPAppointment2&) { return 0; }
  virtual long OnBeforeUpdateAppointment(CBCGPAppointment2&) { return 0; }
  virtual void OnUpdateAppointment(CBCGPAppointment2*) {}
  virtual long OnRemoveAppointment(CBCGPAppointment2&) { return 0; }
  virtual void OnRemoveAllAppointments() {}
  virtual void OnTypeChanged(int /*oldType*/, int /*newType*/) {}
  virtual void OnDateChanged() {}
  virtual void OnLButtonDblClk(int /*flags*/, int /*x*/, int /*y*/) {}
  virtual void OnKeyDown(int /*key*/, int /*repeat*/, int /*flags*/) {}
  // Non-zero: the arrow click was handled.
  virtual long OnIconUpDownClick(int /*code*/) { return 0; }
  virtual void OnDropAppointments() {}
  virtual void OnSelectTimeInterval(const COleDateTime&, const COleDateTime&) {}
};

// What the planner needs of its surroundings: the window, the user and the job folders.
class IPlannerHost {
 public:
  virtual ~IPlannerHost() = default;
  virtual bool HasWindow() const { return false; }
  virtual void Redraw() {}
  virtual void SetScrollBar(int /*position*/, int /*maximum*/, int /*page*/) {}
  virtual int ScrollBarWidth() const { return 16; }
  virtual void ShowMessage(const std::string&) {}
  // Asked once before jobs are deleted, with their number; false keeps them all.
  virtual bool ConfirmRemoval(int /*count*/) { return true; }
  virtual PlannerJobFolders JobFolders() const { return {}; }
  virtual bool DeleteJobFile(const std::string& path);
  // The pending-job list of the main window is rebuilt after a job's files went.
  virtual void RebuildPendingJobs() {}
  // A pasted or dropped pending job took its new place: it becomes the current work order.
  virtual void OnJobMoved(CBCGPAppointment2&) {}
  // The selected jobs were dragged and dropped (moved by the drop's shift, or taking another kind
  // over a day view's band or cells), to move them or (`copy`, a Ctrl-drag) to make new jobs of
  // them; false when refused.
  virtual bool DropSelectedJobs(const JobDrop& /*drop*/, bool /*copy*/) { return false; }
  // A job's start edge was pulled to `start`, its finish staying. Its file carries its start, so
  // only a host that moves job files moves starts; false (the job as it was) when refused.
  virtual bool MoveJobStart(CBCGPAppointment2& /*job*/, const COleDateTime& /*start*/) { return false; }
  // A drag of jobs began or ended: nothing may refill the planner under it meanwhile.
  virtual void SetDragging(bool /*dragging*/) {}
  // A print of the planner's view began or ended: the same holds for it.
  virtual void SetPrinting(bool /*printing*/) {}
  virtual void InvalidatePreview() {}
  // The shown jobs were fetched again (pictures made for the old ones may be dropped).
  virtual void OnJobsQueried() {}
  // A repeating timer on the window whose ticks come back through CPlannerModel::OnTimer.
  virtual void SetTimer(int /*id*/, int /*milliseconds*/) {}
  virtual void KillTimer(int /*id*/) {}
};

class CPlannerModel {
 public:
  using ViewFactory = std::function<std::unique_ptr<CBCGPPlannerView2>(int type)>;

  // The views come from `makeView` (MakePlannerView when none is given).
  explicit CPlannerModel(IPlannerHost* host = nullptr, ViewFactory makeView = {});
  ~CPlannerModel();
  CPlannerModel(const CPlannerModel&) = delete;
  CPlannerModel& operator=(const CPlannerModel&) = delete;

  void SetParent(IPlannerParent* parent) { m_pParent = parent; }
  void SetHost(IPlannerHost* host);
  IPlannerHost& Host() { return *m_pHost; }
  void SetMetrics(const IPlannerMetrics* metrics) { m_pMetrics = metrics ? metrics : &m_defaultMetrics; }
  const IPlannerMetrics& Metrics() const { return *m_pMetrics; }
  void SetNotifyParent(bool notify) { m_bNotifyParent = notify; }
  bool IsNotifyParent() const { return m_bNotifyParent; }

  // --- window -------------------------------------------------------------------------------
  void SetClientRect(const RECT& rect);
  const RECT& GetClientRect() const { return m_rectClient; }
  void AdjustLayout(bool redraw = true);
  void Redraw();
  void Draw(IPlannerCanvas& canvas);

  // --- type and dates -------------------------------------------------------------------------
  void SetType(int type, bool redraw = true);
  int GetType() const { return m_nType; }
  CBCGPPlannerView2* GetView(int type) const;
  CBCGPPlannerView2& CurrentView() const { return *m_pCurrentView; }
  void SetDateInterval(const COleDateTime& start, const COleDateTime& end, bool redraw = true);
  void SetDate(const COleDateTime& date, bool redraw = true);
  void SetToday(bool redraw = true) { SetDate(COleDateTime::GetCurrentTime(), redraw); }
  COleDateTime GetDate() const { return m_pCurrentView->GetDate(); }
  COleDateTime GetDateStart() const { return m_pCurrentView->GetDateStart(); }
  COleDateTime GetDateEnd() const { return m_pCurrentView->GetDateEnd(); }
  COleDateTime GetSelectionStart() const { return m_pCurrentView->GetSelectionStart(); }
  COleDateTime GetSelectionEnd() const { return m_pCurrentView->GetSelectionEnd(); }
  void SetSelection(const COleDateTime& start, const COleDateTime& end, bool redraw = true);
  COleDateTime GetDateFromPoint(POINT point) const { return m_pCurrentView->GetDateFromPoint(point); }
  // The days the current view shows; the month view's 42 are as good as any other count.
  int GetVisibleDayCount() const { return m_pCurrentView->GetVisibleDayCount(); }
  void OnDateChanged();

  // --- settings -------------------------------------------------------------------------------
  void SetWorkingHours(int first, int last, bool redraw = true);
  void SetWorkingHoursEx(double first, double last, bool redraw = true);
  double GetFirstWorkingHourEx() const { return m_dFirstWorkingHour; }
  double GetLastWorkingHourEx() const { return m_dLastWorkingHour; }
  int GetFirstWorkingHour() const { return WorkingHour(m_dFirstWorkingHour); }
  int GetFirstWorkingMinute() const;
  int GetLastWorkingHour() const { return WorkingHour(m_dLastWorkingHour); }
  void SetTimeScale(int index, bool redraw = true);
  int GetTimeScale() const { return m_nTimeScale; }
  // 0 Sunday .. 6 Saturday, shared by every planner.
  void SetFirstDayOfWeek(int day);
  static int GetFirstDayOfWeek();
  static void ResetFirstDayOfWeek(int day);
  void SetReadOnly(bool readOnly);
  bool IsReadOnly() const { return m_bReadOnly; }
  void SetBackgroundColor(COLORREF colour, bool redraw = true);
  COLORREF GetBackgroundColor() const { return m_clrBackground; }
  void EnableToolTips(bool enable) { m_bToolTips = enable; }
  bool IsToolTipsEnabled() const { return m_bToolTips; }
  // The tip offered at a point: the time range and description (at most 256 characters) of the
  // job under it, when the point lies in one of that job's tools (a part whose text is cut off, or
  // any part with `forAll`), which keep off its edge grips. Empty for none.
  std::string ToolTipAt(POINT point, bool forAll) const;
  void SetClockIcons(std::unique_ptr<CBCGPPlannerClockIcons> icons);
  CBCGPPlannerClockIcons& ClockIcons() { return *m_pClockIcons; }
  void SetWeekendCompressed(bool compressed);

  // --- appointments ---------------------------------------------------------------------------
  CBCGPAppointmentBaseStorage2& Storage() { return *m_pStorage; }
  bool AddAppointment(CBCGPAppointment2* app, bool query = true, bool redraw = true);
  bool UpdateAppointment(CBCGPAppointment2* app, const COleDateTime& previousStart, bool query = true,
                         bool redraw = true);
  bool RemoveAppointment(CBCGPAppointment2* app, bool query = true, bool redraw = true);
  // Removes the selected jobs. With `query` their files go too: the removal is refused whole
  // when any of them was sent, the user confirms with the job count, and each job's files are
  // touched only after its parent let it go. Returns how many were removed.
  int RemoveSelectedAppointments(bool query = true, bool redraw = true);
  bool RemoveAllAppointments(bool redraw = true);
  void QueryAppointments();
  void ClearQuery();
  const std::vector<CBCGPAppointment2*>& GetQueryedAppointments() const { return m_arQueryApps; }

  // --- selection ------------------------------------------------------------------------------
  void ClearSelection(bool redraw = true);
  void SelectAppointment(CBCGPAppointment2* app, bool select, bool redraw = true);
  void RestoreSelection(const std::vector<CBCGPAppointment2*>& list, bool redraw = true);
  int GetSelectedCount() const { return static_cast<int>(m_lstSelect.size()); }
  const std::vector<CBCGPAppointment2*>& GetSelected() const { return m_lstSelect; }
  bool IsSelected(const CBCGPAppointment2* app) const;
  CBCGPAppointment2* FindAppointmentByJobFile(const std::string& path) const {
    return m_pCurrentView->FindAppointmentByJobFile(path);
  }
  CBCGPAppointment2* GetAppointmentFromPoint(POINT point) const {
    return m_pCurrentView->GetAppointmentFromPoint(point);
  }
  int HitTest(POINT point) const { return m_pCurrentView->HitTest(point); }

  // --- clipboard ------------------------------------------------------------------------------
  // Copy, cut and paste start nothing from the Edit commands (see the manager view); the data
  // of the selection and its reading serve drag and drop.
  bool CanCopy() const { return GetSelectedCount() > 0; }
  bool CanCut() const { return !m_bReadOnly && GetSelectedCount() > 0; }
  bool CanPaste() const { return false; }
  std::vector<uint8_t> CopySelectionBytes() const;
  // Reads clipboard data and adds its jobs (shifted onto `date` when given); how many were added.
  // Data that does not read whole adds nothing.
  int LoadAppointments(std::span<const uint8_t> bytes, const COleDateTime& date);

  // --- printing -------------------------------------------------------------------------------
  // The printed page is the work order: a planner printer only sets the print job up (one page,
  // the printed range of the current view and its jobs, the printer's scale). The printer is made
  // for the current view kind, or by class name when one is given; a name that is no planner
  // printer makes none and leaves the job at one page.
  void OnPreparePrinting(PlannerPrintInfo* info, std::string_view printerClass = {});
  // From here to the end of printing the host holds its timers; a printer for the view is made
  // when there is none, and it begins printing.
  void OnBeginPrinting(PlannerPrintInfo* info, const PlannerPrintDevice& device);
  // The printer goes and the planner lays itself out again.
  void OnEndPrinting();
  const CBCGPPlannerPrint2* GetPrinter() const { return m_pPrinter.get(); }

  // --- keyboard and mouse ---------------------------------------------------------------------
  void OnKeyDown(int key, int repeat = 1, int flags = 0);
  // Returns true when the control should capture the mouse.
  bool OnLButtonDown(int flags, POINT point);
  // The button came up: a capture over empty cells with no job selected picked a time interval,
  // which the parent is told (earlier date first).
  void OnLButtonUp(int flags, POINT point);
  // The pointer moved while the control holds the mouse; the current view follows it.
  void OnMouseMove(int flags, POINT point);
  void OnLButtonDblClk(int flags, POINT point);
  void OnRButtonDown(int flags, POINT point);
  void OnMouseWheel(int delta);
  void OnVScroll(int position);
  bool OnTimer(int id) { return m_pCurrentView->OnTimer(id); }
  // The wall clock was set (by the user, or a time service stepping it): the day views move their
  // current-time marker to the new time at once, its minute's timer running only while that time
  // is shown, and every view redraws what it marks as today.
  void OnTimeChange();
  // The wall clock the current-time marker reads: the system's, unless one is set (a test's).
  void SetClock(std::function<COleDateTime()> now) { m_clock = std::move(now); }
  COleDateTime Now() const { return m_clock ? m_clock() : COleDateTime::GetCurrentTime(); }
  // The Shift and Ctrl state of the key being handled (kMouseShift, kMouseControl).
  int GetKeyFlags() const { return m_nKeyFlags; }

  // Keys the control reacts to itself.
  static constexpr int kKeyTab = 0x09;
  static constexpr int kKeyReturn = 0x0D;
  static constexpr int kKeyDelete = 0x2E;

 private:
  friend class CBCGPPlannerView2;
  static int WorkingHour(double hhmm) { return static_cast<int>(hhmm); }
  bool Notify() const { return m_bNotifyParent && m_pParent; }
  void LayoutAfterChange(const CBCGPAppointment2* app, bool redraw);
  void DefaultSelection(CBCGPPlannerView2& view);
  void ForgetAppointment(CBCGPAppointment2* app);

  IPlannerHost m_nullHost;
  IPlannerHost* m_pHost;
  IPlannerParent* m_pParent = nullptr;
  CFixedPlannerMetrics m_defaultMetrics;
  const IPlannerMetrics* m_pMetrics = &m_defaultMetrics;
  bool m_bNotifyParent = true;
  bool m_bReadOnly = false;
  bool m_bToolTips = true;
  COLORREF m_clrBackground = 0xFF000000;
  double m_dFirstWorkingHour = 9.0;
  double m_dLastWorkingHour = 18.0;
  int m_nType = kPlannerDay;
  int m_nTimeScale = 0;
  int m_nKeyFlags = 0;
  std::function<COleDateTime()> m_clock;
  RECT m_rectClient;
  std::vector<CBCGPAppointment2*> m_arQueryApps;
  std::vector<CBCGPAppointment2*> m_lstSelect;
  std::array<std::unique_ptr<CBCGPPlannerView2>, 4> m_views;
  CBCGPPlannerView2* m_pCurrentView = nullptr;
  std::unique_ptr<CBCGPAppointmentBaseStorage2> m_pStorage;
  std::unique_ptr<CBCGPPlannerClockIcons> m_pClockIcons;
  // After the storage: the printer lets go of the jobs it collected before they go.
  std::unique_ptr<CBCGPPlannerPrint2> m_pPrinter;
};

// The view of a type: the one place the day, work-week, week and month views are chosen.
std::unique_ptr<CBCGPPlannerView2> MakePlannerView(int type);

}  // namespace tolv
