/*
 * Formats times of day, and dates, from the user's locale. The locale's strftime-style time
 * format, with %r taken from its AM/PM format, is scanned once for its first hour conversion. That
 * scan gives a 12- or 24-hour clock, zero padding, the separator and whether the marker comes
 * first. BuildTimePicture turns those settings and the caller's flags into a picture of H, h, m, s
 * and quoted text, which FormatTimePicture fills in. Day and month names are read from the locale
 * and used by a date formatter written in the same picture syntax.
 */
#include "planner/LocaleTime.h"

#include <langinfo.h>
#include <locale.h>

#include "platform/TextCase.h"

namespace tolv {
namespace {

// Replaces the composite conversions by what they stand for.
std::string ExpandTimeFormat(std::string_view format, std::string_view amPmFormat) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // A lone % at the very end is copied as plain text.
    if (format[i] != '%' || i + 1 >= format.size()) {
      out += format[i];
      continue;
    }
    char c = format[++i];
    // %r expands through the locale's AM/PM format unless that format itself holds %r, which would
    // recurse without end; then %r is copied as is.
    if (c == 'r' && amPmFormat.find("%r") == std::string_view::npos)
      out += ExpandTimeFormat(amPmFormat, "%I:%M:%S %p");
    else if (c == 'T')
      out += "%H:%M:%S";
    else if (c == 'R')
      out += "%H:%M";
    else
      out += {'%', c};
  }
  return out;
}

// Wraps text for a picture, doubling each quote inside: o'c becomes 'o''c'.
std::string Quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// Only right for 0 to 99; callers pass hours, minutes, seconds, days, months or a year mod 100.
std::string TwoDigits(int v) { return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)}; }

}  // namespace

LocaleTimeSettings ParseLocaleTimeSettings(std::string_view timeFormat, std::string_view amPmFormat,
                                           std::string am, std::string pm) {
  LocaleTimeSettings s;
  s.strAm = std::move(am);
  s.strPm = std::move(pm);
  std::string f = ExpandTimeFormat(timeFormat, amPmFormat);
  // Only the first hour conversion sets the clock; a %p or %P met before it puts the marker ahead
  // of the time.
  bool seenHour = false, seenMarker = false;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    bool noPad = false;
    size_t j = i + 1;
    // Flag and modifier characters after % are skipped; - or _ turns off zero padding, so %-I
    // gives an unpadded 12-hour clock.
    while (j < f.size() && std::string_view("-_0^#EO").find(f[j]) != std::string_view::npos) {
      noPad |= f[j] == '-' || f[j] == '_';
      ++j;
    }
    // A trailing % or a run of flags with no letter ends the scan.
    if (j >= f.size()) break;
    char c = f[j];
    if ((c == 'p' || c == 'P') && !seenHour) seenMarker = true;
    if (!seenHour && (c == 'H' || c == 'k' || c == 'I' || c == 'l')) {
      seenHour = true;
      s.b24Hour = c == 'H' || c == 'k';
      s.bLeadingZero = (c == 'H' || c == 'I') && !noPad;
      s.bMarkerBefore = seenMarker;
      size_t next = f.find('%', j + 1);
      // The separator is the text between the hour and the next %, e.g. ":" in "%H:%M:%S". With no
      // later conversion, the settings' default separator stays.
      std::string sep = f.substr(j + 1, next == std::string::npos ? std::string::npos : next - j - 1);
      if (!sep.empty() && next != std::string::npos) s.strSeparator = sep;
    }
    i = j;
  }
  return s;
}

const LocaleTimeSettings& UserLocaleTimeSettings() {
  static const LocaleTimeSettings settings = [] {
    // An empty name takes the locale from the environment. If that fails the C locale is used, and
    // if even that fails the settings' defaults apply.
    locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (!loc) loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    if (!loc) return LocaleTimeSettings{};
    LocaleTimeSettings s = ParseLocaleTimeSettings(nl_langinfo_l(T_FMT, loc),
                                                   nl_langinfo_l(T_FMT_AMPM, loc),
                                                   nl_langinfo_l(AM_STR, loc), nl_langinfo_l(PM_STR, loc));
    freelocale(loc);
    return s;
  }();
  return settings;
}

