// Filing a work order as a job file, sending it and copying it to a diskette, in a temporary
// data root with a fake clock and a file system whose steps can be made to fail.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "links/SendBuffer.h"
#include "links/SerialTransmission.h"
#include "platform/Archive.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/ProcessStamp.h"
#include "platform/SerialDevices.h"
#include "platform/Sound.h"
#include "workorders/JobFileName.h"
#include "workorders/JobFiles.h"
#include "workorders/JobHeaderFill.h"
#include "workorders/JobPlannerHook.h"
#include "workorders/LateJobs.h"
#include "workorders/PendingJobs.h"
#include "workorders/PlannerRefill.h"
#include "planner/PlannerModel.h"
#include "workorders/WorkOrderFiling.h"
#include "support/GoldenDst.h"
#include "support/PtyPair.h"
#include "support/RecordingSound.h"
#include "support/TempRoot.h"
#include "support/TransferRecorder.h"

using namespace tolv;
using namespace tolv::testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr int kPort = 7;

class FakeClock : public IClock {
 public:
  COleDateTime Now() const override { return now; }
  COleDateTime now{2009, 1, 5, 14, 30, 0};  // Monday
};

// The real disk, with any step made to fail.
class FailingFiles : public CDiskJobFiles {
 public:
  bool failWrite = false, failCopy = false, failRemove = false, failMove = false;
  FileResult Write(const std::string& path, std::span<const uint8_t> bytes) override {
    return failWrite ? FileResult::Fail("disk full") : CDiskJobFiles::Write(path, bytes);
  }
  FileResult Copy(const std::string& from, const std::string& to) override {
    return failCopy ? FileResult::Fail("disk full") : CDiskJobFiles::Copy(from, to);
  }
  FileResult Remove(const std::string& path) override {
    return failRemove ? FileResult::Fail("in use") : CDiskJobFiles::Remove(path);
  }
  FileResult Move(const std::string& from, const std::string& to) override {
    if (failMove || movesAllowed == 0) return FileResult::Fail("in use");
    if (movesAllowed > 0) --movesAllowed;
    return CDiskJobFiles::Move(from, to);
  }
  int movesAllowed = -1;  // moves that work before every further one fails; -1: all work
};

class RecordingPlanner : public IJobPlanner {
 public:
  std::optional<COleDateTime> SelectedSlot() const override { return slot; }
  void JobFiled(int machineNumber) override { filed.push_back(machineNumber); }
  void Requery() override { ++requeries; }
  std::optional<COleDateTime> slot;
  std::vector<int> filed;  // the machines told of a new pending job
  int requeries = 0;
};

class FeedbackRecorder : public ISendFeedback {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetStatusText(const std::string&) override {}
  std::vector<std::string> messages;
};

struct Shop {
  TempRoot root;
  std::string machines = root / "Mis Bordados 2009/maquinas";
  std::string designs = root / "Bordados";
  std::string diskette = root / "disquete";
  std::string sends = root / "Tolvarine/envios";
  FakeClock clock;
  FailingFiles files;
  RecordingPlanner planner;
  RecordingSoundOutput soundOut;
  CSoundPlayer sound{soundOut};
  CDesignBuffers buffers;
  FeedbackRecorder feedback;
  CEmbroideryDesign sendDesign;
  std::vector<std::string> told, asked;
  bool answer = true;
  int pendingRebuilds = 0;
  std::map<int, MachineRecord> machineRecords;
  CEmbroideryDesign design;

  Shop() {
    fs::create_directories(machines + "/1");
    fs::create_directories(machines + "/2");
    fs::create_directories(designs);
    fs::create_directories(root / "tmp");
    machineRecords[1] = {1, "1", "Tajima", "6", "12", "COM7", ""};
    machineRecords[2] = {2, "2", "Barudan", "4", "9", "COM7", ""};
    sound.SetEnabled(true);
    LoadDesign(SamplePath("star/Star.DST"), designs + "/Logo_ROSA.DST");
  }
  // The design as a work order has it: read from its DST file.
  void LoadDesign(const std::string& sample, const std::string& path) {
    fs::copy_file(sample, path, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(design.OpenFile(path, buffers)) << design.LastError();
  }
  void LoadDesign(const std::vector<GoldenRecord>& records, const std::string& path) {
    CEmbroideryDesign made;
    MakeDesign(made, records);
    ASSERT_TRUE(WriteFileAtomic(path, made.WriteDst()));
    ASSERT_TRUE(design.OpenFile(path, buffers)) << design.LastError();
  }
  std::vector<GoldenRecord> Records() const {
    std::vector<GoldenRecord> records;
    for (unsigned i = 0; i < design.m_nStitches; ++i)
      records.push_back({design.m_pMoves[i].dx, design.m_pMoves[i].dy, design.m_pFlags[i]});
    return records;
  }

  CWorkOrderFiling Filing(ISerialRoute* serial = nullptr) {
    FilingSetup setup;
    setup.machinesFolder = machines;
    setup.tempPath = root / "tmp/temp.dst";
    setup.disketteFolder = diskette;
    setup.sendsFolder = sends;
    setup.stitchPrice = 0.01;
    setup.threadCost = 2;
    FilingServices s;
    s.files = &files;
    s.clock = &clock;
    s.buffers = &buffers;
    s.sound = &sound;
    s.planner = &planner;
    s.rebuildPending = [this] { ++pendingRebuilds; };
    s.tell = [this](const std::string& text) { told.push_back(text); };
    s.ask = [this](const std::string& text) {
      asked.push_back(text);
      return answer;
    };
    s.serial = serial;
    s.feedback = &feedback;
    s.sendDesign = &sendDesign;
    return CWorkOrderFiling(setup, s);
  }

  WorkOrderFields NewOrder(int machine = 1) {
    WorkOrderFields f;
    f.machineNumber = machine;
    f.machine = &machineRecords[machine];
    f.route = RouteForAddress(f.machine->address);
    f.operatorName = "Turno A";
    f.client = "Club Norte";
    f.placement = "Pecho Izquierdo";
    f.pieces = 24;
    f.hoop = 3;
    f.fabric = 0xFFFFFF;
    f.jobPath = design.m_strPath;
    f.sendPath = design.m_strPath;
    return f;
  }
  // The order of a job opened from its machine's queue: its job file, as it is now.
  WorkOrderFields Reopened(const std::string& jobPath, int machine = 1) {
    WorkOrderFields f = NewOrder(machine);
    f.jobPath = jobPath;
    f.jobFile = FileIdentityOf(jobPath);
    f.editing = 1;
    return f;
  }
  // The sends marked under way.
  std::vector<std::string> Sends() const { return ListDirectory(sends); }
  std::set<std::string> JobFiles() const {
    std::set<std::string> names;
    for (int m : {1, 2})
      for (const std::string& name : ListDirectory(machines + "/" + std::to_string(m)))
        names.insert(std::to_string(m) + "/" + name);
    return names;
  }
  std::string Bytes(const std::string& path) const {
    std::string text;
    ReadFileText(path, text);
    return text;
  }
};

const std::string kName =
    "NOP_591_623_01_002566_Pecho Izquierdo_3_255_255_255_1_6_Lunes 05 Enero 2009_14 30_024_Turno A_Club "
    "Norte_ROSA.dst";

}  // namespace

