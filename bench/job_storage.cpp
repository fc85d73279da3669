// The planner's storage: filing 10,000 jobs, and asking for one month of them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "planner/Appointment.h"
#include "planner/AppointmentStorage.h"

using namespace tolv;

namespace {

constexpr int kJobs = 10000;

// A year and a bit of a busy shop: jobs every few hours, one in ten running over midnight.
std::vector<std::unique_ptr<CBCGPAppointmentDemo>> MakeJobs() {
  std::vector<std::unique_ptr<CBCGPAppointmentDemo>> jobs;
  const COleDateTime first(2026, 1, 1, 6, 0, 0);
  for (int i = 0; i < kJobs; ++i) {
    COleDateTime start = first + COleDateTimeSpan(i / 24, (i * 7) % 18, (i * 13) % 60, 0);
    COleDateTimeSpan length = i % 10 == 0 ? COleDateTimeSpan(0, 20, 0, 0) : COleDateTimeSpan(0, 1, 30, 0);
    jobs.push_back(std::make_unique<CBCGPAppointmentDemo>(start, start + length, "job"));
  }
  return jobs;
}

const std::vector<std::unique_ptr<CBCGPAppointmentDemo>>& Jobs() {
  static const auto jobs = MakeJobs();
  return jobs;
}

void BM_StoreJobs(benchmark::State& state) {
  const auto& jobs = Jobs();
  for (auto _ : state) {
    CBCGPAppointmentStorage2 storage;
    storage.m_bAutoDelete = 0;  // the jobs outlive the storage
    for (const auto& job : jobs) storage.Add(job.get());
    benchmark::DoNotOptimize(storage.IsEmpty());
  }
  state.SetItemsProcessed(state.iterations() * kJobs);
}
BENCHMARK(BM_StoreJobs)->Unit(benchmark::kMillisecond);

void BM_QueryMonth(benchmark::State& state) {
  CBCGPAppointmentStorage2 storage;
  storage.m_bAutoDelete = 0;
  for (const auto& job : Jobs()) storage.Add(job.get());
  std::vector<CBCGPAppointment2*> result;
  const COleDateTime from(2026, 6, 1, 0, 0, 0), to(2026, 6, 30, 23, 59, 59);
  for (auto _ : state) {
    storage.Query(result, from, to);
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["jobs"] = static_cast<double>(result.size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueryMonth)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
