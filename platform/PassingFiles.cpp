#include "platform/PassingFiles.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>

#include "platform/FileAccess.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace tolv {
namespace {

// A positive decimal number with no sign, no leading zero and nothing else.
std::optional<long> Decimal(std::string_view text) {
  if (text.empty() || text.front() == '0') return std::nullopt;
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// Cuts "<marker><pid>" off the end of `name`; the pid, or none when the name does not end so.
std::optional<long> CutPid(std::string_view& name, std::string_view marker) {
  const size_t at = name.rfind(marker);
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  std::optional<long> pid = Decimal(name.substr(at + marker.size()));
  if (pid) name = name.substr(0, at);
  return pid;
}

// Cuts ".tmp<pid>_<n>" off the end of `name`.
std::optional<long> CutWriteSuffix(std::string_view& name) {
  const size_t underscore = name.rfind('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  const std::string_view counter = name.substr(underscore + 1);
  if (counter != "0" && !Decimal(counter)) return std::nullopt;
  std::string_view rest = name.substr(0, underscore);
  std::optional<long> pid = CutPid(rest, ".tmp");
  if (pid) name = rest;
  return pid;
}

}  // namespace

std::string WritePassingName(const std::string& target, long pid, unsigned n) {
  return target + ".tmp" + std::to_string(pid) + "_" + std::to_string(n);
}

std::string CopyPassingName(const std::string& target, long pid) { return target + ".part" + std::to_string(pid); }

std::optional<PassingName> ParsePassingName(std::string_view name) {
  std::optional<long> written = CutWriteSuffix(name);
  std::optional<long> copied = CutPid(name, ".part");
  if (!written && !copied) return std::nullopt;
  if (written && copied && *written != *copied) return std::nullopt;  // not a name this program makes
  return PassingName{std::string(name), written ? *written : *copied};
}

bool ProcessHasEnded(long pid) {
  if (pid <= 0 || pid == static_cast<long>(::getpid()) || pid != static_cast<long>(static_cast<pid_t>(pid)))
    return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

int RemoveEndedPassingFiles(const std::string& folder, const std::function<bool(std::string_view target)>& isOurs) {
  int removed = 0;
  for (const std::string& name : ListDirectory(folder)) {
    const std::optional<PassingName> passing = ParsePassingName(name);
    if (!passing || !ProcessHasEnded(passing->pid) || (isOurs && !isOurs(passing->target))) continue;
    const std::string path = JoinPath(folder, name);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) continue;
    if (DeleteFile(path)) ++removed;
  }
  return removed;
}

}  // namespace tolv
