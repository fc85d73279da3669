#include "platform/OleDateTime.h"

#include <cmath>
#include <ctime>

#include "platform/Archive.h"

namespace tolv {
namespace {

constexpr double kMinDate = -657434.0;            // 1 January 100
constexpr double kMaxDate = 2958465.999988426;    // 31 December 9999, 23:59:59
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kEpochDays = -25569;  // 30 December 1899 counted from 1 January 1970

// Days from 1 January 1970 in the proleptic Gregorian calendar (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The OLE form runs its fraction forward from the day even for negative days; the linear form is a
// plain count of days that arithmetic and comparison can use.
double LinearFromOle(double ole) {
  if (ole >= 0) return ole;
  double day = std::ceil(ole);
  return day - (ole - day);
}
double OleFromLinear(double linear) {
  if (linear >= 0) return linear;
  double day = std::floor(linear);
  return day + (day - linear);
}

bool InRange(double ole) { return ole >= kMinDate && ole <= kMaxDate; }  // false for NaN

// Whole seconds from the zero date, rounded to the nearest second.
int64_t SecondsOf(double ole) { return std::llround(LinearFromOle(ole) * kSecondsPerDay); }

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

COleDateTime Invalid() {
  COleDateTime dt;
  dt.m_status = COleDateTime::invalid;
  return dt;
}

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// --- COleDateTimeSpan ----------------------------------------------------------------------------

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds) {
  SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds) {
  m_span = days + (hours * 3600.0 + minutes * 60.0 + seconds) / kSecondsPerDay;
  m_status = valid;
}

namespace {
int64_t SpanSeconds(double span) {
  return std::isfinite(span) ? std::llround(span * kSecondsPerDay) : 0;
}
}  // namespace

long COleDateTimeSpan::GetDays() const { return static_cast<long>(SpanSeconds(m_span) / kSecondsPerDay); }
long COleDateTimeSpan::GetHours() const { return static_cast<long>(SpanSeconds(m_span) % kSecondsPerDay / 3600); }
long COleDateTimeSpan::GetMinutes() const { return static_cast<long>(SpanSeconds(m_span) % 3600 / 60); }
long COleDateTimeSpan::GetSeconds() const { return static_cast<long>(SpanSeconds(m_span) % 60); }
double COleDateTimeSpan::GetTotalHours() const { return static_cast<double>(SpanSeconds(m_span) / 3600); }
double COleDateTimeSpan::GetTotalMinutes() const { return static_cast<double>(SpanSeconds(m_span) / 60); }
double COleDateTimeSpan::GetTotalSeconds() const { return static_cast<double>(SpanSeconds(m_span)); }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const {
  COleDateTimeSpan r(m_span + other.m_span);
  if (m_status != valid || other.m_status != valid)
    r.m_status = (m_status == null || other.m_status == null) ? null : invalid;
  return r;
}
COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const { return *this + -other; }
COleDateTimeSpan COleDateTimeSpan::operator-() const {
  COleDateTimeSpan r(-m_span);
  r.m_status = m_status;
  return r;
}
bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const {
  return m_status == other.m_status && m_span == other.m_span;
}

// --- COleDateTime --------------------------------------------------------------------------------

COleDateTime::COleDateTime(double oleDate) : m_dt(oleDate) {
  if (!InRange(oleDate)) m_status = invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    m_dt = 0;
    m_status = invalid;
    return 0;
  }
  double days = static_cast<double>(DaysFromCivil(year, month, day) - kEpochDays);
  double fraction = (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay;
  m_dt = days >= 0 ? days + fraction : days - fraction;
  m_status = valid;
  return 1;
}

COleDateTime COleDateTime::GetCurrentTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
}

