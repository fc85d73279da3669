#pragma once
// The planner's time helpers: time scales, week starts, the locale's clock, rounding, which days a
// job covers, and the darker shade of the background outside working hours. Every view, the
// control and the printers share them.
#include <string>
#include <string_view>

#include "platform/ColorRef.h"
#include "platform/OleDateTime.h"

namespace tolv {

class CBCGPAppointment2;

// Minutes of one row for a time-scale index: 1: 30, 2: 20, 3: 15, 4: 10, 5: 6, 6: 5, else 60.
int MinutesPerTimeScale(int index);
// The date minus ((day of week - first weekday + 7) mod 7) days; both count 1 Sunday .. 7 Saturday.
COleDateTime StartOfWeek(const COleDateTime& date, int firstWeekday);
// The locale's clock: true for a 24-hour clock.
bool Is24HourClock();
// The locale's AM or PM designator (at most 10 characters).
std::string GetAmPmText(bool am);
// Halves go up (2.5 -> 3, -2.5 -> -2), as the planner's pixel maths always rounded.
int RoundToInt(double x);
// An all-day job covers its start day to its finish day; a timed job covers a day when it starts
// on or before it and finishes after its midnight, or when it starts that day and finishes at
// exactly that midnight.
bool AppointmentCoversDate(const CBCGPAppointment2& app, const COleDateTime& date);
bool IsSameDay(const COleDateTime& a, const COleDateTime& b);

// The first day of the week (0 Sunday .. 6 Saturday) the user's locale names; Monday when it
// names none. `firstWeekday` and `week1stDay` are the C library's locale values (1 Sunday .. 7,
// and the day number of its reference date), 0 when unknown.
int FirstDayOfWeekFromLocale(int firstWeekday, long week1stDay);
// The library's own locales ("C", "POSIX", "C.UTF-8") are no user's choice: they say nothing.
bool LocaleNameSaysNothing(std::string_view name);
int DefaultFirstDayOfWeek();

// The background outside working hours: white becomes the face colour; any other colour loses
// lightness (x0.84), or, when fully saturated, hue (x0.84) and lightness (x0.95).
COLORREF DarkerShade(COLORREF colour, COLORREF faceColour);

// The first working hour's whole hour and minutes, from its H.MM form (9.30 is 9:30).
int WorkingHourOf(double hhmm);
int WorkingMinuteOf(double hhmm);

}  // namespace tolv
