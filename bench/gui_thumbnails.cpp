// Thumbnails per second: designs fitted into 90 x 90 bitmaps, as the browser and the job lists
// draw them. A folder of a thousand designs must show its thumbnails in well under a second.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>
#include <string>

#include "designs/DesignBuffers.h"
#include "designs/EmbroideryDesign.h"
#include "designs/DesignPainter.h"
#include "designs/gui/DcCanvas.h"
#include "designs/gui/DesignDrawing.h"
#include "GuiBenchApp.h"

using namespace tolv;

namespace {

constexpr int kSize = 90;

// A plausible fill: rows of satin-like stitches 3 to 6 mm long, a jump between rows and a colour
// change every 1,500 records.
std::unique_ptr<CEmbroideryDesign> Generated(unsigned records) {
  auto d = std::make_unique<CEmbroideryDesign>();
  d->AllocateRecords(records);
  unsigned seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  int direction = 1;
  for (unsigned i = 0; i < records; ++i) {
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
      ++d->m_nColorChanges;
    }
    d->m_pMoves[i] = m;
    d->m_pFlags[i] = flags;
  }
  d->m_nStitches = records;
  d->RecomputePositions();
  d->CalcExtents();
  return d;
}

void Thumbnails(benchmark::State& state, CEmbroideryDesign* design, bool fast) {
  wxBitmap bitmap(kSize, kSize, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  CDesignPainter painter(*design);
  for (auto _ : state) {
    dc.Clear();
    CDcCanvas canvas(dc);
    painter.DrawFitted(canvas, {0, 0, kSize, kSize}, fast);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["records"] = design->m_nStitches;
}

// Drawn off screen into pixels and made a bitmap, as the image lists take them.
void RenderedThumbnails(benchmark::State& state, CEmbroideryDesign* design, bool fast) {
  for (auto _ : state) benchmark::DoNotOptimize(RenderThumbnail(*design, kSize, fast, *wxWHITE));
  state.SetItemsProcessed(state.iterations());
  state.counters["records"] = design->m_nStitches;
}

}  // namespace

int main(int argc, char** argv) {
  const auto wx = tolv::bench::StartWx(argc, argv);
  if (!wx) return 1;
  static std::vector<std::unique_ptr<CEmbroideryDesign>> designs;
  auto add = [](const std::string& name, std::unique_ptr<CEmbroideryDesign> d) {
    CEmbroideryDesign* p = d.get();
    designs.push_back(std::move(d));
    for (bool fast : {true, false}) {
      std::string mode = fast ? "Fast/" : "Normal/";
      benchmark::RegisterBenchmark(("DeviceContext/" + mode + name).c_str(), Thumbnails, p, fast)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("Rendered/" + mode + name).c_str(), RenderedThumbnails, p, fast)
          ->Unit(benchmark::kMicrosecond);
    }
  };
  for (const char* sample : {"star/Star.DST", "shamrockin/shamrockin.dst", "logo/Embroidermodder.dst"}) {
    auto d = std::make_unique<CEmbroideryDesign>();
    CDesignBuffers buffers;
    if (!d->OpenFile(std::string(TOLVARINE_SAMPLES_DIR) + "/" + sample, buffers)) {
      std::fprintf(stderr, "%s: %s\n", sample, d->LastError().c_str());
      continue;
    }
    add(sample, std::move(d));
  }
  add("generated/10000", Generated(10'000));
  add("generated/150000", Generated(150'000));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
