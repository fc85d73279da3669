// Any text as a job file name or path (a file dropped into a queue folder by hand or by another
// program): every reader answers within the name, and a job rebuilt from a well-formed name keeps
// its fields. Text fields taken from the input always make a name of exactly 18 fields.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "workorders/JobFileName.h"

using namespace tolv;

namespace {

void ReadEveryField(std::string_view name) {
  GetJobDesign(name), GetJobClient(name), GetJobOperator(name), GetJobPieces(name);
  GetJobTime(name), GetJobDate(name), GetJobHeads(name), GetJobMachine(name);
  GetJobFabricBlue(name), GetJobFabricGreen(name), GetJobFabricRed(name);
  GetJobHoop(name), GetJobPlacement(name), GetJobStitches(name);
  GetJobColorChanges(name), GetJobHeight(name), GetJobWidth(name);
  GetJobStatus(name), GetJobFolder(name), GetJobMachineNumber(name);
  const std::string date = GetJobDate(name), time = GetJobTime(name);
  ParseJobYear(date), ParseJobMonth(date), ParseJobDay(date), ParseJobWeekday(date);
  ParseJobHour(time), ParseJobMinute(time);
  // The whole reading agrees with the readers it is made of.
  const JobNameReading read = ReadJobFileName(name);
  if (read.state != GetJobStatus(name) || read.client != GetJobClient(name) || read.pieces < 1 ||
      read.wellFormed != IsWellFormedJobName(name))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  ReadEveryField(name);

  if (IsWellFormedJobName(name)) {
    std::optional<std::string> moved =
        RebuildJobFileName(name, COleDateTime(2026, 3, 2, 10, 30, 0), 90);
    if (moved) {
      if (!IsWellFormedJobName(*moved)) std::abort();
      if (GetJobClient(*moved) != GetJobClient(name) ||
          GetJobOperator(*moved) != GetJobOperator(name) ||
          GetJobPlacement(*moved) != GetJobPlacement(name) ||
          GetJobStatus(*moved) != GetJobStatus(name))
        std::abort();
    }
  }

  // The input's thirds as the texts a user types into a work order.
  const size_t third = size / 3;
  JobNameFields job;
  job.client = std::string(name.substr(0, third));
  job.operatorName = std::string(name.substr(third, third));
  job.placement = std::string(name.substr(2 * third));
  job.designPath = job.placement + ".pes";
  job.start = COleDateTime(2026, 3, 2, 10, 30, 0);
  const std::string built = BuildJobFileName(job);
  if (built.empty() || !IsWellFormedJobName(built)) std::abort();
  if (GetJobClient(built) != JobFieldText(job.client) ||
      GetJobOperator(built) != JobFieldText(job.operatorName) ||
      GetJobPlacement(built) != JobFieldText(job.placement))
    std::abort();
  JobFileNameProblem(built);
  return 0;
}
