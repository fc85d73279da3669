// A machine queue of 1,000 jobs: reading the folder into rows, then every thumbnail drawn by the
// worker threads, first from the files (a cold cache) and then served again (the 60 s refill).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "designs/ThumbnailWorkers.h"
#include "platform/FileAccess.h"
#include "workorders/JobFileName.h"
#include "workorders/JobQueue.h"

namespace {

using namespace tolv;
namespace fs = std::filesystem;

constexpr int kJobs = 1000;

// A temporary queue folder holding 1,000 job files, each a copy of a sample design.
struct QueueFolder {
  std::string path;
  QueueFolder() {
    path = (fs::temp_directory_path() / ("tolvarine-bench-queue-" + std::to_string(::getpid()))).string();
    fs::create_directories(path);
    std::vector<uint8_t> bytes;
    ReadFileBytes(std::string(TOLVARINE_SAMPLES_DIR) + "/shamrockin/shamrockin.dst", bytes);
    for (int i = 0; i < kJobs; ++i) {
      JobNameFields j;
      j.width = 900;
      j.height = 800;
      j.stitches = 5000 + i;
      j.placement = "Pecho Izquierdo";
      j.fabric = MakeRgb(i % 256, 255, 255);
      j.machineNumber = 3;
      j.heads = '6';
      j.start = AddMinutes(COleDateTime(2026, 3, 1, 8, 0, 0), 97LL * ((i * 7919) % kJobs));
      j.pieces = 1 + i % 60;
      j.operatorName = "Turno A";
      j.client = "Club Norte";
      j.designPath = 'D' + std::to_string(i) + ".dst";
      WriteFileAtomic(path + "/" + BuildJobFileName(j), std::span<const uint8_t>(bytes));
    }
    // A queue as the shop has it: filled some time ago, not this very second.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  ~QueueFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

QueueFolder& Folder() {
  static QueueFolder folder;
  return folder;
}

// A single design read and drawn, for scale.
void OneThumbnail(benchmark::State& state) {
  JobQueueListing listing = ReadJobQueue(Folder().path, {});
  for (auto _ : state) benchmark::DoNotOptimize(RenderDesignThumbnail(listing.rows[0].path, {32, 0xFFFFFF, true, 4, false}));
}
BENCHMARK(OneThumbnail)->Unit(benchmark::kMicrosecond);

void ReadQueue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadJobQueue(Folder().path, {}));
  state.SetItemsProcessed(state.iterations() * kJobs);
}
BENCHMARK(ReadQueue)->Unit(benchmark::kMillisecond);

// Every thumbnail of the queue at 32 pixels, as the queue view asks for them.
void Thumbnails(benchmark::State& state, bool warm) {
  JobQueueListing listing = ReadJobQueue(Folder().path, {});
  ThumbnailCache cache;
  ThumbnailWorkers workers(cache, ThumbnailWorkers::DefaultThreads());
  std::mutex mutex;
  std::condition_variable done;
  size_t delivered = 0;
  auto client = workers.NewClient([&](ThumbnailDelivery) {
    std::lock_guard lock(mutex);
    ++delivered;
    done.notify_all();
  });
  std::vector<ThumbnailRequest> batch;
  for (size_t i = 0; i < listing.rows.size(); ++i)
    batch.push_back({i, listing.rows[i].path, {32, listing.rows[i].fabric, true, 4, false}});
  auto runAll = [&] {
    {
      std::lock_guard lock(mutex);
      delivered = 0;
    }
    client->Submit(batch);
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return delivered == batch.size(); });
  };
  if (warm) runAll();
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      cache.Clear();
      state.ResumeTiming();
    }
    runAll();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
  state.counters["threads"] = ThumbnailWorkers::DefaultThreads();
}
BENCHMARK_CAPTURE(Thumbnails, ColdCache, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Thumbnails, WarmCache, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Folder();  // made before any timing
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
