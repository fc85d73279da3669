// The pending-job list, the late-job shift, the rescheduling of a moved job and the refill of the
// planner, on queue folders in a temporary data root, with the clock given by each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "planner/Appointment.h"
#include "planner/PlannerModel.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"
#include "workorders/JobDurations.h"
#include "workorders/JobFileName.h"
#include "workorders/JobOpening.h"
#include "workorders/JobQueue.h"
#include "workorders/LateJobs.h"
#include "workorders/PendingJobs.h"
#include "workorders/PlannerRefill.h"

using namespace tolv;
using namespace tolv::testing;
namespace fs = std::filesystem;

namespace {

COleDateTime T(int y, int mo, int d, int h, int mi, int s = 0) { return COleDateTime(y, mo, d, h, mi, s); }

std::string Name(int machine, const COleDateTime& start, const std::string& design, bool done = false,
                 int stitches = 1500) {
  JobNameFields j = QueueJob(machine, start.GetYear(), start.GetMonth(), start.GetDay(), start.GetHour(),
                             start.GetMinute(), design);
  j.done = done;
  j.stitches = stitches;
  return BuildJobFileName(j);
}

// A moved job's name: the same, with the design field in capitals as every rebuilt name has it.
std::string Moved(int machine, const COleDateTime& start, const std::string& design, int stitches = 1500) {
  std::string name = Name(machine, start, design, false, stitches);
  for (size_t i = name.size() - 3; i < name.size(); ++i) name[i] = static_cast<char>(std::toupper(name[i]));
  return name;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names = ListDirectory(folder);
  return names;
}

// A data root with machine queue folders, a planner model showing a week, and the shift's view
// of that planner (its status line kept).
struct ShopFixture : ::testing::Test {
  TempRoot root;
  std::string machines = root / "Mis Bordados 2026/Maquinas";
  PlannerJobFolders records{machines + "/", root / "Mis Bordados 2026/Operadores/",
                            root / "Mis Bordados 2026/Clientes/"};
  CPlannerModel planner;
  std::vector<std::string> status;
  CPlannerModelJobs jobs{planner, [this](const std::string& s) { status.push_back(s); }};
  CPendingJobList list;

  std::string Queue(int machine) { return MachineQueueFolder(machines, std::to_string(machine)); }

  // The planner shows the week of `day` and is refilled from machine `machine`'s folder.
  void ShowWeek(int machine, const COleDateTime& day, const COleDateTime& now) {
    planner.SetType(kPlannerWeek, false);
    planner.SetDate(day, false);
    planner.RemoveAllAppointments(false);
    PlannerRefillRange range;
    range.shownFirst = static_cast<long>(planner.GetDateStart().m_dt);
    range.shownLast = static_cast<long>(planner.GetDateEnd().m_dt);
    range.viewType = kPlannerWeek;
    range.now = now;
    for (auto& job : LoadMachineJobs(Queue(machine), range)) planner.AddAppointment(job.release(), false, false);
    planner.QueryAppointments();
  }
  void Rebuild() { list.Rebuild({Queue(1), Queue(2), Queue(3)}, records); }
  // Files one job of machine 1, shows its week and lists it; the planner's job of it.
  CBCGPAppointment2* FileAndShow(const std::string& name, const COleDateTime& now) {
    WriteQueueFiles(Queue(1), {name});
    ShowWeek(1, now, now);
    Rebuild();
    return planner.FindAppointmentByJobFile(Queue(1) + name);
  }
};

}  // namespace

// --- the list ---------------------------------------------------------------------------------

TEST_F(ShopFixture, AQueueMadeInNoOrderListsEveryPendingJobEarliestFirst) {
  std::vector<std::string> names = ShuffledQueueNames(1, 50, 7);
  // Done jobs and other files among them end nothing: every pending file is read.
  for (int i = 0; i < 5; ++i) names.insert(names.begin() + i * 9, Name(1, T(2026, 2, 1 + i, 9, 0), 'D' + std::to_string(i), true));
  WriteQueueFiles(Queue(1), names);
  WriteFileAtomic(Queue(1) + "config.txt", std::string_view("1 Tajima 6 9 COM1"));
  WriteFileAtomic(Queue(1) + "Desktop.ini", std::string_view("[.ShellClassInfo]"));

  EXPECT_EQ(list.ScanPendingJobs(Queue(1), records), 50);
  ASSERT_EQ(list.Records().size(), 50u);
  for (int i = 0; i < 50; ++i) {
    const CJobRecord& r = list.Records()[i];
    char design[32];
    std::snprintf(design, sizeof design, "J%03d.DST", i);
    EXPECT_EQ(r.job.designPath, design);
    EXPECT_EQ(r.job.start, AddMinutes(T(2026, 3, 1, 8, 0), 1440LL * i));
    EXPECT_EQ(r.m_bDone, 0);
    EXPECT_EQ(r.job.machineNumber, 1);
  }
  EXPECT_EQ(list.LastAdded(), &list.Records().back());
  EXPECT_EQ(list.ScannedFolder(), Queue(1));
}

