#include "workorders/JobCalendar.h"

#include <cstdio>
#include <ctime>

#include "platform/TextCase.h"

namespace tolv {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (months 1..12).
long long DaysFromCivil(long long y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

const char* MonthName(int month) { return month >= 1 && month <= 12 ? kJobMonthNames[month - 1] : ""; }

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int WeekdayOf(int year, int month, int day) {
  long long days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

JobStart AddMinutes(const JobStart& start, long long minutes) {
  long long total = DaysFromCivil(start.year, start.month, start.day) * 1440 + start.hour * 60LL +
                    start.minute + minutes;
  long long days = FloorDiv(total, 1440);
  long long minuteOfDay = total - days * 1440;
  JobStart out = start;
  CivilFromDays(days, out.year, out.month, out.day);
  out.hour = static_cast<int>(minuteOfDay / 60);
  out.minute = static_cast<int>(minuteOfDay % 60);
  return out;
}

JobStart LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

long long SecondsSince1970(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1970 || year > 2099) return 1;
  long long days = 0;
  for (int y = 1970; y < year; ++y) days += IsLeapYear(y) ? 366 : 365;
  for (int m = 1; m < month && m <= 12; ++m) days += DaysInMonth(year, m);
  days += day - 1;
  return days * 86400 + hour * 3600LL + minute * 60LL + second;
}

std::string FormatJobDateTime(const JobStart& s) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s %02d %s %04d_%02d %02d_", kJobWeekdayNames[WeekdayOf(s.year, s.month, s.day)],
                s.day, MonthName(s.month), s.year, s.hour, s.minute);
  return buf;
}

std::string FormatJobDateText(const JobStart& s) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d %s %d", s.day, MonthName(s.month), s.year);
  return buf;
}

std::string FormatJobTimeText(const JobStart& s) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d %02d_", s.hour, s.minute);
  return buf;
}

int JobMonthNumber(std::string_view monthName) {
  static constexpr std::string_view kUpper[12] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",
                                                  "MAYO",  "JUNIO",   "JULIO",      "AGOSTO",
                                                  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
  std::string upper = UpperCaseAnsi(monthName);
  for (int m = 0; m < 12; ++m)
    if (upper == kUpper[m]) return m + 1;
  return 0;
}

}  // namespace tolv
