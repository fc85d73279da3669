#pragma once
// The settings keep a copy of the operator and client names, so that a new year's data root starts
// with the same operators and clients: "Operadores"/"Nombres" and "Clientes"/"Nombres", each name
// followed by ";". Every load of those names keeps the copy in step with the folders.
#include <string>

#include "platform/SettingsStore.h"
#include "workorders/RecordFolders.h"

namespace tolv {

class RecordTables;

namespace keys {
inline constexpr const char* kClients = "Clientes";
inline constexpr const char* kOperators = "Operadores";
inline constexpr const char* kNames = "Nombres";
// What a first start seeds when the settings hold no list yet.
inline constexpr const char* kDefaultClients = "Boutique;";
inline constexpr const char* kDefaultOperators = "Juan;";
}  // namespace keys

// The stored name list of the operators or the clients, its default when none is stored.
std::string StoredNameList(const ISettingsStore& settings, RecordKind kind);

// Reads the operators' or the clients' folder into `tables` and writes the settings' copy of the
// names, also when the folder holds none. A folder that was missing (it is made now) or could not
// be read leaves the stored list as it was. Returns the number of names found.
int LoadRecordNames(RecordTables& tables, RecordKind kind, ISettingsStore& settings);

}  // namespace tolv