TEST_F(ShopFixture, RebuildReadsEveryMachineInTabOrderAndReplacesTheList) {
  WriteQueueFiles(Queue(2), {Name(2, T(2026, 3, 2, 9, 0), "B1"), Name(2, T(2026, 3, 1, 9, 0), "B0")});
  WriteQueueFiles(Queue(1), {Name(1, T(2026, 3, 5, 9, 0), "A0")});
  // Machine 3 has no folder: it adds nothing.
  Rebuild();
  std::vector<std::string> designs;
  for (const CJobRecord& r : list.Records()) designs.push_back(r.job.designPath);
  EXPECT_EQ(designs, (std::vector<std::string>{"A0.DST", "B0.DST", "B1.DST"}));

  fs::remove(list.Records()[0].m_strJobPath);
  list.Records()[1].m_strJobPath = kMovedJobPath;
  Rebuild();
  ASSERT_EQ(list.Records().size(), 2u);
  EXPECT_EQ(list.Records()[0].job.designPath, "B0.DST");
  EXPECT_FALSE(list.Records()[0].IsMoved());
}

TEST_F(ShopFixture, ARecordCarriesTheFieldsOfItsName) {
  const std::string rosa =
      "NOP_1230_850_04_010532_Pecho Izquierdo_3_200_100_50_2_6_Lunes 05 Enero 2009_14 30_024_Turno A_Club Norte_ROSA.dst";
  const std::string single =
      "NOP_100_100_01_000001_Manga_0___10_1_1_Lunes 05 Enero 2009_15 00_000_ _ _UNO.dst";
  WriteQueueFiles(Queue(2), {rosa, single});
  list.ScanPendingJobs(Queue(2), records);
  ASSERT_EQ(list.Records().size(), 2u);
  const CJobRecord& r = list.Records()[0];
  EXPECT_EQ(r.job.designPath, "ROSA.DST");
  EXPECT_EQ(r.m_strJobPath, Queue(2) + rosa);
  EXPECT_EQ(r.m_strOperatorCopy, records.operators + "Turno A/" + rosa);
  EXPECT_EQ(r.m_strClientCopy, records.clients + "Club Norte/" + rosa);
  EXPECT_EQ(r.job.machineNumber, 2);
  EXPECT_EQ(r.job.start, T(2009, 1, 5, 14, 30));
  EXPECT_EQ(r.m_dtEnd, T(2009, 1, 5, 15, 26));  // 10,532 x 24 / 750 = 337, / 6 heads = 56 minutes
  EXPECT_EQ(r.m_strNotes, "No hay notas");
  EXPECT_EQ(r.job.hoop, 3);
  EXPECT_EQ(r.job.pieces, 24);
  EXPECT_EQ(r.job.fabric, MakeRgb(200, 100, 50));
  EXPECT_EQ(r.job.placement, "Pecho Izquierdo");
  // 1 stitch: no time at all in the list, which the shift must not pass on to the planner.
  const CJobRecord& u = list.Records()[1];
  EXPECT_EQ(u.Minutes(), 0);
  EXPECT_EQ(u.job.pieces, 1);
  EXPECT_EQ(u.job.fabric, MakeRgb(255, 255, 10));
}

TEST_F(ShopFixture, FindPendingJobPrefersTheSamePathAndOtherwiseMatchesItsEnds) {
  const std::string a = Name(1, T(2026, 3, 2, 9, 0), "SAME");
  const std::string b = Name(1, T(2026, 3, 2, 11, 0), "SAME");
  WriteQueueFiles(Queue(1), {a, b});
  list.ScanPendingJobs(Queue(1), records);
  ASSERT_EQ(list.Records().size(), 2u);
  std::string upper = Queue(1) + b;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  // Both records share the ends; the one with the very path is the job, whatever the case.
  EXPECT_EQ(list.FindPendingJob(upper), &list.Records()[1]);
  // A name whose middle was written again still finds the first job with those ends.
  const std::string rewritten = Queue(1) + Name(1, T(2026, 3, 9, 7, 0), "SAME");
  EXPECT_EQ(list.FindPendingJob(rewritten), &list.Records()[0]);
  EXPECT_EQ(list.FindPendingJob(Queue(1) + Name(1, T(2026, 3, 2, 9, 0), "OTHER")), nullptr);
}

