/*
 * Pins the day view's page to one calendar week's working days. MondayOf finds the week start with
 * the first day fixed at 2, not the planner's own setting, and each entry point derives the
 * five-day range from it. Paging moves seven days from the page start, so the weekend is skipped.
 */
#include "planner/PlannerViewWorkWeek.h"

#include "planner/PlannerModel.h"
#include "planner/PlannerTime.h"

namespace tolv {
namespace {
COleDateTime MondayOf(const COleDateTime& date) { return StartOfWeek(date.Midnight(), 2); }
}  // namespace

CBCGPPlannerViewWorkWeek2::CBCGPPlannerViewWorkWeek2() : CBCGPPlannerViewDay2(kPlannerWorkWeek) {
  m_dtDateStart = MondayOf(m_dtDate);
  // Ends at the last second of the fifth day.
  m_dtDateEnd = m_dtDateStart + COleDateTimeSpan(4, 23, 59, 59);
}

COleDateTime CBCGPPlannerViewWorkWeek2::GetStartDate() const { return MondayOf(m_dtDate); }
COleDateTime CBCGPPlannerViewWorkWeek2::GetNextDate() const { return m_dtDateStart.Midnight() + COleDateTimeSpan(7, 0, 0, 0); }
COleDateTime CBCGPPlannerViewWorkWeek2::GetPrevDate() const { return m_dtDateStart.Midnight() - COleDateTimeSpan(7, 0, 0, 0); }
COleDateTime CBCGPPlannerViewWorkWeek2::GetFirstDayOfPage(const COleDateTime& date) const { return MondayOf(date); }

void CBCGPPlannerViewWorkWeek2::OnActivate(CPlannerModel* planner, const CBCGPPlannerView2* previous) {
  if (previous) m_dtDate = previous->GetDate().Midnight();
  m_dtDateStart = MondayOf(m_dtDate);
  m_dtDateEnd = m_dtDateStart + COleDateTimeSpan(4, 23, 59, 59);
  // The previous view's date has already been taken, so the base call is given no previous view.
  CBCGPPlannerView2::OnActivate(planner, nullptr);
  if (!m_pPlanner) return;
  const int m = MinutesPerRow();
  const COleDateTime start =
      m_dtDateStart + COleDateTimeSpan(0, m_pPlanner->GetFirstWorkingHour(), m * (m_pPlanner->GetFirstWorkingMinute() / m), 0);
  SetSelection(start, start + COleDateTimeSpan(0, 0, m - 1, 59), true);
}

}  // namespace tolv
