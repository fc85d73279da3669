#pragma once
// The month calendar beside the planner, without its window: as many whole months as fit, the
// selected days (one, a run or whole weeks), the days marked bold because they carry jobs, the
// months scrolled by the arrows and the picker. Each user action ends in at most one selection
// change reported to the owner, so the planner is refilled once per action, and a selection
// never holds more days than the planner can show (42).
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/OleDateTime.h"
#include "platform/Rect.h"

namespace tolv {

class IPlannerMetrics;
class CBCGPAppointment2;
class CBCGPAppointmentBaseStorage2;

// Month and year as one counter, so stepping over a year end is plain arithmetic.
struct CalendarMonth {
  int year = 2000;
  int month = 1;  // 1..12
  CalendarMonth Plus(int months) const;
  COleDateTime First() const { return COleDateTime(year, month, 1, 0, 0, 0); }
  int Days() const;
  bool operator==(const CalendarMonth&) const = default;
};

// The first week number of a month's first row (weeks counted from the week holding 1 January,
// first day of week 0 Sunday .. 6 Saturday).
int CalendarFirstWeekNumber(int year, int month, int firstDayOfWeek);

// What lies under a point of the calendar.
struct CalendarHit {
  enum Kind { kNone, kPrevArrow, kNextArrow, kCaption, kWeekNumber, kDay } kind = kNone;
  int block = -1;
  COleDateTime date;   // the day, or the first day of a week row
  int monthOffset = 0;  // -1 a day of the month before, +1 of the month after, 0 of the block's month
};

// The days a calendar shows in bold: every day a timed job runs on, from its start day to its
// finish day (a finish at midnight does not reach into that day).
std::vector<COleDateTime> DaysWithJobs(std::span<CBCGPAppointment2* const> apps);
// The same, read from a storage over a range (the occurrences a query makes are let go again).
std::vector<COleDateTime> DaysWithJobs(CBCGPAppointmentBaseStorage2& storage, const COleDateTime& from,
                                       const COleDateTime& to);
// The run of days a planner showing `count` days from `first` writes back into its calendar.
std::vector<COleDateTime> PlannerRangeDays(const COleDateTime& first, int count);

class CMonthCalendarModel {
 public:
  static constexpr int kMaxSelectedDays = 42;

  explicit CMonthCalendarModel(const COleDateTime& today = COleDateTime::GetCurrentTime());

  // The owner hears of every selection change through this, once per user action.
  void SetSelectionChanged(std::function<void()> notify) { m_notify = std::move(notify); }

  void SetMultipleSelection(bool multiple, int maximum);
  bool IsMultipleSelection() const { return m_bMultiple; }
  void EnableWeekNumbers(bool on) { m_bWeekNumbers = on; }
  bool IsWeekNumbers() const { return m_bWeekNumbers; }
  int GetFirstDayOfWeek() const { return m_nFirstDayOfWeek; }

  // --- layout ------------------------------------------------------------------------------------
  void Layout(const RECT& client, const IPlannerMetrics& metrics);
  int Columns() const { return m_nColumns; }
  int Rows() const { return m_nRows; }
  int MonthsShown() const { return m_nColumns * m_nRows; }
  int CellWidth() const { return m_nCellWidth; }
  int CellHeight() const { return m_nCellHeight; }
  CalendarMonth FirstMonth() const { return m_first; }
  void SetFirstMonth(CalendarMonth month);
  CalendarMonth MonthOf(int block) const { return m_first.Plus(block); }
  const COleDateTime& FirstVisible() const { return m_dtFirstVisible; }
  const COleDateTime& LastVisible() const { return m_dtLastVisible; }
  RECT MonthRect(int block) const;
  RECT CaptionRect(int block) const;
  RECT WeekdayRowRect(int block) const;
  // The 42 cells of a block; days not shown in it have empty rectangles.
  std::vector<RECT> DayRects(int block) const;
  // The day of a cell, and whether it belongs to the month before (-1) or after (+1).
  COleDateTime CellDate(int block, int cell, int* monthOffset = nullptr) const;
  RECT WeekNumberRect(int block, int row) const;
  int WeekNumber(int block, int row) const;
  const RECT& PrevArrow() const { return m_rectPrev; }
  const RECT& NextArrow() const { return m_rectNext; }
  CalendarHit HitTest(POINT point) const;

  // --- selection and marks -------------------------------------------------------------------
  const std::set<COleDateTime>& Selected() const { return m_selected; }
  std::vector<COleDateTime> GetSelectedDays() const { return {m_selected.begin(), m_selected.end()}; }
  bool IsDaySelected(const COleDateTime& date) const { return m_selected.count(date.Midnight()) != 0; }
  // Selects one day alone (scrolling to it), telling the owner.
  void SetDate(const COleDateTime& date);
  // The planner's shown interval written back: never reported (the planner already knows it).
  bool SetSelectedDays(const std::vector<COleDateTime>& days);
  void MarkDates(const std::vector<COleDateTime>& days);
  bool IsDayMarked(const COleDateTime& date) const { return m_marked.count(date.Midnight()) != 0; }
  // The days highlighted while a drag is going on (the drag's run, toggled under Ctrl).
  bool IsDayHighlighted(const COleDateTime& date) const;

  // --- user actions; each returns true when the calendar needs repainting --------------------
  bool OnButtonDown(POINT point, bool control);
  bool OnMouseMove(POINT point);
  bool OnButtonUp();
  void ScrollBack() { Scroll(-1); }
  void ScrollForward() { Scroll(1); }
  bool IsDragging() const { return m_dtAnchor.GetStatus() == COleDateTime::valid && m_dtAnchor != COleDateTime(); }

 private:
  void Scroll(int months);
  void UpdateVisible();
  void Notify();
  // The drag's run of days, capped so a selection never grows past the limit.
  std::vector<COleDateTime> DragRun() const;
  bool SelectOnly(const COleDateTime& day);

  std::function<void()> m_notify;
  std::set<COleDateTime> m_selected;
  std::set<COleDateTime> m_marked;
  bool m_bMultiple = false;
  int m_nMaxSelection = kMaxSelectedDays;
  bool m_bWeekNumbers = false;
  int m_nFirstDayOfWeek = 0;
  CalendarMonth m_first;
  RECT m_rectClient;
  int m_nColumns = 1, m_nRows = 1;
  int m_nCellWidth = 0, m_nCellHeight = 0, m_nBlockWidth = 0, m_nBlockHeight = 0;
  int m_nWeekColumn = 0, m_nRightMargin = 0;
  RECT m_rectPrev, m_rectNext;
  COleDateTime m_dtFirstVisible, m_dtLastVisible;
  COleDateTime m_dtAnchor, m_dtDragEnd;
  bool m_bWeekDrag = false;
  bool m_bControlDrag = false;
  bool m_bChanged = false;
};

}  // namespace tolv