TEST(SameJobApartFromStart, OnlyTheDateAndTimeMayDiffer) {
  const std::string job = Name(1, T(2026, 3, 2, 9, 0), "rosa");
  struct Case {
    std::string other;
    bool same;
  } cases[] = {
      {Name(1, T(2026, 3, 9, 17, 45), "rosa"), true},            // another day and hour
      {"/otra/carpeta/" + Moved(1, T(2026, 4, 1, 8, 0), "rosa"), true},  // design in capitals, a folder
      {Name(1, T(2026, 3, 2, 9, 0), "lila"), false},             // another design
      {Name(2, T(2026, 3, 2, 9, 0), "rosa"), false},             // another machine
      {Name(1, T(2026, 3, 2, 9, 0), "rosa", true), false},       // done, not pending
      {Name(1, T(2026, 3, 2, 9, 0), "rosa", false, 1600), false},  // other stitches
      {"NOP_rosa.dst", false},                                   // a name the program did not write
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    EXPECT_EQ(SameJobApartFromStart(job, c.other), c.same);
    EXPECT_EQ(SameJobApartFromStart(c.other, job), c.same);
  }
}

// --- durations and minutes ----------------------------------------------------------------------

TEST(JobDurations, EachViewKeepsItsOwnEstimate) {
  struct Case {
    long long stitches, pieces, heads, pending, planner;
  } cases[] = {
      {10532, 24, 6, 56, 56},  // 252,768 / 750 = 337, / 6
      {1, 1, 1, 0, 40},        // nothing in the list, the shortest job in the planner
      {0, 1, 1, 0, 40},        // no stitches count as 10 in the planner
      {45000, 3, 6, 60, 60},   // 3 pieces on 6 heads: 180 divided by 3, not 6
      {7500, 0, 0, 10, 10},    // 0 pieces and heads count as 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stitches);
    EXPECT_EQ(PendingJobMinutes(c.stitches, c.pieces, c.heads), c.pending);
    EXPECT_EQ(PlannerJobMinutes(c.stitches, c.pieces, c.heads), c.planner);
  }
  EXPECT_EQ(MovedJobMinutes(0), 40);
  EXPECT_EQ(MovedJobMinutes(56), 56);
}

TEST(LateJobMinutes, AShiftPutsTheStartJustAfterNow) {
  const COleDateTime start = T(2026, 3, 10, 9, 0);
  struct Case {
    int lateSeconds;
    long long shift;
  } cases[] = {{20, 2}, {59, 2}, {60, 3}, {61, 3}, {630, 12}, {3600, 62}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lateSeconds);
    COleDateTime now = start + COleDateTimeSpan(0, 0, 0, c.lateSeconds);
    EXPECT_EQ(LateShiftMinutes(start, now), c.shift);
  }
  // Day fractions do not lose a minute on the way.
  for (int minutes : {1, 30, 90, -30, 1439})
    EXPECT_EQ(RoundedMinutesBetween(start, AddMinutes(start, minutes)), minutes);
}

// --- the late-job shift -------------------------------------------------------------------------

TEST_F(ShopFixture, TheFirstShownLateJobMovesPastAHiddenOneAheadOfIt) {
  const std::string hidden = Name(1, T(2026, 3, 2, 9, 0), "HIDDEN");  // last week: not shown
  const std::string late = Name(1, T(2026, 3, 10, 8, 0), "LATE");
  const std::string later = Name(1, T(2026, 3, 10, 9, 0), "LATER");
  const std::string other = Name(2, T(2026, 3, 10, 7, 0), "OTHER");  // another machine's
  WriteQueueFiles(Queue(1), {later, late, hidden});
  WriteQueueFiles(Queue(2), {other});
  const COleDateTime now = T(2026, 3, 10, 10, 30, 30);
  ShowWeek(1, now, now);
  Rebuild();
  ASSERT_EQ(list.Records().front().job.designPath, "HIDDEN.DST");

  ASSERT_TRUE(ShiftLateJob(list, 1, now, false, jobs));
  // 150.5 minutes late: 152 minutes later, 10:32.
  const std::string moved = Moved(1, T(2026, 3, 10, 10, 32), "LATE");
  std::vector<std::string> names = Names(Queue(1));
  EXPECT_NE(std::find(names.begin(), names.end(), moved), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), hidden), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), late), names.end());
  CBCGPAppointment2* job = planner.FindAppointmentByJobFile(Queue(1) + moved);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->GetStart(), T(2026, 3, 10, 10, 32));
  EXPECT_EQ(job->GetFinish(), T(2026, 3, 10, 10, 36));  // the same 4 minutes
  EXPECT_TRUE(status.empty());

  // One job a tick: the next one moves on the next tick, and the moved one never again.
  const COleDateTime tick = now + COleDateTimeSpan(0, 0, 0, 5);
  ASSERT_TRUE(ShiftLateJob(list, 1, tick, false, jobs));
  EXPECT_TRUE(FileExists(Queue(1) + Moved(1, T(2026, 3, 10, 10, 32), "LATER")));
  EXPECT_FALSE(ShiftLateJob(list, 1, tick, false, jobs));
  // Another machine's late job waits for its own tab; an open work order stops every shift.
  EXPECT_TRUE(FileExists(Queue(2) + other));
  Rebuild();
  EXPECT_FALSE(ShiftLateJob(list, 1, tick, true, jobs));
}

