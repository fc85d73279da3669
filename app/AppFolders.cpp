#include "app/AppFolders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/OutdatedShippedFiles.h"
#include "app/SettingsKeys.h"
#include "platform/Cp1252.h"
#include "platform/FileAccess.h"
#include "platform/PassingFiles.h"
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

// Makes the folder (and its parents); on failure tells the user which folder (`named`, when the
// folder is made under a passing name) and why.
bool MakeFolder(const std::string& path, Problems& problems, const std::string& named = {}) {
  if (DirectoryExists(path)) return true;
  FileResult made = MakeDirectories(path);
  if (!made) problems.push_back("No se pudo crear la carpeta \"" + (named.empty() ? path : named) + "\": " + made.error);
  return static_cast<bool>(made);
}

// This process's passing name for a folder made whole before it takes its place.
std::string PassingFolderFor(const std::string& target) {
  return CopyPassingName(target, static_cast<long>(::getpid()));
}

// Puts the whole folder `passing` in the place of `target` in one step, so a start cut short
// leaves either nothing there or the whole folder. Only an empty folder is ever replaced; when
// anything else is there (another start placed its own copy first) the passing copy is dropped.
// True when placed.
bool PlaceWholeFolder(const std::string& passing, const std::string& target, Problems& problems) {
  if (std::rename(passing.c_str(), target.c_str()) == 0) return true;
  const int error = errno;
  std::error_code ec;
  std::filesystem::remove_all(passing, ec);
  if (error != ENOTEMPTY && error != EEXIST)
    problems.push_back("No se pudo crear la carpeta \"" + target + "\": " + std::strerror(error));
  return false;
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

// Copies the shipped folder `from` to `target`, where nothing is: the copy is made whole under a
// passing name and then put in its place, so a start cut short never leaves a folder that looks
// made and lacks files (a later start would take it for the shop's and never complete it).
bool CopyWholeFolder(const std::filesystem::path& from, const std::string& target, Problems& problems) {
  const std::string passing = PassingFolderFor(target);
  if (!MakeFolder(passing, problems, target)) return false;
  CopyMissing(from, passing, problems);
  return PlaceWholeFolder(passing, target, problems);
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

// Makes "Clientes", "Maquinas" and "Operadores" in the data root folder `root` and seeds them from
// the stored lists.
void SeedRecords(const std::string& root, const ISettingsStore& store, Problems& problems) {
  for (RecordKind kind : {RecordKind::Clients, RecordKind::Machines, RecordKind::Operators})
    MakeFolder(RecordFolderPath(root, kind), problems);
  SeedNameFolders(RecordFolderPath(root, RecordKind::Clients), StoredNameList(store, RecordKind::Clients), "cliente",
                  problems);
  SeedNameFolders(RecordFolderPath(root, RecordKind::Operators), StoredNameList(store, RecordKind::Operators),
                  "operador", problems);
  const std::string machinesDir = RecordFolderPath(root, RecordKind::Machines);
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
    if (line) SeedMachine(machinesDir, i, *line, problems);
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
  // A data root that holds nothing (made ahead by hand) is seeded as a missing one: there is
  // nothing in it to keep, and without its machine the program would not start.
  std::error_code ec;
  const bool empty = DirectoryExists(root) && std::filesystem::is_empty(root, ec) && !ec;
  if ((DirectoryExists(root) || FileExists(root)) && !empty) return false;
  if (empty && std::filesystem::is_symlink(std::filesystem::symlink_status(root, ec))) {
    // A link to a folder elsewhere (another disk) is the shop's: it is seeded where it leads.
    SeedRecords(root, store, problems);
    return true;
  }
  // Seeded whole under a passing name and then put in its place: a first start cut short leaves
  // no data root, and the next start seeds it again, so a data root that is there was once whole.
  const std::string passing = PassingFolderFor(root);
  if (!MakeFolder(passing, problems, root)) return false;
  SeedRecords(passing, store, problems);
  return PlaceWholeFolder(passing, root, problems);
}

bool SeedProgramFolder(const std::string& resDir, Problems& problems) {
  std::string program = ProgramFolder();
  const bool shipped = !resDir.empty() && DirectoryExists(resDir);
  if (!DirectoryExists(program)) {
    // The first start: the program folder comes whole with every shipped file or not at all, so a
    // first start cut short is a first start again.
    if (!shipped) return MakeFolder(program, problems);
    return CopyWholeFolder(resDir, program, problems);
  }
  if (!shipped) return false;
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
    CopyWholeFolder(it->path(), target, problems);
  }
  RenewOutdatedShippedFiles(resDir, program, problems);
  return false;
}

}  // namespace tolv
