#pragma once
// The planner's base view, the header every view includes. A view is not a window: it draws into
// the planner control, keeps the shown date range, the selected time interval, the day rectangles
// and the more-above and more-below arrows, answers hit tests and draws each job (its times or
// clocks, its design thumbnail beside its fabric swatch, its description).
//
// The base lays its days out as a simple grid (up to seven columns, one row per week) with the
// jobs of each day stacked under its caption. The day, work-week, week and month views replace
// the layout steps (AdjustDayRects, AdjustScrollSizes, AdjustAppointments, OnPaint) and the page
// rule (GetFirstDayOfPage, GetPageDays); MakePlannerView (PlannerViewFactory.cpp) is where they
// are plugged in.
#include <string>
#include <utility>
#include <vector>

#include "planner/Appointment.h"
#include "planner/JobListBox.h"
#include "planner/PlannerCanvas.h"
#include "platform/OleDateTime.h"
#include "platform/Rect.h"

namespace tolv {

class CPlannerModel;

enum PlannerType : int { kPlannerDay = 0, kPlannerWorkWeek = 1, kPlannerWeek = 2, kPlannerMonth = 3 };

// Hit-test codes: 0 outside, 4 elsewhere in the view, 6 a more-above arrow, 7 a more-below arrow,
// 8 to 13 a job (body, move handle, top, bottom, left and right edges). Views add 1, 2, 3 and 5.
enum PlannerHit : int {
  kHitOutside = 0,
  kHitClient = 4,
  kHitUpArrow = 6,
  kHitDownArrow = 7,
  kHitAppointment = 8,
  kHitMoveHandle = 9,
  kHitTopEdge = 10,
  kHitBottomEdge = 11,
  kHitLeftEdge = 12,
  kHitRightEdge = 13,
};

// The pointer's shape over the planner: the four arrows over a job's move handle, the arrows of
// the way a job resizes over an edge it is resized by, the window's own anywhere else.
enum class PlannerCursor { kDefault, kMove, kResizeVertical, kResizeHorizontal };

// Mouse key flags the views read.
enum PlannerMouseFlags : int { kMouseShift = 0x04, kMouseControl = 0x08 };

constexpr COLORREF kHighlightColour = 0xC56A31;      // selected jobs and captions
constexpr COLORREF kHighlightTextColour = 0xFFFFFF;
constexpr COLORREF kFaceColour = 0xD8E9EC;
constexpr COLORREF kTextColour = 0x000000;
constexpr COLORREF kAppointmentColour = 0xFFFFFF;   // long jobs without a colour of their own

class CBCGPPlannerView2 : public CAppointmentPainter {
 public:
  explicit CBCGPPlannerView2(int type);
  ~CBCGPPlannerView2() override = default;
  CBCGPPlannerView2(const CBCGPPlannerView2&) = delete;
  CBCGPPlannerView2& operator=(const CBCGPPlannerView2&) = delete;

  int GetType() const { return m_nType; }

  // --- dates and selection -------------------------------------------------------------------
  // The first shown date of the page holding a date.
  virtual COleDateTime GetFirstDayOfPage(const COleDateTime& date) const;
  // How many days one page shows.
  virtual int GetPageDays() const;
  virtual bool IsDateInSelection(const COleDateTime& date) const;
  virtual void SetSelection(const COleDateTime& start, const COleDateTime& end, bool redraw = true);
  virtual COleDateTime GetDateFromPoint(POINT point) const;
  virtual CBCGPAppointment2* FindAppointmentByJobFile(const std::string& path) const;
  virtual CBCGPAppointment2* GetAppointmentFromPoint(POINT point) const;
  virtual void SetDate(const COleDateTime& date);
  // Shows the interval when the view can (the day view: up to six days); false when it cannot.
  virtual bool SetDateInterval(const COleDateTime& start, const COleDateTime& end);
  // The time picked by a click at a point: the day at the first working hour, one time-scale
  // step long. The day views give the slot under the point.
  virtual void GetClickedInterval(POINT point, COleDateTime& start, COleDateTime& end) const;
  virtual COleDateTimeSpan GetMinimumSpan() const { return COleDateTimeSpan(1, 0, 0, 0); }

  const COleDateTime& GetDate() const { return m_dtDate; }
  // Moves the current day inside the page shown, changing nothing else.
  void SetCurrentDay(const COleDateTime& day) { m_dtDate = day.Midnight(); }
  const COleDateTime& GetDateStart() const { return m_dtDateStart; }
  const COleDateTime& GetDateEnd() const { return m_dtDateEnd; }
  const COleDateTime& GetSelectionStart() const { return m_dtSelectStart; }
  const COleDateTime& GetSelectionEnd() const { return m_dtSelectEnd; }
  int GetVisibleDayCount() const;

