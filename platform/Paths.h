#pragma once
// The program's stored paths are Windows paths ("C:\Tolvarine\Hilos\Stock.tdb"). Here "C:\" is the
// folder named by TOLVARINE_ROOT (the user's home when unset), "\" and "/" both separate, and each
// folder is found whatever the case of its stored spelling.
#include <string>
#include <string_view>

namespace tolv {

// The folder that stands for "C:\".
std::string RootFolder();

// Maps a stored path to a local one. Drive paths ("C:\..." or "C:/...") go under RootFolder();
// local absolute paths stay; each existing component is matched case-insensitively.
std::string ToLocalPath(std::string_view storedPath);

// "C:\Tolvarine": the program folder.
std::string ProgramFolder();
// "C:\Mis Bordados <year>": the year's data root.
std::string DataRootFor(int year);

// Joins with one "/" between the parts.
std::string JoinPath(std::string_view folder, std::string_view name);

// The entry of `folder` whose name equals `name` ignoring case; `name` itself when none does.
std::string FindEntryIgnoringCase(const std::string& folder, std::string_view name);

// The last component of a path written with either separator.
std::string BaseName(std::string_view path);
// Everything before the last separator ("" when there is none).
std::string DirName(std::string_view path);

}  // namespace tolv
