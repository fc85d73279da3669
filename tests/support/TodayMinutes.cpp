#include "TodayMinutes.h"

#include <algorithm>

#include "platform/OleDateTime.h"

namespace tolv::testing {

namespace {
double DayFractionGone() {
  const COleDateTime now = COleDateTime::GetCurrentTime();
  return now.m_dt - now.Midnight().m_dt;
}
}  // namespace

long long MinutesLeftToday() { return static_cast<long long>((1.0 - DayFractionGone()) * 1440.0); }
long long MinutesSinceMidnight() { return static_cast<long long>(DayFractionGone() * 1440.0); }

long long LaterToday(long long minutes) { return std::min(minutes, MinutesLeftToday() / 2); }

long long EarlierToday(long long minutes) { return -std::min(minutes, MinutesSinceMidnight()); }

// A job of the day's first minute may start in this very minute, which is not late yet.
bool DayBegunJustNow() { return MinutesSinceMidnight() < 2; }

}  // namespace tolv::testing
