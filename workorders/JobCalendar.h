#pragma once
// The calendar a job file name speaks: Spanish weekday and month names without accents, and the
// seconds count the network header carries. Dates are the core's one date type, COleDateTime, so
// moving a job is plain local calendar arithmetic and a daylight-saving change cannot shift it.
#include <string>
#include <string_view>

#include "platform/OleDateTime.h"

namespace tolv {

// Sunday first, as the C calendar-time structure numbers weekdays.
inline constexpr const char* kJobWeekdayNames[7] = {"Domingo", "Lunes",   "Martes", "Miercoles",
                                                    "Jueves",  "Viernes", "Sabado"};
inline constexpr const char* kJobMonthNames[12] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                                   "Mayo",       "Junio",   "Julio",     "Agosto",
                                                   "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// "Lunes", "Enero"; empty for a date that is not valid.
std::string_view JobWeekdayName(const COleDateTime& date);
std::string_view JobMonthName(const COleDateTime& date);

// The date moved by a number of minutes (negative moves back), on the local calendar.
COleDateTime AddMinutes(const COleDateTime& start, long long minutes);

// Seconds from 1 January 1970 00:00, reading the local fields as if they were universal time;
// 1 for years outside 1970..2099 or a month outside 1..12. Days, hours, minutes and seconds are
// counted as given.
long long SecondsSince1970(int year, int month, int day, int hour, int minute, int second);
long long SecondsSince1970(const COleDateTime& local);

// "Lunes 05 Enero 2009_14 30_": the date and time fields of a job file name with their "_".
// Empty for a date that is not valid.
std::string FormatJobDateTime(const COleDateTime& start);
// "05 Enero 2009": the date line of the network header.
std::string FormatJobDateText(const COleDateTime& start);
// "09 05_": the time of day as the header writes it.
std::string FormatJobTimeText(const COleDateTime& start);

// 1 for "Enero" .. 12 for "Diciembre", whatever the case; 0 for any other word.
int JobMonthNumber(std::string_view monthName);

}  // namespace tolv
