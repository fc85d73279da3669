// Records per second of each design reader, on a large generated design written in every format
// we can write (HUS: the largest sample, read over and over, since we do not compress).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "designs/EmbroideryDesign.h"
#include "designs/MachineFormats.h"
#include "designs/PecPesFormat.h"
#include "platform/FileAccess.h"

namespace {

using tolv::CDesignBuffers;
using tolv::CEmbroideryDesign;
using Bytes = std::vector<uint8_t>;

// Every generated design holds this many records; the HUS benchmark reads a sample file instead,
// so its count differs.
constexpr size_t kRecords = 200'000;

// A satin-like zigzag that drifts in a circle, with a colour change every 20,000 records and a
// jump every 500.
void Generate(CEmbroideryDesign& d) {
    // Allocates the move and flag arrays before they are filled by index; m_nStitches is set only
    // after every entry is written.
    d.AllocateRecords(kRecords);
    for (size_t i = 0; i < kRecords; ++i) {
      // `a` grows by 1 every 3,000 records, so the small circular offset turns slowly, once about
      // every 18,850 records.
      const double a = double(i) / 3000.0;
      const int side = i % 2 ? 1 : -1;
      int flags = tolv::kFlagRecord;
      // A colour change falls on records 19,999, 39,999 … 199,999, ten in all; jumps fall on every
      // multiple of 500, including record 0.
      if (i % 20'000 == 19'999) flags |= tolv::kFlagColorChange;
      else if (i % 500 == 0) flags |= tolv::kFlagJump;
      // For example, i = 0 gives dx = round(-40 + 3) = -37 and dy = 0; i = 1 gives dx = 43.
      d.m_pMoves[i] = {int(std::lround(40 * side + 3 * std::cos(a))), int(std::lround(3 * std::sin(a)))};
      d.m_pFlags[i] = flags;
    }
    d.m_nStitches = kRecords;
}

const CEmbroideryDesign& LargeDesign() {
  static CEmbroideryDesign design;
  // The comma expression runs Generate only on the first call, through the static's one-time
  // initialisation; later calls share the same design.
  static const bool generated = (Generate(design), true);
  (void)generated;
  return design;
}

// The PEC stitch data of the large design: short coordinates, FE B0 for a colour change.
Bytes PecStitches() {
  const CEmbroideryDesign& d = LargeDesign();
  Bytes out;
  for (size_t i = 0; i < kRecords; ++i) {
    // The colour-change bytes go before that record's own move.
    if (d.m_pFlags[i] & tolv::kFlagColorChange) out.insert(out.end(), {0xFE, 0xB0, 0x01});
    // Keeps the low 7 bits of each move as two's complement, so -37 becomes 0x5B; all moves here
    // stay within ±43. The y move is negated first.
    out.push_back(static_cast<uint8_t>(d.m_pMoves[i].dx & 0x7F));
    out.push_back(static_cast<uint8_t>(-d.m_pMoves[i].dy & 0x7F));
  }
  out.insert(out.end(), {0xFF, 0x00});
  return out;
}

Bytes PecBlock() {
  // The stitch data starts right after this 532-byte block head.
  Bytes block(532, ' ');
  block[0] = 'L';
  block[1] = 'A';
  block[2] = ':';
  block[48] = 9;
  for (int i = 0; i < 10; ++i) block[49 + i] = static_cast<uint8_t>(i + 1);
  const Bytes s = PecStitches();
  block.insert(block.end(), s.begin(), s.end());
  return block;
}

// `head`, then `tail`.
Bytes Joined(const std::string& head, const Bytes& tail) {
  Bytes f(head.begin(), head.end());
  f.reserve(head.size() + tail.size());
  for (uint8_t b : tail) f.push_back(b);
  return f;
}

Bytes PecFile() { return Joined("#PEC0001", PecBlock()); }

// The PEC block 32 bytes into the image.
Bytes PesFile() { return Joined(std::string("#PES0001\x20\0\0\0", 12) + std::string(20, '\0'), PecBlock()); }

// A tiny picture, the 4096-byte gap, then the PES.
Bytes JpgFile() {
  // The PES image starts 4,106 bytes in: 10 picture bytes and 4,096 zeros.
  return Joined(std::string("\xFF\xD8\xFF\xDA\x00\x02\x12\x34\xFF\xD9", 10) + std::string(4096, '\0'),
                PesFile());
}

Bytes UFile() {
  const Bytes dat = LargeDesign().WriteDat();
  // Puts 256 ASCII '0' characters in front of the DAT output, minus its first 129 bytes. This
  // needs WriteDat to return at least 129 bytes.
  return Joined(std::string(256, '0'), Bytes(dat.begin() + 129, dat.end()));
}

Bytes Sample(const char* relative) {
  Bytes bytes;
  tolv::ReadFileBytes(std::string(TOLVARINE_SAMPLES_DIR) + "/" + relative, bytes);
  return bytes;
}

template <typename Read>
void RunReader(benchmark::State& state, const Bytes& file, Read read) {
  // One design and one buffer set serve every iteration, so their arrays are allocated once and
  // reused.
  CEmbroideryDesign d;
  CDesignBuffers buffers;
  size_t records = 0;
  for (auto _ : state) {
    read(d, std::span<const uint8_t>(file), buffers);
    // Sums the records actually read, so items per second stays true for a reader that stops early
    // or reads a different count.
    records += d.GetStitchCount();
    benchmark::DoNotOptimize(d.m_pMoves.data());
  }
  // A reader that leaves fewer than two records marks the whole run as failed instead of reporting
  // a misleading speed.
  if (d.GetStitchCount() < 2) state.SkipWithError("the reader made no design");
  state.SetItemsProcessed(static_cast<int64_t>(records));
  state.counters["records"] = d.GetStitchCount();
}

using Span = std::span<const uint8_t>;

void BM_Dat(benchmark::State& s) {
  // Static, so the file is written once per process, not once per repetition.
  static const Bytes f = LargeDesign().WriteDat();
  RunReader(s, f, [](CEmbroideryDesign& d, Span b, CDesignBuffers&) { ReadDat(d, b); });
}
void BM_U(benchmark::State& s) {
  static const Bytes f = UFile();
  RunReader(s, f, [](CEmbroideryDesign& d, Span b, CDesignBuffers&) { ReadU(d, b); });
}
void BM_Exp(benchmark::State& s) {
  static const Bytes f = LargeDesign().WriteExp();
  RunReader(s, f, [](CEmbroideryDesign& d, Span b, CDesignBuffers&) { ReadExp(d, b); });
}
void BM_Ksm(benchmark::State& s) {
  static const Bytes f = LargeDesign().WriteKsm();
  RunReader(s, f, [](CEmbroideryDesign& d, Span b, CDesignBuffers&) { ReadKsm(d, b); });
}
void BM_10o(benchmark::State& s) {
  static const Bytes f = LargeDesign().Write10o();
  RunReader(s, f, [](CEmbroideryDesign& d, Span b, CDesignBuffers&) { Read10o(d, b); });
}
void BM_Hus(benchmark::State& s) {
  static const Bytes f = Sample("logo/Embroidermodder.hus");
  RunReader(s, f, [](CEmbroideryDesign& d, Span b, CDesignBuffers&) { ReadHus(d, b); });
}
void BM_Pec(benchmark::State& s) {
  static const Bytes f = PecFile();
  RunReader(s, f, [](CEmbroideryDesign& d, Span b, CDesignBuffers&) { ReadPec(d, b); });
}
void BM_Pes(benchmark::State& s) {
  static const Bytes f = PesFile();
  RunReader(s, f, [](CEmbroideryDesign& d, Span b, CDesignBuffers& buf) { ReadPes(d, b, 0, buf); });
}
void BM_JpgWrapped(benchmark::State& s) {
  static const Bytes f = JpgFile();
  RunReader(s, f, [](CEmbroideryDesign& d, Span b, CDesignBuffers& buf) { ReadJpgWrapped(d, b, buf); });
}

}  // namespace

BENCHMARK(BM_Dat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_U)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Exp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ksm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_10o)->Unit(benchmark::kMillisecond);
// Timed in microseconds because the sample is much smaller than the generated designs.
BENCHMARK(BM_Hus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pec)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpgWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
