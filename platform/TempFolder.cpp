#include "platform/TempFolder.h"

#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/FileAccess.h"
#include "platform/PassingFiles.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace tolv {
namespace {

std::string TempRoot() { return JoinPath(ProgramFolder(), "tmp"); }

bool ProcessIsGone(const std::string& name) {
  if (name.empty() || name.size() > 18 || name.find_first_not_of("0123456789") != std::string::npos) return false;
  return ProcessHasEnded(std::strtol(name.c_str(), nullptr, 10));
}

// `extension` is a dot and three letters, matched whatever their case.
bool HasExtension(const std::string& name, const char* extension) {
  return name.size() > 4 && ::strcasecmp(name.c_str() + name.size() - 4, extension) == 0;
}

}  // namespace

std::string ProcessTempFolder() { return JoinPath(TempRoot(), std::to_string(::getpid())) + "/"; }

std::string TempDesignPath() { return ProcessTempFolder() + "temp.dst"; }

bool PrepareProcessTempFolder(std::string& error) {
  std::error_code ec;
  for (const std::string& name : ListDirectory(TempRoot(), true))
    if (ProcessIsGone(name)) fs::remove_all(JoinPath(TempRoot(), name), ec);
  FileResult made = MakeDirectories(ProcessTempFolder());
  error = made.error;
  return static_cast<bool>(made);
}

void RemoveProcessTempFolder() {
  std::error_code ec;
  fs::remove_all(ProcessTempFolder(), ec);
  fs::remove(TempRoot(), ec);  // only when no other program uses it
}

int DeleteDesignFilesIn(const std::string& folder) {
  if (!DirectoryExists(folder)) return -1;
  int deleted = 0;
  const std::vector<std::string> names = ListDirectory(folder);
  std::set<std::string> deletedStems;
  auto isFile = [&](const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(JoinPath(folder, name), ec));
  };
  for (const std::string& name : names) {
    if (!HasExtension(name, ".dst") || !isFile(name)) continue;
    if (!DeleteFile(JoinPath(folder, name))) continue;
    ++deleted;
    deletedStems.insert(name.substr(0, name.size() - 4));
  }
  for (const std::string& name : names)
    if (HasExtension(name, ".edr") && deletedStems.count(name.substr(0, name.size() - 4)) && isFile(name))
      DeleteFile(JoinPath(folder, name));
  return deleted;
}

}  // namespace tolv
