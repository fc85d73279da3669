#include "platform/Resources.h"

#include <cstdlib>
#include <filesystem>

#include "platform/Paths.h"

namespace tolv {
namespace fs = std::filesystem;

std::vector<std::string> ResourceCandidates() {
  std::vector<std::string> folders;
  if (const char* env = std::getenv("TOLVARINE_RES"); env && *env) folders.emplace_back(env);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    folders.push_back((dir / "res").string());
    folders.push_back((dir.parent_path() / "share" / "tolvarine" / "res").string());
  }
  return folders;
}

std::string ResourceFolder() {
  std::error_code ec;
  for (const std::string& folder : ResourceCandidates())
    if (fs::is_directory(folder, ec)) return folder;
  return {};
}

std::string ResourcePath(std::string_view relative) {
  std::error_code ec;
  for (const std::string& folder : ResourceCandidates()) {
    std::string path = JoinPath(folder, relative);
    if (fs::is_regular_file(path, ec)) return path;
  }
  return {};
}

std::string MissingResourcesMessage() {
  std::string looked;
  for (const std::string& folder : ResourceCandidates()) looked += "\n  " + folder;
  return "No se encuentran los archivos que acompañan al programa (la carpeta res); se buscaron "
         "en:" + looked + "\nSin ellos no hay sonidos. Copie la carpeta res junto al programa o "
         "indíquela con la variable TOLVARINE_RES.";
}

}  // namespace tolv
