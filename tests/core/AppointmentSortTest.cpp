#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "planner/Appointment.h"
#include "planner/AppointmentSort.h"

using namespace tolv;

namespace {
COleDateTime At(int day, int hour, int minute = 0) { return COleDateTime(2026, 6, day, hour, minute, 0); }

std::unique_ptr<CBCGPAppointmentDemo> Job(COleDateTime start, COleDateTime finish, const char* text,
                                          bool allDay = false) {
  auto job = std::make_unique<CBCGPAppointmentDemo>(start, finish, text);
  job->SetAllDay(allDay);
  return job;
}
}  // namespace

TEST(AppointmentSort, RulesInOrder) {
  struct Case {
    const char* rule;
    std::unique_ptr<CBCGPAppointmentDemo> first, second;
  };
  Case cases[] = {
      {"long job first on the same day: all-day", Job(At(1, 0), At(1, 0), "b", true), Job(At(1, 8), At(1, 9), "a")},
      {"long job first on the same day: 24 hours", Job(At(1, 10), At(2, 10), "b"), Job(At(1, 8), At(1, 9), "a")},
      {"on different days the start decides", Job(At(1, 8), At(1, 9), "b"), Job(At(2, 0), At(2, 0), "a", true)},
      {"earlier start", Job(At(1, 8), At(1, 9), "z"), Job(At(1, 8, 1), At(1, 12), "a")},
      {"equal starts: longer first", Job(At(1, 8), At(1, 11), "z"), Job(At(1, 8), At(1, 9), "a")},
      {"same first letter: case-sensitive", Job(At(1, 8), At(1, 9), "Abd"), Job(At(1, 8), At(1, 9), "abc")},
      {"different first letters: ignoring case", Job(At(1, 8), At(1, 9), "abc"), Job(At(1, 8), At(1, 9), "Bcd")},
      {"an empty description first", Job(At(1, 8), At(1, 9), ""), Job(At(1, 8), At(1, 9), "a")},
      {"accented first letters match ignoring case", Job(At(1, 8), At(1, 9), "Ñb"), Job(At(1, 8), At(1, 9), "ña")},
      // Windows-1252 puts Œ (0x8C) before Á (0xC1); their UTF-8 bytes run the other way.
      {"the code page's order, not UTF-8's", Job(At(1, 8), At(1, 9), "œuvre"), Job(At(1, 8), At(1, 9), "Ábaco")},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_TRUE(AppointmentSortsBefore(*c.first, *c.second));
    EXPECT_FALSE(AppointmentSortsBefore(*c.second, *c.first));
    EXPECT_FALSE(AppointmentSortsBefore(*c.first, *c.first));
    std::vector<CBCGPAppointment2*> v = {c.second.get(), c.first.get()};
    SortAppointments(v);
    EXPECT_EQ(v[0], c.first.get());
  }
}

TEST(AppointmentSort, SortsAnyNumberWithoutLimits) {
  // Many equal keys and a descending run: the worst shapes for a partitioning sort.
  std::vector<std::unique_ptr<CBCGPAppointmentDemo>> jobs;
  for (int i = 0; i < 6000; ++i) {
    int minute = (6000 - i) % 1440;
    jobs.push_back(Job(At(1, minute / 60, minute % 60), At(1, 23, 59), i % 3 ? "same" : "Same"));
  }
  std::vector<CBCGPAppointment2*> v;
  for (auto& j : jobs) v.push_back(j.get());
  SortAppointments(v);
  for (size_t i = 1; i < v.size(); ++i) ASSERT_FALSE(AppointmentSortsBefore(*v[i], *v[i - 1])) << i;
}
