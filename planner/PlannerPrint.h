#pragma once
// The planner printers: one short-lived object per print or print preview of the planner. Every
// printed page of this program is the current work order, so a planner printer only sets the job
// up: one page, the printed range of the current view, the jobs of that range, and the scale of
// the printer against the screen. Page drawing is left out: nothing prints planner pages.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/OleDateTime.h"

namespace tolv {

class CBCGPAppointment2;

// The print job's page range and dialog options.
struct PlannerPrintInfo {
  static constexpr unsigned kNoSelection = 0x4;   // PD_NOSELECTION
  static constexpr unsigned kNoPageNumbers = 0x8;  // PD_NOPAGENUMS
  int minPage = 1, maxPage = 0xFFFF;
  int fromPage = 1, toPage = 0xFFFF;
  unsigned flags = 0;
};

enum class PlannerViewType { kDay, kWorkWeek, kWeek, kMonth };

// The device a print job goes to: whether it has a drawing context, and the printer's and the
// screen's dots per inch.
struct PlannerPrintDevice {
  bool hasContext = false;
  int printerDpiX = 0, printerDpiY = 0;
  int screenDpiX = 0, screenDpiY = 0;
};

// What a planner printer asks of the planner control.
class IPlannerPrintSource {
 public:
  virtual ~IPlannerPrintSource() = default;
  virtual bool HasWindow() const = 0;
  virtual COleDateTime CurrentDate() const = 0;
  virtual COleDateTime FirstDate() const = 0;
  virtual COleDateTime LastDate() const = 0;
  virtual int FirstDayOfWeek() const = 0;  // 0 Sunday .. 6 Saturday
  // The current view's compressed weekend (only the month view has one).
  virtual bool IsWeekendCompressed() const { return false; }
  // The jobs from `first` to `last`; occurrences of a series are new objects the printer owns.
  virtual std::vector<CBCGPAppointment2*> QueryAppointments(const COleDateTime& first,
                                                            const COleDateTime& last) = 0;
  // The planner window's font height and the screen's and printer's dots per inch.
  virtual int FontHeight() const { return 13; }
};

// Printer dots per screen dot, rounded half away from zero.
int PlannerPrintScale(int printerDotsPerInch, int screenDotsPerInch);

class CBCGPPlannerPrint2 {
 public:
  CBCGPPlannerPrint2() = default;
  virtual ~CBCGPPlannerPrint2();
  CBCGPPlannerPrint2(const CBCGPPlannerPrint2&) = delete;
  CBCGPPlannerPrint2& operator=(const CBCGPPlannerPrint2&) = delete;

  virtual const char* GetClassName() const { return "CBCGPPlannerPrint2"; }
  virtual void SetWeekendCompressed(bool) {}
  virtual bool IsWeekendCompressed() const { return false; }
  virtual void SetDisplayFlag(bool) {}
  virtual bool GetDisplayFlag() const { return false; }
  // One page, no selection and no page numbers in the print dialog. A null info does nothing.
  virtual void PrepareInfo(PlannerPrintInfo* info);
  // Does nothing without a planner window, print info or printer context.
  virtual void OnBeginPrinting(bool hasPrinterContext, PlannerPrintInfo* info,
                               IPlannerPrintSource& planner, int printerDotsPerInchX,
                               int printerDotsPerInchY, int screenDotsPerInchX,
                               int screenDotsPerInchY);
  virtual void SetDate(const COleDateTime& date);
  // Lets go of the jobs collected (before the planner lets go of them itself).
  virtual void ReleaseAppointments();
  void SetDrawPageHeader(bool draw) { m_bDrawPageHeader = draw; }
  void SetDrawPageFooter(bool draw) { m_bDrawPageFooter = draw; }

  const COleDateTime& Date() const { return m_Date; }
  const COleDateTime& DateStart() const { return m_DateStart; }
  const COleDateTime& DateEnd() const { return m_DateEnd; }
  const std::vector<CBCGPAppointment2*>& Appointments() const { return m_arQueryApps; }
  int ScaleX() const { return m_nScaleX; }
  int ScaleY() const { return m_nScaleY; }
  int MainFontHeight() const { return m_nFontHeight; }
  bool DrawsPageFooter() const { return m_bDrawPageFooter != 0; }
  bool NeedsLayout() const { return m_bLayoutNeeded != 0; }

 protected:
  std::vector<CBCGPAppointment2*> m_arQueryApps;
  COleDateTime m_Date, m_DateStart, m_DateEnd;
  int m_nScaleX = 1, m_nScaleY = 1;
  int m_nFontHeight = 0;
  int m_bDrawPageHeader = 1, m_bDrawPageFooter = 1;
  COleDateTime m_dtPrint;
  int m_nCurrentPage = 0;
  int m_bLayoutNeeded = 1;
  int m_nFirstDayOfWeek = 0;
};

class CBCGPPlannerPrintDay2 : public CBCGPPlannerPrint2 {
 public:
  const char* GetClassName() const override { return "CBCGPPlannerPrintDay2"; }
  void SetDate(const COleDateTime& date) override;
};

class CBCGPPlannerPrintWeek2 : public CBCGPPlannerPrint2 {
 public:
  const char* GetClassName() const override { return "CBCGPPlannerPrintWeek2"; }
  void SetDisplayFlag(bool flag) override { m_bDisplay = flag; }
  bool GetDisplayFlag() const override { return m_bDisplay; }
  void SetDate(const COleDateTime& date) override;

 private:
  bool m_bDisplay = true;
};

class CBCGPPlannerPrintMonth2 : public CBCGPPlannerPrint2 {
 public:
  const char* GetClassName() const override { return "CBCGPPlannerPrintMonth2"; }
  void SetWeekendCompressed(bool compressed) override { m_bCompressWeekend = compressed; }
  bool IsWeekendCompressed() const override { return m_bCompressWeekend; }
  void SetDisplayFlag(bool flag) override { m_bDisplay = flag; }
  bool GetDisplayFlag() const override { return m_bDisplay; }
  void SetDate(const COleDateTime& date) override;

 private:
  bool m_bDisplay = false;
  bool m_bCompressWeekend = false;
};

// A day beside its week: two owned child printers.
class CBCGPPlannerPrintDual2 : public CBCGPPlannerPrint2 {
 public:
  const char* GetClassName() const override { return "CBCGPPlannerPrintDual2"; }
  void SetDisplayFlag(bool flag) override { m_week.SetDisplayFlag(flag); }
  bool GetDisplayFlag() const override { return m_week.GetDisplayFlag(); }
  void OnBeginPrinting(bool hasPrinterContext, PlannerPrintInfo* info, IPlannerPrintSource& planner,
                       int printerDotsPerInchX, int printerDotsPerInchY, int screenDotsPerInchX,
                       int screenDotsPerInchY) override;
  void ReleaseAppointments() override;
  const CBCGPPlannerPrintDay2& DayChild() const { return m_day; }
  const CBCGPPlannerPrintWeek2& WeekChild() const { return m_week; }

 private:
  CBCGPPlannerPrintDay2 m_day;
  CBCGPPlannerPrintWeek2 m_week;
};

// The printer for the view: a day view of one day prints a day, of more days a day beside its
// week; the week and work-week views a week; the month view a month.
std::unique_ptr<CBCGPPlannerPrint2> CreatePlannerPrinter(PlannerViewType view, int daysShown);
// A printer named by its class; a name that is no planner printer makes none and leaves the job
// at one page.
std::unique_ptr<CBCGPPlannerPrint2> CreatePlannerPrinterByName(std::string_view className,
                                                               PlannerPrintInfo* info);

}  // namespace tolv
