#include "app/MachineSettings.h"

#include <algorithm>

#include "app/SettingsKeys.h"

namespace tolv {

void StoreMachineRegistryCopy(ISettingsStore& store, const MachineTable& table) {
  if (!table.WasRead()) return;
  MachineRegistryCopy copy = RegistryCopyOf(table);
  WriteProfileInt(store, keys::kMachines, keys::kMachineCount, copy.highestNumber);
  for (const auto& [number, line] : copy.lines) store.WriteString(keys::kMachines, number, line);
  // Every value named by digits is a machine's line; those of machines gone from disk go too.
  for (const std::string& name : store.ValueNames(keys::kMachines)) {
    bool machineLine = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
      return c >= '0' && c <= '9';
    });
    bool kept = std::any_of(copy.lines.begin(), copy.lines.end(),
                            [&](const auto& line) { return line.first == name; });
    if (machineLine && !kept) store.DeleteValue(keys::kMachines, name);
  }
}

}  // namespace tolv
