#pragma once
// The day view: one or more whole days side by side, each a column of time rows, with a time bar
// at the left, the day captions on top and, between them and the rows, the band of jobs that last
// a day or more. The work-week view (PlannerViewWorkWeek.h) is this view on Monday to Friday.
#include <vector>

#include "planner/JobListBox.h"
#include "planner/PlannerView.h"

namespace tolv {

// Windows key numbers the view reacts to.
enum PlannerKey : int {
  kKeyPageUp = 0x21,
  kKeyPageDown = 0x22,
  kKeyEnd = 0x23,
  kKeyHome = 0x24,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
};

// The day view's own areas (hit codes 1 to 3).
enum DayViewHit : int { kHitTimeBar = 1, kHitCaption = 2, kHitBand = 3 };

constexpr int kTimeMarkerTimer = 1974;
constexpr COLORREF kJobFrame = 0x707070;          // the frame of a job not selected
constexpr COLORREF kSelectedJobFrame = 0x6B3A10;  // the frame of a selected job

class CBCGPPlannerViewDay2 : public CBCGPPlannerView2 {
 public:
  explicit CBCGPPlannerViewDay2(int type = kPlannerDay);
  ~CBCGPPlannerViewDay2() override;

  // --- dates and selection ---------------------------------------------------------------------
  // Where the range goes when an arrow key leaves it: one day towards the current date.
  virtual COleDateTime GetStartDate() const;
  virtual COleDateTime GetNextDate() const;
  virtual COleDateTime GetPrevDate() const;
  bool IsDateSelected(const COleDateTime& date) const;
  void SetSelection(const COleDateTime& start, const COleDateTime& end, bool redraw = true) override;
  COleDateTime GetDateFromPoint(POINT point) const override;
  void GetClickedInterval(POINT point, COleDateTime& start, COleDateTime& end) const override;
  bool IsCurrentTimeInView() const;
  // The wall clock as the planner reads it.
  COleDateTime Now() const;
  int MinutesPerRow() const;
  int RowsPerDayNow() const { return 1440 / MinutesPerRow(); }
  const std::vector<int>& GetFullDays() const { return m_arFullDays; }

  // --- layout --------------------------------------------------------------------------------
  void AdjustLayout(bool redraw = true) override;
  void AdjustAppointments() override;
  std::vector<std::string> GetCaptionFormats() const override;
  const RECT& GetTimeBar() const { return m_rectTimeBar; }
  const RECT& GetCellArea() const { return m_rectCells; }
  int GetHeaderHeight() const { return m_nHeaderHeight; }
  int GetBandHeight() const { return m_nAllDayHeight; }
  // The y of the current-time marker for a time of day.
  int TimeMarkerYFor(int hour, int minute) const;

  // --- hit tests, mouse, keys, scrolling -------------------------------------------------------
  int HitTestArea(POINT point) const override;
  int HitTest(POINT point) const override;
  bool OnLButtonDown(int flags, POINT point) override;
  // Over the captions or the band with the button down: whole days are selected from the
  // selection's first day to the one under the pointer, as a Shift-click there does.
  bool OnMouseMove(int flags, POINT point) override;
  // A picked interval is at least one row long.
  COleDateTimeSpan GetMinimumSpan() const override { return COleDateTimeSpan(0, 0, MinutesPerRow(), 0); }
  // `flags` as for the mouse: kMouseShift extends the selection.
  bool OnKeyDownWith(int key, int flags);
  bool OnKeyDown(int key) override;
  // Scrolls to a first visible row; false when it did not move.
  bool ScrollToRow(int row);
  // A drag of jobs over a point: the drop date follows the pointer only to times later than
  // `now`; over the past it stays where it was. Returns the drop date.
  COleDateTime DragOver(POINT point, const COleDateTime& now);
  const COleDateTime& GetDropDate() const { return m_dtDrop; }
  void StartDrag(const COleDateTime& from) { m_dtDrop = from; }

