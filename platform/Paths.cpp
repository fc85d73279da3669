#include "platform/Paths.h"

#include <strings.h>

#include <cstdlib>
#include <filesystem>

#include "platform/FileAccess.h"

namespace tolv {
namespace {

bool IsDrivePath(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' &&
         ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string RootFolder() {
  if (const char* root = std::getenv("TOLVARINE_ROOT"); root && *root) return root;
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  return "/tmp";
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  while (!out.empty() && IsSeparator(out.back()) && out.size() > 1) out.pop_back();
  while (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
  if (out.empty()) return std::string(name);
  if (out != "/") out += '/';
  out += name;
  return out;
}

std::string FindEntryIgnoringCase(const std::string& folder, std::string_view name) {
  std::string exact = JoinPath(folder, name);
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return std::string(name);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (entry.size() == name.size() && ::strncasecmp(entry.c_str(), name.data(), name.size()) == 0)
      return entry;
  }
  return std::string(name);
}

std::string ToLocalPath(std::string_view stored) {
  std::string base;
  if (IsDrivePath(stored)) {
    base = RootFolder();
    stored.remove_prefix(2);
  } else if (!stored.empty() && IsSeparator(stored.front())) {
    base = "/";
  }
  std::string out = base;
  bool trailingSeparator = !stored.empty() && IsSeparator(stored.back());
  size_t i = 0;
  while (i < stored.size()) {
    while (i < stored.size() && IsSeparator(stored[i])) ++i;
    size_t j = i;
    while (j < stored.size() && !IsSeparator(stored[j])) ++j;
    if (j > i) {
      std::string_view part = stored.substr(i, j - i);
      std::string folder = out.empty() ? "." : out;
      std::string entry = part == "." || part == ".." ? std::string(part)
                                                      : FindEntryIgnoringCase(folder, part);
      out = out.empty() ? entry : JoinPath(out, entry);
    }
    i = j;
  }
  if (trailingSeparator && !out.empty() && out.back() != '/') out += '/';
  return out;
}

std::string ProgramFolder() { return ToLocalPath("C:\\Tolvarine"); }

std::string DataRootFor(int year) {
  return ToLocalPath("C:\\Mis Bordados " + std::to_string(year));
}

std::string BaseName(std::string_view path) {
  size_t cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string DirName(std::string_view path) {
  size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut));
}

}  // namespace tolv
