// DST decoding and job writing of a generated 150,000-record design, in records per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "designs/DstCodec.h"
#include "designs/DstFormat.h"
#include "designs/EmbroideryDesign.h"
#include "designs/JobHeader.h"
#include "platform/MemoryTuning.h"

using namespace tolv;

namespace {

constexpr size_t kRecords = 150'000;

// Satin-like stitches with a jump now and then and a colour change every 5,000 records.
std::vector<uint8_t> GeneratedDst() {
  std::vector<uint8_t> file(512, ' ');
  std::memcpy(file.data(), "LA:BENCH            \r", 20);
  std::mt19937 random(42);
  std::uniform_int_distribution<int> move(-60, 60);
  for (size_t i = 0; i < kRecords; ++i) {
    if (i % 5000 == 4999) {
      dst::AppendBare(file, dst::kColourChangeByte);
    } else {
      dst::AppendRecord(file, move(random), move(random), i % 97 == 0, false);
    }
  }
  dst::AppendBare(file, dst::kEndByte);
  return file;
}

void BM_DecodeDst(benchmark::State& state) {
  const std::vector<uint8_t> file = GeneratedDst();
  CEmbroideryDesign design;
  CDesignBuffers buffers;
  for (auto _ : state) {
    const bool ok = ReadDst(design, file, 0, buffers);
    benchmark::DoNotOptimize(ok);
    if (design.GetStitchCount() != kRecords) state.SkipWithError("wrong record count");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
}
BENCHMARK(BM_DecodeDst)->Unit(benchmark::kMicrosecond);

// The same into a new object each time: the record arrays are allocated (and faulted in) anew.
void BM_DecodeDstIntoNewObject(benchmark::State& state) {
  const std::vector<uint8_t> file = GeneratedDst();
  CDesignBuffers buffers;
  for (auto _ : state) {
    CEmbroideryDesign design;
    const bool ok = ReadDst(design, file, 0, buffers);
    benchmark::DoNotOptimize(ok);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
}
BENCHMARK(BM_DecodeDstIntoNewObject)->Unit(benchmark::kMicrosecond);

void BM_WriteDstForJob(benchmark::State& state) {
  const std::vector<uint8_t> file = GeneratedDst();
  CEmbroideryDesign design;
  CDesignBuffers buffers;
  ReadDst(design, file, 0, buffers);
  CJobHeader job;
  job.name = "bench";
  for (auto _ : state) {
    std::vector<uint8_t> out = design.WriteDstForJob(job, buffers);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
}
BENCHMARK(BM_WriteDstForJob)->Unit(benchmark::kMicrosecond);

// New objects again, with the allocator set up as the program sets it at start (registered last:
// the setting stays for the rest of the process).
void BM_DecodeDstIntoNewObjectAsTheProgramRuns(benchmark::State& state) {
  KeepFreedMemoryForDesigns();
  BM_DecodeDstIntoNewObject(state);
}
BENCHMARK(BM_DecodeDstIntoNewObjectAsTheProgramRuns)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
