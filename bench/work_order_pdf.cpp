// The printed work order written as a PDF page: the sheet, the design in its hoop and the colour
// list, as a print from the planner makes it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "workorders/WorkOrderPdf.h"

namespace {

void BM_WorkOrderPdf(benchmark::State& state) {
  const std::string design = std::string(TOLVARINE_SAMPLES_DIR) + "/shamrockin/shamrockin.dst";
  const std::string pdf = "/tmp/tolvarine-bench-work-order.pdf";
  tolv::WorkOrderSheetData data;
  data.company.name = "Bordados";
  data.pieces = 25;
  data.stitches = 9000;
  data.heads = '4';
  data.printedHoop = tolv::HoopChoice{8, 1, 1500, 1500};
  tolv::ThreadLookup threads = [](tolv::COLORREF c) { return tolv::ThreadMatch{c, "Rojo", "1147"}; };
  std::string error;
  for (auto _ : state) {
    bool ok = tolv::SaveWorkOrderPdf(pdf, design, data, threads, error);
    benchmark::DoNotOptimize(ok);
  }
  std::remove(pdf.c_str());
}
BENCHMARK(BM_WorkOrderPdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
