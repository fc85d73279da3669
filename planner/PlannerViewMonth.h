#pragma once
// The month view: whole weeks as a grid of day cells under a row of weekday names, Saturday and
// Sunday sharing one column unless the user spreads the weekend. It scrolls in whole weeks around
// a middle scroll position, so the user can go on scrolling in either direction for ever.
#include <string>
#include <vector>

#include "planner/LocaleTime.h"
#include "planner/PlannerView.h"

namespace tolv {

class IPlannerMetrics;

// The day cells of `weeks` rows of seven days inside `area`, in date order. With `compress`
// the days at `saturdayIndex` and the one after share a column, Saturday on top. Empty when the
// area has no room for a pixel per column and row.
std::vector<RECT> MonthDayRects(const RECT& area, int weeks, bool compress, int saturdayIndex);

// The caption of a month cell: the day number, with the month's name on the grid's first cell
// and on each month's first day (and the year on 1 January); the short month name when the long
// one does not fit the cell.
std::string MonthCellCaption(const COleDateTime& day, bool firstCell, int cellWidth, const IPlannerMetrics& metrics,
                             const LocaleDateNames& names = UserLocaleDateNames());

// The first shown day of a week holding `date` for a first weekday (0 Sunday .. 6 Saturday);
// a compressed weekend never starts a row on Sunday.
COleDateTime MonthWeekStart(const COleDateTime& date, int firstDayOfWeek, bool compress);

// The number of days a month page shows for an asked interval: whole weeks, 14 to 42.
int MonthIntervalDays(const COleDateTime& first, const COleDateTime& last);

class CBCGPPlannerViewMonth2 : public CBCGPPlannerView2 {
 public:
  CBCGPPlannerViewMonth2();

  // Scroll model: a page of five weeks in a range of 250 around the middle.
  static constexpr int kScrollMax = 250;
  static constexpr int kScrollPageWeeks = 5;

  COleDateTime GetFirstDayOfPage(const COleDateTime& date) const override;
  int GetPageDays() const override { return m_nDuration; }
  void SetSelection(const COleDateTime& start, const COleDateTime& end, bool redraw = true) override;
  void SetDate(const COleDateTime& date) override;
  bool SetDateInterval(const COleDateTime& start, const COleDateTime& end) override;

  void SetCompressWeekend(bool compress) override;
  bool IsCompressWeekend() const override { return m_bCompressWeekend; }
  void SetDrawTimeFinish(bool on) override;
  void SetDrawTimeAsIcons(bool on) override;

  void AdjustDayRects() override;
  void AdjustScrollSizes() override;
  void AdjustAppointments() override;
  std::vector<std::string> GetCaptionFormats() const override;
  void AdjustCaptionFormat() override;

  // A day with jobs out of sight gets one more-below icon at its bottom-right corner, however
  // small the cell: a click on it is the way to the jobs the cell cannot show.
  void AddArrow(int flags, const RECT& cell) override;

  int HitTestArea(POINT point) const override;
  // A job lies along its row here: it is resized by its left and right edges alone.
  bool IsResizeHit(int code) const override { return code == kHitLeftEdge || code == kHitRightEdge; }
  // 0 none, 1 copy (Ctrl held), 2 move.
  virtual int GetDropEffect(int flags, POINT point) const;
  bool OnKeyDown(int key) override;
  void OnVScroll(int position) override;
  bool OnMouseWheel(int delta) override;
  bool CanScroll() const override { return true; }

  void OnPaint(IPlannerCanvas& canvas) override;
  void OnActivate(CPlannerModel* planner, const CBCGPPlannerView2* previous) override;

  int GetHeaderHeight() const { return m_nHeaderHeight; }
  // The weekday names of the header, one per column.
  std::vector<std::string> HeaderNames() const;

 protected:
  explicit CBCGPPlannerViewMonth2(int type, int days);
  int FirstDayOfWeek() const;
  COleDateTime WeekStart(const COleDateTime& date) const;
  // Moves every date of the view by whole weeks.
  void ShiftWeeks(int weeks);
  // Stacks the jobs of each day in rows, long jobs first and on one line through a week.
  void StackAppointments(bool keepLongJobsInLine);
  // The keys with the Shift state the control saw with them.
  bool OnKeyDownWith(int key, bool shift);
  // Where an arrow key moves the selection end; false for other keys.
  virtual bool ArrowKeyTarget(int key, COleDateTime& target) const;
  // The target of an arrow key, scrolling by a row when it leaves the page. With `extend` the
  // selection grows from its start to the target instead, as long as the page stays.
  bool MoveSelectionTo(COleDateTime target, bool extend);
  virtual void DrawCells(IPlannerCanvas& canvas);
  // The separators between the columns, the weeks and the two halves of a shared weekend.
  void DrawGrid(IPlannerCanvas& canvas);
  // A day's caption: face or highlight fill, today framed, the text right-aligned and boxed
  // when the day is both today and selected.
  void DrawCellCaption(IPlannerCanvas& canvas, const RECT& caption, const std::string& text, bool isToday,
                       bool selected, bool underline);

  int m_nHeaderHeight = 0;
  int m_nDuration = 35;
  bool m_bCompressWeekend = true;
};

}  // namespace tolv