TEST(JobFiling, NewJobIsFiledAsPendingUnderItsExactName) {
  Shop shop;
  CWorkOrderFiling filing = shop.Filing();
  FilingOutcome out = filing.SaveJob(shop.NewOrder(), shop.design);
  ASSERT_TRUE(out.accepted) << out.message;
  EXPECT_EQ(out.jobPath, shop.machines + "/1/" + kName);
  EXPECT_EQ(shop.JobFiles(), std::set<std::string>{"1/" + kName});
  // The job file is the design with its header, as "temp.dst" was written.
  EXPECT_EQ(shop.Bytes(out.jobPath), shop.Bytes(shop.root / "tmp/temp.dst"));
  EXPECT_EQ(shop.Bytes(out.jobPath).substr(0, 11), "LA:ROSA.DST");
  EXPECT_TRUE(FileExists(shop.designs + "/Logo_ROSA.edr"));
  EXPECT_EQ(shop.soundOut.played, std::vector<int>{kSoundJobSaved});
  EXPECT_EQ(shop.pendingRebuilds, 1);
  EXPECT_EQ(shop.planner.filed, std::vector<int>{1});
  EXPECT_EQ(filing.Header().machine, 1);
  EXPECT_EQ(filing.Header().name, "ROSA.dst");
  EXPECT_EQ(filing.Header().month, "Enero");
  EXPECT_EQ(filing.Header().day, "5");
}

TEST(JobFiling, TheMachineIsTheOneChosenByNumber) {
  Shop shop;
  CWorkOrderFiling filing = shop.Filing();
  FilingOutcome out = filing.SaveJob(shop.NewOrder(2), shop.design);
  ASSERT_TRUE(out.accepted) << out.message;
  EXPECT_EQ(GetJobFolder(out.jobPath), shop.machines + "/2/");
  EXPECT_EQ(GetJobMachine(out.jobPath), "2");
  EXPECT_EQ(GetJobHeads(out.jobPath), "4");
  EXPECT_EQ(filing.Header().machine, 2);
  EXPECT_EQ(shop.planner.filed, std::vector<int>{2});
}

TEST(JobFiling, MissingChoicesFileNothing) {
  struct Case {
    const char* what;
    void (*spoil)(WorkOrderFields&);
    const char* message;
  } cases[] = {
      {"machine", [](WorkOrderFields& f) { f.machine = nullptr, f.machineNumber = 0; }, kChooseMachine},
      {"operator", [](WorkOrderFields& f) { f.operatorName.clear(); }, kChooseOperator},
      {"client", [](WorkOrderFields& f) { f.client.clear(); }, kChooseClient},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop shop;
    WorkOrderFields order = shop.NewOrder();
    c.spoil(order);
    FilingOutcome out = shop.Filing().SaveJob(order, shop.design);
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(out.message, c.message);
    EXPECT_TRUE(shop.JobFiles().empty());
    EXPECT_TRUE(FileExists(shop.root / "tmp/temp.dst"));  // the design is prepared all the same
    EXPECT_TRUE(shop.soundOut.played.empty());
  }
}

TEST(JobFiling, EditedJobMovesToItsNewNameAndKeepsItsStart) {
  Shop shop;
  const std::string first = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
  shop.clock.now = COleDateTime(2009, 1, 6, 9, 0, 0);
  shop.soundOut.played.clear();

  WorkOrderFields order = shop.Reopened(first, 2);
  order.pieces = 30;
  FilingOutcome out = shop.Filing().SaveJob(order, shop.design);
  ASSERT_TRUE(out.accepted) << out.message;
  EXPECT_FALSE(FileExists(first));
  EXPECT_EQ(shop.JobFiles().size(), 1u);
  EXPECT_EQ(GetJobFolder(out.jobPath), shop.machines + "/2/");
  EXPECT_EQ(GetJobPieces(out.jobPath), "030");
  EXPECT_EQ(GetJobDate(out.jobPath), "Lunes 05 Enero 2009");
  EXPECT_EQ(GetJobTime(out.jobPath), "14 30");
  EXPECT_EQ(GetJobStatus(out.jobPath), "NOP");
  EXPECT_EQ(shop.soundOut.played, std::vector<int>{kSoundJobSavedAgain});  // another machine
  EXPECT_TRUE(shop.planner.filed.size() == 1);  // only the first save filed a new pending job
}

TEST(JobFiling, EditedJobMarkedDoneBecomesReady) {
  Shop shop;
  const std::string first = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
  shop.soundOut.played.clear();
  WorkOrderFields order = shop.Reopened(first);
  order.done = 1;
  FilingOutcome out = shop.Filing().SaveJob(order, shop.design);
  ASSERT_TRUE(out.accepted) << out.message;
  EXPECT_EQ(GetJobStatus(out.jobPath), "RDY");
  EXPECT_EQ(shop.JobFiles().size(), 1u);
  EXPECT_EQ(shop.soundOut.played, std::vector<int>{kSoundJobSaved});
}

TEST(JobFiling, JobOpenedDoneFilesNothing) {
  Shop shop;
  WorkOrderFields order = shop.NewOrder();
  order.done = order.wasDone = 1;
  FilingOutcome out = shop.Filing().SaveJob(order, shop.design);
  EXPECT_TRUE(out.accepted);
  EXPECT_TRUE(shop.JobFiles().empty());
  EXPECT_EQ(shop.pendingRebuilds, 1);
}

TEST(JobFiling, TwoJobsInTheSameMinuteNeverReplaceEachOther) {
  Shop shop;
  const std::string first = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
  const std::string before = shop.Bytes(first);
  shop.soundOut.played.clear();
  shop.design.m_pMoves[4].dx += 1;  // another design of the same name and size
  FilingOutcome second = shop.Filing().SaveJob(shop.NewOrder(), shop.design);
  EXPECT_FALSE(second.accepted);
  EXPECT_NE(second.message.find(kName), std::string::npos) << second.message;
  EXPECT_EQ(shop.JobFiles(), std::set<std::string>{"1/" + kName});
  EXPECT_EQ(shop.Bytes(first), before);
  EXPECT_TRUE(shop.soundOut.played.empty());

  // A minute later it is another job.
  shop.clock.now = COleDateTime(2009, 1, 5, 14, 31, 0);
  EXPECT_TRUE(shop.Filing().SaveJob(shop.NewOrder(), shop.design).accepted);
  EXPECT_EQ(shop.JobFiles().size(), 2u);
}

TEST(JobFiling, AFailedStepLeavesEveryFileAsItWas) {
  struct Case {
    const char* what;
    bool FailingFiles::*step;
  } cases[] = {{"temp.dst", &FailingFiles::failWrite},
               {"copy", &FailingFiles::failCopy},
               {"move to the new name", &FailingFiles::failMove}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop shop;
    const std::string first = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
    const std::string before = shop.Bytes(first);
    shop.soundOut.played.clear();
    shop.files.*c.step = true;
    WorkOrderFields order = shop.Reopened(first, 2);
    order.pieces = 30;
    FilingOutcome out = shop.Filing().SaveJob(order, shop.design);
    EXPECT_FALSE(out.accepted);
    EXPECT_FALSE(out.message.empty());
    EXPECT_EQ(shop.JobFiles(), std::set<std::string>{"1/" + kName});
    EXPECT_EQ(shop.Bytes(first), before);
    EXPECT_TRUE(shop.soundOut.played.empty());
  }
}

