#include "workorders/RecordFolders.h"

#include <dirent.h>

#include "platform/Paths.h"
#include "workorders/RecordNames.h"

namespace tolv {
namespace {

bool CanList(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  ::closedir(dir);
  return true;
}

}  // namespace

namespace {
struct KindFolderNames {
  std::string_view addressed;  // how every part names it
  std::string_view created;    // how start-up made it
};

KindFolderNames NamesOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::Machines: return {"maquinas", "Maquinas"};
    case RecordKind::Clients: return {"clientes", "Clientes"};
    case RecordKind::Operators: return {"operadores", "Operadores"};
  }
  return {};
}
}  // namespace

std::string_view RecordFolderName(RecordKind kind) { return NamesOf(kind).addressed; }

std::string_view RecordFolderCreatedName(RecordKind kind) { return NamesOf(kind).created; }

std::string RecordFolderPath(const std::string& dataRoot, RecordKind kind) {
  std::string entry = FindEntryIgnoringCase(dataRoot, RecordFolderName(kind));
  if (!DirectoryExists(JoinPath(dataRoot, entry))) entry = RecordFolderCreatedName(kind);
  return JoinPath(dataRoot, entry);
}

RecordListing ListRecordFolders(const std::string& kindFolder) {
  RecordListing out;
  if (!DirectoryExists(kindFolder)) {
    out.created = static_cast<bool>(MakeDirectories(kindFolder));
    return out;
  }
  if (!CanList(kindFolder)) return out;
  for (std::string& name : ListDirectory(kindFolder, true))
    if (!name.empty() && name.front() != '.') out.names.push_back(std::move(name));
  out.listed = true;
  return out;
}

std::string JoinNameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    list += name;
    list += ';';
  }
  return list;
}

std::vector<std::string> SplitNameList(std::string_view list) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    names.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

FileResult CreateRecordFolder(const std::string& kindFolder, const std::string& name) {
  if (std::string problem = RecordNameProblem(name); !problem.empty()) return FileResult::Fail(problem);
  return MakeDirectories(JoinPath(kindFolder, name));
}

RecordCreation CreateRecordFolders(const std::string& kindFolder, std::string_view list) {
  RecordCreation out;
  if (FileResult r = MakeDirectories(kindFolder); !r) {
    out.refused.push_back(r.error);
    return out;
  }
  for (const std::string& name : SplitNameList(list)) {
    if (name.empty()) continue;  // ";;" in a hand-edited list
    if (FileResult r = CreateRecordFolder(kindFolder, name); r)
      out.created.push_back(name);
    else
      out.refused.push_back(name + ": " + r.error);
  }
  return out;
}

}  // namespace tolv
