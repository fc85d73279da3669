#include "workorders/FilingLeftovers.h"

#include <string_view>

#include "platform/FileAccess.h"
#include "platform/PassingFiles.h"
#include "platform/Paths.h"
#include "workorders/MachineRecords.h"
#include "workorders/PendingJobs.h"

namespace tolv {

int RemoveFilingLeftovers(const std::string& machinesFolder) {
  // Only files the program writes into a queue folder: a job file, or the machine's record files.
  auto isOurs = [](std::string_view target) {
    return IsJobDesignFileName(target) || target == kMachineConfigName || target == kMachineIconIniName;
  };
  int removed = 0;
  for (const std::string& machine : ListDirectory(machinesFolder, true))
    removed += RemoveEndedPassingFiles(JoinPath(machinesFolder, machine), isOurs);
  return removed;
}

}  // namespace tolv
