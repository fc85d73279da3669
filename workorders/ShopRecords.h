#pragma once
// The shop's records as the session keeps them: the year's data root read into tables, and the
// active machine the panes work for.
#include <string>
#include <utility>

#include "workorders/RecordTables.h"

namespace tolv {

// The folders of the year's data root as tables, and the active machine.
struct CShopRecords {
  explicit CShopRecords(std::string dataRoot) : m_records(std::move(dataRoot)) {}
  // The names of the machine, operator and client folders, the machine table (found by number)
  // and the machine labels.
  RecordTables m_records;
  int m_nMachines = 1;
  std::string m_strMachineLabel = "Maquina";
  std::string m_strCurrentMachine = "1";  // the label of the active machine tab
  std::string m_strCaptionPrefix;         // put before the date range in the caption bar
};

}  // namespace tolv
