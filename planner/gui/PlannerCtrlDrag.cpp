// Dragging the selected jobs in the planner control: to another time in the planner, or onto a day
// of the month calendar beside it. Whether a drop may happen is the drag rule's (planner/JobDrag);
// while the pointer moves, the cursor says whether the drop would move, copy (Ctrl) or be refused,
// and the cells where the grabbed job would land are shown selected.
#include <wx/cursor.h>

#include <cstdlib>
#include <utility>

#include "planner/JobDrag.h"
#include "planner/PlannerView.h"
#include "planner/PlannerViewDay.h"
#include "planner/gui/CalendarCtrl.h"
#include "planner/gui/PlannerManagerCtrl.h"
#include "ui/ToolkitPointer.h"

namespace tolv {
namespace {

bool IsValid(const COleDateTime& date) { return date.GetStatus() == COleDateTime::valid; }

// Pixels the pointer may wander before a press on a job counts as a drag.
constexpr int kDragSlop = 4;
// A drag this close to the top or bottom of a day view's rows scrolls them, a row each tick.
constexpr int kDragScrollInset = 11;
constexpr int kDragScrollMilliseconds = 50;

}  // namespace

void CBCGPPlannerManagerCtrl2::ArmDrag(POINT p, int pressHit) {
  m_bDragging = false;
  CBCGPAppointment2* grabbed = m_model->GetAppointmentFromPoint(p);
  // A drag starts from a job's body or move handle, never from an edge.
  m_bDragArmed = grabbed && m_model->IsSelected(grabbed) && !m_model->IsReadOnly() &&
                 CBCGPPlannerView2::CanStartDragDrop(pressHit);
  if (!m_bDragArmed) return;
  m_ptDragStart = p;
  m_dtDragStart = m_model->GetDateFromPoint(p);
  m_grabbed = DraggedJobsOf({grabbed}).front();
  m_dtSelStart = m_model->GetSelectionStart();
  m_dtSelEnd = m_model->GetSelectionEnd();
  if (auto* day = dynamic_cast<CBCGPPlannerViewDay2*>(&m_model->CurrentView())) day->StartDrag(m_dtDragStart);
}

CBCGPPlannerManagerCtrl2::DropPlace CBCGPPlannerManagerCtrl2::DropPlaceAt(POINT p) {
  DropPlace place;
  if (IsInside(p)) {
    COleDateTime drop = m_model->GetDateFromPoint(p);
    JobDrop landing;
    if (auto* day = dynamic_cast<CBCGPPlannerViewDay2*>(&m_model->CurrentView())) {
      drop = day->DragOver(p, COleDateTime::GetCurrentTime());
      // Over the band (or the captions above it) a timed job becomes an all-day job of the day
      // under the pointer; over the rows an all-day job becomes a timed one at the drop time.
      const int area = day->HitTestArea(p);
      const COleDateTime under = m_model->GetDateFromPoint(p);
      if ((area == kHitBand || area == kHitCaption) && IsValid(under)) {
        landing.area = DropArea::kAllDayBand;
        landing.date = under.Midnight();
      } else if (area == kHitClient) {
        landing.area = DropArea::kTimeCells;
        landing.date = drop;
      }
    }
    if (IsValid(drop) && IsValid(m_dtDragStart)) {
      landing.shift = drop - m_dtDragStart;
      place.drop = landing;
    }
    return place;
  }
  const wxPoint screen = ClientToScreen(wxPoint(p.x, p.y));
  place.calendar = CalendarAt(screen);
  if (place.calendar) place.calendarDay = place.calendar->DayAtScreenPoint(screen);
  if (place.calendarDay && IsValid(m_dtDragStart)) place.drop = JobDrop::Shifted(*place.calendarDay - m_dtDragStart.Midnight());
  return place;
}

void CBCGPPlannerManagerCtrl2::DragOver(POINT p, bool copy) {
  if (!m_bDragging) {
    if (std::abs(p.x - m_ptDragStart.x) <= kDragSlop && std::abs(p.y - m_ptDragStart.y) <= kDragSlop) return;
    m_bDragging = true;
    SetDragging(true);
  }
  const DropPlace place = DropPlaceAt(p);
  JobDragRefusal refusal = JobDragRefusal::kNothingDragged;
  if (place.drop)
    refusal = PlanJobDrag(DraggedJobsOf(m_model->GetSelected()), *place.drop, COleDateTime::GetCurrentTime()).refusal;
  // Back where it was taken is no refusal: the drag simply has not gone anywhere yet.
  const bool droppable = refusal == JobDragRefusal::kNone || refusal == JobDragRefusal::kNoMove;
  SetCursor(!droppable ? wxCursor(wxCURSOR_NO_ENTRY) : copy ? wxCursor(wxCURSOR_CROSS) : MoveCursor());
  m_shownCursor = PlannerCursor::kDefault;  // the drag's own, until it ends
  m_ptDragLast = p;
  m_bDragCopy = copy;
  ShowCalendarDropTarget(place.calendar, droppable ? place.calendarDay : std::nullopt);
  m_nDragScroll = DragScrollDirection(p);
  if (m_nDragScroll == 0)
    m_dragScrollTimer.Stop();
  else if (!m_dragScrollTimer.IsRunning())
    m_dragScrollTimer.Start(kDragScrollMilliseconds);
  if (refusal == JobDragRefusal::kNone && IsInside(p)) {
    // The grabbed job's landing cells (its whole day for an all-day landing); the selection ends
    // a second before the job does, as a dropped job's selection does.
    const JobShape landing = LandingOf(m_grabbed, *place.drop);
    const COleDateTime start = landing.start;
    COleDateTime end = landing.allDay ? landing.finish + COleDateTimeSpan(0, 23, 59, 59) : landing.finish;
    if (!landing.allDay && end > start) end = end - COleDateTimeSpan(0, 0, 0, 1);
    if (start != m_model->GetSelectionStart() || end != m_model->GetSelectionEnd()) m_model->SetSelection(start, end);
  } else if (m_model->GetSelectionStart() != m_dtSelStart || m_model->GetSelectionEnd() != m_dtSelEnd) {
    m_model->SetSelection(m_dtSelStart, m_dtSelEnd);
  }
}

int CBCGPPlannerManagerCtrl2::DragScrollDirection(POINT p) const {
  // Only the day views scroll under a drag: the week and month views would fetch other days'
  // jobs in place of the dragged ones.
  const auto* day = dynamic_cast<const CBCGPPlannerViewDay2*>(&m_model->CurrentView());
  if (!day || !day->CanScroll()) return 0;
  const RECT& rows = day->GetCellArea();
  if (p.x < day->GetRect().left || p.x >= rows.right) return 0;
  if (p.y >= rows.top && p.y < rows.top + kDragScrollInset) return -1;
  if (p.y < rows.bottom && p.y >= rows.bottom - kDragScrollInset) return 1;
  return 0;
}

void CBCGPPlannerManagerCtrl2::OnDragScrollTimer() {
  if (!m_bDragging || m_nDragScroll == 0) {
    m_dragScrollTimer.Stop();
    return;
  }
  const int before = m_model->CurrentView().GetScrollPos();
  m_model->OnVScroll(before + m_nDragScroll);
  if (m_model->CurrentView().GetScrollPos() == before) {
    m_dragScrollTimer.Stop();  // at the first or last row
    return;
  }
  DragOver(m_ptDragLast, m_bDragCopy);
}

bool CBCGPPlannerManagerCtrl2::FinishDrag(POINT p, bool copy) {
  const bool armed = m_bDragArmed;
  const bool dragging =
      m_bDragging || std::abs(p.x - m_ptDragStart.x) > kDragSlop || std::abs(p.y - m_ptDragStart.y) > kDragSlop;
  if (m_bDragging) SetDragging(false);
  m_bDragArmed = m_bDragging = false;
  m_dragScrollTimer.Stop();
  ShowCalendarDropTarget(nullptr, std::nullopt);
  ResetCursor();
  // A press that barely moved is a click, not a drag.
  if (!armed || !dragging) return false;
  const DropPlace place = DropPlaceAt(p);
  if (!place.drop || !DropSelectedJobs(*place.drop, copy)) {
    if (IsValid(m_dtSelStart)) m_model->SetSelection(m_dtSelStart, m_dtSelEnd);
    return true;
  }
  // Jobs dropped on a calendar day are followed there, so the user sees where they went.
  if (place.calendarDay) {
    const COleDateTime before = m_model->GetDate();
    m_model->SetDate(*place.calendarDay);
    if (m_model->GetDate() != before) m_model->OnDateChanged();
  }
  return true;
}

void CBCGPPlannerManagerCtrl2::CancelDrag() {
  m_bClickOnRelease = false;
  if (!m_bDragArmed) return;
  const bool dragging = m_bDragging;
  if (dragging) SetDragging(false);
  m_bDragArmed = m_bDragging = false;
  m_dragScrollTimer.Stop();
  ShowCalendarDropTarget(nullptr, std::nullopt);
  ResetCursor();
  if (m_captured) {
    m_captured = false;
    ReleaseMouse();
  }
  if (dragging && IsValid(m_dtSelStart)) m_model->SetSelection(m_dtSelStart, m_dtSelEnd);
}

void CBCGPPlannerManagerCtrl2::CancelCapture() {
  // A job being resized gets its interval from before the press back.
  m_model->CurrentView().RestoreCapture();
  m_model->CurrentView().StopCapture();
  EndResize();
  if (m_captured) {
    m_captured = false;
    ReleaseMouse();
  }
}

void CBCGPPlannerManagerCtrl2::EndResize() {
  if (!std::exchange(m_bResizing, false)) return;
  SetDragging(false);
  ResetCursor();
}

void CBCGPPlannerManagerCtrl2::ShowHitCursor(POINT p) {
  const PlannerCursor shape = m_model->CurrentView().OnSetCursor(p);
  if (shape == m_shownCursor) return;
  m_shownCursor = shape;
  switch (shape) {
    case PlannerCursor::kMove: SetCursor(MoveCursor()); break;
    case PlannerCursor::kResizeVertical: SetCursor(wxCursor(wxCURSOR_SIZENS)); break;
    case PlannerCursor::kResizeHorizontal: SetCursor(wxCursor(wxCURSOR_SIZEWE)); break;
    case PlannerCursor::kDefault: SetCursor(wxNullCursor); break;
  }
}

void CBCGPPlannerManagerCtrl2::ResetCursor() {
  SetCursor(wxNullCursor);
  // The next move over a job chooses its cursor again.
  m_shownCursor = PlannerCursor::kDefault;
}

CBCGPCalendar2* CBCGPPlannerManagerCtrl2::CalendarAt(const wxPoint& screen) {
  for (wxWindow* w = wxFindWindowAtPoint(screen); w; w = w->GetParent())
    if (auto* calendar = dynamic_cast<CBCGPCalendar2*>(w)) return calendar;
  return nullptr;
}

void CBCGPPlannerManagerCtrl2::ShowCalendarDropTarget(CBCGPCalendar2* calendar, std::optional<COleDateTime> day) {
  if (m_dropCalendar && m_dropCalendar != calendar) m_dropCalendar->ShowDropTarget(std::nullopt);
  m_dropCalendar = calendar;
  if (calendar) calendar->ShowDropTarget(day);
}

}  // namespace tolv
