// The catalog marks are derived again after every change of the stock: the shipped Madeira and
// Coats tabs against a stock of 400 threads, in derivations per second. And reading the largest
// shipped chart, in threads per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "colours/CatalogStock.h"
#include "colours/ThreadChart.h"
#include "colours/ThreadRowList.h"
#include "colours/ThreadStock.h"

using namespace tolv;

namespace {

const std::string kCharts = std::string(TOLVARINE_SOURCE_DIR) + "/res/Hilos";

std::vector<CThreadItem> Chart(const char* file) {
  std::vector<CThreadItem> rows;
  ReadThreadChart(kCharts + "/" + file, ChartRowStyle::Catalog, rows);
  return rows;
}

void BM_RefreshStockMarks(benchmark::State& state) {
  CThreadRowList tabs[4];
  tabs[0].ReplaceAll(Chart("madeira-rayon.tdb"));
  tabs[1].ReplaceAll(Chart("madeira-polyneon.tdb"));
  tabs[2].ReplaceAll(Chart("Coats Alcazar.tdb"));
  tabs[3].ReplaceAll(Chart("Coats - Sylko.tdb"));
  CThreadStock stock;
  std::vector<CThreadItem> threads = Chart("Coats Alcazar.tdb");
  threads.resize(400);
  stock.List().ReplaceAll(threads);
  CThreadRowList* pointers[] = {&tabs[0], &tabs[1], &tabs[2], &tabs[3]};
  size_t rows = 0;
  for (auto& tab : tabs) rows += tab.GetCount();
  for (auto _ : state) {
    RefreshStockMarks(pointers, stock.List());
    benchmark::DoNotOptimize(tabs[2].GetAt(0).m_bInStock);
  }
  state.counters["catalog rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RefreshStockMarks);

void BM_ReadLargestChart(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  ReadFileBytes(kCharts + "/Coats Alcazar.tdb", bytes);
  size_t threads = 0;
  for (auto _ : state) {
    std::vector<CThreadItem> rows;
    ParseThreadChart(bytes, ChartRowStyle::Catalog, "Coats Alcazar.tdb", rows);
    threads += rows.size();
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["threads/s"] = benchmark::Counter(static_cast<double>(threads),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadLargestChart);

}  // namespace

BENCHMARK_MAIN();
