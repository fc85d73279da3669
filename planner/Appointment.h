#pragma once
// The job record: a planner appointment that carries a whole design and the job's shop fields
// beside its calendar part (interval, description, colours, icons, drawing state, recurrence).
//
// The archive form is the one the .job file and the planner clipboard carry; it must stay byte for
// byte what the shop's existing files hold (see Serialize).
#include <memory>
#include <string>
#include <vector>

#include "designs/EmbroideryDesign.h"
#include "planner/AppointmentParts.h"
#include "platform/ColorRef.h"
#include "platform/OleDateTime.h"
#include "platform/Rect.h"

namespace tolv {

class CArchive;
class CBCGPAppointment2;
class CBCGPAppointmentPropertyList2;
class CBCGPRecurrenceBaseRule2;

constexpr COLORREF kDefaultAppointmentColor = 0xFF000000;  // "use the view's colour"

// The planner views draw a job's screen parts through this. How a view draws a job also says
// where the job is grabbed: upright in a day column it has a top and a bottom edge, lying along a
// row a left and a right edge, and each edge sits where the view draws the job's border.
class CAppointmentPainter {
 public:
  virtual ~CAppointmentPainter() = default;
  virtual void DrawAppointment(CBCGPAppointment2& app, CAppointmentPartEx2& part) = 0;
  // Whether the job is drawn upright in a day column; otherwise it lies along a row.
  virtual bool DrawsUpright(const CBCGPAppointment2& app) const;
  // The outline the job's border is drawn on in a part (a selected job may be drawn grown out of
  // its part).
  virtual RECT OutlineOf(const CBCGPAppointment2& /*app*/, const CAppointmentPartEx2& part) const {
    return part.m_rect;
  }
};

// A planner printer draws a job's printed parts through this.
class CAppointmentPrinter {
 public:
  virtual ~CAppointmentPrinter() = default;
  virtual void PrintAppointment(CBCGPAppointment2& app, CAppointmentPart2& part) = 0;
};

class CAppointmentEditParent;

// The in-place description editor. The window toolkit supplies the text box; this part decides
// when editing ends. Ending deletes the editor, so a caller returns at once after a key or focus
// call that answered true.
class CAppointmentEdit2 {
 public:
  enum class Key { Tab, Enter, Escape, Other };

  CAppointmentEdit2(CBCGPAppointment2& app, CAppointmentEditParent& parent)
      : m_app(app), m_parent(parent) {}
  virtual ~CAppointmentEdit2() = default;

  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& text) = 0;

  // Tab and Enter end the editing keeping the text, Escape cancels; true when the key was used.
  bool OnKey(Key key);
  void OnKillFocus();

  CBCGPAppointment2& GetAppointment() const { return m_app; }
  CAppointmentEditParent& GetParent() const { return m_parent; }

 private:
  CBCGPAppointment2& m_app;
  CAppointmentEditParent& m_parent;
};

// The window an editor opens in (the planner control, or any other).
class CAppointmentEditParent {
 public:
  virtual ~CAppointmentEditParent() = default;
  // A text box over `rect`, multi-line with vertical scrolling or single-line with horizontal
  // scrolling, with the parent's font and the focus.
  virtual std::unique_ptr<CAppointmentEdit2> CreateEditor(CBCGPAppointment2& app, const RECT& rect,
                                                          bool multiLine) = 0;
  virtual bool IsPlannerControl() const { return false; }
  virtual int GetViewRowHeight() const { return 0; }
  // The planner control files an edited job again; false refuses the change.
  virtual bool UpdateAppointment(CBCGPAppointment2& /*app*/, const COleDateTime& /*previousStart*/) {
    return true;
  }
  virtual void RedrawNow() {}
  virtual void TakeFocus() {}
};

class CBCGPAppointment2 {
 public:
  CBCGPAppointment2();
  CBCGPAppointment2(const COleDateTime& start, const COleDateTime& finish,
                    const std::string& description, COLORREF background = kDefaultAppointmentColor,
                    COLORREF foreground = kDefaultAppointmentColor,
                    COLORREF duration = kDefaultAppointmentColor);
  virtual ~CBCGPAppointment2();
  CBCGPAppointment2(const CBCGPAppointment2&) = delete;
  CBCGPAppointment2& operator=(const CBCGPAppointment2&) = delete;

