// 10,000 job files in one machine's queue: the pending-list rebuild (every file's name read) and
// the planner refill for a week (the jobs of the week made, each loading its design).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileAccess.h"
#include "workorders/JobFileName.h"
#include "workorders/PendingJobs.h"
#include "workorders/PlannerRefill.h"
#include "planner/Appointment.h"
#include "planner/PlannerView.h"

namespace {

using namespace tolv;
namespace fs = std::filesystem;

constexpr int kJobs = 10000;
const COleDateTime kFirst(2026, 1, 5, 8, 0, 0);

// Jobs every 20 minutes of the working day, a year's worth; one in ten done.
struct QueueFolder {
  std::string path;
  QueueFolder() {
    path = (fs::temp_directory_path() / ("tolvarine-bench-pending-" + std::to_string(::getpid())) / "Maquinas" / "1")
               .string() + "/";
    fs::create_directories(path);
    std::vector<uint8_t> bytes;
    ReadFileBytes(std::string(TOLVARINE_SAMPLES_DIR) + "/shamrockin/shamrockin.dst", bytes);
    for (int i = 0; i < kJobs; ++i) {
      JobNameFields j;
      j.done = i % 10 == 0;
      j.width = 900;
      j.height = 800;
      j.stitches = 5000 + i;
      j.placement = "Pecho Izquierdo";
      j.machineNumber = 1;
      j.heads = '6';
      j.start = AddMinutes(kFirst, 1440LL * (i / 27) + 20LL * (i % 27));
      j.pieces = 1 + i % 60;
      j.operatorName = "Turno A";
      j.client = "Club Norte";
      j.designPath = 'D' + std::to_string(i) + ".dst";
      WriteFileAtomic(path + BuildJobFileName(j), std::span<const uint8_t>(bytes));
    }
    // A queue as the shop has it: filled some time ago, not this very second.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  ~QueueFolder() {
    std::error_code ec;
    fs::remove_all(fs::path(path).parent_path().parent_path().parent_path(), ec);
  }
};

QueueFolder& Folder() {
  static QueueFolder folder;
  return folder;
}

void BM_RebuildPendingList(benchmark::State& state) {
  const std::string& folder = Folder().path;
  PlannerJobFolders records{"/m/", "/o/", "/c/"};
  CPendingJobList list;
  for (auto _ : state) {
    list.Rebuild({folder}, records);
    benchmark::DoNotOptimize(list.Records().data());
  }
  state.counters["pending"] = static_cast<double>(list.Records().size());
}
BENCHMARK(BM_RebuildPendingList)->Unit(benchmark::kMillisecond);

void BM_RefillPlannerWeek(benchmark::State& state) {
  const std::string& folder = Folder().path;
  PlannerRefillRange range;
  range.viewType = kPlannerWeek;
  range.now = COleDateTime(2026, 6, 10, 12, 0, 0);
  range.shownFirst = static_cast<long>(COleDateTime(2026, 6, 7, 0, 0, 0).m_dt);
  range.shownLast = range.shownFirst + 6;
  size_t jobs = 0;
  for (auto _ : state) {
    auto made = LoadMachineJobs(folder, range);
    jobs = made.size();
    benchmark::DoNotOptimize(made.data());
  }
  state.counters["jobs"] = static_cast<double>(jobs);
}
BENCHMARK(BM_RefillPlannerWeek)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
