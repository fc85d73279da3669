#pragma once
// Machines, operators and clients are records kept as folders: one sub-folder per record, named
// after it, inside one folder per kind under the year's data root.
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileAccess.h"

namespace tolv {

enum class RecordKind { Machines, Clients, Operators };

// "maquinas", "clientes", "operadores": the spelling every part addresses the kind folder by.
std::string_view RecordFolderName(RecordKind kind);
// "Maquinas", "Clientes", "Operadores": the spelling start-up creates them with.
std::string_view RecordFolderCreatedName(RecordKind kind);
// The kind's folder under a local data root, matching an existing folder whatever its case.
std::string RecordFolderPath(const std::string& dataRoot, RecordKind kind);

// Outcome of listing one kind's folder.
struct RecordListing {
  bool created = false;  // the folder was missing and has been made (nothing listed)
  bool listed = false;   // the folder was read; `names` is complete
  std::vector<std::string> names;
};

// The record names in `kindFolder`: its sub-folders by name order, "." and ".." and names
// beginning with "." left out, plain files ignored. A missing folder is created.
RecordListing ListRecordFolders(const std::string& kindFolder);

// The registry copy of a name list: each name followed by ";" ("A;B;C;").
std::string JoinNameList(const std::vector<std::string>& names);
// The names of such a list. A last name without its ";" (a list edited by hand) is kept.
std::vector<std::string> SplitNameList(std::string_view list);

// Makes one record's folder inside `kindFolder`, refusing a name that would break a folder or a
// job file name; the message says why.
FileResult CreateRecordFolder(const std::string& kindFolder, const std::string& name);

// Outcome of re-creating records from a name list.
struct RecordCreation {
  std::vector<std::string> created;
  std::vector<std::string> refused;  // "name: reason", for names that cannot be a folder
};
// Makes the folder of every name of `list` inside `kindFolder` (made too when missing).
RecordCreation CreateRecordFolders(const std::string& kindFolder, std::string_view list);

}  // namespace tolv