  // --- options the host switches (empty in the base; the week and month views keep them) --------
  virtual void SetCompressWeekend(bool) {}
  virtual bool IsCompressWeekend() const { return false; }
  virtual void SetDrawTimeFinish(bool on) { m_bDrawTimeFinish = on; }
  virtual bool IsDrawTimeFinish() const { return m_bDrawTimeFinish; }
  virtual void SetDrawTimeAsIcons(bool on) { m_bDrawTimeAsIcons = on; }
  virtual bool IsDrawTimeAsIcons() const { return m_bDrawTimeAsIcons; }

  // --- layout --------------------------------------------------------------------------------
  virtual void Refresh();
  virtual void AdjustLayout(bool redraw = true);
  virtual void AdjustDayRects();
  virtual void AdjustScrollSizes();
  virtual void AdjustAppointments();
  virtual void CheckVisibleAppointments();
  virtual void AddArrow(int flags, const RECT& dayRect);
  virtual std::vector<std::string> GetCaptionFormats() const;
  virtual void AdjustCaptionFormat();

  // --- hit tests -----------------------------------------------------------------------------
  virtual int HitTest(POINT point) const;
  virtual int HitTestArea(POINT point) const;
  virtual int HitTestAppointment(POINT point) const;

  // --- mouse, keys, scrolling ----------------------------------------------------------------
  // Each returns true when the control should capture the mouse / redraw.
  virtual bool OnLButtonDown(int flags, POINT point);
  virtual bool OnRButtonDown(int flags, POINT point);
  // While the control holds the mouse (the button went down in the view): the capture's current
  // date follows the pointer (not over the captions or outside the days). True to redraw.
  virtual bool OnMouseMove(int flags, POINT point);
  // The capture runs from a press the view asked the mouse for to the button's release. A press
  // that resizes makes it a resize of the job under it. `hit` is the hit code under the press
  // before the press selected anything: a selected job is drawn (and grabbed) grown.
  void StartCapture(int flags, POINT point, int hit);
  // Whether a press resizes the job under it: a plain press on an edge this view resizes by, in a
  // planner that may change. With Ctrl or Shift the press is a click on the job, as elsewhere on it.
  bool PressResizes(int flags, POINT point) const { return PressResizesHit(flags, HitTest(point)); }
  bool PressResizesHit(int flags, int hit) const;
  void StopCapture() {
    m_bCaptured = false;
    m_pResized = nullptr;
  }
  bool IsCaptured() const { return m_bCaptured; }
  // Whether a hit code is an edge a job is resized by (its start's edge 10 or 12, its finish's 11
  // or 13). The week and month views resize by the left and right edges alone.
  virtual bool IsResizeHit(int code) const { return code >= kHitTopEdge && code <= kHitRightEdge; }
  // Whether a drag of the selected jobs may start from a hit code: from a job's body or move
  // handle, never from an edge.
  static bool CanStartDragDrop(int code) { return code == kHitAppointment || code == kHitMoveHandle; }
  // The cursor over a point: it shows, before the press, what a press there would do to the job
  // under it (move it, or resize it the way its edge goes). A planner that may not change shows
  // the window's own cursor everywhere.
  PlannerCursor OnSetCursor(POINT point) const;
  bool IsResizing() const { return ResizedJob() != nullptr; }
  // Esc, or the capture taken away: the resized job gets back the interval it had at the press.
  void RestoreCapture();
  // The release ends a resize in one step from the interval before the press. A new finish is an
  // update the planner may refuse; a new start is a move of the job's start, whose file follows it
  // (the planner's host), its finish staying. Either way a refusal gives the old interval back.
  void FinishResize();
  // Moves a job's finish; a refused update gives the job back its old interval and files nothing.
  bool ResizeFinish(CBCGPAppointment2& app, const COleDateTime& finish);
  const COleDateTime& GetCaptureStart() const { return m_dtCaptureStart; }
  const COleDateTime& GetCaptureCurrent() const { return m_dtCaptureCurrent; }
  virtual bool OnKeyDown(int /*key*/) { return false; }
  virtual bool OnTimer(int /*id*/) { return false; }
  // The wall clock was set; the base has no time-dependent part but today's marks, which the
  // planner's redraw shows.
  virtual void OnTimeChange() {}
  virtual bool OnMouseWheel(int delta);
  virtual void OnVScroll(int position);
  virtual bool CanScroll() const { return m_nScrollMax > m_nScrollPage; }

