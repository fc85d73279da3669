// Which drags of jobs go ahead, decided before anything moves, how a drag that fails part way
// takes back what it did, and how jobs dropped over a day view's band or cells change kind.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "planner/Appointment.h"
#include "planner/JobDrag.h"
#include "planner/PlannerModel.h"

using namespace tolv;

namespace {

// Builds a time on day d at hour h, minutes zero, in one fixed month; the first test's now is
// D(10, 12), noon of the 10th.
COleDateTime D(int d, int h) { return COleDateTime(2026, 5, d, h, 0, 0); }
// Only the file, start and sent flag are set; the rest of the DraggedJob keeps its defaults.
DraggedJob Job(const std::string& file, int d, int h, bool sent = false) {
  DraggedJob job;
  job.jobFile = file;
  job.start = D(d, h);
  job.sent = sent;
  return job;
}

// One planning case: the jobs dragged together, the shift in days (a fraction is part of a day, so
// -1.0 / 24 is an hour earlier), and the refusal PlanJobDrag must give.
struct DragCase {
  const char* name;
  std::vector<DraggedJob> jobs;
  double shiftDays;
  JobDragRefusal refusal;
};

}  // namespace

// PlanJobDrag either refuses the whole drag with one reason, or gives every job its own start plus
// the same shift.
TEST(JobDragTest, RefusesWholeDragOrShiftsEveryJobBySameSpan) {
  // With now at noon of the 10th, "one of two lands in the past" refuses: b at 13:00 of the 10th
  // shifted two hours back lands at 11:00, before now, though a lands safely at 07:00 of the 11th.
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
    // COleDateTimeSpan built from a double counts whole days, so 1.0 is one day and -1.0 / 24 is
    // minus one hour.
    const JobDragPlan plan = PlanJobDrag(c.jobs, COleDateTimeSpan(c.shiftDays), now);
    EXPECT_EQ(plan.refusal, c.refusal);
    // A refused plan carries no new starts and a refusal text that is not empty, so the caller has
    // something to show.
    if (c.refusal != JobDragRefusal::kNone) {
      EXPECT_TRUE(plan.newStarts.empty());
      EXPECT_FALSE(JobDragRefusalText(c.refusal).empty());
      continue;
    }
    // newStarts runs parallel to the jobs, index for index.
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
  // Each call is recorded in the order made, so a test can check both which undo steps ran and
  // their order.
  std::vector<std::string> calls;

  // Takes the part before '@' (the whole path when there is none), in capitals, then '@' and the
  // new day and hour: "b@11 10" moved to the 12th at 10 becomes "B@12 10".
  std::string NameAt(const std::string& path, const COleDateTime& start) {
    std::string name = path.substr(0, path.find('@'));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name + "@" + start.Format("%d %H");
  }
  // Fails for a failing, stuck or unknown path and then leaves the map as it was; otherwise the
  // entry moves to its new name with its new start.
  std::optional<std::string> MoveJob(const std::string& path, const COleDateTime& start) override {
    calls.push_back("move " + path);
    if (failing.count(path) || stuck.count(path) || !files.count(path)) return std::nullopt;
    files.erase(path);
    const std::string moved = NameAt(path, start);
    files[moved] = start;
    return moved;
  }
  // Refuses when the moved file is stuck or gone, or when the old path is taken again, so an undo
  // never overwrites an entry.
  bool MoveBack(const std::string& moved, const std::string& old, const COleDateTime& start) override {
    calls.push_back("back " + moved + " to " + old);
    if (stuck.count(moved) || !files.count(moved) || files.count(old)) return false;
    files.erase(moved);
    files[old] = start;
    return true;
  }
  // The original stays and a "<new name> copy" entry is added; when "stuck copies" is listed as
  // failing, every copy made is marked stuck, so removing it later fails.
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
    // True only when the copy is not stuck and exactly one entry was erased.
    return !stuck.count(path) && files.erase(path) == 1;
  }
};

}  // namespace