TEST_F(ShopFixture, TwoJobsShiftedToTheSameMinuteKeepTwoFiles) {
  // The same job twice, a minute apart: both come due for 10:07.
  const std::string first = Name(1, T(2026, 3, 10, 10, 0), "TWIN");
  const std::string second = Name(1, T(2026, 3, 10, 10, 1), "TWIN");
  WriteQueueFiles(Queue(1), {first, second});
  COleDateTime now = T(2026, 3, 10, 10, 5, 30);
  ShowWeek(1, now, now);
  Rebuild();
  ASSERT_TRUE(ShiftLateJob(list, 1, now, false, jobs));
  ASSERT_TRUE(ShiftLateJob(list, 1, now + COleDateTimeSpan(0, 0, 0, 5), false, jobs));
  EXPECT_EQ(Names(Queue(1)), (std::vector<std::string>{Moved(1, T(2026, 3, 10, 10, 7), "TWIN"),
                                                       Moved(1, T(2026, 3, 10, 10, 8), "TWIN")}));
  ASSERT_NE(planner.FindAppointmentByJobFile(Queue(1) + Moved(1, T(2026, 3, 10, 10, 8), "TWIN")), nullptr);
}

TEST_F(ShopFixture, AFailedRenameLeavesThePlannerJobAndSaysSo) {
  const std::string late = Name(1, T(2026, 3, 10, 8, 0), "GONE");
  const COleDateTime now = T(2026, 3, 10, 9, 0);
  CBCGPAppointment2* job = FileAndShow(late, now);
  ASSERT_NE(job, nullptr);
  const COleDateTime shownStart = job->GetStart();
  fs::remove(Queue(1) + late);  // taken away meanwhile

  EXPECT_FALSE(ShiftLateJob(list, 1, now, false, jobs));
  EXPECT_EQ(status, (std::vector<std::string>{kJobRenameFailedMessage}));
  EXPECT_EQ(job->GetJobFile(), Queue(1) + late);
  EXPECT_EQ(job->GetStart(), shownStart);
  // Said once, not every tick.
  EXPECT_FALSE(ShiftLateJob(list, 1, now, false, jobs));
  EXPECT_EQ(status.size(), 1u);
}

TEST_F(ShopFixture, AShiftNeverMakesAZeroLengthJob) {
  const std::string tiny = Name(1, T(2026, 3, 10, 8, 0), "TINY", false, 1);
  WriteQueueFiles(Queue(1), {tiny});
  const COleDateTime now = T(2026, 3, 10, 8, 10, 30);
  ShowWeek(1, now, now);
  Rebuild();
  ASSERT_TRUE(ShiftLateJob(list, 1, now, false, jobs));
  CBCGPAppointment2* job = planner.FindAppointmentByJobFile(Queue(1) + Moved(1, T(2026, 3, 10, 8, 12), "TINY", 1));
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(RoundedMinutesBetween(job->GetStart(), job->GetFinish()), 40);
}

// --- a job moved in the planner ----------------------------------------------------------------

