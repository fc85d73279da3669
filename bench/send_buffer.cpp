// Building the transmission buffer of a large design: how many 150,000-record designs per second.
#include <benchmark/benchmark.h>

#include "designs/EmbroideryDesign.h"
#include "links/SendBuffer.h"

namespace {

void FillDesign(tolv::CEmbroideryDesign& design, size_t records) {
  design.AllocateRecords(records);
  for (size_t i = 0; i < records; ++i) {
    // Satin-like zigzag with a colour change every 5,000 records and a jump now and then.
    const int side = (i % 2) ? 1 : -1;
    design.m_pMoves[i] = {side * static_cast<int>(i % 97), static_cast<int>(i % 13) - 6};
    int flags = tolv::kFlagRecord;
    if (i % 5000 == 0) flags |= tolv::kFlagColorChange;
    if (i % 997 == 0) flags |= tolv::kFlagJump;
    design.m_pFlags[i] = flags;
  }
  design.m_nStitches = static_cast<unsigned>(records);
}

void BM_BuildSendBuffer(benchmark::State& state) {
  tolv::CEmbroideryDesign design;
  FillDesign(design, static_cast<size_t>(state.range(0)));
  size_t length = 0;
  for (auto _ : state) {
    std::vector<uint8_t> buffer = tolv::BuildSendBuffer(design);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
    length = buffer.size();
  }
  state.SetItemsProcessed(state.iterations());  // designs built
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(length));
}
BENCHMARK(BM_BuildSendBuffer)->Arg(150000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