  static constexpr const char* kClassName = "CBCGPAppointment2";
  static constexpr uint16_t kSchema = 1;
  virtual const char* GetClassName() const { return kClassName; }
  // A new, empty object of this record's own class.
  virtual std::unique_ptr<CBCGPAppointment2> CreateObject() const;

  // Archive form, both directions. Throws CArchiveException on a short or inconsistent stream; a
  // record partly read is left as read.
  virtual void Serialize(CArchive& ar);
  // The last store left the design's stitch records out: it has more records than the stored
  // form can count. The job file still holds the design.
  bool DesignWasLeftOut() const { return m_bDesignLeftOut; }

  // --- Job fields ---------------------------------------------------------------------------
  // The job reads its design's companions into buffers of its own, so the current design's notes
  // and codes stay as they are. False when the file could not be read as a design; the job is
  // kept all the same, with what the reader left in its design.
  bool LoadDesign(const std::string& path);
  void SetFabricColor(COLORREF c) { m_clrFabric = c; }
  COLORREF GetFabricColor() const { return m_clrFabric; }
  void SetPlacement(const std::string& s) { m_strPlacement = s; }
  std::string GetPlacement() const { return m_strPlacement; }
  void SetPieces(int n) { m_nPieces = n; }
  int GetPieces() const { return m_nPieces; }
  void SetStitches(int n) { m_nStitches = n; }
  int GetStitches() const { return m_nStitches; }
  void SetMachine(int n) { m_nMachine = n; }
  int GetMachine() const { return m_nMachine; }
  void SetClient(const std::string& s) { m_strClient = s; }
  std::string GetClient() const { return m_strClient; }
  void SetOperator(const std::string& s) { m_strOperator = s; }
  std::string GetOperator() const { return m_strOperator; }
  void SetColors(int n) { m_nColors = n; }
  int GetColors() const { return m_nColors; }
  void SetDays(int n) { m_nDays = n; }
  int GetDays() const { return m_nDays; }
  void SetHours(int n) { m_nHours = n; }
  int GetHours() const { return m_nHours; }
  void SetMinutes(int n) { m_nMinutes = n; }
  int GetMinutes() const { return m_nMinutes; }
  void SetWidth(int n) { m_nWidth = n; }
  int GetWidth() const { return m_nWidth; }
  void SetHeight(int n) { m_nHeight = n; }
  int GetHeight() const { return m_nHeight; }
  void SetHoop(int n) { m_nHoop = n; }
  int GetHoop() const { return m_nHoop; }
  void SetJobFile(const std::string& s) { m_strJobFile = s; }
  std::string GetJobFile() const { return m_strJobFile; }
  void SetJobKind(const std::string& s) { m_strJobKind = s; }
  std::string GetJobKind() const { return m_strJobKind; }
  void SetSent(int sent) { m_bSent = sent; }
  int IsSent() const { return m_bSent; }

  // --- Calendar part ------------------------------------------------------------------------
  void SetInterval(const COleDateTime& start, const COleDateTime& finish);
  const COleDateTime& GetStart() const { return m_dtStart; }
  const COleDateTime& GetFinish() const { return m_dtFinish; }
  // Finish minus start, plus a day for an all-day record.
  COleDateTimeSpan GetDuration() const;
  // The record runs 24 hours or more.
  bool IsMultiDay() const;
  void SetAllDay(int allDay);
  int IsAllDay() const { return m_bAllDay; }

  virtual std::string GetDescription() const { return m_strDescription; }
  void SetDescription(const std::string& text);
  // Time range and description, as the tooltips and the printed layouts show them.
  virtual std::string GetDisplayText() const;
  virtual bool IsCopyable() const { return true; }

  void SetBackgroundColor(COLORREF c) { m_clrBackground = c; }
  COLORREF GetBackgroundColor() const { return m_clrBackground; }
  void SetForegroundColor(COLORREF c) { m_clrForeground = c; }
  COLORREF GetForegroundColor() const { return m_clrForeground; }
  void SetDurationColor(COLORREF c) { m_clrDuration = c; }
  COLORREF GetDurationColor() const { return m_clrDuration; }
  void SetSelected(int selected) { m_bSelected = selected; }
  int IsSelected() const { return m_bSelected; }

  void AddImage(int index);
  bool RemoveImage(int index);
  void RemoveAllImages() { m_lstImages.clear(); m_lstImages.shrink_to_fit(); }
  const std::vector<int>& GetImages() const { return m_lstImages; }

