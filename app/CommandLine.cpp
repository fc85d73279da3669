#include "app/CommandLine.h"

#include <algorithm>

namespace tolv {

std::string DesignPathFromArguments(const std::vector<std::string>& arguments) {
  std::string path;
  for (const std::string& argument : arguments) {
    if (!path.empty()) path += ' ';
    path += argument;
  }
  path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
  size_t first = path.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  size_t last = path.find_last_not_of(' ');
  return path.substr(first, last - first + 1);
}

}  // namespace tolv