namespace {
std::string BuildPicture(const COleDateTime& time, int flags, const LocaleTimeSettings& locale,
                         bool marker) {
  bool clock24 = (flags & kTimeForce24Hour) || locale.b24Hour;
  // The hour is HH or H (hh or h) by the locale's padding; minutes and seconds are always two
  // digits. Example: an unpadded 12-hour locale with ":" gives h':'mm':'ss.
  std::string picture(locale.bLeadingZero ? 2 : 1, clock24 ? 'H' : 'h');
  std::string sep = Quoted(locale.strSeparator);
  if (!(flags & kTimeNoMinutesOrSeconds)) {
    picture += sep + "mm";
    if (!(flags & kTimeNoSeconds)) picture += sep + "ss";
  }
  if (marker) {
    // The marker is picked from this time's hour and added as quoted text, so the picture suits
    // only times on the same side of noon.
    const std::string& designator = time.GetHour() < 12 ? locale.strAm : locale.strPm;
    if (!designator.empty())
      picture = locale.bMarkerBefore ? Quoted(designator) + picture : picture + Quoted(designator);
  }
  return picture;
}
}  // namespace

std::string BuildTimePicture(const COleDateTime& time, int flags, const LocaleTimeSettings& locale) {
  bool clock24 = (flags & kTimeForce24Hour) || locale.b24Hour;
  // The marker goes in on a 12-hour clock, or on any clock when kTimeForceMarker is set.
  return BuildPicture(time, flags, locale, !clock24 || (flags & kTimeForceMarker));
}

std::string FormatTimePicture(const COleDateTime& time, std::string_view picture,
                              const LocaleTimeSettings& locale) {
  // An invalid time gives empty text.
  if (time.GetStatus() != COleDateTime::valid) return {};
  const int hour = time.GetHour(), minute = time.GetMinute(), second = time.GetSecond();
  const std::string& marker = hour < 12 ? locale.strAm : locale.strPm;
  std::string out;
  for (size_t i = 0; i < picture.size();) {
    char c = picture[i];
    if (c == '\'') {  // quoted text up to the closing quote; '' inside is one quote
      for (++i; i < picture.size(); ++i) {
        if (picture[i] != '\'') {
          out += picture[i];
        } else if (i + 1 < picture.size() && picture[i + 1] == '\'') {
          out += '\'';
          ++i;
        } else {
          ++i;
          break;
        }
      }
      continue;
    }
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    i += run;
    // Two or more letters give two digits, one gives the plain number: at 13:05, h gives "1" and
    // mm gives "05".
    bool two = run >= 2;
    auto number = [&](int v) { out += two ? TwoDigits(v) : std::to_string(v); };
    switch (c) {
      case 'H': number(hour); break;
      // Hours 0 and 12 both show as 12.
      case 'h': number(hour % 12 == 0 ? 12 : hour % 12); break;
      case 'm': number(minute); break;
      case 's': number(second); break;
      // A single t passes the marker through Utf8Prefix with a count of 1; tt or longer gives the
      // whole marker.
      case 't': out += two ? std::string_view(marker) : Utf8Prefix(marker, 1); break;
      default: out.append(run, c);
    }
  }
  return out;
}

std::string FormatLocaleTime(const COleDateTime& time, int flags, bool useLocaleDefault,
                             const LocaleTimeSettings& locale) {
  std::string picture;
  if (useLocaleDefault) {
    bool clock24 = (flags & kTimeForce24Hour) || locale.b24Hour;
    picture = BuildPicture(time, flags, locale, !clock24 && !(flags & kTimeForceMarker));
  } else {
    // Both branches give a picture that FormatTimePicture fills from the same settings.
    picture = BuildTimePicture(time, flags, locale);
  }
  return FormatTimePicture(time, picture, locale);
}

