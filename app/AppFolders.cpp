#include "app/AppFolders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/SettingsKeys.h"
#include "platform/Cp1252.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"

namespace tolv {
namespace {

std::string Folder(const std::string& stored) {
  std::string local = ToLocalPath(stored);
  if (!local.empty() && local.back() != '/') local += '/';
  return local;
}

bool IsSafeFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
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

void CreateNameFolders(const std::string& folder, const std::string& list, Problems& problems) {
  std::string name;
  for (char c : list) {
    if (c != ';') {
      name += c;
      continue;
    }
    if (IsSafeFolderName(name))
      MakeFolder(JoinPath(folder, FindEntryIgnoringCase(folder, name)), problems);
    name.clear();
  }
}

bool CreateMachineFolder(const std::string& machinesDir, const std::string& number,
                         const std::string& line, Problems& problems) {
  if (!MakeFolder(machinesDir, problems)) return false;
  std::string folder = JoinPath(machinesDir, FindEntryIgnoringCase(machinesDir, number));
  if (!IsSafeFolderName(number) || !MakeFolder(folder, problems)) {
    problems.push_back("Maquina no pudo ser Incluido/nTrate de nuevo");
    return false;
  }
  std::string config = JoinPath(folder, FindEntryIgnoringCase(folder, "config.txt"));
  if (FileResult written = WriteFileAtomic(config, Utf8ToCp1252(line)); !written)
    problems.push_back(written.error);
  return true;
}

bool SeedDataRoot(int year, const ISettingsStore& store, Problems& problems) {
  std::string root = DataRootFor(year);
  if (DirectoryExists(root) || FileExists(root)) return false;
  if (!MakeFolder(root, problems)) return false;
  for (const char* name : {"Clientes", "Maquinas", "Operadores"})
    MakeFolder(JoinPath(root, name), problems);
  CAppFolders folders = CAppFolders::ForYear(year);
  CreateNameFolders(folders.m_strClientsDir,
                    ReadProfileString(store, keys::kClients, keys::kNames, keys::kDefaultClients),
                    problems);
  CreateNameFolders(
      folders.m_strOperatorsDir,
      ReadProfileString(store, keys::kOperators, keys::kNames, keys::kDefaultOperators), problems);
  // The machine table holds 20 machines; a larger stored count is not a reason to make more.
  int machines =
      std::min(ReadProfileInt(store, keys::kMachines, keys::kMachineCount, 1), kMaxMachines);
  for (int i = 1; i <= machines; ++i) {
    std::string number = std::to_string(i);
    std::string line =
        ReadProfileString(store, keys::kMachines, number, keys::kDefaultMachineRecord);
    CreateMachineFolder(folders.m_strMachinesDir, number, line, problems);
  }
  return true;
}

bool SeedProgramFolder(const std::string& resDir, Problems& problems) {
  std::string program = ProgramFolder();
  if (DirectoryExists(program)) return false;
  if (!MakeFolder(program, problems)) return false;
  if (!resDir.empty() && DirectoryExists(resDir)) CopyMissing(resDir, program, problems);
  return true;
}

std::string ResourceFolder() {
  if (const char* res = std::getenv("TOLVARINE_RES"); res && *res) return res;
  return JoinPath(TOLVARINE_SOURCE_DIR, "res");
}

}  // namespace tolv
