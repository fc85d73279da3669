#include "planner/JobResize.h"

namespace tolv {
namespace {

const COleDateTimeSpan kOneDay(1, 0, 0, 0);

// A time built from its fields, `minute` minutes into `day` (past midnight: into the days after),
// so equal times compare equal however they were reached.
COleDateTime AtMinute(const COleDateTime& day, int minute, int second = 0) {
  COleDateTime d = day.Midnight();
  while (minute >= 1440) {
    d = (d + kOneDay).Midnight();
    minute -= 1440;
  }
  while (minute < 0) {
    d = (d - kOneDay).Midnight();
    minute += 1440;
  }
  return COleDateTime(d.GetYear(), d.GetMonth(), d.GetDay(), minute / 60, minute % 60, second);
}

int MinuteOfDay(const COleDateTime& t) { return t.GetHour() * 60 + t.GetMinute(); }

// Whole days from one midnight to another.
int DaysBetween(const COleDateTime& from, const COleDateTime& to) {
  const double days = (to.Midnight() - from.Midnight()).GetTotalDays();
  return static_cast<int>(days < 0 ? days - 0.5 : days + 0.5);
}

// The same time of day, `days` days on.
COleDateTime DaysOn(const COleDateTime& t, int days) {
  return AtMinute(t + COleDateTimeSpan(static_cast<long>(days), 0, 0, 0), MinuteOfDay(t), t.GetSecond());
}

}  // namespace

COleDateTime EdgeRowLine(const JobInterval& job, JobEdge edge, int minutesPerRow) {
  const int m = minutesPerRow > 0 ? minutesPerRow : 60;
  if (edge == JobEdge::kStart) return AtMinute(job.start, MinuteOfDay(job.start) / m * m);
  return AtMinute(job.finish, (MinuteOfDay(job.finish) + m - 1) / m * m);
}

std::optional<JobInterval> ResizeToRowLine(const JobInterval& job, JobEdge edge, const COleDateTime& line,
                                           int minutesPerRow, const COleDateTime& now) {
  const int m = minutesPerRow > 0 ? minutesPerRow : 60;
  const COleDateTime to = AtMinute(line, MinuteOfDay(line) / m * m);
  if (to == EdgeRowLine(job, edge, m)) return job;
  JobInterval pulled = job;
  if (edge == JobEdge::kFinish) {
    pulled.finish = to;
    // Held at the end of the start's row, and a finish pulled up never goes down: a job within one
    // row keeps its finish.
    if (pulled.finish <= job.start) {
      pulled.finish = AtMinute(job.start, MinuteOfDay(job.start) / m * m + m);
      if (to < job.finish && pulled.finish > job.finish) pulled.finish = job.finish;
    }
  } else {
    pulled.start = to;
    // Held at the start of the finish's last row, and a start pulled down never goes up.
    if (pulled.start >= job.finish) {
      const COleDateTime lastMinute = AtMinute(job.finish, MinuteOfDay(job.finish) - 1);
      pulled.start = AtMinute(lastMinute, MinuteOfDay(lastMinute) / m * m);
      if (to > job.start && pulled.start < job.start) pulled.start = job.start;
    }
    if (pulled.start < now) return std::nullopt;
  }
  return pulled;
}

std::optional<JobInterval> ResizeOverDay(const JobInterval& job, bool allDay, JobEdge edge, const COleDateTime& day,
                                         const COleDateTime& now) {
  const COleDateTime d = day.Midnight();
  JobInterval to = job;
  if (edge == JobEdge::kStart) {
    to.start = allDay ? d : DaysOn(job.start, DaysBetween(job.start, d));
    if (allDay ? to.start > job.finish : to.start >= job.finish) return std::nullopt;
    if (to.start < now) return std::nullopt;
  } else {
    // A timed job that ends at midnight is drawn up to the day before.
    const bool endsAtMidnight = !allDay && job.finish == job.finish.Midnight() && job.start < job.finish;
    const COleDateTime lastDay = endsAtMidnight ? (job.finish - kOneDay).Midnight() : job.finish.Midnight();
    to.finish = allDay ? d : DaysOn(job.finish, DaysBetween(lastDay, d));
    if (allDay ? to.finish < job.start : to.finish <= job.start) return std::nullopt;
  }
  if (to == job) return std::nullopt;
  return to;
}

}  // namespace tolv