TEST(JobFiling, ACopyThatFailsAndCannotBeUndoneSaysWhereTheJobIs) {
  Shop shop;
  const std::string first = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
  const std::string before = shop.Bytes(first);
  shop.pendingRebuilds = 0;
  shop.files.failCopy = true;
  shop.files.movesAllowed = 1;  // to the other machine's folder, and not back
  WorkOrderFields order = shop.Reopened(first, 2);
  FilingOutcome out = shop.Filing().SaveJob(order, shop.design);
  EXPECT_FALSE(out.accepted);
  ASSERT_EQ(shop.JobFiles().size(), 1u);
  const std::string now = shop.machines + "/" + *shop.JobFiles().begin();
  EXPECT_EQ(GetJobMachine(now), "2");
  EXPECT_EQ(shop.Bytes(now), before);
  EXPECT_EQ(out.message.find(kNothingChanged), std::string::npos) << out.message;
  EXPECT_NE(out.message.find(now), std::string::npos) << out.message;
  // The order and the lists follow the file, so the next save files it from there, once.
  EXPECT_EQ(out.jobPath, now);
  EXPECT_EQ(shop.pendingRebuilds, 1);
  shop.files.failCopy = false;
  shop.files.movesAllowed = -1;
  order.jobPath = out.jobPath;
  ASSERT_TRUE(shop.Filing().SaveJob(order, shop.design).accepted);
  EXPECT_EQ(shop.JobFiles().size(), 1u);
}

