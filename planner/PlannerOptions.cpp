/*
 * Loads and saves the planner options as integers in a settings store. ForEachStoredField names
 * each stored field once, with its subsection and key, so Load and Save visit the same fields in
 * the same order. After loading, the two own-flags are worked out from the default-flags rather
 * than stored.
 */
#include "planner/PlannerOptions.h"

#include <string>

namespace tolv {
namespace {

// Templated on Options so one list serves Load (an int& per field) and Save (a const int&).
template <typename Options, typename Visit>
void ForEachStoredField(Options& o, Visit visit) {
  visit("", "BackColor", o.m_clrBackground);
  visit("", "Type", o.m_nViewType);
  visit("", "ShowToolTip", o.m_bShowToolTip);
  visit("", "DefaultImages", o.m_bDefaultImages);
  visit("", "DefaultClockIcons", o.m_bDefaultClockIcons);
  visit("Work", "FirstDayOfWeek", o.m_nFirstDayOfWeek);
  visit("Work", "HourFirst", o.m_nFirstWorkHour);
  visit("Work", "HourLast", o.m_nLastWorkHour);
  visit("Day", "TimeScale", o.m_nTimeScale);
  visit("Week", "DrawTimeFinish", o.m_bWeekDrawTimeFinish);
  visit("Week", "DrawTimeIcons", o.m_bWeekDrawTimeIcons);
  visit("Month", "DrawTimeFinish", o.m_bMonthDrawTimeFinish);
  visit("Month", "DrawTimeIcons", o.m_bMonthDrawTimeIcons);
  visit("Month", "CompressWeekend", o.m_bCompressWeekend);
  visit("Calendar", "GradientFill", o.m_bGradientFill);
  visit("Calendar", "WeekNumbers", o.m_bWeekNumbers);
}

// An empty sub gives the workspace key plus "/Options"; "Work" adds "/Work".
std::string Section(const char* sub) {
  std::string section = std::string(keys::kWorkspace) + "/Options";
  if (*sub) section += std::string("/") + sub;
  return section;
}

}  // namespace

void CPlannerOptions::Load(const ISettingsStore& store) {
  ForEachStoredField(*this, [&](const char* sub, const char* key, int& value) {
    value = ReadProfileInt(store, Section(sub), key, value);
  });
  // Any non-zero default flag gives 0 here, and 0 gives 1.
  m_bOwnImages = m_bDefaultImages == 0;
  m_bOwnClockIcons = m_bDefaultClockIcons == 0;
}

void CPlannerOptions::Save(ISettingsStore& store) const {
  ForEachStoredField(*this, [&](const char* sub, const char* key, const int& value) {
    WriteProfileInt(store, Section(sub), key, value);
  });
}

}  // namespace tolv
