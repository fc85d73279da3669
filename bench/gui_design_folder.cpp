// Listing a folder of 1,000 designs of 10,000 stitches in the design folder view, until every
// thumbnail is drawn and every row filled: with an empty thumbnail cache (a folder seen for the
// first time) and with the cache of an earlier listing.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "browser/DesignFolder.h"
#include "browser/gui/ExplorerHooks.h"
#include "browser/gui/SimpleDirView.h"
#include "designs/EmbroideryDesign.h"
#include "designs/ThumbnailCache.h"
#include "designs/ThumbnailWorkers.h"
#include "platform/MemoryTuning.h"
#include "GuiBenchApp.h"

using namespace tolv;
namespace fs = std::filesystem;

namespace {

constexpr int kDesigns = 1000;
constexpr unsigned kStitches = 10'000;

// Rows of satin-like stitches 3 to 6 mm long, a jump between rows, a colour change every 1,500.
std::vector<uint8_t> GeneratedDst(unsigned seed) {
  CEmbroideryDesign d;
  d.AllocateRecords(kStitches);
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  int direction = 1;
  for (unsigned i = 0; i < kStitches; ++i) {
    int flags = kFlagRecord;
    StitchMove m{direction * static_cast<int>(30 + next() % 30), static_cast<int>(next() % 5) - 1};
    if (i % 40 == 39) {
      direction = -direction;
      m = {static_cast<int>(next() % 20) - 10, 8};
      flags |= kFlagJump;
    }
    if (i % 1500 == 1499) {
      m = {0, 0};
      flags = kFlagRecord | kFlagColorChange;
      ++d.m_nColorChanges;
    }
    d.m_pMoves[i] = m;
    d.m_pFlags[i] = flags;
  }
  d.m_nStitches = kStitches;
  d.RecomputePositions();
  d.CalcExtents();
  return d.WriteDst();
}

std::string MakeFolder() {
  std::string folder = (fs::temp_directory_path() / ("tolvarine-bench-folder-" + std::to_string(::getpid()))).string();
  fs::create_directories(folder);
  for (int i = 0; i < kDesigns; ++i) {
    std::vector<uint8_t> bytes = GeneratedDst(1000u + static_cast<unsigned>(i));
    std::ofstream(folder + "/D" + std::to_string(10000 + i) + ".DST", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A shop's design folder was not written a moment ago: dated a minute back, its listing is
  // kept for the companion-file look-ups as any settled folder's is.
  fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  return folder;
}

void ListUntilDrawn(CSimpleDirView& view, const std::string& folder) {
  view.FillList(folder);
  wxGUIEventLoop loop;
  wxEventLoopActivator activate(&loop);
  while (view.ThumbnailsPending() > 0) {
    loop.DispatchTimeout(1);
    wxTheApp->ProcessPendingEvents();
  }
}

void ListFolder(benchmark::State& state, const std::string* folder, bool warm) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
  ExplorerHooks hooks;
  ThumbnailCache cache;
  ThumbnailWorkers workers(cache, ThumbnailWorkers::DefaultThreads());
  auto* view = new CSimpleDirView(frame, hooks, workers);
  view->SetupColumns();
  frame->Show();
  if (warm) ListUntilDrawn(*view, *folder);
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      cache.Clear();
      state.ResumeTiming();
    }
    ListUntilDrawn(*view, *folder);
  }
  state.counters["designs"] = static_cast<double>(view->Entries().size());
  state.counters["threads"] = ThumbnailWorkers::DefaultThreads();
  frame->Destroy();
  wxTheApp->ProcessIdle();
}

// The workers' part alone: reading and drawing one design after another on one thread.
void ReadAndDraw(benchmark::State& state, const std::string* folder) {
  FolderListing listing = ListDesignFolder(*folder);
  size_t i = 0;
  for (auto _ : state) {
    const DesignFileEntry& entry = listing.entries[i++ % listing.entries.size()];
    benchmark::DoNotOptimize(RenderDesignThumbnail(entry.path, ThumbnailLook{32, 0xFFFFFF, false, 0, false}));
  }
  state.SetItemsProcessed(state.iterations());
}

// The workers alone, with nothing shown: what the folder view waits for.
void WorkersOnly(benchmark::State& state, const std::string* folder) {
  FolderListing listing = ListDesignFolder(*folder);
  ThumbnailCache cache;
  ThumbnailWorkers workers(cache, ThumbnailWorkers::DefaultThreads());
  auto client = workers.NewClient([](ThumbnailDelivery) {});
  for (auto _ : state) {
    state.PauseTiming();
    cache.Clear();
    std::vector<ThumbnailRequest> batch;
    for (size_t i = 0; i < listing.entries.size(); ++i)
      batch.push_back({i, listing.entries[i].path, ThumbnailLook{32, 0xFFFFFF, false, 0, false}});
    state.ResumeTiming();
    client->Submit(std::move(batch));
    while (client->Outstanding() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto wx = tolv::bench::StartWx(argc, argv);
  if (!wx) return 1;
  KeepFreedMemoryForDesigns();  // as the program does at start
  static const std::string folder = MakeFolder();
  benchmark::RegisterBenchmark("DesignFolder/1000x10000/ColdCache", ListFolder, &folder, false)->Iterations(10)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("DesignFolder/1000x10000/WarmCache", ListFolder, &folder, true)
      ->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("DesignFolder/WorkersOnly", WorkersOnly, &folder)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("DesignFolder/ReadAndDrawOne", ReadAndDraw, &folder)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(folder);
  return 0;
}
