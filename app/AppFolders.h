#pragma once
// The program's folders: the program folder ("C:\Tolvarine") and the year's data root
// ("C:\Mis Bordados <year>") with its record folders. Every path here is a local path, found
// whatever the case of its stored spelling; folders end with "/".
#include <string>
#include <vector>

#include "app/SettingsStore.h"

namespace tolv {

struct CAppFolders {
  std::string m_strInstallDir;       // the program folder, no trailing separator
  std::string m_strInstallDirSlash;  // the program folder + "/"
  std::string m_strThreadsDir;       // "Hilos/": thread charts and the stock
  std::string m_strHoopsDir;         // "bastidores/": hoop pictures
  std::string m_strImagesDir;        // "imagenes/"
  std::string m_strDataRoot;         // the year's data root, no trailing separator
  std::string m_strDataRootSlash;
  std::string m_strMachinesDir;   // "maquinas/": one numbered folder per machine
  std::string m_strClientsDir;    // "clientes/"
  std::string m_strOperatorsDir;  // "operadores/"

  // Resolves every path for the given year against what is on disk now.
  static CAppFolders ForYear(int year);
};

// What a seeding step could not do, in words for the user; empty when all went well.
using Problems = std::vector<std::string>;

inline constexpr int kMaxMachines = 20;

// Makes the year's data root when it is missing, with "Clientes", "Maquinas" and "Operadores"
// seeded from the stored lists. An existing data root is left alone. True when it was created.
bool SeedDataRoot(int year, const ISettingsStore& store, Problems& problems);

// Makes one sub-folder of `folder` per name of `list`, each name closed by ";"; text after the
// last ";" is ignored, existing folders stay, and a name that would leave the folder is skipped.
void CreateNameFolders(const std::string& folder, const std::string& list, Problems& problems);

// Makes machine `number`'s folder under `machinesDir` and writes `line` (its record) into its
// "config.txt", with no line end. False, with the message in `problems`, when the folder fails.
bool CreateMachineFolder(const std::string& machinesDir, const std::string& number,
                         const std::string& line, Problems& problems);

// On the first start (no program folder yet) makes it and copies the shipped files of `resDir`.
bool SeedProgramFolder(const std::string& resDir, Problems& problems);

// The folder of the shipped files ("res" of the source tree, or $TOLVARINE_RES).
std::string ResourceFolder();

}  // namespace tolv