  // --- time marker ---------------------------------------------------------------------------
  void StartTimeMarkerTimer(bool redraw);
  void StopTimeMarkerTimer(bool redraw);
  bool OnTimer(int id) override;
  // The clock was set: the marker moves to the new time at once (the minute's tick), and the
  // timer runs only while the new time is shown, as a layout would decide.
  void OnTimeChange() override;
  bool IsTimerRunning() const { return m_nTimerID != 0; }
  // The time the marker was last drawn for.
  const COleDateTime& MarkerTime() const { return m_CurrentTime; }

  // --- drawing -------------------------------------------------------------------------------
  void OnPaint(IPlannerCanvas& canvas) override;
  int DrawAppointments(IPlannerCanvas& canvas, const RECT& rect, const COleDateTime& date) override;
  void DrawAppointment(CBCGPAppointment2& app, CAppointmentPartEx2& part) override;
  // Timed jobs stand upright in their day columns, long jobs lie in the band. A long job's outline
  // is narrowed 4 pixels where it starts or ends and grown a pixel up and down when selected; a
  // selected timed job grows 5 pixels up and down (its tabs), unless jobs are drawn flat. The
  // edges are grabbed on that outline.
  bool DrawsUpright(const CBCGPAppointment2& app) const override { return !app.IsLong(); }
  RECT OutlineOf(const CBCGPAppointment2& app, const CAppointmentPartEx2& part) const override;
  void OnDeactivate() override;
  // Drawing flag 4 of the control: jobs drawn flat, a selected job without its growth.
  void SetFlatJobs(bool flat) { m_bFlat = flat; }
  // Jobs cast a shadow, and overlapping jobs keep 3 pixels apart for it.
  bool IsShadowDrawn() const { return true; }
  CJobListBox& JobListBox() { return m_JobListBox; }

 protected:
  // Whole days from the selection start's day to the day of `p`, forwards or backwards.
  void SelectWholeDaysTo(const COleDateTime& p);
  void DrawClient(IPlannerCanvas& canvas);
  void DrawDurationBars(IPlannerCanvas& canvas);
  void DrawAllDayArea(IPlannerCanvas& canvas, const RECT& band);
  void DrawDayHeader(IPlannerCanvas& canvas, const RECT& header);
  void DrawTimeBar(IPlannerCanvas& canvas, bool now);
  void UpdateFullDays();
  void MoveRangeTo(const COleDateTime& start);
  // The resized job's pulled edge follows the pointer: a timed job's over the rows, a long job's
  // (and an all-day job's anywhere in the columns) by whole days.
  bool ResizeTo(POINT point);
  // The row line (where a row begins, or the midnight after the day's last row) nearest a point
  // of the time cells, on the day under it.
  COleDateTime RowLineNearest(POINT point) const;
  // The height at which RowLineNearest finds a row line exactly, in the column of `day`.
  int RowLineY(const COleDateTime& line, const COleDateTime& day) const;
  void NoteEdgeGrabbed(POINT point) override;
  void AddMoreIcon(int flags);

  RECT m_rectTimeBar;
  RECT m_rectCells;
  int m_nHeaderHeight = 0;
  int m_nAllDayHeight = 0;
  COleDateTime m_CurrentTime;
  int m_nTimerID = 0;
  std::vector<int> m_arFullDays;
  COleDateTime m_dtDrop;
  bool m_bFlat = false;
  // How far below the row line of a timed job's pulled edge the pointer was pressed: a selected
  // job's border, where the edge is grabbed, lies 5 pixels beyond that line, an unselected job's
  // on it. The pull keeps it, so the edge follows the pointer row by row.
  int m_nPullOffset = 0;
  CJobListBox m_JobListBox;
};

// The view of a day-view type (day or work week); null for the others.
std::unique_ptr<CBCGPPlannerView2> MakeDayPlannerView(int type);

}  // namespace tolv
