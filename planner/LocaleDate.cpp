/*
 * Turns dates into text from picture strings. Day and month names come from the user's locale when
 * the environment names one, with English names filling any slot the locale leaves empty. The
 * names are read once into a function-local static. FormatDatePicture then walks the picture left
 * to right, copying quoted text and replacing runs of d, M and y.
 */
#include "planner/LocaleDate.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>

namespace tolv {

const LocaleDateNames& DefaultDateNames() {
  static const LocaleDateNames names = {
      {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
      {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
      {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
       "November", "December"},
      {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}};
  return names;
}

namespace {
LocaleDateNames ReadUserNames() {
  LocaleDateNames names = DefaultDateNames();
  const char* chosen = nullptr;
  // The first non-empty variable wins, in the C library's own order of precedence.
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"})
    if (const char* v = std::getenv(var); v && *v) {
      chosen = v;
      break;
    }
  if (!chosen) return names;
  // Only the time category is built; a locale the system lacks gives null and the English names
  // stay.
  locale_t loc = newlocale(LC_TIME_MASK, chosen, static_cast<locale_t>(0));
  if (!loc) return names;
  auto take = [&](nl_item item, std::string& into) {
    const char* text = nl_langinfo_l(item, loc);
    // An empty or missing entry keeps the English name in that slot, so every slot is always
    // filled.
    if (text && *text) into = text;
  };
  for (int i = 0; i < 7; ++i) {
    take(DAY_1 + i, names.days[static_cast<size_t>(i)]);
    take(ABDAY_1 + i, names.shortDays[static_cast<size_t>(i)]);
  }
  for (int i = 0; i < 12; ++i) {
    take(MON_1 + i, names.months[static_cast<size_t>(i)]);
    take(ABMON_1 + i, names.shortMonths[static_cast<size_t>(i)]);
  }
  freelocale(loc);
  return names;
}
}  // namespace

const LocaleDateNames& UserLocaleDateNames() {
  static const LocaleDateNames names = ReadUserNames();
  return names;
}

std::string FormatDatePicture(const COleDateTime& date, std::string_view picture, const LocaleDateNames& names) {
  std::string out;
  for (size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    // Text between quotes is copied as is, and a doubled quote gives one quote; an unclosed quote
    // runs to the end of the picture.
    if (c == '\'') {
      size_t j = i + 1;
      for (; j < picture.size(); ++j) {
        if (picture[j] != '\'') {
          out += picture[j];
          continue;
        }
        if (j + 1 < picture.size() && picture[j + 1] == '\'') {
          out += '\'';
          ++j;
          continue;
        }
        break;
      }
      i = j + 1;
      continue;
    }
    // A whole run of one letter is one field: in "dddd d MMMM" the first run is 4 long and gives
    // the full weekday name.
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    // Clamped so that even an out-of-range day or month indexes inside the name arrays.
    const size_t weekday = static_cast<size_t>(std::clamp(date.GetDayOfWeek(), 1, 7) - 1);
    const size_t month = static_cast<size_t>(std::clamp(date.GetMonth(), 1, 12) - 1);
    auto number = [&](int v, bool pad) {
      if (pad && v < 10) out += '0';
      out += std::to_string(v);
    };
    if (c == 'd') {
      if (run == 1 || run == 2) number(date.GetDay(), run == 2);
      else out += run == 3 ? names.shortDays[weekday] : names.days[weekday];
    } else if (c == 'M') {
      if (run == 1 || run == 2) number(date.GetMonth(), run == 2);
      else out += run == 3 ? names.shortMonths[month] : names.months[month];
    } else if (c == 'y') {
      // One or two y give the last two digits, zero-padded (2005 gives "05"); three or more give
      // the full year.
      if (run <= 2) number(date.GetYear() % 100, true);
      else number(date.GetYear(), false);
    } else {
      // Any other character, including letters such as H, is copied once for each time it repeats.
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
