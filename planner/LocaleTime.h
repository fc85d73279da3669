#pragma once
// Time of day as text in the user's locale: the planner's one time text (job time texts, views,
// printed layouts). The locale's clock settings are read once through the C library; the picture
// they give is the one the planner has always formatted with ("hh':'mm' 'tt" and the like).
#include <array>
#include <string>
#include <string_view>

#include "platform/OleDateTime.h"

namespace tolv {

// Flags of FormatLocaleTime.
enum LocaleTimeFlag : int {
  kTimeNoMinutesOrSeconds = 1,
  kTimeNoSeconds = 2,
  kTimeForceMarker = 4,  // with a built picture: the AM/PM marker also on a 24-hour clock
  kTimeForce24Hour = 8,
};

struct LocaleTimeSettings {
  bool b24Hour = true;
  bool bLeadingZero = true;
  std::string strSeparator = ":";
  std::string strAm = "AM";
  std::string strPm = "PM";
  bool bMarkerBefore = false;  // the marker precedes the time
};

// Derives the settings from a C library time format (T_FMT), its 12-hour form (T_FMT_AMPM, which
// "%r" stands for) and the two designators.
LocaleTimeSettings ParseLocaleTimeSettings(std::string_view timeFormat, std::string_view amPmFormat,
                                           std::string am, std::string pm);

// The settings of the user's locale (LC_ALL, LC_TIME, LANG), read once.
const LocaleTimeSettings& UserLocaleTimeSettings();

// The picture for `time` ("HH':'mm", "hh':'mm':'ss'PM'", ...), marker and separator quoted.
std::string BuildTimePicture(const COleDateTime& time, int flags, const LocaleTimeSettings& locale);

// Formats a picture: h, hh, H, HH, m, mm, s, ss, t, tt and quoted text ('' is a quote).
std::string FormatTimePicture(const COleDateTime& time, std::string_view picture,
                              const LocaleTimeSettings& locale);

// With `useLocaleDefault` the locale's own clock (flag 4 then drops the marker), otherwise the
// built picture.
std::string FormatLocaleTime(const COleDateTime& time, int flags, bool useLocaleDefault,
                             const LocaleTimeSettings& locale);
std::string FormatLocaleTime(const COleDateTime& time, int flags, bool useLocaleDefault = false);

// Month and day names of a locale, read through a locale object of their own so that the
// process-wide C locale (which number parsing elsewhere relies on) is never switched.
struct LocaleDateNames {
  std::array<std::string, 12> months, monthsShort;  // January first
  std::array<std::string, 7> days, daysShort;       // Sunday first
};
LocaleDateNames EnglishDateNames();
// The names of a named locale ("" is the user's); English when it cannot be opened.
LocaleDateNames ReadLocaleDateNames(const char* localeName);
const LocaleDateNames& UserLocaleDateNames();

// Formats a date picture: d, dd, ddd, dddd, M, MM, MMM, MMMM, yy, yyyy and quoted text.
std::string FormatDatePicture(const COleDateTime& date, std::string_view picture, const LocaleDateNames& names);
std::string FormatDatePicture(const COleDateTime& date, std::string_view picture);

}  // namespace tolv
