#pragma once
// Dates as text in the user's locale, with the day-caption pictures the planner uses
// ("dddd d MMMM", "d.M"): names of days and months are read once from the user's locale through
// the C library's per-locale calls, so the process-wide C locale is never switched.
#include <array>
#include <string>
#include <string_view>

#include "platform/OleDateTime.h"

namespace tolv {

struct LocaleDateNames {
  std::array<std::string, 7> days;  // Sunday first
  std::array<std::string, 7> shortDays;
  std::array<std::string, 12> months;
  std::array<std::string, 12> shortMonths;
};

// English names: what a locale that names nothing gets.
const LocaleDateNames& DefaultDateNames();
// The names of the user's locale (LC_ALL, LC_TIME, LANG), read once.
const LocaleDateNames& UserLocaleDateNames();

// d, dd, ddd, dddd, M, MM, MMM, MMMM, yy, yyyy and quoted text ('' is a quote).
std::string FormatDatePicture(const COleDateTime& date, std::string_view picture, const LocaleDateNames& names);
std::string FormatDatePicture(const COleDateTime& date, std::string_view picture);

}  // namespace tolv
