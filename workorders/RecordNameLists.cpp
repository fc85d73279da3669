#include "workorders/RecordNameLists.h"

#include "workorders/RecordTables.h"

namespace tolv {

std::string StoredNameList(const ISettingsStore& settings, RecordKind kind) {
  if (kind == RecordKind::Operators)
    return ReadProfileString(settings, keys::kOperators, keys::kNames, keys::kDefaultOperators);
  return ReadProfileString(settings, keys::kClients, keys::kNames, keys::kDefaultClients);
}

int LoadRecordNames(RecordTables& tables, RecordKind kind, ISettingsStore& settings) {
  if (kind == RecordKind::Operators) {
    const int count = tables.LoadOperators();
    if (tables.OperatorsWereRead())
      settings.WriteString(keys::kOperators, keys::kNames, tables.OperatorNameList());
    return count;
  }
  if (kind == RecordKind::Clients) {
    const int count = tables.LoadClients();
    if (tables.ClientsWereRead()) settings.WriteString(keys::kClients, keys::kNames, tables.ClientNameList());
    return count;
  }
  // Machines have no name list: their settings copy is the machine table's.
  return tables.LoadMachineFolders();
}

}  // namespace tolv
