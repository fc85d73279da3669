// Nearest-thread lookups per second against a stock of 400 threads, the size of the palette.
#include <benchmark/benchmark.h>

#include <random>

#include "colours/ThreadStock.h"

namespace {

void FillStock(tolv::CThreadStock& stock, size_t count) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> level(0, 255);
  for (size_t i = 0; i < count; ++i)
    stock.List().AddThread(tolv::MakeRgb(level(random), level(random), level(random)),
                           "Hilo " + std::to_string(i), std::to_string(1000 + i), 0, "Madeira",
                           "RAYON", 0, 0, 0, "-", 0);
}

std::vector<tolv::COLORREF> DesignColours() {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> level(0, 255);
  std::vector<tolv::COLORREF> colours(1024);
  for (auto& c : colours) c = tolv::MakeRgb(level(random), level(random), level(random));
  return colours;
}

void BM_MatchStockThread(benchmark::State& state) {
  tolv::CThreadStock stock;
  FillStock(stock, static_cast<size_t>(state.range(0)));
  const std::vector<tolv::COLORREF> colours = DesignColours();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(stock.MatchStockThread(colours[i++ & 1023]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchStockThread)->Arg(400)->Arg(30);

// The work-order pane asks for name and code of each colour: two lookups more per colour.
void BM_NearestNameAndCode(benchmark::State& state) {
  tolv::CThreadStock stock;
  FillStock(stock, 400);
  const std::vector<tolv::COLORREF> colours = DesignColours();
  size_t i = 0;
  for (auto _ : state) {
    tolv::COLORREF c = colours[i++ & 1023];
    benchmark::DoNotOptimize(stock.GetNearestThreadName(c));
    benchmark::DoNotOptimize(stock.GetNearestThreadCode(c));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NearestNameAndCode);

}  // namespace

BENCHMARK_MAIN();