TEST_F(ShopFixture, AMovedJobIsRenamedEarlierOrLater) {
  const std::string job = Name(1, T(2026, 3, 12, 10, 0), "MOVE");
  WriteQueueFiles(Queue(1), {job});
  const COleDateTime now = T(2026, 3, 10, 9, 0);
  ShowWeek(1, now, now);
  auto rebuild = [this] { Rebuild(); };
  struct Case {
    COleDateTime from, to;
  } cases[] = {{T(2026, 3, 12, 10, 0), T(2026, 3, 12, 11, 30)},   // 90 minutes later
               {T(2026, 3, 12, 11, 30), T(2026, 3, 12, 11, 0)}};  // 30 minutes earlier
  std::string path = Queue(1) + job;
  for (const Case& c : cases) {
    CBCGPAppointment2* shown = planner.FindAppointmentByJobFile(path);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(RescheduleJob(list, std::string(path), c.to, false, jobs, rebuild).handled);
    const std::string moved = Queue(1) + Moved(1, c.to, "MOVE");
    EXPECT_TRUE(FileExists(moved));
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(shown->GetStart(), c.to);
    EXPECT_EQ(shown->GetJobFile(), moved);
    path = moved;
  }
  EXPECT_TRUE(status.empty());
  EXPECT_FALSE(RescheduleJob(list, Queue(1) + "no such job", now, false, jobs, rebuild).handled);
}

TEST_F(ShopFixture, AMoveWhoseRenameFailsGoesBackToTheStartItsFileCarries) {
  const std::string job = Name(1, T(2026, 3, 12, 10, 0), "STAY");
  CBCGPAppointment2* shown = FileAndShow(job, T(2026, 3, 10, 9, 0));
  ASSERT_NE(shown, nullptr);
  shown->SetInterval(T(2026, 3, 12, 12, 0), T(2026, 3, 12, 12, 4));  // where the drag left it
  // The list still holds the job, but its file went before the rename.
  fs::remove(Queue(1) + job);
  ASSERT_TRUE(RescheduleJob(list, Queue(1) + job, T(2026, 3, 12, 12, 0), false, jobs, nullptr).handled);
  EXPECT_EQ(status, (std::vector<std::string>{kJobRenameFailedMessage}));
  EXPECT_EQ(shown->GetStart(), T(2026, 3, 12, 10, 0));
  EXPECT_EQ(shown->GetJobFile(), Queue(1) + job);
}

// A drag of several jobs that failed part way takes back the moves already made.
TEST_F(ShopFixture, AMoveTakenBackGivesTheFileItsVeryPathAgain) {
  const std::string job = Name(1, T(2026, 3, 12, 10, 0), "pedro");
  CBCGPAppointment2* shown = FileAndShow(job, T(2026, 3, 10, 9, 0));
  ASSERT_NE(shown, nullptr);
  const std::string old = Queue(1) + job;
  const long long length = RoundedMinutesBetween(shown->GetStart(), shown->GetFinish());
  const JobReschedule moved = RescheduleJob(list, old, T(2026, 3, 12, 11, 30), false, jobs, [this] { Rebuild(); });
  ASSERT_TRUE(moved.renamed);
  ASSERT_EQ(moved.newPath, Queue(1) + Moved(1, T(2026, 3, 12, 11, 30), "PEDRO"));

  EXPECT_TRUE(MoveJobBack(moved.newPath, old, T(2026, 3, 12, 10, 0), jobs));
  EXPECT_EQ(Names(Queue(1)), std::vector<std::string>{job});
  EXPECT_EQ(shown->GetJobFile(), old);
  EXPECT_EQ(shown->GetStart(), T(2026, 3, 12, 10, 0));
  EXPECT_EQ(RoundedMinutesBetween(shown->GetStart(), shown->GetFinish()), length);
  EXPECT_TRUE(status.empty());

  // Another file took the old path meanwhile: it is never replaced, and the job stays where it is.
  ASSERT_TRUE(RescheduleJob(list, old, T(2026, 3, 12, 11, 30), false, jobs, [this] { Rebuild(); }).renamed);
  WriteQueueFiles(Queue(1), {job});
  EXPECT_FALSE(MoveJobBack(moved.newPath, old, T(2026, 3, 12, 10, 0), jobs));
  EXPECT_EQ(Names(Queue(1)).size(), 2u);
  EXPECT_TRUE(FileExists(moved.newPath));
  EXPECT_EQ(shown->GetJobFile(), moved.newPath);
  EXPECT_EQ(status, std::vector<std::string>{kJobRenameFailedMessage});
}

