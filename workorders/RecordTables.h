#pragma once
// The record tables the main frame keeps: the names of the machine, operator and client folders,
// and the machine table read from the machines' config.txt. They are caches of the folders,
// refilled by each load; the folders are the only lasting store.
#include <string>
#include <vector>

#include "workorders/MachineRecords.h"
#include "workorders/RecordFolders.h"

namespace tolv {

class RecordTables {
 public:
  // `dataRoot` is the local path of the year's data root.
  explicit RecordTables(std::string dataRoot = {}) : m_dataRoot(std::move(dataRoot)) {}
  void SetDataRoot(std::string dataRoot) { m_dataRoot = std::move(dataRoot); }
  const std::string& DataRoot() const { return m_dataRoot; }
  std::string FolderOf(RecordKind kind) const { return RecordFolderPath(m_dataRoot, kind); }

  // Each returns the number of records found (0 when the folder was missing, then created, or
  // could not be read; the table is then left as it was).
  int LoadMachineFolders();
  int LoadOperators();
  int LoadClients();

  // The folder names of the numbered machine folders, by number: one queue tab each.
  const std::vector<std::string>& MachineFolderNames() const { return m_machineFolders; }
  int MachineCount() const { return static_cast<int>(m_machineFolders.size()); }
  const std::vector<std::string>& Operators() const { return m_operators; }
  const std::vector<std::string>& Clients() const { return m_clients; }

  // Whether the last load read its folder: only then is the registry copy of the names
  // ("Operadores"/"Nombres", "Clientes"/"Nombres") to be written from the lists below.
  bool OperatorsWereRead() const { return m_operatorsRead; }
  bool ClientsWereRead() const { return m_clientsRead; }
  std::string OperatorNameList() const { return JoinNameList(m_operators); }
  std::string ClientNameList() const { return JoinNameList(m_clients); }

  // Fills the machine table from the machine folders.
  void LoadMachines();
  const MachineTable& Machines() const { return m_machines; }
  // The labels "n <maker>  address" of every machine with a readable config.txt; returns their
  // count, 0 when the machines folder is missing or unreadable.
  int LoadMachineAddressList();
  const std::vector<std::string>& MachineLabels() const { return m_machineLabels; }
  // The caption text of one machine, found by its number; empty when there is no such machine.
  std::string GetMachineDescription(int machineNumber) const;

 private:
  int LoadNames(RecordKind kind, std::vector<std::string>& table, bool& read);

  std::string m_dataRoot;
  std::vector<std::string> m_machineFolders;
  std::vector<std::string> m_operators;
  std::vector<std::string> m_clients;
  bool m_operatorsRead = false;
  bool m_clientsRead = false;
  MachineTable m_machines;
  std::vector<std::string> m_machineLabels;
};

}  // namespace tolv
