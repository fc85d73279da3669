#include "app/JobsLeftBehind.h"

#include <algorithm>
#include <charconv>

#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "workorders/PendingJobs.h"
#include "workorders/RecordFolders.h"

namespace tolv {
namespace {

// Machine folders in their numbers' order ("2" before "10"); any other name after them.
bool MachineOrder(const MachineJobsLeftBehind& a, const MachineJobsLeftBehind& b) {
  auto number = [](const std::string& name) {
    long value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    return error == std::errc() && end == name.data() + name.size() ? value : -1;
  };
  const long na = number(a.machine), nb = number(b.machine);
  if ((na < 0) != (nb < 0)) return na >= 0;
  if (na != nb) return na < nb;
  return a.machine < b.machine;
}

std::string Jobs(int count) {
  return std::to_string(count) + (count == 1 ? " trabajo pendiente" : " trabajos pendientes");
}

}  // namespace

int JobsLeftBehind::Total() const {
  int total = 0;
  for (const MachineJobsLeftBehind& m : machines) total += m.pending;
  return total;
}

std::optional<JobsLeftBehind> FindJobsLeftBehind(int year) {
  JobsLeftBehind left;
  left.year = year - 1;
  const std::string root = DataRootFor(left.year);
  if (!DirectoryExists(root)) return std::nullopt;
  // Only read: listing the records here would make a missing folder in last year's data root.
  left.machinesFolder = RecordFolderPath(root, RecordKind::Machines);
  for (const std::string& machine : ListDirectory(left.machinesFolder, true)) {
    if (machine.empty() || machine.front() == '.') continue;
    CPendingJobList pending;
    if (int count = pending.ScanPendingJobs(MachineQueueFolder(left.machinesFolder, machine), {}); count > 0)
      left.machines.push_back({machine, count});
  }
  if (left.machines.empty()) return std::nullopt;
  std::sort(left.machines.begin(), left.machines.end(), MachineOrder);
  return left;
}

std::string JobsLeftBehindMessage(const JobsLeftBehind& left, int year) {
  const int total = left.Total();
  std::string text = (total == 1 ? "Quedó " : "Quedaron ") + Jobs(total) + " del año " + std::to_string(left.year) +
                     " en la carpeta \"" + left.machinesFolder + "\": ";
  for (size_t i = 0; i < left.machines.size(); ++i) {
    if (i > 0) text += i + 1 == left.machines.size() ? " y " : ", ";
    text += std::to_string(left.machines[i].pending) + " de la máquina " + left.machines[i].machine;
  }
  text += ".\nLa agenda de " + std::to_string(year) +
          (total == 1 ? " no lo muestra; sigue en esa carpeta, sin moverse." : " no los muestra; siguen en esa carpeta, sin moverse.");
  return text;
}

}  // namespace tolv
