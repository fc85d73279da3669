// The network link's byte work: the design message of a large job, and taking records with
// 400,000-byte payloads off a stream that arrives in TCP-sized pieces.
#include <benchmark/benchmark.h>

#include "links/ComData.h"

namespace {

void BM_BuildDesignMessage(benchmark::State& state) {
  const std::vector<uint8_t> sendBuffer(512 + 3 * 150000 + 3, 0x21);
  tolv::DesignMessageJob job;
  job.from = "TAJIMA";
  job.designFile = "ROSA";
  job.hasDstColorCodes = true;
  job.blocks.assign(40, {0x3060C0, "1800 ", "Rojo"});
  tolv::CDesignBuffers buffers;
  for (auto _ : state) {
    auto message = tolv::BuildDesignMessage(job, sendBuffer, buffers);
    benchmark::DoNotOptimize(message.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sendBuffer.size()));
}
BENCHMARK(BM_BuildDesignMessage)->Unit(benchmark::kMicrosecond);

void BM_ReadRecordsInPieces(benchmark::State& state) {
  std::vector<uint8_t> stream;
  for (int r = 0; r < 4; ++r) {
    const std::vector<uint8_t> head = {4, 'h', 'o', 'l', 'a', 5, 'a', '.', 'd', 's', 't',
                                       0x80, 0x1A, 0x06, 0x00};  // 400,000 bytes follow
    stream.insert(stream.end(), head.begin(), head.end());
    stream.insert(stream.end(), 400000, 0x5A);
  }
  const size_t piece = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    tolv::CComRecordReader reader;
    std::vector<tolv::ReceivedRecord> out;
    for (size_t at = 0; at < stream.size(); at += piece)
      reader.Feed({stream.data() + at, std::min(piece, stream.size() - at)}, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_ReadRecordsInPieces)->Arg(1448)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
