// Which drags of jobs go ahead, decided before anything moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/JobDrag.h"

using namespace tolv;

namespace {

COleDateTime D(int d, int h) { return COleDateTime(2026, 5, d, h, 0, 0); }
DraggedJob Job(const std::string& file, int d, int h, bool sent = false) { return {file, D(d, h), sent}; }

struct DragCase {
  const char* name;
  std::vector<DraggedJob> jobs;
  double shiftDays;
  JobDragRefusal refusal;
};

}  // namespace

TEST(JobDragTest, RefusesWholeDragOrShiftsEveryJobBySameSpan) {
  const COleDateTime now = D(10, 12);
  const std::vector<DragCase> cases = {
      {"one job a day later", {Job("a.job", 11, 9)}, 1.0, JobDragRefusal::kNone},
      {"two jobs an hour earlier", {Job("a.job", 11, 9), Job("b.job", 12, 15)}, -1.0 / 24, JobDragRefusal::kNone},
      {"nothing dragged", {}, 1.0, JobDragRefusal::kNothingDragged},
      {"dropped where taken", {Job("a.job", 11, 9)}, 0.0, JobDragRefusal::kNoMove},
      {"a sent job among pending ones", {Job("a.job", 11, 9), Job("b.job", 11, 10, true)}, 1.0,
       JobDragRefusal::kSentJob},
      {"a job without a file", {Job("", 11, 9)}, 1.0, JobDragRefusal::kNoJobFile},
      {"two entries for one file", {Job("a.job", 11, 9), Job("a.job", 12, 9)}, 1.0, JobDragRefusal::kSameFile},
      {"one of two lands in the past", {Job("a.job", 11, 9), Job("b.job", 10, 13)}, -2.0 / 24,
       JobDragRefusal::kIntoPast},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    const JobDragPlan plan = PlanJobDrag(c.jobs, COleDateTimeSpan(c.shiftDays), now);
    EXPECT_EQ(plan.refusal, c.refusal);
    if (c.refusal != JobDragRefusal::kNone) {
      EXPECT_TRUE(plan.newStarts.empty());
      EXPECT_FALSE(JobDragRefusalText(c.refusal).empty());
      continue;
    }
    ASSERT_EQ(plan.newStarts.size(), c.jobs.size());
    for (size_t i = 0; i < c.jobs.size(); ++i)
      EXPECT_EQ(plan.newStarts[i], c.jobs[i].start + COleDateTimeSpan(c.shiftDays));
  }
}