TEST_F(ShopFixture, ACopiedJobIsANewFileAndTheOriginalStays) {
  const std::string job = Name(1, T(2026, 3, 12, 10, 0), "COPY");
  WriteQueueFiles(Queue(1), {job});
  const std::string original = Queue(1) + job;
  auto rebuild = [this] { Rebuild(); };
  struct Case {
    const char* name;
    COleDateTime to;
    COleDateTime lands;
  } cases[] = {
      {"a day later", T(2026, 3, 13, 10, 0), T(2026, 3, 13, 10, 0)},
      {"the same day later, whose name is free", T(2026, 3, 12, 15, 0), T(2026, 3, 12, 15, 0)},
      {"a day later again: that minute is taken, so the next", T(2026, 3, 13, 10, 0), T(2026, 3, 13, 10, 1)},
      {"onto its own start: its own name is taken", T(2026, 3, 12, 10, 0), T(2026, 3, 12, 10, 1)},
  };
  size_t files = Names(Queue(1)).size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JobRename copy = CopyPendingJob(list, original, c.to, false, rebuild);
    ASSERT_TRUE(copy.ok) << copy.error;
    EXPECT_EQ(copy.newPath, Queue(1) + Moved(1, c.lands, "COPY"));
    EXPECT_TRUE(FileExists(original));
    EXPECT_EQ(Names(Queue(1)).size(), ++files);
    std::string bytes, copied;
    ASSERT_TRUE(ReadFileText(original, bytes));
    ASSERT_TRUE(ReadFileText(copy.newPath, copied));
    EXPECT_EQ(copied, bytes);
  }
  // Every copy is a pending job of its own, and nothing was left half made beside them.
  Rebuild();
  EXPECT_EQ(list.Records().size(), files);
  for (const std::string& name : Names(Queue(1))) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

TEST_F(ShopFixture, ACopyIsRefusedWithNothingWritten) {
  const std::string job = Name(1, T(2026, 3, 12, 10, 0), "KEEP");
  const std::string done = Name(1, T(2026, 3, 11, 10, 0), "DONE", true);
  WriteQueueFiles(Queue(1), {job, done});
  const std::vector<std::string> before = Names(Queue(1));
  auto rebuild = [this] { Rebuild(); };
  EXPECT_FALSE(CopyPendingJob(list, Queue(1) + job, T(2026, 3, 13, 10, 0), true, rebuild).ok)
      << "a work order is open";
  EXPECT_FALSE(CopyPendingJob(list, Queue(1) + done, T(2026, 3, 13, 10, 0), false, rebuild).ok) << "a done job";
  EXPECT_FALSE(CopyPendingJob(list, Queue(1) + "no such job", T(2026, 3, 13, 10, 0), false, rebuild).ok);
  EXPECT_EQ(Names(Queue(1)), before);
}

// --- the planner refill -------------------------------------------------------------------------