TEST(JobDragTest, AFailedJobTakesBackWhatTheDragAlreadyDid) {
  // Three jobs at 09:00, 10:00 and 11:00 of the 11th, shifted one day with now at noon of the
  // 10th, so the plan is accepted.
  const std::vector<DraggedJob> jobs = {Job("a@11 09", 11, 9), Job("b@11 10", 11, 10), Job("c@11 11", 11, 11)};
  const JobDragPlan plan = PlanJobDrag(jobs, COleDateTimeSpan(1, 0, 0, 0), D(10, 12));
  ASSERT_TRUE(plan.Accepted());
  // Each scope starts from a fresh set of files, with every job's file at its own start; `before`
  // is that starting state.
  auto fresh = [&] {
    FakeDragFiles files;
    for (const DraggedJob& job : jobs) files.files[job.jobFile] = job.start;
    return files;
  };
  const std::map<std::string, COleDateTime> before = fresh().files;

  {
    SCOPED_TRACE("every move goes through");
    FakeDragFiles files = fresh();
    // The third argument false asks for moves: "c@11 11" ends up as "C@12 11".
    EXPECT_EQ(CarryOutJobDrag(jobs, plan, false, files), JobDragOutcome::kDone);
    EXPECT_EQ(files.files.count("C@12 11"), 1u);
  }
  {
    SCOPED_TRACE("the third move fails: the first two go back to their very paths, the last one moved first");
    FakeDragFiles files = fresh();
    files.failing = {"c@11 11"};
    // The moves of a and b went through before c failed; the undo walks them in reverse, b first,
    // then a.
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
    // B goes back but A is stuck, so the drag is left half undone and says so.
    EXPECT_EQ(CarryOutJobDrag(jobs, plan, false, files), JobDragOutcome::kPartlyUndone);
    EXPECT_FALSE(JobDragOutcomeText(JobDragOutcome::kPartlyUndone, false).empty());
  }
  {
    SCOPED_TRACE("copies leave the originals, and a failed copy removes the ones made");
    FakeDragFiles files = fresh();
    EXPECT_EQ(CarryOutJobDrag(jobs, plan, true, files), JobDragOutcome::kDone);
    // Three originals plus three copies.
    EXPECT_EQ(files.files.size(), 6u);
    files = fresh();
    files.failing = {"b@11 10"};
    // A's copy is made, b's copy fails, and A's copy is removed again, leaving the files as they
    // started.
    EXPECT_EQ(CarryOutJobDrag(jobs, plan, true, files), JobDragOutcome::kUndone);
    EXPECT_EQ(files.files, before);
    files = fresh();
    files.failing = {"b@11 10", "stuck copies"};
    // A's copy is stuck, so its removal fails after b's copy fails.
    EXPECT_EQ(CarryOutJobDrag(jobs, plan, true, files), JobDragOutcome::kPartlyUndone);
  }
  // A drag that went through needs no message.
  EXPECT_TRUE(JobDragOutcomeText(JobDragOutcome::kDone, true).empty());
}

namespace {

// A second fixed month, with minutes, for the tests of drops and kinds.
COleDateTime At(int d, int h, int min = 0) { return COleDateTime(2040, 3, d, h, min, 0); }

// A timed job that finishes its sewing minutes after its start, with both flags false.
DraggedJob Timed(const std::string& file, int d, int h, int minutes) {
  DraggedJob job{file, At(d, h), false, At(d, h) + COleDateTimeSpan(0, 0, minutes, 0), false, minutes};
  return job;
}
// An all-day job: start and finish both at midnight of day d, the fifth field true, its sewing
// minutes kept apart from its shown length.
DraggedJob AllDay(const std::string& file, int d, long long sewingMinutes) {
  return DraggedJob{file, At(d, 0), false, At(d, 0), true, sewingMinutes};
}

}  // namespace

