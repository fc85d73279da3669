#include "app/AppFolders.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/OutdatedShippedFiles.h"
#include "app/SettingsKeys.h"
#include "platform/Cp1252.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "workorders/MachineRecords.h"
#include "workorders/RecordFolders.h"
#include "workorders/RecordNameLists.h"

namespace tolv {
namespace {

std::string Folder(const std::string& stored) {
  std::string local = ToLocalPath(stored);
  if (!local.empty() && local.back() != '/') local += '/';
  return local;
}

// Makes the folder (and its parents); on failure tells the user which folder and why.
bool MakeFolder(const std::string& path, Problems& problems) {
  if (DirectoryExists(path)) return true;
  FileResult made = MakeDirectories(path);
  if (!made) problems.push_back("No se pudo crear la carpeta \"" + path + "\": " + made.error);
  return static_cast<bool>(made);
}

// Copies the files of `from` that `to` does not hold yet, folder by folder.
void CopyMissing(const std::filesystem::path& from, const std::string& to, Problems& problems) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::string target = JoinPath(to, FindEntryIgnoringCase(to, name));
    if (it->is_directory(ec)) {
      if (MakeFolder(target, problems)) CopyMissing(it->path(), target, problems);
    } else if (it->is_regular_file(ec) && !FileExists(target)) {
      if (FileResult copied = CopyFileSafely(it->path().string(), target); !copied)
        problems.push_back(copied.error);
    }
  }
}

// Re-creates the records of one kind from its stored name list. Only names closed by ";" count:
// the text after the last one is not a finished name.
void SeedNameFolders(const std::string& kindFolder, const std::string& list, const char* kind,
                     Problems& problems) {
  size_t closed = list.rfind(';');
  std::string_view names(list.data(), closed == std::string::npos ? 0 : closed + 1);
  RecordCreation made = CreateRecordFolders(kindFolder, names);
  for (const std::string& refused : made.refused)
    problems.push_back(std::string("No se creó la carpeta de ") + kind + " " + refused);
}

// Writes machine `number`'s folder with its record from the stored `line`. A record that cannot
// be stored still gets its folder, so the machine keeps its place and can be mended in the
// machines dialog.
void SeedMachine(const std::string& machinesDir, int number, const std::string& line,
                 Problems& problems) {
  MachineRecord record = ParseMachineConfig(Utf8ToCp1252(line), number);
  if (FileResult saved = SaveMachineRecord(machinesDir, record); !saved) {
    problems.push_back(saved.error);
    MakeFolder(JoinPath(machinesDir, std::to_string(number)), problems);
  }
}

}  // namespace

CAppFolders CAppFolders::ForYear(int year) {
  CAppFolders f;
  f.m_strInstallDir = ProgramFolder();
  f.m_strInstallDirSlash = f.m_strInstallDir + "/";
  f.m_strThreadsDir = Folder("C:\\Tolvarine\\Hilos\\");
  f.m_strHoopsDir = Folder("C:\\Tolvarine\\bastidores\\");
  f.m_strImagesDir = Folder("C:\\Tolvarine\\imagenes\\");
  std::string root = "C:\\Mis Bordados " + std::to_string(year);
  f.m_strDataRoot = DataRootFor(year);
  f.m_strDataRootSlash = f.m_strDataRoot + "/";
  f.m_strMachinesDir = Folder(root + "\\maquinas\\");
  f.m_strClientsDir = Folder(root + "\\clientes\\");
  f.m_strOperatorsDir = Folder(root + "\\operadores\\");
  return f;
}

bool SeedDataRoot(int year, const ISettingsStore& store, Problems& problems) {
  std::string root = DataRootFor(year);
  // A data root that holds nothing (made ahead by hand, or by a start cut short before its
  // folders) is seeded as a missing one: there is nothing in it to keep, and without its machine
  // the program would not start.
  std::error_code ec;
  const bool empty = DirectoryExists(root) && std::filesystem::is_empty(root, ec) && !ec;
  if ((DirectoryExists(root) || FileExists(root)) && !empty) return false;
  if (!MakeFolder(root, problems)) return false;
  for (RecordKind kind : {RecordKind::Clients, RecordKind::Machines, RecordKind::Operators})
    MakeFolder(JoinPath(root, RecordFolderCreatedName(kind)), problems);
  CAppFolders folders = CAppFolders::ForYear(year);
  SeedNameFolders(folders.m_strClientsDir, StoredNameList(store, RecordKind::Clients), "cliente", problems);
  SeedNameFolders(folders.m_strOperatorsDir, StoredNameList(store, RecordKind::Operators), "operador", problems);
  int machines = 1;
  if (std::optional<std::string> stored = store.ReadString(keys::kMachines, keys::kMachineCount)) {
    // A count that is no number, or wraps below zero (4294967295), would leave no machine at all.
    std::optional<int> count = ParseStoredInt(*stored);
    if (count && *count >= 0) {
      machines = *count;
    } else {
      problems.push_back("El número de máquinas guardado (\"" + *stored +
                         "\") no es válido; se crea la máquina 1.");
    }
  }
  if (machines > kMaxSeededMachine) {
    problems.push_back("Se crean solo las maquinas 1 a " + std::to_string(kMaxSeededMachine) +
                       " de las " + std::to_string(machines) + " guardadas.");
    machines = kMaxSeededMachine;
  }
  for (int i = 1; i <= machines; ++i) {
    std::optional<std::string> line = store.ReadString(keys::kMachines, std::to_string(i));
    if (!line && i == 1) line = keys::kDefaultMachineRecord;
    if (line) SeedMachine(folders.m_strMachinesDir, i, *line, problems);
  }
  return true;
}

bool SeedProgramFolder(const std::string& resDir, Problems& problems) {
  std::string program = ProgramFolder();
  const bool firstStart = !DirectoryExists(program);
  if (firstStart && !MakeFolder(program, problems)) return false;
  if (resDir.empty() || !DirectoryExists(resDir)) return firstStart;
  if (firstStart) {
    CopyMissing(resDir, program, problems);
    return true;
  }
  // A program folder that was there before the first start (a shop's stock file brought along,
  // a first start that found no shipped files) gets each shipped folder it has none of: without
  // "bastidores" the work order has no hoop pictures. A folder already there is the shop's, and
  // what was taken out of it stays out.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(resDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec)) continue;
    const std::string name = it->path().filename().string();
    const std::string target = JoinPath(program, FindEntryIgnoringCase(program, name));
    if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
    if (MakeFolder(target, problems)) CopyMissing(it->path(), target, problems);
  }
  RenewOutdatedShippedFiles(resDir, program, problems);
  return false;
}

}  // namespace tolv
