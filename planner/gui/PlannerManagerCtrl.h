#pragma once
// The planner control: a custom-drawn window that holds one view object per kind, gives the
// current view its paint, mouse, keyboard and scroll events, paints double-buffered and reports
// every change to its parent (IPlannerParent). Its logic is CPlannerModel; this is the window.
#include <wx/scrolbar.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <map>
#include <memory>
#include <optional>

#include "designs/DrawingOptions.h"
#include "planner/PlannerModel.h"
#include "planner/gui/CalendarCtrl.h"
#include "planner/gui/DcPlannerCanvas.h"
#include "planner/gui/PlannerTooltipCtrl.h"

namespace tolv {

class CBCGPPlannerManagerCtrl2 : public wxWindow, public IPlannerHost {
 public:
  CBCGPPlannerManagerCtrl2();
  ~CBCGPPlannerManagerCtrl2() override;
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);

  CPlannerModel& Planner() { return *m_model; }
  const CPlannerModel& Planner() const { return *m_model; }
  // Who answers the notifications, and who shows messages, asks the user and knows the job
  // folders (both the planner manager view).
  void SetParentHandler(IPlannerParent* parent) { m_model->SetParent(parent); }
  void SetServices(IPlannerHost* services) { m_pServices = services; }

  // The selected jobs onto the system clipboard in the planner's format, with their descriptions
  // as text; false when nothing was placed.
  bool CopyToClipboard();
  // Adds the planner-format jobs the clipboard holds (shifted onto `date` when given); how many.
  // Data that does not read whole adds nothing.
  int PasteFromClipboard(const COleDateTime& date);

  // The tooltip of the job under a point: its time range and description, over a job's body
  // whose text is cut off (or every job's, with tooltips for all); empty for none.
  std::string ToolTipAt(POINT point) const;
  void SetToolTipsForAll(bool all) { m_bToolTipsForAll = all; }
  // The planner's own tooltip window, which shows that text while the pointer rests on the job.
  CPlannerTooltipCtrl* ToolTip() const { return m_tooltip; }
  // The cursor the pointer's last move chose over the jobs.
  PlannerCursor ShownCursor() const { return m_shownCursor; }

  // The application's drawing option ("CalidadBordado") the job thumbnails are drawn under, read
  // at each paint; none: the option is off.
  void SetDrawingOptions(const CDrawingOptions* options) { m_drawingOptions = options; }
  // The wall clock was set: the planner redraws its time-dependent parts at once.
  void OnTimeChange() { m_model->OnTimeChange(); }
  // Paints the planner onto any device context (the paint handler and the tests use it).
  void PaintOn(wxDC& dc);
  // The thumbnails are made again after the jobs changed.
  void ForgetThumbnails() { m_cache.thumbnails.clear(); }
  // Turns a key event's code into the planner's key numbers (letters upper-case, Enter 0x0D,
  // Delete 0x2E, F1 0x70 ...); 0 for keys the planner ignores.
  static int PlannerKeyOf(int wxKeyCode);

  // IPlannerHost: the window's part, the rest passed to the services.
  bool HasWindow() const override { return GetHandle() != nullptr; }
  void Redraw() override;
  void SetScrollBar(int position, int maximum, int page) override;
  int ScrollBarWidth() const override;
  void ShowMessage(const std::string& text) override;
  bool ConfirmRemoval(int count) override;
  PlannerJobFolders JobFolders() const override;
  bool DeleteJobFile(const std::string& path) override;
  void RebuildPendingJobs() override;
  void OnJobMoved(CBCGPAppointment2& app) override;
  bool DropSelectedJobs(const JobDrop& drop, bool copy) override;
  bool MoveJobStart(CBCGPAppointment2& job, const COleDateTime& start) override;
  void SetDragging(bool dragging) override {
    if (m_pServices) m_pServices->SetDragging(dragging);
  }
  void SetPrinting(bool printing) override {
    if (m_pServices) m_pServices->SetPrinting(printing);
  }
  void InvalidatePreview() override;
  void OnJobsQueried() override {
    m_cache.thumbnails.clear();
    if (m_pServices) m_pServices->OnJobsQueried();
  }
  void SetTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnScroll(wxScrollEvent& event);
  void FitToClient();
  void UpdateToolTip(POINT point);