  // --- drawing -------------------------------------------------------------------------------
  virtual void OnPaint(IPlannerCanvas& canvas);
  virtual int DrawAppointments(IPlannerCanvas& canvas, const RECT& rect, const COleDateTime& date);
  virtual void DrawArrows(IPlannerCanvas& canvas);
  virtual void DrawDayCaption(IPlannerCanvas& canvas, const RECT& rect, const COleDateTime& date,
                              bool today, bool selected);
  void DrawCaptionText(IPlannerCanvas& canvas, const RECT& rect, const std::string& text, COLORREF colour,
                       TextAlign align, bool highlighted);
  COLORREF GetBackColor(bool working) const;
  void DrawAppointment(CBCGPAppointment2& app, CAppointmentPartEx2& part) override;
  // The base, week and month views lay every job along a row of its day, narrowed a little
  // (long jobs 3 pixels each side, others 2) inside its part.
  bool DrawsUpright(const CBCGPAppointment2&) const override { return false; }
  RECT OutlineOf(const CBCGPAppointment2& app, const CAppointmentPartEx2& part) const override;

  // --- activation ----------------------------------------------------------------------------
  virtual void OnActivate(CPlannerModel* planner, const CBCGPPlannerView2* previous);
  virtual void OnDeactivate();
  bool IsActive() const { return m_bActive; }

  // --- what the layout made (tests and the control read it) ------------------------------------
  const RECT& GetRect() const { return m_rectView; }
  int GetRowHeight() const { return m_nRowHeight; }
  const std::vector<RECT>& GetDayRects() const { return m_DayRects; }
  const std::vector<RECT>& GetUpArrows() const { return m_UpArrows; }
  const std::vector<RECT>& GetDownArrows() const { return m_DownArrows; }
  int GetScrollPos() const { return m_nScrollOffset; }
  int GetScrollMax() const { return m_nScrollTotal; }
  int GetScrollPage() const { return m_nScrollPage; }
  const std::string& GetCaptionFormat() const { return m_strCaptionFormat; }
  // The column width of a time text ("23:59" on a 24-hour clock, "11:59pm" otherwise).
  int TimeColumnWidth(IPlannerCanvas* canvas) const;

 protected:
  int m_nType;
  CPlannerModel* m_pPlanner = nullptr;
  bool m_bActive = false;
  RECT m_rectView;
  int m_nRowHeight = 0;
  int m_nScrollOffset = 0;  // first shown job slot
  int m_nScrollTotal = 0;   // slots of the fullest day
  int m_nScrollMax = 0;
  int m_nScrollPage = 0;    // slots that fit in a day
  COleDateTime m_dtDate;
  COleDateTime m_dtDateStart;
  COleDateTime m_dtDateEnd;
  COleDateTime m_dtSelectStart;
  COleDateTime m_dtSelectEnd;
  int m_nShownDays = 0;  // the day view may show up to six
  std::vector<RECT> m_DayRects;
  std::vector<RECT> m_UpArrows;
  std::vector<RECT> m_DownArrows;
  std::string m_strCaptionFormat;
  bool m_bDrawTimeFinish = true;
  bool m_bDrawTimeAsIcons = false;
  IPlannerCanvas* m_pPaintCanvas = nullptr;  // while painting
  // The mouse capture: the dates under the pointer at its press and now, and the area now.
  bool m_bCaptured = false;
  COleDateTime m_dtCaptureStart, m_dtCaptureCurrent;
  int m_nCaptureArea = 0;
  // The job being resized, the edge pulled and its interval before the press.
  CBCGPAppointment2* m_pResized = nullptr;
  int m_nResizeHit = 0;
  COleDateTime m_dtResizedStart, m_dtResizedFinish;

  // The job being resized while the planner still shows it; null otherwise.
  CBCGPAppointment2* ResizedJob() const;
  // The edge being pulled: the start's (top or left) or the finish's.
  bool ResizesStart() const { return m_nResizeHit == kHitTopEdge || m_nResizeHit == kHitLeftEdge; }
  // The resized job's pulled edge moves to the day under the pointer (whole days). True to redraw.
  bool ResizeOverDayAt(POINT point);
  // Gives the resized job a new interval while the pointer moves; it is filed at the release.
  void ShowResized(CBCGPAppointment2& app, const COleDateTime& start, const COleDateTime& finish);
  // A press at `point` has grabbed the resized job's edge (the interval it had is noted). A view
  // that pulls the edge from line to line notes how far from its line the press was.
  virtual void NoteEdgeGrabbed(POINT /*point*/) {}
  // The job under a point and its own hit code there (0 and null for none).
  std::pair<CBCGPAppointment2*, int> JobAt(POINT point) const;

  int CaptionHeight() const { return m_nRowHeight; }
  int Columns() const;
};

}  // namespace tolv