std::string FormatLocaleTime(const COleDateTime& time, int flags, bool useLocaleDefault) {
  return FormatLocaleTime(time, flags, useLocaleDefault, UserLocaleTimeSettings());
}

// The short names are the first three letters of each full name, e.g. "Sep" and "Thu".
LocaleDateNames EnglishDateNames() {
  LocaleDateNames n;
  n.months = {"January", "February", "March",     "April",   "May",      "June",
              "July",    "August",   "September", "October", "November", "December"};
  n.days = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (size_t i = 0; i < 12; ++i) n.monthsShort[i] = n.months[i].substr(0, 3);
  for (size_t i = 0; i < 7; ++i) n.daysShort[i] = n.days[i].substr(0, 3);
  return n;
}

LocaleDateNames ReadLocaleDateNames(const char* localeName) {
  // LC_CTYPE is taken with LC_TIME because the codeset the names come in follows LC_CTYPE; a
  // locale the system lacks gives the English names.
  locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, localeName, static_cast<locale_t>(0));
  if (!loc) return EnglishDateNames();
  LocaleDateNames n;
  for (int i = 0; i < 12; ++i) {
    n.months[static_cast<size_t>(i)] = nl_langinfo_l(static_cast<nl_item>(MON_1 + i), loc);
    n.monthsShort[static_cast<size_t>(i)] = nl_langinfo_l(static_cast<nl_item>(ABMON_1 + i), loc);
  }
  for (int i = 0; i < 7; ++i) {
    n.days[static_cast<size_t>(i)] = nl_langinfo_l(static_cast<nl_item>(DAY_1 + i), loc);
    n.daysShort[static_cast<size_t>(i)] = nl_langinfo_l(static_cast<nl_item>(ABDAY_1 + i), loc);
  }
  freelocale(loc);
  return n;
}

const LocaleDateNames& UserLocaleDateNames() {
  // The empty name reads the environment's locale, once, on first use.
  static const LocaleDateNames names = ReadLocaleDateNames("");
  return names;
}

std::string FormatDatePicture(const COleDateTime& date, std::string_view picture, const LocaleDateNames& names) {
  // An invalid date gives empty text.
  if (date.GetStatus() != COleDateTime::valid) return {};
  std::string out;
  for (size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    if (c == '\'') {
      size_t j = i + 1;
      for (; j < picture.size(); ++j) {
        if (picture[j] != '\'') {
          out += picture[j];
        } else if (j + 1 < picture.size() && picture[j + 1] == '\'') {
          out += '\'';
          ++j;
        } else {
          break;
        }
      }
      i = j + 1;
      continue;
    }
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    // The validity check above keeps the month in 1 to 12 and the weekday in 1 to 7, so both
    // indexes stay inside the arrays.
    const size_t month = static_cast<size_t>(date.GetMonth() - 1);
    const size_t weekday = static_cast<size_t>(date.GetDayOfWeek() - 1);
    if (c == 'd') {
      out += run == 1   ? std::to_string(date.GetDay())
             : run == 2 ? TwoDigits(date.GetDay())
             : run == 3 ? names.daysShort[weekday]
                        : names.days[weekday];
    } else if (c == 'M') {
      out += run == 1   ? std::to_string(date.GetMonth())
             : run == 2 ? TwoDigits(date.GetMonth())
             : run == 3 ? names.monthsShort[month]
                        : names.months[month];
    } else if (c == 'y') {
      // yy gives two digits (2024 gives "24"); yyy or more gives the full year.
      out += run <= 2 ? TwoDigits(date.GetYear() % 100) : std::to_string(date.GetYear());
    } else {
      out.append(run, c);
    }
    i += run;
  }
  return out;
}

std::string FormatDatePicture(const COleDateTime& date, std::string_view picture) {
  return FormatDatePicture(date, picture, UserLocaleDateNames());
}

}  // namespace tolv
