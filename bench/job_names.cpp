// Reading every field of job file names, as the queue views, the planner refill and the
// pending-job rebuild do for each file of every machine's queue folder.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "workorders/JobFileName.h"

namespace {

std::vector<std::string> MakeNames(int count) {
  std::vector<std::string> names;
  names.reserve(count);
  for (int i = 0; i < count; ++i) {
    tolv::JobNameFields j;
    j.done = i % 3 == 0;
    j.width = 800 + i % 700;
    j.height = 90 + i % 400;
    j.colorChanges = i % 12;
    j.stitches = 1000 + i * 7;
    j.placement = i % 2 ? "Pecho Izquierdo" : "Espalda";
    j.hoop = i % 8;
    j.fabric = tolv::MakeRgb(i % 256, 255, 255);
    j.machineNumber = 1 + i % 14;
    j.heads = '6';
    j.start = tolv::AddMinutes(tolv::COleDateTime(2026, 1, 5, 8, 0, 0), i * 37LL);
    j.pieces = 1 + i % 200;
    j.operatorName = "Turno A";
    j.client = "Club Peña " + std::to_string(i % 50);
    j.designPath = "C:\\Disenos\\ROSA_" + std::to_string(i) + ".DST";
    names.push_back("/data/Mis Bordados 2026/maquinas/" + std::to_string(j.machineNumber) + "/" +
                    tolv::BuildJobFileName(j));
  }
  return names;
}

void BM_ReadAllFieldsOf10000Names(benchmark::State& state) {
  const std::vector<std::string> names = MakeNames(10000);
  for (auto _ : state) {
    for (const std::string& n : names) {
      benchmark::DoNotOptimize(tolv::GetJobStatus(n));
      benchmark::DoNotOptimize(tolv::GetJobWidth(n));
      benchmark::DoNotOptimize(tolv::GetJobHeight(n));
      benchmark::DoNotOptimize(tolv::GetJobColorChanges(n));
      benchmark::DoNotOptimize(tolv::GetJobStitches(n));
      benchmark::DoNotOptimize(tolv::GetJobPlacement(n));
      benchmark::DoNotOptimize(tolv::GetJobHoop(n));
      benchmark::DoNotOptimize(tolv::GetJobFabricRed(n));
      benchmark::DoNotOptimize(tolv::GetJobFabricGreen(n));
      benchmark::DoNotOptimize(tolv::GetJobFabricBlue(n));
      benchmark::DoNotOptimize(tolv::GetJobMachine(n));
      benchmark::DoNotOptimize(tolv::GetJobHeads(n));
      std::string date = tolv::GetJobDate(n);
      benchmark::DoNotOptimize(tolv::ParseJobYear(date) + tolv::ParseJobMonth(date) + tolv::ParseJobDay(date));
      std::string time = tolv::GetJobTime(n);
      benchmark::DoNotOptimize(tolv::ParseJobHour(time) + tolv::ParseJobMinute(time));
      benchmark::DoNotOptimize(tolv::GetJobPieces(n));
      benchmark::DoNotOptimize(tolv::GetJobOperator(n));
      benchmark::DoNotOptimize(tolv::GetJobClient(n));
      benchmark::DoNotOptimize(tolv::GetJobDesign(n));
      benchmark::DoNotOptimize(tolv::GetJobFolder(n));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
  state.SetLabel("items = job names");
}
BENCHMARK(BM_ReadAllFieldsOf10000Names)->Unit(benchmark::kMillisecond);

// The whole reading every list and the planner take of a name.
void BM_ReadJobFileNameOf10000Names(benchmark::State& state) {
  const std::vector<std::string> names = MakeNames(10000);
  for (auto _ : state)
    for (const std::string& n : names) benchmark::DoNotOptimize(tolv::ReadJobFileName(n));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
  state.SetLabel("items = job names");
}
BENCHMARK(BM_ReadJobFileNameOf10000Names)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
