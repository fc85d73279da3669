#pragma once
// Dates and times as the shop's records store them: days since 30 December 1899 as a double, the
// fraction being the time of day, with a status. Before that day the integer part counts days back
// and the fraction still runs forward from that day's midnight (-1.25 is 29 December 1899, 06:00).
//
// Everything here is local calendar arithmetic: a day is always 24 hours and nothing passes through
// time_t, so a daylight-saving change can never move a job by an hour.
#include <cstdint>
#include <string>
#include <string_view>

namespace tolv {

class CArchive;

// The Gregorian calendar's rules, shared by every part that checks or counts calendar fields.
bool IsLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus : int32_t { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;
  explicit COleDateTimeSpan(double days) : m_span(days) {}
  COleDateTimeSpan(long days, int hours, int minutes, int seconds);

  void SetDateTimeSpan(long days, int hours, int minutes, int seconds);
  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }

  // Components of the span rounded to the nearest second; a negative span gives negative parts.
  long GetDays() const;
  long GetHours() const;    // 0..23 (or negative)
  long GetMinutes() const;  // 0..59
  long GetSeconds() const;  // 0..59
  double GetTotalDays() const { return m_span; }
  // Whole hours, minutes and seconds, rounded to the nearest second and then truncated.
  double GetTotalHours() const;
  double GetTotalMinutes() const;
  double GetTotalSeconds() const;

  COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
  COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
  COleDateTimeSpan operator-() const;
  COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
  COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }

  bool operator==(const COleDateTimeSpan& other) const;
  bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
  bool operator>(const COleDateTimeSpan& other) const { return other < *this; }
  bool operator<=(const COleDateTimeSpan& other) const { return !(other < *this); }
  bool operator>=(const COleDateTimeSpan& other) const { return !(*this < other); }

  double m_span = 0;
  DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
 public:
  enum DateTimeStatus : int32_t { valid = 0, invalid = 1, null = 2 };

  // The zero date (30 December 1899, 00:00), valid.
  COleDateTime() = default;
  // An OLE date value; outside 1 January 100 .. 31 December 9999 the date is invalid.
  explicit COleDateTime(double oleDate);
  // Invalid (and zero) when a field is out of range.
  COleDateTime(int year, int month, int day, int hour, int minute, int second);

  // The local date and time now, to the second.
  static COleDateTime GetCurrentTime();

  // Each returns 0 and leaves the date invalid when a field is out of range.
  int SetDateTime(int year, int month, int day, int hour, int minute, int second);
  int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
  int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }

  // Calendar fields, rounded to the nearest second; -1 when the date is not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
  int GetDayOfYear() const;  // 1 = 1 January

  // The same date at 00:00:00.
  COleDateTime Midnight() const;

  // strftime-style text ("%H:%M", "%d/%m/%Y", "%B %Y", "%a", "%p", ...) with the C library's current
  // locale for names; empty for a date that is not valid.
  std::string Format(std::string_view pattern) const;

  COleDateTime operator+(const COleDateTimeSpan& span) const;
  COleDateTime operator-(const COleDateTimeSpan& span) const;
  COleDateTimeSpan operator-(const COleDateTime& other) const;
  COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
  COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

  // Equal: same status and, when valid, the same value (two dates that are not valid never are,
  // unless both are null). The order compares the points in time.
  bool operator==(const COleDateTime& other) const;
  bool operator<(const COleDateTime& other) const;
  bool operator>(const COleDateTime& other) const { return other < *this; }
  bool operator<=(const COleDateTime& other) const { return !(other < *this); }
  bool operator>=(const COleDateTime& other) const { return !(*this < other); }

  // Archive form: the status as a 32-bit integer, then the value as an 8-byte double. A loaded
  // value that no valid date has (out of range, not a number) makes the date invalid.
  void Serialize(CArchive& ar);

  double m_dt = 0;
  DateTimeStatus m_status = valid;

 private:
  struct Fields {
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
  };
  bool GetFields(Fields& out) const;
};

}  // namespace tolv