TEST_F(ShopFixture, TheRefillTakesTheDaysEachViewAsksFor) {
  const COleDateTime now = T(2026, 3, 10, 12, 0);  // a Tuesday
  // Done jobs, so their starts stay as the files say; one every few days back.
  for (int back : {0, 1, 4, 5, 6, 7, 30, 31, 40})
    WriteQueueFiles(Queue(1), {Name(1, AddMinutes(T(2026, 3, 10, 9, 0), -1440LL * back), 'B' + std::to_string(back), true)});
  WriteQueueFiles(Queue(1), {Name(1, T(2026, 3, 20, 9, 0), "AHEAD", true)});
  auto shown = [&](const PlannerRefillRange& range) {
    std::vector<std::string> designs;
    for (auto& job : LoadMachineJobs(Queue(1), range)) designs.push_back(job->GetDescription());
    std::sort(designs.begin(), designs.end());
    return designs;
  };
  struct Case {
    int view;
    std::vector<std::string> designs;
  } cases[] = {
      {kPlannerDay, {"AHEAD.DST", "B0.DST"}},  // a day back at most, by day number: now <= day + 1
      {kPlannerWorkWeek, {"AHEAD.DST", "B0.DST", "B1.DST", "B4.DST"}},
      {kPlannerWeek, {"AHEAD.DST", "B0.DST", "B1.DST", "B4.DST", "B5.DST", "B6.DST"}},
      {kPlannerMonth, {"AHEAD.DST", "B0.DST", "B1.DST", "B30.DST", "B4.DST", "B5.DST", "B6.DST", "B7.DST"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    PlannerRefillRange range;
    range.viewType = c.view;
    range.now = now;
    EXPECT_EQ(shown(range), c.designs);
  }
  // A calendar selection takes every job from its first day on, whatever the view.
  PlannerRefillRange selected;
  selected.viewType = kPlannerDay;
  selected.now = now;
  selected.calendarFirst = T(2026, 3, 6, 0, 0).m_dt;
  selected.calendarLast = T(2026, 3, 4, 0, 0).m_dt;
  EXPECT_EQ(shown(selected), (std::vector<std::string>{"AHEAD.DST", "B0.DST", "B1.DST", "B4.DST", "B5.DST", "B6.DST"}));
  // The days the planner shows bound both sides.
  selected.shownFirst = static_cast<long>(T(2026, 3, 9, 0, 0).m_dt);
  selected.shownLast = static_cast<long>(T(2026, 3, 15, 0, 0).m_dt);
  EXPECT_EQ(shown(selected), (std::vector<std::string>{"B0.DST", "B1.DST"}));
}

TEST_F(ShopFixture, ARefilledJobCarriesItsFileAndTheRulesOfItsState) {
  const COleDateTime now = T(2026, 3, 10, 12, 0);
  const std::string late = Name(1, T(2026, 3, 9, 10, 0), "LATE");
  const std::string done = Name(1, T(2026, 3, 9, 10, 0), "DONE", true);
  const std::string rosa =
      "NOP_1230_850_04_010532_Pecho Izquierdo_3_200_100_50_1_6_Martes 10 Marzo 2026_14 30_024_Turno A_Club Norte_ROSA.dst";
  const std::string empty = "NOP_10_10_01_000000_Manga_0_1_2_3_1_1_Martes 10 Marzo 2026_15 00_001_ _ _CERO.dst";
  WriteQueueFiles(Queue(1), {late, done, rosa, empty});
  PlannerRefillRange range;
  range.viewType = kPlannerWeek;
  range.now = now;
  auto jobs = LoadMachineJobs(Queue(1), range);
  ASSERT_EQ(jobs.size(), 4u);
  auto find = [&](const std::string& design) -> CBCGPAppointmentDemo& {
    for (auto& job : jobs)
      if (job->GetDescription() == design) return *job;
    throw std::runtime_error("no " + design);
  };
  CBCGPAppointmentDemo& l = find("LATE.DST");
  EXPECT_EQ(l.GetStart(), T(2026, 3, 10, 12, 5));  // a pending job in the past shows from now + 5
  EXPECT_EQ(l.GetFinish(), T(2026, 3, 10, 12, 9));  // 1,500 x 8 / 750 = 16, / 4 heads
  EXPECT_EQ(l.GetBackgroundColor(), kRefillPendingBackground);
  EXPECT_EQ(l.IsSent(), 0);
  CBCGPAppointmentDemo& d = find("DONE.DST");
  EXPECT_EQ(d.GetStart(), T(2026, 3, 9, 10, 0));
  EXPECT_EQ(d.GetBackgroundColor(), kRefillDoneBackground);
  EXPECT_EQ(d.IsSent(), 1);
  CBCGPAppointmentDemo& r = find("ROSA.DST");
  EXPECT_EQ(r.GetFinish(), T(2026, 3, 10, 15, 26));
  EXPECT_EQ(r.GetMinutes(), 56);
  EXPECT_EQ(r.GetHours(), 0);
  EXPECT_EQ(r.GetFabricColor(), MakeRgb(200, 100, 50));
  EXPECT_EQ(r.GetPieces(), 24);
  EXPECT_EQ(r.GetStitches(), 10532);
  EXPECT_EQ(r.GetColors(), 4);
  EXPECT_EQ(r.GetWidth(), 1230);
  EXPECT_EQ(r.GetHeight(), 850);
  EXPECT_EQ(r.GetHoop(), 3);
  EXPECT_EQ(r.GetMachine(), 1);
  EXPECT_EQ(r.GetOperator(), "Turno A");
  EXPECT_EQ(r.GetClient(), "Club Norte");
  EXPECT_EQ(r.GetJobFile(), Queue(1) + rosa);
  EXPECT_EQ(r.GetJobKind(), "maquinas");
  EXPECT_EQ(r.GetDurationColor(), kRefillDurationColor);
  EXPECT_EQ(r.GetForegroundColor(), kDefaultAppointmentColor);
  EXPECT_EQ(r.GetImages(), std::vector<int>{kRefillJobImage});
  EXPECT_GT(r.m_Design.GetStitchCount(), 0u);
  CBCGPAppointmentDemo& z = find("CERO.DST");
  EXPECT_EQ(z.GetStitches(), 10);
  EXPECT_EQ(z.GetMinutes(), 40);
  EXPECT_EQ(z.GetFinish(), T(2026, 3, 10, 15, 40));

  EXPECT_TRUE(LoadMachineJobs(Queue(7), range).empty());
}

// --- opening a job --------------------------------------------------------------------------------

TEST_F(ShopFixture, OpeningAPlannerJobFillsTheWorkOrderFromIt) {
  const std::string rosa =
      "RDY_1230_850_04_010532_Pecho Izquierdo_3_200_100_50_2_6_Martes 10 Marzo 2026_14 30_024_Turno A_Club Norte_ROSA.dst";
  WriteQueueFiles(Queue(2), {rosa});
  auto job = MakePlannerJob(Queue(2), rosa, T(2026, 3, 10, 9, 0), false);
  CWorkOrderInputs in = WorkOrderInputsOfJob(*job);
  EXPECT_EQ(in.m_strJobPath, Queue(2) + rosa);
  EXPECT_EQ(in.m_strSendPath, Queue(2) + rosa);
  EXPECT_EQ(in.job.hoop, 3);
  EXPECT_EQ(in.job.pieces, 24);
  EXPECT_EQ(in.job.fabric, MakeRgb(200, 100, 50));
  EXPECT_EQ(in.job.placement, "Pecho Izquierdo");
  EXPECT_EQ(in.job.machineNumber, 2);
  EXPECT_EQ(in.job.operatorName, "Turno A");
  EXPECT_EQ(in.job.client, "Club Norte");
  EXPECT_EQ(in.m_bDone, 1);
  EXPECT_EQ(in.m_bEditing, 1);
}

// --- one reading of a job name --------------------------------------------------------------------

// The pending list, the planner, the queue's rows and the work order opened from a queue all take a
// job's fields as ReadJobFileName reads its name, with the same fallbacks (0 pieces are 1 for each).
TEST_F(ShopFixture, EveryReaderOfAJobNameTakesItsFieldsAlike) {
  const std::vector<std::string> names = {
      "NOP_1230_850_04_010532_Pecho Izquierdo_3_200_100_50_1_6_Martes 10 Marzo 2026_14 30_024_Turno A_Club "
      "Norte_ROSA.dst",
      "NOP_10_20_01_000000_Espalda_0_300_-4_7_1_0_Martes 10 Marzo 2026_15 00_000_José_Peña_cero.dst",
      "NOP_85_9_1234_12345678_Manga_12__0_128_12_4_Martes 10 Marzo 2026_16 05_-3_A_B_largo.dst",
  };
  WriteQueueFiles(Queue(1), names);
  const COleDateTime now = T(2026, 3, 10, 9, 0);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const JobNameReading read = ReadJobFileName(name);
    ASSERT_TRUE(read.StartReads());

    // The job's own fields, as the pending list and the work order opened from the queue take them.
    auto sameFields = [&read](const JobFields& job) {
      return std::tie(job.pieces, job.hoop, job.fabric, job.placement, job.machineNumber, job.operatorName,
                      job.client, job.designPath, job.start.m_dt) ==
             std::tie(read.pieces, read.hoop, read.fabric, read.placement, read.machineNumber, read.operatorName,
                      read.client, read.designPath, read.start.m_dt);
    };
    const std::optional<CJobRecord> record = PendingJobRecordOf(Queue(1), name, records);
    ASSERT_TRUE(record);
    EXPECT_TRUE(sameFields(record->job));
    EXPECT_TRUE(sameFields(QueuedJobOrderOf(Queue(1) + name)));

    auto planned = MakePlannerJob(Queue(1), name, now, false);
    EXPECT_EQ(planned->GetPieces(), read.pieces);
    EXPECT_EQ(planned->GetHoop(), read.hoop);
    EXPECT_EQ(planned->GetFabricColor(), read.fabric);
    EXPECT_EQ(planned->GetPlacement(), read.placement);
    EXPECT_EQ(planned->GetMachine(), read.machineNumber);
    EXPECT_EQ(planned->GetOperator(), read.operatorName);
    EXPECT_EQ(planned->GetClient(), read.client);
    EXPECT_EQ(planned->GetDescription(), read.designPath);
    EXPECT_EQ(planned->GetColors(), read.colorChanges);
    EXPECT_EQ(planned->GetWidth(), read.width);
    EXPECT_EQ(planned->GetHeight(), read.height);
    EXPECT_EQ(planned->GetStart(), read.start);

    JobQueueRow row;
    ASSERT_TRUE(MakeJobQueueRow(Queue(1), name, {}, row));
    EXPECT_EQ(row.fabric, read.fabric);
    EXPECT_EQ(row.columns[kQueueName], read.designPath);
    EXPECT_EQ(row.columns[kQueueTotalStitches], std::to_string(JobTotalStitches(read.stitches, read.pieces)));
  }
  // No pieces are one piece: on the planner and in the pending list alike.
  EXPECT_EQ(MakePlannerJob(Queue(1), names[1], now, false)->GetPieces(), 1);
  EXPECT_EQ(PendingJobRecordOf(Queue(1), names[1], records)->job.pieces, 1);
  EXPECT_EQ(QueuedJobOrderOf(Queue(1) + names[2]).pieces, 1);
}
