/*
 * Sets up print jobs for the planner without drawing pages. A printer is picked by view kind or by
 * class name, and PrepareInfo fixes the job at one page. OnBeginPrinting copies the planner's
 * dates and week start, then lets the subclass's SetDate widen them to the printed day, week or
 * month. It then collects the jobs of that range and works out the printer-to-screen scales.
 */
#include "planner/PlannerPrint.h"

#include <cmath>

#include "planner/Appointment.h"

namespace tolv {

namespace {

const COleDateTimeSpan kLastSecond(0, 23, 59, 59);

// The first day of the week holding `date` (its midnight), weeks starting on `firstDay`.
COleDateTime WeekStart(const COleDateTime& date, int firstDay) {
  // GetDayOfWeek counts Sunday as 1, so this makes Sunday 0 to match firstDay.
  const int dayOfWeek = date.GetDayOfWeek() - 1;  // 0 Sunday
  // Days back to the week's start, kept in 0..6 even when dayOfWeek comes before firstDay: Sunday
  // (0) with a Monday start gives ((0-1)%7+7)%7 = 6.
  const int back = ((dayOfWeek - firstDay) % 7 + 7) % 7;
  return date.Midnight() - COleDateTimeSpan(back, 0, 0, 0);
}

}  // namespace

int PlannerPrintScale(int printerDotsPerInch, int screenDotsPerInch) {
  if (screenDotsPerInch <= 0) return 1;
  // For example, 600 printer dots against 96 screen dots gives 6.25, so 6. A screen value of zero
  // or less gives 1 rather than dividing by it.
  return static_cast<int>(std::lround(static_cast<double>(printerDotsPerInch) / screenDotsPerInch));
}

CBCGPPlannerPrint2::~CBCGPPlannerPrint2() { ReleaseAppointments(); }

void CBCGPPlannerPrint2::ReleaseAppointments() {
  for (CBCGPAppointment2* app : m_arQueryApps) {
    if (!app) continue;
    if (app->IsRecurrenceClone()) delete app;  // occurrences are made for this printer alone
    else app->ResetPrint();
  }
  m_arQueryApps.clear();
}

void CBCGPPlannerPrint2::PrepareInfo(PlannerPrintInfo* info) {
  if (!info) return;
  info->minPage = info->maxPage = 1;
  info->fromPage = info->toPage = 1;
  info->flags |= PlannerPrintInfo::kNoSelection | PlannerPrintInfo::kNoPageNumbers;
}

void CBCGPPlannerPrint2::OnBeginPrinting(bool hasPrinterContext, PlannerPrintInfo* info,
                                         IPlannerPrintSource& planner, int printerX, int printerY,
                                         int screenX, int screenY) {
  // Without a window, info or context, no state changes, so an earlier range and job list stay.
  if (!planner.HasWindow() || !info || !hasPrinterContext) return;
  m_bLayoutNeeded = 1;
  m_Date = planner.CurrentDate();
  m_DateStart = planner.FirstDate();
  m_DateEnd = planner.LastDate();
  m_nFirstDayOfWeek = planner.FirstDayOfWeek();
  SetWeekendCompressed(planner.IsWeekendCompressed());
  // Runs after the planner's range is copied, since the month printer keeps a range of 14 days or
  // more as it stands.
  SetDate(m_Date);
  // Occurrences from an earlier begin are deleted before the list is replaced; the other jobs are
  // only dropped from it.
  for (CBCGPAppointment2* app : m_arQueryApps)
    if (app && app->IsRecurrenceClone()) delete app;
  m_arQueryApps = planner.QueryAppointments(m_DateStart, m_DateEnd);
  m_nScaleX = PlannerPrintScale(printerX, screenX);
  m_nScaleY = PlannerPrintScale(printerY, screenY);
  // Follows the vertical dots per inch: a height of 13 at 96 screen and 600 printer dots gives
  // 81.25, so 81.
  m_nFontHeight = screenY > 0 ? static_cast<int>(std::lround(
                                    static_cast<double>(planner.FontHeight()) * printerY / screenY))
                              : planner.FontHeight();
  m_dtPrint = COleDateTime::GetCurrentTime();
  m_nCurrentPage = 0;
}

void CBCGPPlannerPrint2::SetDate(const COleDateTime&) {}

void CBCGPPlannerPrintDay2::SetDate(const COleDateTime& date) {
  m_DateStart = date.Midnight();
  m_DateEnd = m_DateStart + kLastSecond;
}

void CBCGPPlannerPrintWeek2::SetDate(const COleDateTime& date) {
  // A week printed from a Sunday start still begins on a Monday.
  m_DateStart = WeekStart(date, m_nFirstDayOfWeek == 0 ? 1 : m_nFirstDayOfWeek);
  m_DateEnd = m_DateStart + COleDateTimeSpan(6, 23, 59, 59);
}

void CBCGPPlannerPrintMonth2::SetDate(const COleDateTime& date) {
  // A shorter range becomes five weeks (35 days) from the week holding the month's first day,
  // starting on Monday when a Sunday week has its weekend compressed.
  if ((m_DateEnd - m_DateStart).GetTotalDays() >= 14) return;
  COleDateTime first(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
  int firstDay = m_nFirstDayOfWeek == 0 && m_bCompressWeekend ? 1 : m_nFirstDayOfWeek;
  m_DateStart = WeekStart(first, firstDay);
  m_DateEnd = m_DateStart + COleDateTimeSpan(34, 23, 59, 59);
}

void CBCGPPlannerPrintDual2::OnBeginPrinting(bool hasPrinterContext, PlannerPrintInfo* info,
                                             IPlannerPrintSource& planner, int printerX,
                                             int printerY, int screenX, int screenY) {
  CBCGPPlannerPrint2::OnBeginPrinting(hasPrinterContext, info, planner, printerX, printerY,
                                      screenX, screenY);
  // The base call returns silently on these same conditions, so they are checked again before each
  // child takes its own dates and jobs.
  if (!planner.HasWindow() || !info || !hasPrinterContext) return;
  m_day.SetDrawPageFooter(false);
  m_week.SetDrawPageFooter(false);
  m_day.OnBeginPrinting(hasPrinterContext, info, planner, printerX, printerY, screenX, screenY);
  m_week.OnBeginPrinting(hasPrinterContext, info, planner, printerX, printerY, screenX, screenY);
}

void CBCGPPlannerPrintDual2::ReleaseAppointments() {
  CBCGPPlannerPrint2::ReleaseAppointments();
  m_day.ReleaseAppointments();
  m_week.ReleaseAppointments();
}

std::unique_ptr<CBCGPPlannerPrint2> CreatePlannerPrinter(PlannerViewType view, int daysShown) {
  switch (view) {
    case PlannerViewType::kDay:
      if (daysShown <= 1) return std::make_unique<CBCGPPlannerPrintDay2>();
      return std::make_unique<CBCGPPlannerPrintDual2>();
    case PlannerViewType::kWorkWeek:
    case PlannerViewType::kWeek:
      return std::make_unique<CBCGPPlannerPrintWeek2>();
    case PlannerViewType::kMonth:
      return std::make_unique<CBCGPPlannerPrintMonth2>();
  }
  return nullptr;
}

std::unique_ptr<CBCGPPlannerPrint2> CreatePlannerPrinterByName(std::string_view name,
                                                               PlannerPrintInfo* info) {
  if (name == "CBCGPPlannerPrintDay2") return std::make_unique<CBCGPPlannerPrintDay2>();
  if (name == "CBCGPPlannerPrintDual2") return std::make_unique<CBCGPPlannerPrintDual2>();
  if (name == "CBCGPPlannerPrintWeek2") return std::make_unique<CBCGPPlannerPrintWeek2>();
  if (name == "CBCGPPlannerPrintMonth2") return std::make_unique<CBCGPPlannerPrintMonth2>();
  if (name == "CBCGPPlannerPrint2") return std::make_unique<CBCGPPlannerPrint2>();
  if (info) info->maxPage = 1;
  return nullptr;
}

}  // namespace tolv
