// Which drags of jobs go ahead, decided before anything moves, and how a drag that fails part way
// takes back what it did.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>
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

namespace {

// Job files kept as a map of path to start; a path listed in `failing` refuses to move or copy.
// A moved or copied job's name is rebuilt in capitals, as the shop's rename rebuilds the design
// field: "a@11 09" moved a day on is "A@12 09".
struct FakeDragFiles : IJobDragFiles {
  std::map<std::string, COleDateTime> files;
  std::set<std::string> failing;
  std::set<std::string> stuck;  // moves back from these paths fail, and so do removals
  std::vector<std::string> calls;

  std::string NameAt(const std::string& path, const COleDateTime& start) {
    std::string name = path.substr(0, path.find('@'));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name + "@" + start.Format("%d %H");
  }
  std::optional<std::string> MoveJob(const std::string& path, const COleDateTime& start) override {
    calls.push_back("move " + path);
    if (failing.count(path) || stuck.count(path) || !files.count(path)) return std::nullopt;
    files.erase(path);
    const std::string moved = NameAt(path, start);
    files[moved] = start;
    return moved;
  }
  bool MoveBack(const std::string& moved, const std::string& old, const COleDateTime& start) override {
    calls.push_back("back " + moved + " to " + old);
    if (stuck.count(moved) || !files.count(moved) || files.count(old)) return false;
    files.erase(moved);
    files[old] = start;
    return true;
  }
  std::optional<std::string> CopyJob(const std::string& path, const COleDateTime& start) override {
    calls.push_back("copy " + path);
    if (failing.count(path) || !files.count(path)) return std::nullopt;
    const std::string copy = NameAt(path, start) + " copy";
    files[copy] = start;
    if (failing.count("stuck copies")) stuck.insert(copy);
    return copy;
  }
  bool RemoveCopy(const std::string& path) override {
    calls.push_back("remove " + path);
    return !stuck.count(path) && files.erase(path) == 1;
  }
};

}  // namespace

TEST(JobDragTest, AFailedJobTakesBackWhatTheDragAlreadyDid) {
  const std::vector<DraggedJob> jobs = {Job("a@11 09", 11, 9), Job("b@11 10", 11, 10), Job("c@11 11", 11, 11)};
  const JobDragPlan plan = PlanJobDrag(jobs, COleDateTimeSpan(1, 0, 0, 0), D(10, 12));
  ASSERT_TRUE(plan.Accepted());
  auto fresh = [&] {
    FakeDragFiles files;
    for (const DraggedJob& job : jobs) files.files[job.jobFile] = job.start;
    return files;
  };
  const std::map<std::string, COleDateTime> before = fresh().files;

  {
    SCOPED_TRACE("every move goes through");
    FakeDragFiles files = fresh();
    EXPECT_EQ(CarryOutJobDrag(jobs, plan, false, files), JobDragOutcome::kDone);
    EXPECT_EQ(files.files.count("C@12 11"), 1u);
  }
  {
    SCOPED_TRACE("the third move fails: the first two go back to their very paths, the last one moved first");
    FakeDragFiles files = fresh();
    files.failing = {"c@11 11"};
    EXPECT_EQ(CarryOutJobDrag(jobs, plan, false, files), JobDragOutcome::kUndone);
    EXPECT_EQ(files.files, before);
    EXPECT_EQ(files.calls, (std::vector<std::string>{"move a@11 09", "move b@11 10", "move c@11 11",
                                                     "back B@12 10 to b@11 10", "back A@12 09 to a@11 09"}));
  }
  {
    SCOPED_TRACE("a move that cannot go back is said");
    FakeDragFiles files = fresh();
    files.failing = {"c@11 11"};
    files.stuck = {"A@12 09"};
    EXPECT_EQ(CarryOutJobDrag(jobs, plan, false, files), JobDragOutcome::kPartlyUndone);
    EXPECT_FALSE(JobDragOutcomeText(JobDragOutcome::kPartlyUndone, false).empty());
  }
  {
    SCOPED_TRACE("copies leave the originals, and a failed copy removes the ones made");
    FakeDragFiles files = fresh();
    EXPECT_EQ(CarryOutJobDrag(jobs, plan, true, files), JobDragOutcome::kDone);
    EXPECT_EQ(files.files.size(), 6u);
    files = fresh();
    files.failing = {"b@11 10"};
    EXPECT_EQ(CarryOutJobDrag(jobs, plan, true, files), JobDragOutcome::kUndone);
    EXPECT_EQ(files.files, before);
    files = fresh();
    files.failing = {"b@11 10", "stuck copies"};
    EXPECT_EQ(CarryOutJobDrag(jobs, plan, true, files), JobDragOutcome::kPartlyUndone);
  }
  EXPECT_TRUE(JobDragOutcomeText(JobDragOutcome::kDone, true).empty());
}
