#include "platform/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Paths.h"

namespace tolv {
namespace fs = std::filesystem;
namespace {

// Where the shipped files may be, in the order they are tried.
std::vector<std::string> CandidateFolders() {
  std::vector<std::string> folders;
  if (const char* env = std::getenv("TOLVARINE_RES"); env && *env) folders.emplace_back(env);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      folders.push_back((dir / "res").string());
      if (dir == dir.root_path() || folders.size() > 4) break;
    }
  }
  folders.emplace_back(std::string(TOLVARINE_SOURCE_DIR) + "/res");
  return folders;
}

}  // namespace

std::string ResourceFolder() {
  std::error_code ec;
  for (const std::string& folder : CandidateFolders())
    if (fs::is_directory(folder, ec)) return folder;
  return {};
}

std::string ResourcePath(std::string_view relative) {
  std::error_code ec;
  for (const std::string& folder : CandidateFolders()) {
    std::string path = JoinPath(folder, relative);
    if (fs::is_regular_file(path, ec)) return path;
  }
  return {};
}

}  // namespace tolv
