#include "platform/ProcessStamp.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

namespace tolv {
namespace {

// The start of process `pid` in clock ticks after the boot (field 22 of its stat line, counted
// after the command's name, which may hold blanks and parentheses); none when it is not there.
std::optional<unsigned long long> StartOf(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i)
    if (!(fields >> field)) return std::nullopt;
  unsigned long long started = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), started);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return started;
}

std::string BootId() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string id, hex;
  std::getline(in, id);
  for (char c : id)
    if (std::isxdigit(static_cast<unsigned char>(c)) && hex.size() < 8) hex += static_cast<char>(std::tolower(c));
  return hex.size() == 8 ? hex : std::string("0");
}

bool IdRuns(long pid) {
  if (pid <= 0 || pid != static_cast<long>(static_cast<pid_t>(pid))) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

template <class Number>
std::optional<Number> Decimal(std::string_view text) {
  Number value{};
  if (text.empty()) return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ProcessStamp> StampOfProcess(long pid) {
  if (!IdRuns(pid)) return std::nullopt;
  ProcessStamp stamp;
  stamp.pid = pid;
  stamp.started = StartOf(pid).value_or(0);
  stamp.boot = BootId();
  return stamp;
}

ProcessStamp ThisProcessStamp() {
  static const ProcessStamp stamp = StampOfProcess(static_cast<long>(::getpid())).value();
  return stamp;
}

bool ProcessStillRuns(const ProcessStamp& stamp) {
  if (!IdRuns(stamp.pid)) return false;
  const std::string boot = BootId();
  if (stamp.boot != "0" && boot != "0" && stamp.boot != boot) return false;  // an id of another boot
  if (stamp.started == 0) return true;
  const std::optional<unsigned long long> started = StartOf(stamp.pid);
  return !started || *started == stamp.started;
}

std::string FormatProcessStamp(const ProcessStamp& stamp) {
  return std::to_string(stamp.pid) + "-" + std::to_string(stamp.started) + "-" + stamp.boot;
}

std::optional<ProcessStamp> ParseProcessStamp(std::string_view text) {
  const size_t first = text.find('-');
  const size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  ProcessStamp stamp;
  const std::optional<long> pid = Decimal<long>(text.substr(0, first));
  const std::optional<unsigned long long> started =
      Decimal<unsigned long long>(text.substr(first + 1, second - first - 1));
  stamp.boot = std::string(text.substr(second + 1));
  const bool bootReads =
      stamp.boot == "0" ||
      (stamp.boot.size() == 8 && stamp.boot.find_first_not_of("0123456789abcdef") == std::string::npos);
  if (!pid || *pid <= 0 || !started || !bootReads) return std::nullopt;
  stamp.pid = *pid;
  stamp.started = *started;
  return stamp;
}

}  // namespace tolv
