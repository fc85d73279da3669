#include "workorders/RecordTables.h"

namespace tolv {

int RecordTables::LoadNames(RecordKind kind, std::vector<std::string>& table, bool& read) {
  RecordListing listing = ListRecordFolders(FolderOf(kind));
  read = listing.listed;
  if (!listing.listed) return 0;
  // Replaced whole: a record deleted on disk leaves no stale name behind.
  table = std::move(listing.names);
  return static_cast<int>(table.size());
}

int RecordTables::LoadOperators() { return LoadNames(RecordKind::Operators, m_operators, m_operatorsRead); }

int RecordTables::LoadClients() { return LoadNames(RecordKind::Clients, m_clients, m_clientsRead); }

int RecordTables::LoadMachineFolders() {
  std::string folder = FolderOf(RecordKind::Machines);
  if (!DirectoryExists(folder)) {
    MakeDirectories(folder);
    return 0;
  }
  MachineScan scan = ScanMachineFolders(folder);
  if (!scan.listed) return 0;
  m_machineFolders.clear();
  for (const MachineFolder& f : scan.folders) m_machineFolders.push_back(std::to_string(f.number));
  return MachineCount();
}

void RecordTables::LoadMachines() { m_machines.Load(FolderOf(RecordKind::Machines)); }

int RecordTables::LoadMachineAddressList() {
  m_machineLabels.clear();
  MachineScan scan = ScanMachineFolders(FolderOf(RecordKind::Machines));
  for (const MachineFolder& f : scan.folders)
    if (f.hasConfig) m_machineLabels.push_back(MachineLabel(f.record));
  return static_cast<int>(m_machineLabels.size());
}

std::string RecordTables::GetMachineDescription(int machineNumber) const {
  const MachineRecord* record = m_machines.FindByNumber(machineNumber);
  return record ? MachineDescription(*record) : std::string();
}

}  // namespace tolv