  void SetPrinter(CAppointmentPrinter* printer) { m_pPrinter = printer; }
  CAppointmentPrinter* GetPrinter() const { return m_pPrinter; }

  const std::string& GetStartTimeText() const { return m_strStartTime; }
  const std::string& GetFinishTimeText() const { return m_strFinishTime; }

  // --- Recurrence ---------------------------------------------------------------------------
  // Attaches a rule (taking it) or, with none, detaches the current one.
  void SetRecurrence(std::unique_ptr<CBCGPRecurrenceBaseRule2> rule);
  // Copies a rule into the attached one (attaching a copy when there is none).
  void SetRecurrenceRule(const CBCGPRecurrenceBaseRule2& rule);
  void RemoveRecurrence();
  void SetRecurrenceId(uint32_t id) { m_nRecurrenceId = id; }
  uint32_t GetRecurrenceId() const { return m_nRecurrenceId; }
  int IsRecurrence() const { return m_bRecurrence; }
  int IsRecurrenceClone() const { return m_bRecurrenceClone; }
  int IsRecurrenceException() const { return m_bRecurrenceException; }
  const COleDateTime& GetRecurrenceDate() const { return m_dtRecurrenceDate; }
  // Marks this record as the occurrence of a series on one date (the rules make occurrences).
  void SetRecurrenceClone(uint32_t id, const COleDateTime& date);
  void SetRecurrenceException(int exception) { m_bRecurrenceException = exception; }
  CBCGPRecurrenceBaseRule2* GetRecurrenceRule() const { return m_pRecurrence.get(); }

  // --- Properties (AppointmentProperties.cpp) -----------------------------------------------
  virtual void GetProperties(CBCGPAppointmentPropertyList2& props) const;
  virtual void SetProperties(const CBCGPAppointmentPropertyList2& props);
  // A new record of this record's class with this record's properties.
  std::unique_ptr<CBCGPAppointment2> Clone() const;

  // --- Drawing parts (AppointmentDraw.cpp) --------------------------------------------------
  void Draw(CAppointmentPainter& view);
  void Draw(CAppointmentPainter& view, const COleDateTime& date);
  void DrawForPrinter();

  bool IsVisible(const COleDateTime& date = {}) const;
  void SetVisible(bool visible, const COleDateTime& date = {});
  bool IsPrintVisible(const COleDateTime& date = {}) const;
  void SetPrintVisible(bool visible, const COleDateTime& date = {});
  bool IsCutOff(const COleDateTime& date = {}) const;
  RECT GetRect(const COleDateTime& date = {}) const;
  RECT GetEditRect(const COleDateTime& date = {}) const;
  RECT GetTextRect(const COleDateTime& date = {}) const;
  RECT GetPrintRect(const COleDateTime& date = {}) const;
  void SetRect(const RECT& rect, const COleDateTime& date = {});
  void SetPrintRect(const RECT& rect, const COleDateTime& date = {});
  void ResetDraw();
  void ResetPrint();

  // Hit codes: 0 outside, 1 body, 2 move handle, 3 top edge, 4 bottom edge, 5 left, 6 right.
  enum HitCode { kHitNone = 0, kHitBody, kHitMove, kHitTop, kHitBottom, kHitLeft, kHitRight };
  // The pixels that grab an edge: the border's own and those just inside it, 4 in all.
  static constexpr int kEdgeGrip = 4;
  // The record's own hit test, over its parts' rectangles: an upright record (short, not all-day)
  // has its edges kEdgeGrip pixels into its top and bottom, any other into its left and right.
  virtual int HitTest(POINT point) const;
  // The hit test of the record as `view` draws it: the record is hit where its part or its drawn
  // outline lies, and each edge is grabbed on the border the view draws and the kEdgeGrip - 1
  // pixels inside it. An edge is offered only in a part that holds it (the start's edge where the
  // record starts, the finish's where it ends).
  int HitTest(POINT point, const CAppointmentPainter& view) const;
  bool PtInRect(POINT point) const;
  bool PtInEditRect(POINT point) const;
  bool PtInTextRect(POINT point) const;
  void UpdateEditRect(POINT point);
  // The tooltip's rectangle for a part: with `flag` (drawn upright) a short record loses
  // kEdgeGrip pixels at top and bottom, any long record loses them at left and right.
  RECT AdjustToolRect(RECT rect, bool flag) const;
  // The rectangle a part offers its tip over as `view` draws it: the drawn outline adjusted as
  // above, so the tip shows over the job's body and never over the grips its edges are pulled by.
  RECT ToolRectOf(const CAppointmentPartEx2& part, const CAppointmentPainter& view) const;
  // The tooltip's tools of the record: one per visible part whose text is cut off (every visible
  // part with `forAll`), or one for the record drawn whole.
  std::vector<RECT> ToolRects(const CAppointmentPainter& view, bool forAll) const;