// Another program on the same data root (its late-job shift, a drag, its own work order) renamed
// the job's file after this order opened it.
TEST(JobFiling, AJobRenamedElsewhereIsFiledOnceFromWhereItIsNow) {
  struct Case {
    const char* what;
    int done;
    int pieces;
  } cases[] = {{"saved again", 0, 30}, {"marked done", 1, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop shop;
    const std::string first = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
    WorkOrderFields order = shop.Reopened(first);
    const JobRename shifted = RenameJobFile(first, *JobStartOfName(first), 12);
    ASSERT_TRUE(shifted.ok) << shifted.error;
    shop.soundOut.played.clear();
    shop.clock.now = COleDateTime(2009, 1, 5, 15, 0, 0);
    order.done = c.done;
    order.pieces = c.pieces;
    FilingOutcome out = shop.Filing().SaveJob(order, shop.design);
    ASSERT_TRUE(out.accepted) << out.message;
    ASSERT_EQ(shop.JobFiles().size(), 1u) << "the job is filed once";
    EXPECT_EQ(shop.machines + "/" + *shop.JobFiles().begin(), out.jobPath);
    EXPECT_EQ(GetJobStatus(out.jobPath), c.done ? "RDY" : "NOP");
    EXPECT_EQ(GetJobTime(out.jobPath), c.done ? "15 00" : "14 42");  // the start the shift gave it
    EXPECT_EQ(shop.Bytes(out.jobPath), shop.Bytes(shop.root / "tmp/temp.dst"));
  }
}

// A job of the same machine alike in every field but its start (a repeated order): another job.
std::string LookAlikeOf(const std::string& job, long long minutes) {
  const std::string other = *RebuildJobFileName(job, *JobStartOfName(job), minutes);
  fs::copy_file(job, other);
  return other;
}

// The order's own job file is gone from its machine's pending jobs: whatever looks the same stays
// another job, and nothing at all is written.
TEST(JobFiling, AJobThatCannotBeFoundIsNotFiledAgain) {
  struct Case {
    const char* what;
    void (*elsewhere)(Shop&, const std::string& job);
  } cases[] = {
      {"deleted", [](Shop&, const std::string& job) { fs::remove(job); }},
      {"done in another program",
       [](Shop&, const std::string& job) {
         std::string done = job;
         done.replace(done.rfind("/NOP_") + 1, 3, "RDY");
         fs::rename(job, done);
       }},
      {"deleted, beside a job alike but for its start",
       [](Shop&, const std::string& job) {
         LookAlikeOf(job, 60);
         fs::remove(job);
       }},
      {"done in another program, beside a job alike but for its start",
       [](Shop&, const std::string& job) {
         LookAlikeOf(job, -60);
         std::string done = job;
         done.replace(done.rfind("/NOP_") + 1, 3, "RDY");
         fs::rename(job, done);
       }},
      {"moved to another machine, beside a job alike but for its start",
       [](Shop& shop, const std::string& job) {
         LookAlikeOf(job, 60);
         fs::rename(job, shop.machines + "/2/" + BaseName(job));
       }},
      {"done, and a job alike shifted onto its very name",
       [](Shop&, const std::string& job) {
         const std::string earlier = LookAlikeOf(job, -12);
         std::string done = job;
         done.replace(done.rfind("/NOP_") + 1, 3, "RDY");
         fs::rename(job, done);
         fs::rename(earlier, job);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop shop;
    const std::string first = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
    const WorkOrderFields opened = shop.Reopened(first);
    c.elsewhere(shop, first);
    std::map<std::string, std::string> before;
    for (const std::string& name : shop.JobFiles()) before[name] = shop.Bytes(shop.machines + "/" + name);
    fs::remove(shop.root / "tmp/temp.dst");
    shop.soundOut.played.clear();
    shop.pendingRebuilds = 0;
    for (int done : {0, 1}) {
      WorkOrderFields order = opened;
      order.done = done;
      FilingOutcome out = shop.Filing().SaveJob(order, shop.design);
      EXPECT_FALSE(out.accepted);
      EXPECT_EQ(out.message, JobGoneMessage(first));
      std::map<std::string, std::string> after;
      for (const std::string& name : shop.JobFiles()) after[name] = shop.Bytes(shop.machines + "/" + name);
      EXPECT_EQ(after, before);
      EXPECT_FALSE(FileExists(shop.root / "tmp/temp.dst"));
      EXPECT_TRUE(shop.soundOut.played.empty());
      EXPECT_EQ(shop.pendingRebuilds, 0);
    }
  }
}

// Renamed by a late-job shift or a drag in another program, beside jobs that differ from it only
// in their start: the order's own file is the one filed, once.
TEST(JobFiling, ARenamedJobIsFoundAmongJobsThatLookTheSame) {
  Shop shop;
  const std::string first = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
  const std::string earlier = LookAlikeOf(first, -30), later = LookAlikeOf(first, 60);
  const std::string laterBytes = shop.Bytes(later);
  const WorkOrderFields opened = shop.Reopened(first);
  const JobRename shifted = RenameJobFile(first, *JobStartOfName(first), 12);
  ASSERT_TRUE(shifted.ok) << shifted.error;
  WorkOrderFields order = opened;
  order.pieces = 30;
  FilingOutcome out = shop.Filing().SaveJob(order, shop.design);
  ASSERT_TRUE(out.accepted) << out.message;
  EXPECT_EQ(GetJobTime(out.jobPath), "14 42");  // the start the shift gave it
  EXPECT_EQ(GetJobPieces(out.jobPath), "030");
  EXPECT_EQ(shop.JobFiles(), (std::set<std::string>{"1/" + BaseName(earlier), "1/" + BaseName(later),
                                                    "1/" + BaseName(out.jobPath)}));
  EXPECT_EQ(shop.Bytes(later), laterBytes);
  // The order knows its file anew: saved again, it is the same job still.
  ASSERT_TRUE(out.jobFile);
  order.jobPath = out.jobPath;
  order.jobFile = out.jobFile;
  order.pieces = 31;
  ASSERT_TRUE(shop.Filing().SaveJob(order, shop.design).accepted);
  EXPECT_EQ(shop.JobFiles().size(), 3u);
}

// Another program deletes the order's job, or files it done (which frees the old file), then a job
// file is made in that folder: the disk most often gives it the freed number at once. That file is
// another job: the save is refused and writes nothing.
TEST(JobFiling, AFileGivenTheFreedNumberIsAnotherJob) {
  struct Case {
    const char* what;
    bool samePath;  // the new job is written under the order's very name
    void (*elsewhere)(const std::string& job);
  } cases[] = {
      {"deleted, then a drag copy made", false, [](const std::string& job) { fs::remove(job); }},
      {"deleted, then a job written by hand under its name", true, [](const std::string& job) { fs::remove(job); }},
      {"filed done, then a drag copy made", false,
       [](const std::string& job) {
         std::string done = job;
         done.replace(done.rfind("/NOP_") + 1, 3, "RDY");
         fs::rename(job, done);
         // Filing done writes the order's design over the renamed file: a whole new copy.
         ASSERT_TRUE(WriteFileAtomic(done, std::vector<uint8_t>{'d', 'o', 'n', 'e'}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop shop;
    const std::string first = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
    const WorkOrderFields opened = shop.Reopened(first);
    ASSERT_TRUE(opened.jobFile);
    c.elsewhere(first);
    // New job files, each for another client, until one gets the freed number.
    std::string reused;
    for (int tried = 0; tried < 400 && reused.empty(); ++tried) {
      std::string path = first;
      if (!c.samePath || tried > 0) {
        JobNameFields other;
        other.width = 10;
        other.height = 10;
        other.stitches = 100 + tried;
        other.placement = "Espalda";
        other.machineNumber = 1;
        other.heads = "6";
        other.start = COleDateTime(2009, 1, 6, 9, 0, 0);
        other.pieces = 1;
        other.operatorName = "Turno B";
        other.client = "Cliente " + std::to_string(tried);
        other.designPath = "OTRO.DST";
        path = shop.machines + "/1/" + BuildJobFileName(other);
      }
      if (c.samePath && tried > 0) {
        // Under the order's name only the number counts: free it again, keep the filler.
        fs::rename(first, path);
        path = first;
      }
      std::ofstream(path, std::ios::binary) << "another job " << tried;
      const std::optional<FileIdentity> made = FileIdentityOf(path);
      if (made && made->device == opened.jobFile->device && made->inode == opened.jobFile->inode) reused = path;
    }
    if (reused.empty()) GTEST_SKIP() << "this disk never gave the freed number again";
    std::map<std::string, std::string> before;
    for (const std::string& name : shop.JobFiles()) before[name] = shop.Bytes(shop.machines + "/" + name);
    for (int done : {0, 1}) {
      WorkOrderFields order = opened;
      order.done = done;
      order.pieces = 30;
      FilingOutcome out = shop.Filing().SaveJob(order, shop.design);
      EXPECT_FALSE(out.accepted);
      EXPECT_EQ(out.message, JobGoneMessage(first));
      EXPECT_EQ(out.message.rfind("El trabajo ya no está", 0), 0u) << out.message;
      std::map<std::string, std::string> after;
      for (const std::string& name : shop.JobFiles()) after[name] = shop.Bytes(shop.machines + "/" + name);
      EXPECT_EQ(after, before);
    }
  }
}

// Where the disk keeps no birth time, a file under the freed number passes for the order's file
// only when its name is the same job's but for its start and its state.
TEST(JobFiling, WithoutBirthTimesTheNameMustBeTheSameJob) {
  const std::string opened = "/m/1/" + kName;
  const std::string shifted = *RebuildJobFileName(opened, *JobStartOfName(opened), 12);
  std::string done = shifted;
  done.replace(done.rfind("/NOP_") + 1, 3, "RDY");
  std::string otherClient = opened;
  otherClient.replace(otherClient.find("Club Norte"), 10, "Club Sur");
  const FileIdentity bare{8, 12, std::nullopt}, born{8, 12, 1234567890};
  struct Case {
    const char* what;
    FileIdentity was;
    std::optional<FileIdentity> now;
    std::string path;
    bool same;
  } cases[] = {
      {"no birth time, its own name", bare, bare, opened, true},
      {"no birth time, shifted", bare, bare, shifted, true},
      {"no birth time, shifted and done", bare, bare, done, true},
      {"no birth time, another client", bare, bare, otherClient, false},
      {"no birth time, not a job name", bare, bare, "/m/1/notas.txt", false},
      {"birth time, another client", born, born, otherClient, true},
      {"another number", bare, FileIdentity{8, 13, std::nullopt}, opened, false},
      {"born later under the number", born, FileIdentity{8, 12, 1234567891}, opened, false},
      {"gone", born, std::nullopt, opened, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenedJobFile(c.now, c.path, c.was, opened), c.same) << c.what;
}

namespace {

// One program on the shared data root: its own pending list and planner, refilled from the disk
// when it says so and stale in between, as a running program's are.
struct Program {
  explicit Program(Shop& shop) : shop(shop) {}
  Shop& shop;
  CPendingJobList list;
  CPlannerModel planner;
  std::vector<std::string> status;
  CPlannerModelJobs jobs{planner, [this](const std::string& text) { status.push_back(text); }};

  std::string Queue() const { return MachineQueueFolder(shop.machines, "1"); }
  void Refresh() {
    list.Rebuild({Queue(), MachineQueueFolder(shop.machines, "2")}, {});
    planner.SetType(kPlannerWeek, false);
    planner.SetDate(shop.clock.now, false);
    planner.RemoveAllAppointments(false);
    PlannerRefillRange range;
    range.shownFirst = static_cast<long>(planner.GetDateStart().m_dt);
    range.shownLast = static_cast<long>(planner.GetDateEnd().m_dt);
    range.viewType = kPlannerWeek;
    range.now = shop.clock.now;
    for (auto& job : LoadMachineJobs(Queue(), range)) planner.AddAppointment(job.release(), false, false);
    planner.QueryAppointments();
  }
  bool Shift() { return ShiftLateJob(list, 1, shop.clock.now, false, jobs); }
  // The job file of the job with `pieces` as this program last read it.
  std::string PathOf(int pieces) const {
    for (const CJobRecord& r : list.Records())
      if (r.job.pieces == pieces) return r.m_strJobPath;
    return {};
  }
};

}  // namespace

// Two programs on one data root, each shifting late jobs, dragging and filing work orders from
// what it read a while ago: every job stays on disk exactly once.
TEST(JobFiling, TwoProgramsOnOneDataRootLoseAndDuplicateNoJob) {
  Shop shop;
  const std::vector<int> jobs = {24, 25, 26, 27};  // each job known by its pieces
  for (int pieces : jobs) {
    WorkOrderFields order = shop.NewOrder();
    order.pieces = pieces;
    ASSERT_TRUE(shop.Filing().SaveJob(order, shop.design).accepted);
  }
  auto onDisk = [&shop] {
    std::multiset<int> pieces;
    for (const std::string& name : shop.JobFiles()) pieces.insert(std::atoi(GetJobPieces(name).c_str()));
    return std::vector<int>(pieces.begin(), pieces.end());
  };
  auto done = [&shop](int pieces) {
    for (const std::string& name : shop.JobFiles())
      if (std::atoi(GetJobPieces(name).c_str()) == pieces) return GetJobStatus(name) == "RDY";
    return false;
  };
  Program a(shop), b(shop);
  shop.clock.now = COleDateTime(2009, 1, 5, 15, 0, 0);  // every job is half an hour late
  a.Refresh();
  b.Refresh();

  // A opens job 24 while B's late-job shift moves every job, one a tick; A then marks it done.
  WorkOrderFields order24 = shop.Reopened(a.PathOf(24));
  order24.pieces = 24;
  for (size_t tick = 0; tick < jobs.size(); ++tick) EXPECT_TRUE(b.Shift());
  EXPECT_EQ(onDisk(), jobs);
  order24.done = 1;
  FilingOutcome out = shop.Filing().SaveJob(order24, shop.design);
  ASSERT_TRUE(out.accepted) << out.message;
  EXPECT_EQ(onDisk(), jobs);
  EXPECT_TRUE(done(24));

  // A's own shift works from its stale list: the files it names are gone, and it moves nothing.
  for (size_t tick = 0; tick < jobs.size(); ++tick) a.Shift();
  EXPECT_EQ(onDisk(), jobs);

  // A opens job 25; B drags it to the evening and then shifts it no more; A saves it edited.
  a.Refresh();
  b.Refresh();
  WorkOrderFields order25 = shop.Reopened(a.PathOf(25));
  order25.pieces = 25;
  ASSERT_TRUE(RescheduleJob(b.list, b.PathOf(25), COleDateTime(2009, 1, 5, 19, 0, 0), false, b.jobs,
                            [&b] { b.Refresh(); })
                  .renamed);
  order25.placement = "Espalda";
  out = shop.Filing().SaveJob(order25, shop.design);
  ASSERT_TRUE(out.accepted) << out.message;
  EXPECT_EQ(GetJobTime(out.jobPath), "19 00");
  EXPECT_EQ(onDisk(), jobs);

  // Later, B opens job 26 and A's shift moves it before B marks it done.
  shop.clock.now = COleDateTime(2009, 1, 5, 15, 30, 0);
  a.Refresh();
  b.Refresh();
  WorkOrderFields order26 = shop.Reopened(b.PathOf(26));
  order26.pieces = 26;
  while (a.Shift()) {
  }
  EXPECT_NE(a.PathOf(26), order26.jobPath);
  order26.done = 1;
  out = shop.Filing().SaveJob(order26, shop.design);
  ASSERT_TRUE(out.accepted) << out.message;
  EXPECT_EQ(onDisk(), jobs);
  EXPECT_TRUE(done(26));
  EXPECT_FALSE(done(25));
  EXPECT_FALSE(done(27));
}

TEST(JobFiling, JobStartRules) {
  const COleDateTime now(2009, 1, 5, 14, 30, 0);
  const COleDateTime later(2009, 1, 7, 8, 0, 0), earlier(2009, 1, 2, 8, 0, 0);
  const std::string job = "C:\\m\\1\\" + kName;  // starts Monday 5 January 2009 14:30
  const COleDateTime planned(2009, 1, 5, 14, 30, 0);
  struct Case {
    const char* what;
    JobStartInputs in;
    COleDateTime start;
  } cases[] = {
      {"new, slot ahead", {FilingCase::NewPending, false, "", std::nullopt, later, now}, later},
      {"new, slot gone by", {FilingCase::NewPending, false, "", std::nullopt, earlier, now}, now},
      {"new, no slot", {FilingCase::NewPending, false, "", std::nullopt, std::nullopt, now}, now},
      {"edited keeps its start", {FilingCase::Edited, false, job, std::nullopt, later, later}, planned},
      {"edited, moved by the user", {FilingCase::Edited, false, job, earlier, later, later}, earlier},
      {"edited, name without a date", {FilingCase::Edited, false, "C:\\x\\ROSA.dst", std::nullopt, later, now}, now},
      {"marked done now", {FilingCase::Edited, true, job, earlier, later, later}, later},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseJobStart(c.in), c.start) << c.what;
}

TEST(JobFiling, PlanNeverReplacesAnotherJob) {
  const std::string a = "/m/1/" + kName;
  std::string b = "/m/2/RDY" + kName.substr(3);
  b.replace(b.find("_1_6_"), 5, "_2_6_");
  struct Case {
    const char* what;
    FilingPlanInputs in;
    size_t steps;
    bool refused;
  } cases[] = {
      {"new", {FilingCase::NewPending, a, "", false, false}, 1, false},
      {"new over another job", {FilingCase::NewDone, a, "", false, true}, 0, true},
      {"edited in place", {FilingCase::Edited, a, a, true, true}, 1, false},
      {"edited to a new name", {FilingCase::Edited, b, a, true, false}, 2, false},
      {"edited over another job", {FilingCase::Edited, b, a, true, true}, 0, true},
      {"edited, its file gone", {FilingCase::Edited, b, a, false, false}, 0, true},
      {"opened done", {FilingCase::None, a, a, true, true}, 0, false},
  };
  for (const Case& c : cases) {
    FilingPlan plan = PlanFiling(c.in);
    EXPECT_EQ(plan.steps.size(), c.steps) << c.what;
    EXPECT_EQ(!plan.refusal.empty(), c.refused) << c.what;
  }
  EXPECT_TRUE(PlanFiling({FilingCase::Edited, b, a, true, false}).machineChanged);
}

TEST(JobFiling, DesignWithSeventyColoursFillsTheHeaderTableOnly) {
  Shop shop;
  std::vector<GoldenRecord> records{{0, 0, 0x80}};
  for (int i = 0; i < 69; ++i) records.insert(records.end(), {{0, 0, 0xC0}, {5, 5, 0x80}});
  MakeDesign(shop.design, records);
  shop.design.m_nColorChanges = 69;  // as a design of another format may say
  shop.design.m_strPath = shop.designs + "/Setenta.pes";
  WorkOrderFields order = shop.NewOrder();
  order.jobPath = shop.design.m_strPath;
  order.colours.resize(70);
  for (int i = 0; i < 70; ++i) order.colours[i].m_crColor = MakeRgb(i, 2 * i, 3 * i);
  CWorkOrderFiling filing = shop.Filing();
  FilingOutcome out = filing.SaveJob(order, shop.design);
  ASSERT_TRUE(out.accepted) << out.message;
  EXPECT_EQ(GetJobColorChanges(out.jobPath), "69");
  EXPECT_EQ(filing.Header().colours, kJobHeaderBlocks);
  EXPECT_EQ(filing.Header().colour[59], MakeRgb(59, 118, 177));
  // The record stays one the network message can write and read back.
  CJobHeader header = filing.Header();
  CArchive store;
  header.Serialize(store);
  CJobHeader back;
  CArchive load(store.Buffer());
  back.Serialize(load);
  EXPECT_EQ(back.colours, kJobHeaderBlocks);
}

// The design message counts a stop as a block of its own, whichever way the job is sent: from the
// work order (its header and the order's rows) or as a plain file (the design alone).
TEST(JobSending, TheDesignMessageCountsStopsAsBlocks) {
  struct Case {
    unsigned colourChanges, stops;
    size_t blocks;
  } cases[] = {{0, 0, 1}, {2, 0, 3}, {2, 1, 4}, {3, 3, 7}, {69, 5, kJobHeaderBlocks}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colourChanges) + " changes, " + std::to_string(c.stops) + " stops");
    CEmbroideryDesign design;
    design.m_nColorChanges = c.colourChanges;
    design.m_nStops = c.stops;
    for (int i = 0; i < kMaxColors; ++i) design.m_colors[i] = MakeRgb(i, 0, 0);
    EXPECT_EQ(static_cast<size_t>(DesignMessageBlockCount(design)), c.blocks);
    CJobHeader header;
    header.colours = JobHeaderBlockCount(design);
    for (int i = 0; i < header.colours; ++i) {
      header.colour[i] = MakeRgb(0, i, 0);
      header.threadCode[i] = 'C' + std::to_string(i);
    }
    const DesignMessageJob job = NetworkJobOf(header, JobFields{}, "Tajima", design, COleDateTime::GetCurrentTime());
    ASSERT_EQ(job.blocks.size(), c.blocks);
    // The order's own rows first; the stops' blocks after them take the design's colours.
    EXPECT_EQ(job.blocks.front().code, "C0");
    if (c.blocks > static_cast<size_t>(header.colours)) {
      EXPECT_EQ(job.blocks.back().color, MakeRgb(static_cast<int>(c.blocks) - 1, 0, 0));
    }
  }
}

// The far end of the cable gets exactly what the dispatcher makes for the machine type, and
// only then is the job marked done.
TEST(JobSending, SentJobArrivesWholeAndBecomesReady) {
  for (const char* machine : {"Tajima", "Barudan"}) {
    SCOPED_TRACE(machine);
    Shop shop;
    PtyPair pty(kPort);
    TransferRecorder recorder;
    CSerialTransmission serial(&recorder);
    serial.Settings().nPortIndex = kPort - 1;
    for (size_t i = 0; i < kSerialMachineItems.size(); ++i)
      if (std::string(kSerialMachineItems[i]) == machine) serial.Settings().OnMachineChanged(static_cast<int>(i));
    const std::string pending = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
    shop.clock.now = COleDateTime(2009, 1, 5, 16, 0, 0);

    CWorkOrderFiling filing = shop.Filing(&serial);
    FilingOutcome out = filing.SendJob(shop.Reopened(pending), shop.design);
    ASSERT_TRUE(out.accepted) << out.message;
    EXPECT_EQ(out.done, 1);
    std::vector<uint8_t> expected;
    if (std::string(machine) == "Tajima") {
      expected = GoldenBuffer(shop.Records());
    } else {
      std::vector<uint8_t> job;
      ASSERT_TRUE(ReadFileBytes(shop.root / "tmp/temp.dst", job));
      expected.assign(179, 0);
      expected.push_back(0x83);
      expected.insert(expected.end(), job.begin() + 512, job.end());
    }
    expected.insert(expected.end(), 180, 0);
    std::vector<uint8_t> received = pty.ReadExactly(expected.size(), 10s);
    EXPECT_EQ(received, expected);
    const std::vector<uint8_t> golden = GoldenBuffer(shop.Records());
    ASSERT_GE(received.size(), 180u + 6);
    EXPECT_TRUE(std::equal(golden.end() - 6, golden.end(), received.end() - 180 - 6)) << "the last stitch arrives";
    EXPECT_EQ(recorder.WaitForEnd(5s), TransferEnd::Completed);
    filing.OnTransferEnded(true, {});
    EXPECT_TRUE(shop.asked.empty());
    EXPECT_TRUE(shop.Sends().empty());

    EXPECT_FALSE(FileExists(pending));
    ASSERT_EQ(shop.JobFiles().size(), 1u);
    EXPECT_EQ(GetJobStatus(out.jobPath), "RDY");
    EXPECT_EQ(GetJobTime(out.jobPath), "16 00");  // done when it was sent
    EXPECT_EQ(shop.planner.requeries, 1);
  }
}

class NetworkRecorder : public INetworkRoute {
 public:
  bool IsConnected() const override { return connected; }
  bool IsSending() const override { return false; }
  bool SendDesign(std::vector<uint8_t> buffer) override {
    sent = std::move(buffer);
    return true;
  }
  bool connected = false;
  std::vector<uint8_t> sent;
};

// A network machine's job goes through the link once it connects, described by the order.
TEST(JobSending, NetworkMachineGetsTheJobOnceConnected) {
  for (bool connects : {false, true}) {
    SCOPED_TRACE(connects);
    Shop shop;
    NetworkRecorder network;
    FilingSetup setup;
    setup.machinesFolder = shop.machines;
    setup.tempPath = shop.root / "tmp/temp.dst";
    setup.sendsFolder = shop.sends;
    FilingServices s;
    s.files = &shop.files;
    s.clock = &shop.clock;
    s.buffers = &shop.buffers;
    s.network = &network;
    s.connect = [&] { return network.connected = connects; };
    s.feedback = &shop.feedback;
    s.sendDesign = &shop.sendDesign;
    CWorkOrderFiling filing(setup, s);
    shop.machineRecords[2].address = "192.168.1.12";
    WorkOrderFields order = shop.NewOrder(2);
    FilingOutcome out = filing.SendJob(order, shop.design);
    EXPECT_EQ(out.accepted, connects) << out.message;
    EXPECT_EQ(shop.JobFiles().size(), connects ? 1u : 0u);
    if (!connects) {
      EXPECT_EQ(out.message, kNetworkNotConnected);
      continue;
    }
    EXPECT_EQ(network.sent, GoldenBuffer(shop.Records()));
    EXPECT_EQ(GetJobStatus(out.jobPath), "RDY");
    const DesignMessageJob& job = filing.NetworkJob();
    EXPECT_EQ(job.from, "BARUDAN");
    EXPECT_EQ(job.machineNumber, 2);
    EXPECT_EQ(job.client, "Club Norte");
    EXPECT_EQ(job.designFile, "ROSA.dst");
    EXPECT_EQ(job.blocks.size(), static_cast<size_t>(filing.Header().colours));
  }
}

TEST(JobSending, RefusedSendLeavesTheJobPending) {
  struct Case {
    const char* what;
    const char* machineType;  // the serial pane's choice
    const char* address;      // the machine's
    const char* message;      // what the filing says; the dispatcher tells its own refusals
  } cases[] = {
      {"machine type that takes no serial design", "Brother", "COM7", ""},
      {"network route not in the program", "Tajima", "192.168.1.200", kNetworkNotAvailable},
      {"address with no route", "Tajima", "Disquette", kNoSendRoute},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop shop;
    PtyPair pty(kPort);
    CSerialTransmission serial;
    serial.Settings().nPortIndex = kPort - 1;
    for (size_t i = 0; i < kSerialMachineItems.size(); ++i)
      if (std::string(kSerialMachineItems[i]) == c.machineType) serial.Settings().OnMachineChanged(static_cast<int>(i));
    const std::string pending = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
    WorkOrderFields order = shop.Reopened(pending);
    order.route = RouteForAddress(c.address);
    FilingOutcome out = shop.Filing(&serial).SendJob(order, shop.design);
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(shop.JobFiles(), std::set<std::string>{"1/" + kName});
    EXPECT_TRUE(pty.ReadUntilQuiet(50ms).empty());
    EXPECT_TRUE(shop.Sends().empty());
  }
}

TEST(JobSending, SendIsRefusedBeforeAByteWhenTheJobCannotBeFiled) {
  Shop shop;
  PtyPair pty(kPort);
  CSerialTransmission serial;
  serial.Settings().nPortIndex = kPort - 1;
  serial.Settings().OnMachineChanged(0);
  // A done job of the same name already stands in the folder.
  WorkOrderFields done = shop.NewOrder();
  done.done = 1;
  ASSERT_TRUE(shop.Filing().SaveJob(done, shop.design).accepted);
  FilingOutcome out = shop.Filing(&serial).SendJob(shop.NewOrder(), shop.design);
  EXPECT_FALSE(out.accepted);
  EXPECT_FALSE(out.message.empty());
  EXPECT_FALSE(serial.IsSending());
  EXPECT_TRUE(pty.ReadUntilQuiet(50ms).empty());
}

// A Tajima on a cable whose far end nobody reads, and a design far bigger than the cable holds:
// the transfer is still running until it is stopped.
struct StuckCable {
  explicit StuckCable(Shop& shop) : serial(&recorder) {
    serial.Settings().nPortIndex = kPort - 1;
    serial.Settings().OnMachineChanged(0);
    shop.LoadDesign(std::vector<GoldenRecord>(60000, GoldenRecord{2, 2, 0x80}), shop.designs + "/ROSA.DST");
  }
  PtyPair pty{kPort};
  TransferRecorder recorder;
  CSerialTransmission serial;
};

TEST(JobSending, CancelledTransferOffersThePendingStateBack) {
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    Shop shop;
    shop.answer = answer;
    StuckCable cable(shop);
    CWorkOrderFiling filing = shop.Filing(&cable.serial);
    FilingOutcome out = filing.SendJob(shop.NewOrder(), shop.design);
    ASSERT_TRUE(out.accepted) << out.message;
    EXPECT_EQ(GetJobStatus(out.jobPath), "RDY");
    cable.serial.StopTransmission(TransferEnd::Cancelled);
    ASSERT_EQ(cable.recorder.WaitForEnd(5s), TransferEnd::Cancelled);
    filing.OnTransferEnded(false, "Transmisión cancelada");
    ASSERT_EQ(shop.asked.size(), 1u);
    EXPECT_EQ(FileExists(PendingPathOf(out.jobPath)), answer);
    EXPECT_EQ(FileExists(out.jobPath), !answer);
    EXPECT_EQ(shop.JobFiles().size(), 1u);
  }
}

// A job planned for Thursday 09:00, opened and sent on Monday with other fields: the send that
// does not end gives it back exactly as it was, its name (start and every field) and its bytes.
TEST(JobSending, AFailedSendGivesTheJobBackAsItWasBeforeTheSend) {
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    Shop shop;
    shop.answer = answer;
    StuckCable cable(shop);
    shop.planner.slot = COleDateTime(2009, 1, 8, 9, 0, 0);
    const std::string planned = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
    ASSERT_EQ(GetJobDate(planned), "Jueves 08 Enero 2009");
    ASSERT_EQ(GetJobTime(planned), "09 00");
    const std::string plannedBytes = shop.Bytes(planned);

    WorkOrderFields order = shop.Reopened(planned);
    order.pieces = 30;
    order.placement = "Espalda";
    shop.design.m_pMoves[4].dx += 1;  // the design changed in the order too
    CWorkOrderFiling filing = shop.Filing(&cable.serial);
    FilingOutcome out = filing.SendJob(order, shop.design);
    ASSERT_TRUE(out.accepted) << out.message;
    EXPECT_EQ(GetJobStatus(out.jobPath), "RDY");
    EXPECT_EQ(GetJobTime(out.jobPath), "14 30");  // done when it was sent
    EXPECT_FALSE(shop.Bytes(out.jobPath) == plannedBytes) << "the sent job has the order's bytes";
    EXPECT_EQ(shop.Sends().size(), 1u) << "the send is marked under way";

    cable.serial.StopTransmission(TransferEnd::Stopped);
    ASSERT_EQ(cable.recorder.WaitForEnd(5s), TransferEnd::Stopped);
    filing.OnTransferEnded(false, "Transmisión detenida");
    ASSERT_EQ(shop.asked.size(), 1u);
    EXPECT_EQ(shop.asked[0], "La transmisión del bordado no terminó:\nTransmisión detenida\n"
                             "¿Quiere devolver el trabajo a pendiente?");
    if (answer) {
      EXPECT_EQ(shop.JobFiles(), std::set<std::string>{"1/" + BaseName(planned)});
      EXPECT_TRUE(shop.Bytes(planned) == plannedBytes) << "the job's bytes as they were";
    } else {
      EXPECT_EQ(shop.JobFiles(), std::set<std::string>{"1/" + BaseName(out.jobPath)});
    }
    EXPECT_TRUE(shop.Sends().empty());
    EXPECT_TRUE(shop.told.empty());
  }
}

// A program killed in the middle of a send leaves its mark with the job done; the job is then sent
// again, as it stands or put back pending by hand first, and the machine takes it all. The next
// start offers nothing back: the job cannot be sewn twice.
TEST(JobSending, ADeliveredLaterSendEndsTheMarkAKilledSendLeft) {
  for (bool putBackFirst : {false, true}) {
    SCOPED_TRACE(putBackFirst ? "put back pending by hand, then sent" : "sent again as it stands");
    Shop shop;
    const std::string pending = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
    // The killed program: its mark, its job filed done, and nothing more.
    std::string done = pending;
    done.replace(done.rfind("/NOP_") + 1, 3, "RDY");
    std::string error;
    std::optional<SendUnderWay> mark = BeginSend(shop.sends, done, pending, shop.files, error);
    ASSERT_TRUE(mark) << error;
    fs::rename(pending, done);
    RecordDoneFile(*mark, shop.files);
    ProcessStamp killed = ThisProcessStamp();
    killed.started += 1;
    fs::rename(mark->folder, shop.sends + "/" + FormatProcessStamp(killed) + "-0");

    WorkOrderFields order;
    if (putBackFirst) {
      fs::rename(done, pending);
      order = shop.Reopened(pending);
    } else {
      order = shop.Reopened(done);
      order.done = 1;
      order.wasDone = 1;
    }
    PtyPair pty(kPort);
    TransferRecorder recorder;
    CSerialTransmission serial(&recorder);
    serial.Settings().nPortIndex = kPort - 1;
    serial.Settings().OnMachineChanged(0);
    CWorkOrderFiling filing = shop.Filing(&serial);
    FilingOutcome out = filing.SendJob(order, shop.design);
    ASSERT_TRUE(out.accepted) << out.message;
    EXPECT_FALSE(pty.ReadUntilQuiet(300ms).empty());
    ASSERT_EQ(recorder.WaitForEnd(10s), TransferEnd::Completed);
    filing.OnTransferEnded(true, {});
    EXPECT_TRUE(shop.Sends().empty());

    const std::set<std::string> filed = shop.JobFiles();
    EXPECT_EQ(OfferInterruptedSends(shop.sends, shop.machines, shop.files,
                                    [&](const std::string& q) { return shop.asked.push_back(q), true; },
                                    [&](const std::string& t) { shop.told.push_back(t); }),
              0);
    EXPECT_TRUE(shop.asked.empty());
    EXPECT_TRUE(shop.told.empty());
    EXPECT_EQ(shop.JobFiles(), filed);
    ASSERT_EQ(filed.size(), 1u);
    EXPECT_EQ(GetJobStatus(BaseName(*filed.begin())), "RDY");
  }
}

// The done job is changed by another program while its transfer goes on; the transfer then fails:
// the user is told, and the changed job is not overwritten.
TEST(JobSending, ADoneJobChangedDuringTheTransferIsNotGivenBack) {
  Shop shop;
  StuckCable cable(shop);
  const std::string planned = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
  CWorkOrderFiling filing = shop.Filing(&cable.serial);
  FilingOutcome out = filing.SendJob(shop.Reopened(planned), shop.design);
  ASSERT_TRUE(out.accepted) << out.message;
  std::ofstream(out.jobPath, std::ios::binary | std::ios::app) << "changed elsewhere";
  const std::string changed = shop.Bytes(out.jobPath);
  cable.serial.StopTransmission(TransferEnd::Stopped);
  ASSERT_EQ(cable.recorder.WaitForEnd(5s), TransferEnd::Stopped);
  filing.OnTransferEnded(false, "Transmisión detenida");
  EXPECT_TRUE(shop.asked.empty());
  ASSERT_EQ(shop.told.size(), 1u);
  EXPECT_NE(shop.told[0].find("El trabajo hecho cambió después del envío"), std::string::npos) << shop.told[0];
  EXPECT_EQ(shop.JobFiles(), std::set<std::string>{"1/" + BaseName(out.jobPath)});
  EXPECT_EQ(shop.Bytes(out.jobPath), changed);
  EXPECT_TRUE(shop.Sends().empty());
}

TEST(JobSending, ASendThatCannotBeMarkedUnderWaySendsNothing) {
  Shop shop;
  PtyPair pty(kPort);
  CSerialTransmission serial;
  serial.Settings().nPortIndex = kPort - 1;
  serial.Settings().OnMachineChanged(0);
  const std::string pending = shop.Filing().SaveJob(shop.NewOrder(), shop.design).jobPath;
  fs::create_directories(DirName(shop.sends));
  std::ofstream(shop.sends) << "a file where the marks go";
  FilingOutcome out = shop.Filing(&serial).SendJob(shop.Reopened(pending), shop.design);
  EXPECT_FALSE(out.accepted);
  EXPECT_EQ(out.message.rfind("No se pudo anotar el envío en curso", 0), 0u) << out.message;
  EXPECT_FALSE(serial.IsSending());
  EXPECT_TRUE(pty.ReadUntilQuiet(50ms).empty());
  EXPECT_EQ(shop.JobFiles(), std::set<std::string>{"1/" + kName});
}

TEST(JobDiskette, CopiesTheFiledJobAndLeavesNoSecondJob) {
  Shop shop;
  fs::create_directories(shop.diskette);
  CWorkOrderFiling filing = shop.Filing();
  WorkOrderFields order = shop.NewOrder();
  FilingOutcome copied = filing.CopyToDiskette(order, shop.design);
  EXPECT_FALSE(copied.accepted);
  EXPECT_EQ(copied.message, DisketteReadyMessage("ROSA.DST"));
  EXPECT_EQ(copied.done, 1);
  EXPECT_EQ(shop.Bytes(shop.diskette + "/ROSA.DST"), shop.Bytes(copied.jobPath));

  // The order goes on with the filed job; marking it done renames that file.
  order.jobPath = copied.jobPath;
  order.editing = 1;
  order.done = 1;
  FilingOutcome saved = filing.SaveJob(order, shop.design);
  ASSERT_TRUE(saved.accepted) << saved.message;
  ASSERT_EQ(shop.JobFiles().size(), 1u);
  EXPECT_EQ(GetJobStatus(*shop.JobFiles().begin()), "RDY");
}

TEST(JobDiskette, NoDisketteSaysTryAgain) {
  Shop shop;  // the diskette folder does not exist
  WorkOrderFields order = shop.NewOrder();
  FilingOutcome out = shop.Filing().CopyToDiskette(order, shop.design);
  EXPECT_EQ(out.message, kDisketteRetry);
  EXPECT_EQ(out.done, -1);
  // The job filed on the way is the order's from now on: a try a minute later files no second one.
  ASSERT_EQ(shop.JobFiles(), std::set<std::string>{"1/" + kName});
  EXPECT_EQ(out.jobPath, shop.machines + "/1/" + kName);
  fs::create_directories(shop.diskette);
  shop.clock.now = COleDateTime(2009, 1, 5, 14, 31, 0);
  order.jobPath = out.jobPath;
  order.editing = 1;
  EXPECT_EQ(shop.Filing().CopyToDiskette(order, shop.design).message, DisketteReadyMessage("ROSA.DST"));
  EXPECT_EQ(shop.JobFiles().size(), 1u);
}

TEST(JobDiskette, FileName) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\m\\1\\NOP_1_Turno A_Club_rosa.dst", "ROSA.DST"},
      {"C:\\m\\1\\NOP_1_x_flor roja.dst", "ROJA.DST"},  // behind the blank
      {"C:\\m\\1\\NOP_1_x_unbordadolargo.dst", "ADOLARGO.DST"},
      {"ROSA.DST", "ROSA.DST"},
  };
  for (const Case& c : cases) EXPECT_EQ(DisketteFileName(c.path), c.name) << c.path;
}

TEST(JobHeaderTexts, GettersFormatTheOrder) {
  JobFields job;
  job.stitches = 10532;
  job.pieces = 7;
  job.width = 85;
  job.colorChanges = 4;
  job.hoop = 3;
  job.fabric = MakeRgb(10, 20, 30);
  job.machineNumber = 12;
  job.designPath = "C:\\m\\1\\NOP_x_Club_ROSA.dst";
  EXPECT_EQ(GetStitchesText(job), "010532");
  EXPECT_EQ(GetPiecesText(job), "007");
  EXPECT_EQ(GetWidthText(job), "85");
  EXPECT_EQ(GetColorChangesText(job), "04");
  EXPECT_EQ(GetHoopText(job), "3");
  EXPECT_EQ(GetFabricRed(job), 10);
  EXPECT_EQ(GetFabricBlue(job), 30);
  EXPECT_EQ(GetMachineNumberText(job), "12");
  EXPECT_EQ(GetOperatorText(job), "N/D");
  job.operatorName = "Ana";
  EXPECT_EQ(GetOperatorText(job), "Ana");
  EXPECT_EQ(GetDesignFileText(job), "ROSA.dst");
  const COleDateTime at(2009, 1, 5, 9, 5, 0);
  EXPECT_EQ(GetTimeText(at), "09 05_");
  EXPECT_EQ(GetDateText(at), "05 Enero 2009");
  EXPECT_EQ(GetTimestampText(COleDateTime(2000, 3, 2, 0, 0, 0)), "951955200");
}

TEST(JobPlanner, JobLength) {
  EXPECT_EQ(PlannerJobMinutes(1000, 2, 6), 1);
  EXPECT_EQ(PlannerJobMinutes(100, 1, 1), 40);
  EXPECT_EQ(PlannerJobMinutes(0, 0, 0), 40);
  EXPECT_EQ(PlannerJobMinutes(75000, 0, 1), 100);
}
