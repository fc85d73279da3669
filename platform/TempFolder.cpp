#include "platform/TempFolder.h"

#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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

bool HasDstExtension(const std::string& name) {
  return name.size() > 4 && ::strcasecmp(name.c_str() + name.size() - 4, ".dst") == 0;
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
  for (const std::string& name : ListDirectory(folder)) {
    std::string path = JoinPath(folder, name);
    std::error_code ec;
    if (!HasDstExtension(name) || !fs::is_regular_file(fs::symlink_status(path, ec))) continue;
    if (DeleteFile(path)) ++deleted;
  }
  return deleted;
}

}  // namespace tolv