  const CAppointmentPartMap2<CAppointmentPartEx2>& GetScreenParts() const { return m_partsScreen; }
  const CAppointmentPartMap2<CAppointmentPart2>& GetPrintParts() const { return m_partsPrint; }

  // --- In-place editing (AppointmentDraw.cpp) -----------------------------------------------
  virtual bool BeginEdit(CAppointmentEditParent* parent);
  virtual bool EndEdit(bool cancel);
  virtual bool CreateEditWindow(CAppointmentEditParent* parent);
  virtual void DestroyEditWindow();
  CAppointmentEdit2* GetEdit() const { return m_pEdit.get(); }

  // All-day, or at least 24 hours long: drawn across day columns rather than upright in one.
  bool IsLong() const;

  // --- Data, in the record's order ----------------------------------------------------------
  CEmbroideryDesign m_Design;
  COLORREF m_clrFabric = 0;
  std::string m_strPlacement;
  int m_nPieces = 0;
  int m_nStitches = 0;
  int m_nMachine = 0;
  std::string m_strClient;
  std::string m_strOperator;
  int m_nColors = 0;
  int m_nDays = 0;
  int m_nHours = 0;
  int m_nMinutes = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nHoop = 0;
  std::string m_strJobFile;
  std::string m_strJobKind;
  int m_bSent = 0;
  COleDateTime m_dtStart;
  COleDateTime m_dtFinish;
  std::string m_strDescription;
  std::vector<int> m_lstImages;
  COLORREF m_clrBackground = kDefaultAppointmentColor;
  COLORREF m_clrDuration = kDefaultAppointmentColor;
  COLORREF m_clrForeground = kDefaultAppointmentColor;
  int m_bSelected = 0;
  int m_bAllDay = 0;

  // Drawing state, rebuilt by every layout and never stored.
  RECT m_rect;
  RECT m_rectPrint;
  RECT m_rectEdit;
  RECT m_rectText;
  int m_bVisible = 1;
  int m_bVisiblePrint = 1;
  int m_bCutOff = 0;
  CAppointmentPartMap2<CAppointmentPartEx2> m_partsScreen;
  CAppointmentPartMap2<CAppointmentPart2> m_partsPrint;

  std::unique_ptr<CAppointmentEdit2> m_pEdit;
  int m_bRecurrence = 0;
  uint32_t m_nRecurrenceId = 0;
  int m_bRecurrenceClone = 0;
  COleDateTime m_dtRecurrenceDate;
  int m_bRecurrenceException = 0;
  std::unique_ptr<CBCGPRecurrenceBaseRule2> m_pRecurrence;
  CAppointmentPrinter* m_pPrinter = nullptr;
  std::string m_strStartTime;
  std::string m_strFinishTime;

 protected:
  // Empties the drawing state, as construction and every load do.
  void ResetDrawState();
  void UpdateTimeStrings();
  // Takes the recurrence's interval after a rule was attached or changed.
  void ApplyRuleInterval();

 private:
  void ResetForLoad();
  void StoreDesign(CArchive& ar);

  bool m_bDesignLeftOut = false;
};

// Every job in the system is one of these: the record plus two texts no command sets.
class CBCGPAppointmentDemo : public CBCGPAppointment2 {
 public:
  using CBCGPAppointment2::CBCGPAppointment2;

  static constexpr const char* kClassName = "CBCGPAppointmentDemo";
  const char* GetClassName() const override { return kClassName; }
  std::unique_ptr<CBCGPAppointment2> CreateObject() const override;

  void Serialize(CArchive& ar) override;
  // Jobs are never edited in place.
  bool BeginEdit(CAppointmentEditParent*) override { return false; }
  void GetProperties(CBCGPAppointmentPropertyList2& props) const override;
  void SetProperties(const CBCGPAppointmentPropertyList2& props) override;

  std::string m_strExtraText1;
  std::string m_strExtraText2;
};

// An empty record of the named class; none for a name no record class has.
std::unique_ptr<CBCGPAppointment2> CreateAppointmentByClassName(std::string_view name);

}  // namespace tolv
