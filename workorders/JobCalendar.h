#pragma once
// The calendar a job file name speaks: Spanish weekday and month names without accents, a start
// given as plain local calendar fields, and the seconds count the network header carries.
#include <string>
#include <string_view>

namespace tolv {

// A job's start, local calendar time. Months 1..12, days 1..31, hours 0..23, minutes 0..59.
struct JobStart {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const JobStart&) const = default;
};

// Sunday first, as the C calendar-time structure numbers weekdays.
inline constexpr const char* kJobWeekdayNames[7] = {"Domingo", "Lunes",   "Martes", "Miercoles",
                                                    "Jueves",  "Viernes", "Sabado"};
inline constexpr const char* kJobMonthNames[12] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                                   "Mayo",       "Junio",   "Julio",     "Agosto",
                                                   "Septiembre", "Octubre", "Noviembre", "Diciembre"};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 0 = Sunday .. 6 = Saturday.
int WeekdayOf(int year, int month, int day);
// The start moved by a number of minutes (negative moves back), across days, months and years.
JobStart AddMinutes(const JobStart& start, long long minutes);

// The local date and time of the system clock.
JobStart LocalNow();

// Seconds from 1 January 1970 00:00, reading the local fields as if they were universal time;
// 1 for years outside 1970..2099.
long long SecondsSince1970(int year, int month, int day, int hour, int minute, int second);

// "Lunes 05 Enero 2009_14 30_": the date and time fields of a job file name with their "_".
std::string FormatJobDateTime(const JobStart& start);
// "05 Enero 2009": the date line of the network header.
std::string FormatJobDateText(const JobStart& start);
// "09 05_": the time of day as the header writes it.
std::string FormatJobTimeText(const JobStart& start);

// 1 for "Enero" .. 12 for "Diciembre", whatever the case; 0 for any other word.
int JobMonthNumber(std::string_view monthName);

}  // namespace tolv
