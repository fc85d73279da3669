#pragma once
// Minutes from now for a test's job that must start today, whatever the hour the test runs at.
// Today's planner, the late-job shift and the pending list all work on today's jobs: a job filed
// "two hours ahead" at ten at night, or "an hour ago" just after midnight, stands on another day.

namespace tolv::testing {

// Whole minutes left until midnight, and gone since it.
long long MinutesLeftToday();
long long MinutesSinceMidnight();

// `minutes` ahead, or fewer where today ends sooner: half of what is left of the day, so the start
// stays ahead of now (and does not turn late) while a test runs. Tests using it skip the day's last
// minutes (PopulatedShop::DayEndsSoon).
long long LaterToday(long long minutes);

// `minutes` back (as a negative offset), or only as far back as midnight.
long long EarlierToday(long long minutes);

// Whether the day began too few minutes ago for a job earlier today that is late already.
bool DayBegunJustNow();

}  // namespace tolv::testing
