/*
 * Implements the planner's shared time and colour helpers: row sizes per time scale, week starts,
 * the locale's clock and first weekday, rounding, which days a job covers, and the darker
 * off-hours background. None of them keeps state. The locale helpers read the user's locale on
 * every call. DarkerShade converts to hue, saturation and lightness, scales them, and converts
 * back.
 */
#include "planner/PlannerTime.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "planner/Appointment.h"
#include "planner/LocaleTime.h"

namespace tolv {

int MinutesPerTimeScale(int index) {
  switch (index) {
    case 1: return 30;
    case 2: return 20;
    case 3: return 15;
    case 4: return 10;
    case 5: return 6;
    case 6: return 5;
    default: return 60;
  }
}

COleDateTime StartOfWeek(const COleDateTime& date, int firstWeekday) {
  // Example: a Wednesday (4) with Monday (2) first gives (4 - 2 + 7) % 7 = 2, so the week starts
  // two days back; the + 7 keeps the remainder from going negative when the day comes before the
  // first weekday.
  int back = (date.GetDayOfWeek() - firstWeekday + 7) % 7;
  return date - COleDateTimeSpan(back, 0, 0, 0);
}

bool Is24HourClock() { return UserLocaleTimeSettings().b24Hour; }

std::string GetAmPmText(bool am) {
  const LocaleTimeSettings& s = UserLocaleTimeSettings();
  std::string text = am ? s.strAm : s.strPm;
  if (text.size() > 10) text.resize(10);
  return text;
}

int RoundToInt(double x) {
  // Casting truncates toward zero, so t's integer part is floor(x - 0.5) or one above it, and the
  // test picks between them. 2.5: t is 2, 2.5 - 2 >= 0.5, result 3. -2.5: t is -3, -2.5 + 3 >=
  // 0.5, result -2.
  double t = x - 0.5;
  if (x - static_cast<double>(static_cast<long long>(t)) >= 0.5)
    return static_cast<int>(static_cast<long long>(x + 0.5));
  return static_cast<int>(static_cast<long long>(t));
}

bool AppointmentCoversDate(const CBCGPAppointment2& app, const COleDateTime& date) {
  const COleDateTime day = date.Midnight();
  const COleDateTime startDay = app.GetStart().Midnight();
  if (app.IsAllDay()) return startDay <= day && day <= app.GetFinish().Midnight();
  if (startDay <= day && app.GetFinish() > day) return true;
  // A timed job that starts and finishes exactly at the day's midnight has no length, yet it still
  // belongs to that day.
  return startDay == day && app.GetFinish() == day;
}

bool IsSameDay(const COleDateTime& a, const COleDateTime& b) {
  return a.GetYear() == b.GetYear() && a.GetDayOfYear() == b.GetDayOfYear();
}

int FirstDayOfWeekFromLocale(int firstWeekday, long week1stDay) {
  if (firstWeekday < 1 || firstWeekday > 7) return 1;  // Monday
  // The reference date (19971130, a Sunday, in most locales) says which day counts as 1.
  int referenceDay = 0;  // 0 Sunday
  if (week1stDay == 19971201) referenceDay = 1;  // a Monday
  else if (week1stDay != 19971130 && week1stDay != 0) return 1;
  // Example: a first weekday of 2 counted from the Sunday reference gives (0 + 2 - 1) % 7 = 1,
  // Monday; counted from the Monday reference, 1 gives Monday as well.
  return (referenceDay + firstWeekday - 1) % 7;
}

bool LocaleNameSaysNothing(std::string_view name) {
  if (name.empty() || name == "POSIX") return true;
  // "C", "C.UTF-8", "C.utf8": the library's own locale, not the user's.
  return name == "C" || name.starts_with("C.");
}

int DefaultFirstDayOfWeek() {
  const char* name = nullptr;
  // The first non-empty variable in this order names the locale, the same ranking the C library
  // uses.
  for (const char* var : {"LC_ALL", "LC_TIME", "LANG"})
    if (const char* v = std::getenv(var); v && *v) {
      name = v;
      break;
    }
  if (!name || LocaleNameSaysNothing(name)) return 1;
#ifdef __GLIBC__
  locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (!loc) return 1;
  // The first weekday comes as the single byte at the start of the returned string.
  int first = static_cast<unsigned char>(*nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, loc));
  // The week's reference date is an integer in the locale data, handed over as the pointer.
  const char* raw = nl_langinfo_l(_NL_TIME_WEEK_1STDAY, loc);
  long week1st = static_cast<long>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(raw)));
  freelocale(loc);
  return FirstDayOfWeekFromLocale(first, week1st);
#else
  return 1;
#endif
}

namespace {
struct Hsl {
  double h, s, l;
};

Hsl ToHsl(COLORREF c) {
  double r = RedOf(c) / 255.0, g = GreenOf(c) / 255.0, b = BlueOf(c) / 255.0;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  // Components run from 0 to 1; a grey (max equals min) keeps hue and saturation at 0.
  Hsl out{0, 0, (mx + mn) / 2};
  if (mx == mn) return out;
  double d = mx - mn;
  out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
  if (mx == r) out.h = (g - b) / d + (g < b ? 6 : 0);
  else if (mx == g) out.h = (b - r) / d + 2;
  else out.h = (r - g) / d + 4;
  out.h /= 6;
  return out;
}

double HueToRgb(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

COLORREF FromHsl(const Hsl& c) {
  double r = c.l, g = c.l, b = c.l;
  if (c.s != 0) {
    double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    double p = 2 * c.l - q;
    r = HueToRgb(p, q, c.h + 1.0 / 3);
    g = HueToRgb(p, q, c.h);
    b = HueToRgb(p, q, c.h - 1.0 / 3);
  }
  // Each channel is clamped to 0..1 before scaling, so rounding can never leave 0..255.
  auto to8 = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return MakeRgb(to8(r), to8(g), to8(b));
}
}  // namespace

COLORREF DarkerShade(COLORREF colour, COLORREF faceColour) {
  // Only the low 24 bits are compared and converted; anything above them is dropped.
  colour &= 0xFFFFFF;
  if (colour == 0xFFFFFF) return faceColour;
  Hsl c = ToHsl(colour);
  if (c.s != 1.0) {
    c.l *= 0.84;
  } else {
    c.h *= 0.84;
    c.l *= 0.95;
  }
  return FromHsl(c);
}

int WorkingHourOf(double hhmm) { return static_cast<int>(hhmm); }
int WorkingMinuteOf(double hhmm) {
  // The + 0.05 absorbs binary error: 9.30 - 9 is a little under 0.3, and times 100 gives about
  // 29.9999, which would truncate to 29 but becomes 30 here.
  return static_cast<int>((hhmm - static_cast<int>(hhmm)) * 100 + 0.05);
}

}  // namespace tolv