// LandingOf decides the start, finish and kind a job takes from the drop's shift, area and the
// time under the pointer.
TEST(JobDragTest, TheBandMakesAllDayJobsAndTheCellsTimedOnes) {
  struct Case {
    const char* name;
    DraggedJob job;
    JobDrop drop;
    JobShape want;
  };
  const COleDateTimeSpan day(1, 0, 0, 0);
  // Worked case: the 1500-minute job (25 hours) stays timed over the band and moves by the day,
  // from 10:00 of the 7th to 10:00 of the 8th, finishing 25 hours later at 11:00 of the 9th; the
  // 1439-minute job shifted two hours runs from 12:00 of the 7th to 11:59 of the 8th.
  const Case cases[] = {
      {"a timed job over the band: all day on the day under the pointer", Timed("a", 7, 10, 60),
       {day, DropArea::kAllDayBand, At(8, 0)}, {At(8, 0), At(8, 0), true}},
      {"a day or more is drawn in the band already and keeps its kind", Timed("a", 7, 10, 1500),
       {day, DropArea::kAllDayBand, At(8, 0)}, {At(8, 10), At(9, 11), false}},
      {"an all-day job over the cells: timed at the drop time, its sewing time long", AllDay("a", 7, 90),
       {COleDateTimeSpan(1.5), DropArea::kTimeCells, At(8, 14)}, {At(8, 14), At(8, 15, 30), false}},
      {"an all-day job over the band stays one", AllDay("a", 7, 90), {day, DropArea::kAllDayBand, At(8, 0)},
       {At(8, 0), At(8, 0), true}},
      {"a 24-hour job over the cells: timed at the drop time, its sewing time long",
       DraggedJob{"a", At(7, 10), false, At(8, 10), false, 90},
       {COleDateTimeSpan(1, 4, 0, 0), DropArea::kTimeCells, At(8, 14)}, {At(8, 14), At(8, 15, 30), false}},
      {"a job longer than a day over the cells: timed as well", DraggedJob{"a", At(7, 10), false, At(9, 16), false, 45},
       {COleDateTimeSpan(0, 3, 0, 0), DropArea::kTimeCells, At(7, 13)}, {At(7, 13), At(7, 13, 45), false}},
      {"a file that says a day or more: from the drop time, as long as the file says (in the band still)",
       DraggedJob{"a", At(7, 10), false, At(8, 12), false, 1560},
       {COleDateTimeSpan(1, 4, 0, 0), DropArea::kTimeCells, At(8, 14)}, {At(8, 14), At(9, 16), false}},
      {"an all-day job whose file says a day or more: the same", AllDay("a", 7, 1440),
       {COleDateTimeSpan(1.5), DropArea::kTimeCells, At(8, 12)}, {At(8, 12), At(9, 12), false}},
      {"a job just short of a day over the cells moves by the shift", Timed("a", 7, 10, 1439),
       {COleDateTimeSpan(0, 2, 0, 0), DropArea::kTimeCells, At(7, 12)}, {At(7, 12), At(8, 11, 59), false}},
      {"a timed job over the cells moves by the shift", Timed("a", 7, 10, 60),
       {COleDateTimeSpan(0, 2, 0, 0), DropArea::kTimeCells, At(7, 12)}, {At(7, 12), At(7, 13), false}},
      {"the week and month views change no kind", Timed("a", 7, 10, 60), {day, DropArea::kDays, At(8, 0)},
       {At(8, 10), At(8, 11), false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JobShape got = LandingOf(c.job, c.drop);
    // Compared as text to the minute, so seconds left over from double arithmetic do not count.
    EXPECT_EQ(got.start.Format("%d %H:%M"), c.want.start.Format("%d %H:%M"));
    EXPECT_EQ(got.finish.Format("%d %H:%M"), c.want.finish.Format("%d %H:%M"));
    EXPECT_EQ(got.allDay, c.want.allDay);
  }

  // Over its own day's band a job stays where it is but becomes all-day: that is a move. Its file
  // takes the day's midnight, so today's band, whose midnight has passed, is the past.
  const DraggedJob midnight = Timed("a", 8, 0, 60);
  // The midnight job over its own band with no shift still turns all-day, so the plan accepts it
  // as a move; with now on the 1st, midnight of the 8th is not past.
  EXPECT_TRUE(PlanJobDrag({midnight}, JobDrop{COleDateTimeSpan(), DropArea::kAllDayBand, At(8, 0)}, At(1, 0)).Accepted());
  // The same drop over the cells changes neither time nor kind, so it is no move.
  EXPECT_EQ(PlanJobDrag({midnight}, JobDrop{COleDateTimeSpan(), DropArea::kTimeCells, At(8, 0)}, At(1, 0)).refusal,
            JobDragRefusal::kNoMove);
  // A 15:00 job on the 8th dropped on that day's band would take midnight of the 8th, before now
  // at 12:00, so it is refused as the past.
  EXPECT_EQ(PlanJobDrag({Timed("a", 8, 15, 60)}, JobDrop{COleDateTimeSpan(), DropArea::kAllDayBand, At(8, 0)}, At(8, 12))
                .refusal,
            JobDragRefusal::kIntoPast);
}

namespace {

// The shop's files as the real rename leaves them: the job's file takes its new start in its name
// and the planner's job follows, keeping its length. A file listed in `failing` does not move.
struct PlannerFiles : IJobDragFiles {
  // Held by reference: the planner must outlive these files.
  CPlannerModel& planner;
  std::set<std::string> failing;
  explicit PlannerFiles(CPlannerModel& p) : planner(p) {}
  // The new path appends ">" and the new day and time; the job keeps its length, and the planner
  // is told the start it had before, so it can file the job again under its new day.
  std::optional<std::string> MoveJob(const std::string& path, const COleDateTime& start) override {
    CBCGPAppointment2* job = planner.FindAppointmentByJobFile(path);
    if (!job || failing.count(path)) return std::nullopt;
    const std::string moved = path + ">" + start.Format("%d %H:%M");
    const COleDateTime filed = job->GetStart();
    job->SetInterval(start, start + (job->GetFinish() - job->GetStart()));
    job->SetJobFile(moved);
    planner.UpdateAppointment(job, filed, false, false);
    return moved;
  }
  // A one-job drag never needs these: when its only move fails nothing has moved, so the failing
  // overrides stay unused.
  bool MoveBack(const std::string&, const std::string&, const COleDateTime&) override { return false; }
  std::optional<std::string> CopyJob(const std::string&, const COleDateTime&) override { return std::nullopt; }
  bool RemoveCopy(const std::string&) override { return false; }
};

}  // namespace

TEST(JobDragTest, AJobChangingKindTakesItsShapeAndItsFileFollowsItsStart) {
  CPlannerModel planner;
  // The planner shows the 7th to the 9th, where every drop below lands.
  planner.SetDateInterval(At(7, 0), At(9, 0));
  auto* job = new CBCGPAppointmentDemo(At(7, 10), At(7, 11), "A");
  job->SetJobFile("a");
  // One hour of sewing: the length the job takes when it turns timed again.
  job->SetHours(1);  // its sewing time
  ASSERT_TRUE(planner.AddAppointment(job));
  PlannerFiles files(planner);

  // The dragged jobs are read from the appointment on each drop, so every plan starts from the
  // job's present kind, times and file; now is the 1st, so no drop is in the past.
  auto drop = [&](const JobDrop& d) {
    const std::vector<CBCGPAppointment2*> apps{job};
    const std::vector<DraggedJob> jobs = DraggedJobsOf(apps);
    const JobDragPlan plan = PlanJobDrag(jobs, d, At(1, 0));
    EXPECT_TRUE(plan.Accepted());
    return MoveJobsInPlanner(planner, apps, jobs, plan, files);
  };
  // Over the band of the 8th: an all-day job of that day, its file named for that day's midnight.
  EXPECT_EQ(drop({COleDateTimeSpan(1, 0, 0, 0), DropArea::kAllDayBand, At(8, 0)}), JobDragOutcome::kDone);
  EXPECT_TRUE(job->IsAllDay());
  EXPECT_EQ(job->GetStart(), At(8, 0));
  EXPECT_EQ(job->GetFinish(), At(8, 0));
  // MoveJob named the file for midnight of the 8th, the start the band gave it.
  EXPECT_EQ(job->GetJobFile(), "a>08 00:00");

  // Back over the cells at 14:30 of the 9th: a timed job as long as its sewing time.
  EXPECT_EQ(drop({COleDateTimeSpan(1, 14, 30, 0), DropArea::kTimeCells, At(9, 14, 30)}), JobDragOutcome::kDone);
  EXPECT_FALSE(job->IsAllDay());
  EXPECT_EQ(job->GetStart(), At(9, 14, 30));
  // From 14:30 to 15:30, its one hour of sewing, not the zero length it had as an all-day job.
  EXPECT_EQ(job->GetFinish(), At(9, 15, 30));

  // A file that does not move leaves the job as it was, kind and all.
  files.failing = {job->GetJobFile()};
  EXPECT_EQ(drop({COleDateTimeSpan(-1, -14, -30, 0), DropArea::kAllDayBand, At(8, 0)}), JobDragOutcome::kUndone);
  EXPECT_FALSE(job->IsAllDay());
  EXPECT_EQ(job->GetStart(), At(9, 14, 30));
  EXPECT_EQ(job->GetFinish(), At(9, 15, 30));
  // Queried over the 9th, the planner finds just this job, so it is still filed under the day it
  // kept.
  std::vector<CBCGPAppointment2*> filed;
  planner.Storage().Query(filed, At(9, 0), At(9, 23));
  EXPECT_EQ(filed, (std::vector<CBCGPAppointment2*>{job})) << "filed again under its own day";
}

TEST(JobDragTest, ADayLongJobDroppedOnTheCellsBecomesATimedJob) {
  CPlannerModel planner;
  planner.SetDateInterval(At(7, 0), At(9, 0));
  // A 24-hour job counts as long, like a job drawn in the band.
  auto* job = new CBCGPAppointmentDemo(At(7, 10), At(8, 10), "A");  // 24 hours: drawn in the band
  job->SetJobFile("a");
  job->SetHours(1);  // its sewing time
  ASSERT_TRUE(planner.AddAppointment(job));
  ASSERT_TRUE(job->IsLong());
  PlannerFiles files(planner);
  const std::vector<CBCGPAppointment2*> apps{job};
  const std::vector<DraggedJob> jobs = DraggedJobsOf(apps);
  // A shift of one day and four hours takes it from 10:00 of the 7th to 14:00 of the 8th, the drop
  // time.
  const JobDragPlan plan = PlanJobDrag(jobs, {COleDateTimeSpan(1, 4, 0, 0), DropArea::kTimeCells, At(8, 14)}, At(1, 0));
  ASSERT_TRUE(plan.Accepted());
  EXPECT_EQ(MoveJobsInPlanner(planner, apps, jobs, plan, files), JobDragOutcome::kDone);
  EXPECT_FALSE(job->IsLong());
  EXPECT_FALSE(job->IsAllDay());
  EXPECT_EQ(job->GetStart(), At(8, 14));
  // It ends one sewing hour later, not 24 hours later, and is no longer long.
  EXPECT_EQ(job->GetFinish(), At(8, 15));
  EXPECT_EQ(job->GetJobFile(), "a>08 14:00");
}
