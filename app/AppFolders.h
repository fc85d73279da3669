#pragma once
// The program's folders: the program folder ("C:\Tolvarine") and the year's data root
// ("C:\Mis Bordados <year>") with its record folders. Every path here is a local path, found
// whatever the case of its stored spelling; folders end with "/".
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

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

// The highest machine number a new data root is seeded with; a larger stored "Numero" is
// reported and cut to it.
inline constexpr int kMaxSeededMachine = 999;

// Makes the year's data root when it is missing, with "Clientes", "Maquinas" and "Operadores"
// seeded from the stored lists: every name closed by ";" becomes a client or operator folder, and
// machines 1 to "Numero" get their folder and record from their stored lines (a number without a
// stored line is a gap, except machine 1, which then takes the default record). A "Numero" that
// is no count is reported and taken as 1. Names and records
// that cannot be stored are reported and skipped. The data root is seeded whole under a passing
// name and then put in its place, so a start cut short leaves none and the next one seeds it
// again. An existing data root is left alone, unless it holds nothing at all. True when it was
// created (or seeded).
bool SeedDataRoot(int year, const ISettingsStore& store, Problems& problems);

// On the first start (no program folder yet) makes it with the shipped files of `resDir`; at
// every later start copies each shipped folder the program folder has none of and renews the
// shipped files an earlier version left unchanged (OutdatedShippedFiles.h). Each folder is copied
// whole under a passing name and then put in its place, so a start cut short leaves it whole or
// absent. True when the program folder was made.
bool SeedProgramFolder(const std::string& resDir, Problems& problems);

}  // namespace tolv
