#include "workorders/JobCalendar.h"

#include <array>
#include <cstdio>

#include "platform/TextCase.h"

namespace tolv {

std::string_view JobWeekdayName(const COleDateTime& date) {
  int weekday = date.GetDayOfWeek();  // 1 = Sunday
  return weekday >= 1 && weekday <= 7 ? kJobWeekdayNames[weekday - 1] : "";
}

std::string_view JobMonthName(const COleDateTime& date) {
  int month = date.GetMonth();
  return month >= 1 && month <= 12 ? kJobMonthNames[month - 1] : "";
}

COleDateTime AddMinutes(const COleDateTime& start, long long minutes) {
  // Whole days and the minutes left, so that a long shift keeps its precision.
  return start + COleDateTimeSpan(static_cast<long>(minutes / 1440), 0, static_cast<int>(minutes % 1440), 0);
}

long long SecondsSince1970(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1970 || year > 2099 || month < 1 || month > 12) return 1;
  const COleDateTimeSpan toMonth = COleDateTime(year, month, 1, 0, 0, 0) - COleDateTime(1970, 1, 1, 0, 0, 0);
  const long long days = toMonth.GetDays() + (day - 1LL);
  return days * 86400 + hour * 3600LL + minute * 60LL + second;
}

long long SecondsSince1970(const COleDateTime& local) {
  if (local.GetStatus() != COleDateTime::valid) return 1;
  return SecondsSince1970(local.GetYear(), local.GetMonth(), local.GetDay(), local.GetHour(),
                          local.GetMinute(), local.GetSecond());
}

std::string FormatJobDateTime(const COleDateTime& start) {
  if (start.GetStatus() != COleDateTime::valid) return {};
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s %02d %s %04d_%02d %02d_", JobWeekdayName(start).data(), start.GetDay(),
                JobMonthName(start).data(), start.GetYear(), start.GetHour(), start.GetMinute());
  return buf;
}

std::string FormatJobDateText(const COleDateTime& start) {
  if (start.GetStatus() != COleDateTime::valid) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d %s %d", start.GetDay(), JobMonthName(start).data(), start.GetYear());
  return buf;
}

std::string FormatJobTimeText(const COleDateTime& start) {
  if (start.GetStatus() != COleDateTime::valid) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d %02d_", start.GetHour(), start.GetMinute());
  return buf;
}

int JobMonthNumber(std::string_view monthName) {
  static const std::array<std::string, 12> upperNames = [] {
    std::array<std::string, 12> names;
    for (int m = 0; m < 12; ++m) names[m] = UpperCaseAnsi(kJobMonthNames[m]);
    return names;
  }();
  std::string upper = UpperCaseAnsi(monthName);
  for (int m = 0; m < 12; ++m)
    if (upper == upperNames[m]) return m + 1;
  return 0;
}

}  // namespace tolv
