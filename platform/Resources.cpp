#include "platform/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Paths.h"

namespace tolv {
namespace fs = std::filesystem;

std::string ResourcePath(std::string_view relative) {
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
  for (const std::string& folder : folders) {
    std::string path = JoinPath(folder, relative);
    if (fs::is_regular_file(path, ec)) return path;
  }
  return {};
}

}  // namespace tolv