bool COleDateTime::GetFields(Fields& f) const {
  if (m_status != valid || !InRange(m_dt)) return false;
  int64_t seconds = SecondsOf(m_dt);
  int64_t days = FloorDiv(seconds, kSecondsPerDay);
  int64_t inDay = seconds - days * kSecondsPerDay;
  CivilFromDays(days + kEpochDays, f.year, f.month, f.day);
  f.hour = static_cast<int>(inDay / 3600);
  f.minute = static_cast<int>(inDay % 3600 / 60);
  f.second = static_cast<int>(inDay % 60);
  // The zero date was a Saturday (7).
  f.dayOfWeek = static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
  f.dayOfYear = static_cast<int>(days + kEpochDays - DaysFromCivil(f.year, 1, 1)) + 1;
  return true;
}

int COleDateTime::GetYear() const { Fields f; return GetFields(f) ? f.year : -1; }
int COleDateTime::GetMonth() const { Fields f; return GetFields(f) ? f.month : -1; }
int COleDateTime::GetDay() const { Fields f; return GetFields(f) ? f.day : -1; }
int COleDateTime::GetHour() const { Fields f; return GetFields(f) ? f.hour : -1; }
int COleDateTime::GetMinute() const { Fields f; return GetFields(f) ? f.minute : -1; }
int COleDateTime::GetSecond() const { Fields f; return GetFields(f) ? f.second : -1; }
int COleDateTime::GetDayOfWeek() const { Fields f; return GetFields(f) ? f.dayOfWeek : -1; }
int COleDateTime::GetDayOfYear() const { Fields f; return GetFields(f) ? f.dayOfYear : -1; }

COleDateTime COleDateTime::Midnight() const {
  Fields f;
  if (!GetFields(f)) return *this;
  return COleDateTime(f.year, f.month, f.day, 0, 0, 0);
}

std::string COleDateTime::Format(std::string_view pattern) const {
  Fields f;
  if (!GetFields(f) || pattern.empty()) return {};
  std::tm tm{};
  tm.tm_year = f.year - 1900;
  tm.tm_mon = f.month - 1;
  tm.tm_mday = f.day;
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  tm.tm_wday = f.dayOfWeek - 1;
  tm.tm_yday = f.dayOfYear - 1;
  tm.tm_isdst = -1;
  std::string format(pattern);
  std::string out(64 + format.size() * 8, '\0');
  for (;;) {
    size_t n = std::strftime(out.data(), out.size(), format.c_str(), &tm);
    if (n > 0 || out.size() > 4096 + format.size() * 64) {
      out.resize(n);
      return out;
    }
    out.resize(out.size() * 2);
  }
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  if (m_status == null || span.m_status == COleDateTimeSpan::null) {
    COleDateTime r;
    r.m_status = null;
    return r;
  }
  if (m_status != valid || span.m_status != COleDateTimeSpan::valid) return Invalid();
  COleDateTime r(OleFromLinear(LinearFromOle(m_dt) + span.m_span));
  return r.m_status == valid ? r : Invalid();
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const { return *this + -span; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
  COleDateTimeSpan r(LinearFromOle(m_dt) - LinearFromOle(other.m_dt));
  if (m_status != valid || other.m_status != valid)
    r.m_status = (m_status == null || other.m_status == null) ? COleDateTimeSpan::null
                                                              : COleDateTimeSpan::invalid;
  return r;
}

bool COleDateTime::operator==(const COleDateTime& other) const {
  if (m_status != other.m_status) return false;
  if (m_status == valid) return m_dt == other.m_dt;
  return m_status == null;
}

bool COleDateTime::operator<(const COleDateTime& other) const {
  return LinearFromOle(m_dt) < LinearFromOle(other.m_dt);
}

void COleDateTime::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteInt(m_status);
    ar.WriteDouble(m_dt);
    return;
  }
  int32_t status = ar.ReadInt();
  m_dt = ar.ReadDouble();
  m_status = status == valid || status == null ? static_cast<DateTimeStatus>(status) : invalid;
  if (m_status == valid && !InRange(m_dt)) m_status = invalid;
}

}  // namespace tolv
