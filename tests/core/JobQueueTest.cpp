/*
 * Tests the embroidery job queue: which folder entries it considers, how a queued file name
 * becomes a row of display columns, and the stitch and time arithmetic behind two of those
 * columns. It also covers filtering by a planner day range, ordering rows, reading a real folder,
 * and opening a work order from a queued job. The helpers build names through BuildJobFileName
 * from QueueJob fields, so the tests follow the same naming scheme the queue parses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/FileAccess.h"
#include "platform/OleDateTime.h"
#include "platform/Paths.h"
#include "support/JobQueueFiles.h"
#include "support/TempRoot.h"
#include "workorders/JobFileName.h"
#include "workorders/JobQueue.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

// A well-formed queue name. From it the row test expects 252768 total stitches (10532 x 24) and 57
// ideal minutes. Its start is 5 January 2009 at 14:30.
const std::string kRosa =
    "NOP_1230_850_04_010532_Pecho Izquierdo_3_255_255_255_2_6_Lunes 05 Enero 2009_14 30_024_Turno A_"
    "Club Norte_ROSA.dst";

// Builds the name of a machine-2 job on the given day of March 2026. A done name is one the queue
// skips.
std::string Job(int day, int hour, int minute, const std::string& design, bool done = false) {
  JobNameFields j = QueueJob(2, 2026, 3, day, hour, minute, design);
  j.done = done;
  return BuildJobFileName(j);
}

// Whole days of the OLE date at midnight, on the same scale as the bounds of QueueDayRange.
long DayNumber(int year, int month, int day) {
  return static_cast<long>(COleDateTime(year, month, day, 0, 0, 0).m_dt);
}

// Collects the design column alone, so that orderings can be compared.
std::vector<std::string> Designs(const std::vector<JobQueueRow>& rows) {
  std::vector<std::string> out;
  for (const JobQueueRow& r : rows) out.push_back(r.columns[kQueueName]);
  return out;
}

TEST(JobQueue, WhichEntriesTheQueueConsiders) {
  struct Case {
    const char* name;
    bool listed;
  } cases[] = {
      {".", false},
      {"..", false},
      {".NOP_hidden.dst", false},
      {"RDY_1230_850_04_010532_x_3_255_255_255_2_6_Lunes 05 Enero 2009_14 30_024_A_B_R.dst", false},
      // Only the prefix the program writes marks a done job.
      {"rdy_1230_850_04_010532_x_3_255_255_255_2_6_Lunes 05 Enero 2009_14 30_024_A_B_R.dst", true},
      {"nop_lower.dst", true},
      {"NOP_x.DST", true},
      {"config.txt", false},
      {"Desktop.ini", false},
      {"design.u01", true},
      {"design.U99", true},
      {"a.pes", true},
      {"a.PEC", true},
      {"a.10o", true},
      {"a.ksm", true},
      {"a.exp", true},
      {"a.hus", true},
      {"a.dat", true},
      {"a.jpg", false},
      {"ab", false},
      {"", false},
  };
  // Entries that are dot names, upper-case "RDY_" done jobs, or files with non-embroidery
  // extensions are not listed. Extensions match in any case, and ".u" followed by two digits is
  // accepted.
  for (const Case& c : cases) EXPECT_EQ(IsQueueCandidate(c.name), c.listed) << c.name;
}

TEST(JobQueue, RowCarriesTheFieldsOfItsName) {
  JobQueueRow row;
  ASSERT_TRUE(MakeJobQueueRow("/q/2/", kRosa, {}, row));
  const std::vector<std::string> expected = {
      "ROSA.DST", "Lunes 05 Enero 2009", "14 30", "024",    "2",     "Turno A",         "Club Norte", "010532",
      "04",       "6",                   "252768", "3",     "Pecho Izquierdo", "57",         kRosa};
  for (int c = 0; c < kQueueColumnCount; ++c)
    EXPECT_EQ(row.columns[c], expected[c]) << JobQueueColumns()[c].header;
  EXPECT_EQ(row.path, "/q/2/" + kRosa);
  EXPECT_TRUE(row.wellFormed);
  EXPECT_EQ(row.fabric, MakeRgb(255, 255, 255));
  // The start packs date and time as yyyymmddhhmm: 2009-01-05 14:30 gives 200901051430.
  EXPECT_EQ(row.start, 200901051430LL);
}

// The cases imply 750 stitches a minute per round of heads, rounded up: 750 stitches take 1 minute
// and 751 take 2. With 6 heads, 24 pieces need 4 rounds: 4 x 10532 / 750 = 56.2, which rounds up
// to 57. Zero pieces and zero heads count as one each.
TEST(JobQueue, TotalAndIdealTime) {
  struct Case {
    long long stitches, pieces, heads, total, ideal;
  } cases[] = {
      {10532, 24, 6, 252768, 57},  // ceil(4 x 14.04...)
      {10532, 0, 0, 10532, 15},    // no pieces, no heads: one of each
      {750, 1, 1, 750, 1},
      {751, 1, 1, 751, 2},
      {1000, 7, 3, 7000, 4},       // three rounds of heads: ceil(3 x 1.33)
      {0, 5, 2, 0, 0},
      {999999, 999, 1, 998999001, 1331999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JobTotalStitches(c.stitches, c.pieces), c.total) << c.stitches << " x " << c.pieces;
    EXPECT_EQ(JobIdealMinutes(c.stitches, c.pieces, c.heads), c.ideal)
        << c.stitches << " " << c.pieces << " " << c.heads;
  }
}

TEST(JobQueue, NumbersAreCutToTheirColumns) {
  // Stitches show their first 6 characters, colour changes their first 2.
  std::string name = kRosa;
  // Widens the colour-change field to "0412" and the stitch field to "01053299". The total still
  // reads 252768, so it is worked from the cut stitch count.
  name.replace(name.find("_04_010532_"), 11, "_0412_01053299_");
  JobQueueRow row;
  ASSERT_TRUE(MakeJobQueueRow("", name, {}, row));
  EXPECT_EQ(row.columns[kQueueStitches], "010532");
  EXPECT_EQ(row.columns[kQueueColors], "04");
  EXPECT_EQ(row.columns[kQueueTotalStitches], "252768");
}

TEST(JobQueue, FabricOutOfRangeIsHeldToAByte) {
  std::string name = kRosa;
  // Replaces the three 255 channels with 300, -4 and an empty field. These are clamped to 255 and
  // 0, and the empty field reads as 255.
  name.replace(name.find("_255_255_255_"), 13, "_300_-4__");
  JobQueueRow row;
  ASSERT_TRUE(MakeJobQueueRow("", name, {}, row));
  EXPECT_EQ(row.fabric, MakeRgb(255, 0, 255));  // an empty field reads as 255
}

TEST(JobQueue, PlannerRangeKeepsWholeDays) {
  // The range covers 3 March through 9 March whole: a job at 9 March 23:59 is listed, one at 10
  // March 00:00 is not.
  QueueDayRange march3to9{DayNumber(2026, 3, 3), DayNumber(2026, 3, 9)};
  struct Case {
    std::string name;
    bool listed;
  } cases[] = {
      {Job(10, 0, 0, "late.dst"), false},
      {Job(9, 23, 59, "lastday.dst"), true},
      {Job(3, 0, 0, "firstday.dst"), true},
      {Job(2, 23, 59, "early.dst"), false},
      {"NOP_no fields at all.dst", false},  // no day to place it in the range
  };
  for (const Case& c : cases) {
    JobQueueRow row;
    EXPECT_EQ(MakeJobQueueRow("", c.name, march3to9, row), c.listed) << c.name;
    // With no range shown every job is listed.
    EXPECT_TRUE(MakeJobQueueRow("", c.name, {}, row)) << c.name;
  }
}

TEST(JobQueue, NamesThatAreNoJobsShowAsThemselves) {
  // Names that do not parse as jobs still give a row. It is marked not well formed, its full name
  // is shown, and its path joins the folder with a separator.
  for (const std::string name : {"rosa.dst", "NOP_x_y.dst", "NOP_____________________.dst", "_.dst",
                                  "NOP_1_2_3_4_5_6_7_8_9_10_11_12_13_14_15_16_17_18_19_20_21.dst",
                                  "NOP_\xff\xfe_\xc3.dst"}) {  // bytes that are no UTF-8
    JobQueueRow row;
    ASSERT_TRUE(MakeJobQueueRow("/q", name, {}, row)) << name;
    EXPECT_FALSE(row.wellFormed) << name;
    EXPECT_EQ(row.columns[kQueueFullName], name);
    EXPECT_FALSE(row.columns[kQueueName].empty());
    EXPECT_EQ(row.path, "/q/" + name);
  }
}

TEST(JobQueue, EveryPendingJobIsListedWhateverTheListingOrder) {
  // Done jobs first, then "." and ".." in the middle, as a file system may list them: the
  // pass goes on to the end.
  std::vector<std::string> names = {Job(4, 9, 0, "d1.dst", true), Job(5, 9, 0, "d2.dst", true), ".",
                                    Job(6, 9, 0, "p3.dst"),       "..",                          "config.txt",
                                    Job(2, 9, 0, "p1.dst"),       Job(7, 9, 0, "d3.dst", true),
                                    Job(3, 9, 0, "p2.dst"),       "Desktop.ini"};
  // Done jobs, dot entries and config.txt are skipped wherever they fall in the listing. The
  // pending jobs come back sorted by start.
  std::vector<JobQueueRow> first = BuildJobQueueRows("/q", names, {});
  EXPECT_EQ(Designs(first), (std::vector<std::string>{"P1.DST", "P2.DST", "P3.DST"}));  // by start
  // A fixed seed keeps the shuffles reproducible, so a failure can be repeated.
  std::mt19937 shuffle(7);
  for (int round = 0; round < 5; ++round) {
    std::shuffle(names.begin(), names.end(), shuffle);
    EXPECT_EQ(Designs(BuildJobQueueRows("/q", names, {})), Designs(first));
  }
}

TEST(JobQueue, FolderOnlyOfDoneJobsListsNothing) {
  std::vector<std::string> names = {Job(4, 9, 0, "d1.dst", true), Job(5, 9, 0, "d2.dst", true)};
  EXPECT_TRUE(BuildJobQueueRows("/q", names, {}).empty());
}

TEST(JobQueue, RowsComeByStartThenByNameWhateverTheCase) {
  std::vector<std::string> names = {"b.dst",        Job(9, 8, 0, "late.dst"), "A.dst", Job(3, 14, 0, "noon.dst"),
                                    "c.DST",        Job(3, 9, 30, "morning.dst"), "B.dst", "a.dst",
                                    Job(3, 9, 30, "Also.dst")};
  std::vector<std::string> order;
  for (const JobQueueRow& r : BuildJobQueueRows("", names, {})) order.push_back(r.columns[kQueueName]);
  // Dated jobs come before names with no start. At the same start, 9:30, "Also" precedes "morning"
  // by case-insensitive name. "A.dst" and "a.dst" both show as "A.DST".
  EXPECT_EQ(order, (std::vector<std::string>{"ALSO.DST", "MORNING.DST", "NOON.DST", "LATE.DST", "A.DST", "A.DST",
                                             "B.DST", "B.DST", "C.DST"}));
}

TEST(JobQueue, ReadsTheWholeFolder) {
  TempRoot root;
  std::string folder = root / "Maquinas/12";
  // Only pending names are expected back. The ten done jobs added below must be skipped.
  std::vector<std::string> pending = ShuffledQueueNames(12, 50, 1234);
  std::vector<std::string> names = pending;
  for (int i = 0; i < 10; ++i) {
    JobNameFields done = QueueJob(12, 2026, 2, 1 + i, 8, 0, "done" + std::to_string(i) + ".dst");
    done.done = true;
    names.push_back(BuildJobFileName(done));
  }
  std::shuffle(names.begin(), names.end(), std::mt19937(99));
  WriteQueueFiles(folder, names);
  ASSERT_TRUE(WriteFileAtomic(JoinPath(folder, "config.txt"), "12 Tajima 4 12 COM3"));
  // A directory whose name ends in .dst must not be listed.
  std::filesystem::create_directories(JoinPath(folder, "sub.dst"));  // a folder is no job

  // The folder given with or without a trailing slash must give the same paths through JoinPath.
  for (std::string given : {folder, folder + "/"}) {
    JobQueueListing listing = ReadJobQueue(given, {});
    ASSERT_TRUE(listing.listed);
    ASSERT_EQ(listing.rows.size(), pending.size());
    // Sorted so the comparison below ignores the order the rows are listed in.
    std::sort(pending.begin(), pending.end());
    std::vector<std::string> listed;
    for (const JobQueueRow& r : listing.rows) {
      listed.push_back(r.fileName);
      EXPECT_EQ(r.path, JoinPath(folder, r.fileName));
      EXPECT_EQ(r.columns[kQueueMachine], "12");
      EXPECT_TRUE(FileExists(r.path));
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, pending);
  }
}

// A missing folder reports listed as false, which sets it apart from a folder that exists but
// holds no jobs.
TEST(JobQueue, MissingFolderIsNotListed) {
  TempRoot root;
  JobQueueListing listing = ReadJobQueue(root / "Maquinas/3", {});
  EXPECT_FALSE(listing.listed);
  EXPECT_TRUE(listing.rows.empty());
}

}  // namespace

namespace {

// The queued job's fields pass straight into the work-order inputs. The job path also becomes the
// send path, and the order opens in editing with done unset.
TEST(JobQueue, AQueuedJobOpensTheWorkOrderOnItsOwnFields) {
  QueuedJobOrder job = QueuedJobOrderOf("/q/2/" + kRosa);
  EXPECT_EQ(job.jobPath, "/q/2/" + kRosa);
  EXPECT_EQ(job.hoop, 3);
  EXPECT_EQ(job.pieces, 24);
  EXPECT_EQ(job.fabric, MakeRgb(255, 255, 255));
  EXPECT_EQ(job.placement, "Pecho Izquierdo");
  EXPECT_EQ(job.machineNumber, 2);
  EXPECT_EQ(job.operatorName, "Turno A");
  EXPECT_EQ(job.client, "Club Norte");
  CWorkOrderInputs in = WorkOrderInputsOf(job);
  EXPECT_EQ(in.m_strJobPath, job.jobPath);
  EXPECT_EQ(in.m_strSendPath, job.jobPath);
  EXPECT_EQ(in.job.pieces, 24);
  EXPECT_EQ(in.job.machineNumber, 2);
  EXPECT_EQ(in.job.hoop, 3);
  EXPECT_EQ(in.job.operatorName, "Turno A");
  EXPECT_EQ(in.m_bEditing, 1);
  EXPECT_EQ(in.m_bDone, 0);

  // Machine 12 is machine 12; a name with no fields leaves the work order its own choices.
  JobNameFields twelve = QueueJob(12, 2026, 3, 2, 9, 0, "doce.dst");
  EXPECT_EQ(QueuedJobOrderOf(BuildJobFileName(twelve)).machineNumber, 12);
  // A name with no job fields gives machine 0, and the operator, client and placement are each a
  // single space.
  CWorkOrderInputs bare = WorkOrderInputsOf(QueuedJobOrderOf("/q/suelto.dst"));
  EXPECT_EQ(bare.job.machineNumber, 0);  // the active machine
  EXPECT_EQ(bare.job.operatorName, " ");
  EXPECT_EQ(bare.job.client, " ");
  EXPECT_EQ(bare.job.placement, " ");
}

}  // namespace