  // --- dragging the selected jobs (PlannerCtrlDrag.cpp) ---------------------------------------
  // A press on a selected job may become a drag of the selected jobs; `pressHit` is the hit code
  // under the press before it selected anything (a selected job is drawn, and grabbed, grown).
  void ArmDrag(POINT point, int pressHit);
  // The pointer moved with the button down: past a few pixels it is a drag, and the cursor and
  // the cells where the jobs would land show what a drop there would do.
  void DragOver(POINT point, bool copy);
  // The button came up: a drag drops its jobs where the pointer is (a click drops nothing).
  // True when the press had become a drag.
  bool FinishDrag(POINT point, bool copy);
  // Esc, or the mouse taken away: nothing is dropped, and the selection shown before comes back.
  void CancelDrag();
  // The same for a press that was picking an interval (the button's release reports nothing) or
  // resizing a job (the job gets its interval from before the press back).
  void CancelCapture();
  // A resize ended, kept or not: the planner may be refilled again.
  void EndResize();
  // The cursor says what a press would do: the four arrows over a job's move handle, the way it
  // resizes over an edge it is resized by (the view's OnSetCursor).
  void ShowHitCursor(POINT point);
  // Back to the window's own cursor (the end of a drag or a resize).
  void ResetCursor();
  // Where jobs dropped at a point would go. The shift runs, in the planner, from the time they
  // were taken at to the time under the pointer (in the day views never into the past), and a
  // day view's band or rows may change their kind; on a calendar day, by whole days, so they keep
  // their time of day. No drop where nothing can be dropped.
  struct DropPlace {
    std::optional<JobDrop> drop;
    CBCGPCalendar2* calendar = nullptr;    // the calendar under a point outside the planner
    std::optional<COleDateTime> calendarDay;  // its day there
  };
  DropPlace DropPlaceAt(POINT point);
  // -1 or 1 while a drag waits near the top or bottom of a day view's rows, else 0.
  int DragScrollDirection(POINT point) const;
  void OnDragScrollTimer();
  bool IsInside(POINT point) const { return GetClientRect().Contains(wxPoint(point.x, point.y)); }
  // The calendar under a point of the screen.
  static CBCGPCalendar2* CalendarAt(const wxPoint& screen);
  // Frames the calendar day under the pointer while jobs are dragged over it (none: no frame).
  void ShowCalendarDropTarget(CBCGPCalendar2* calendar, std::optional<COleDateTime> day);

  std::unique_ptr<CFontPlannerMetrics> m_metrics;
  IPlannerHost* m_pServices = nullptr;
  const CDrawingOptions* m_drawingOptions = nullptr;
  wxScrollBar* m_scrollBar = nullptr;
  CPlannerBitmapCache m_cache;
  bool m_captured = false;
  // A press on a job may become a drag of the selected jobs: where and at what time it began, the
  // grabbed job's interval, and the time selection to give back when the drag ends.
  bool m_bDragArmed = false;
  bool m_bDragging = false;
  bool m_bClickOnRelease = false;  // a press on a selected job clicks only if it does not drag
  bool m_bResizing = false;        // a press on a job's edge is resizing it
  PlannerCursor m_shownCursor = PlannerCursor::kDefault;  // the cursor shown over a job
  POINT m_ptDragStart{0, 0};
  COleDateTime m_dtDragStart;
  DraggedJob m_grabbed;
  COleDateTime m_dtSelStart, m_dtSelEnd;
  // Scrolling a day view while a drag waits at its edge: the way, the pointer and the copy flag.
  wxTimer m_dragScrollTimer;
  wxWeakRef<CBCGPCalendar2> m_dropCalendar;  // the calendar showing a drop target
  int m_nDragScroll = 0;
  POINT m_ptDragLast{0, 0};
  bool m_bDragCopy = false;
  bool m_bToolTipsForAll = false;
  CPlannerTooltipCtrl* m_tooltip = nullptr;  // a child window, destroyed with the control
  std::map<int, std::unique_ptr<wxTimer>> m_timers;
  // Last: the model reports to the members above from its first moment.
  std::unique_ptr<CPlannerModel> m_model;
};

}  // namespace tolv
