#include "app/StartLeftovers.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/FileAccess.h"
#include "platform/PassingFiles.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"

namespace fs = std::filesystem;

namespace tolv {
namespace {

using TargetTest = std::function<bool(std::string_view target)>;

bool SameName(std::string_view a, std::string_view b) { return CompareIgnoringCaseAnsi(a, b) == 0; }

// "Mis Bordados <year>", as start-up names a data root.
bool IsDataRootName(std::string_view name) {
  constexpr std::string_view kPrefix = "Mis Bordados ";
  if (name.size() <= kPrefix.size() || !SameName(name.substr(0, kPrefix.size()), kPrefix)) return false;
  const std::string_view year = name.substr(kPrefix.size());
  return std::all_of(year.begin(), year.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A folder (never a link) named "<target>.part<pid>" as a start names the copy it makes whole,
// whose process has ended and whose target `isOurs` takes.
bool IsEndedPassingFolder(const std::string& folder, const std::string& name, const TargetTest& isOurs) {
  const std::optional<PassingName> passing = ParsePassingName(name);
  if (!passing || name != CopyPassingName(passing->target, passing->pid)) return false;
  if (!isOurs(passing->target) || !ProcessHasEnded(passing->pid)) return false;
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(JoinPath(folder, name), ec));
}

int RemoveEndedPassingFolders(const std::string& folder, const TargetTest& isOurs) {
  int removed = 0;
  for (const std::string& name : ListDirectory(folder)) {
    if (!IsEndedPassingFolder(folder, name, isOurs)) continue;
    std::error_code ec;
    fs::remove_all(JoinPath(folder, name), ec);
    if (!ec) ++removed;
  }
  return removed;
}

// The names of the entries of `folder` that are folders (or, with `folders` false, files).
std::vector<std::string> EntriesOf(const std::string& folder, bool folders) {
  std::vector<std::string> names;
  for (const std::string& name : ListDirectory(folder)) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(JoinPath(folder, name), ec);
    if (folders ? fs::is_directory(status) : fs::is_regular_file(status)) names.push_back(name);
  }
  return names;
}

TargetTest AnyOf(const std::vector<std::string>& names) {
  return [names](std::string_view target) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, target); });
  };
}

}  // namespace

int RemoveCutStartLeftovers(const std::string& resDir) {
  const std::string program = ProgramFolder();
  const std::string programName = BaseName(program);
  int removed = RemoveEndedPassingFolders(RootFolder(), [&](std::string_view target) {
    return SameName(target, programName) || IsDataRootName(target);
  });
  if (resDir.empty() || !DirectoryExists(resDir) || !DirectoryExists(program)) return removed;
  const std::vector<std::string> shippedFolders = EntriesOf(resDir, true);
  removed += RemoveEndedPassingFolders(program, AnyOf(shippedFolders));
  // A shipped file written anew in its folder (an earlier version's, renewed) goes through a
  // passing file beside it.
  for (const std::string& shipped : shippedFolders) {
    const std::string folder = JoinPath(program, FindEntryIgnoringCase(program, shipped));
    if (DirectoryExists(folder))
      removed += RemoveEndedPassingFiles(folder, AnyOf(EntriesOf(JoinPath(resDir, shipped), false)));
  }
  return removed;
}

}  // namespace tolv
