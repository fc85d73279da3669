#pragma once
// A process told apart from any later one: its id, when it started, and the boot it ran in. An id
// is given again to other processes once its own has ended (and after every restart of the
// computer); the stamp is not. What a process leaves on disk to say "mine, still going on" carries
// its stamp, so a later run can tell a process that still runs from one that ended, and never
// takes over the work of a program that is still at it.
#include <optional>
#include <string>
#include <string_view>

namespace tolv {

struct ProcessStamp {
  long pid = 0;
  unsigned long long started = 0;  // clock ticks after the boot; 0 when it could not be read
  std::string boot;                // the boot's id, 8 hexadecimal digits; "0" when unknown
  friend bool operator==(const ProcessStamp&, const ProcessStamp&) = default;
};

ProcessStamp ThisProcessStamp();
// The stamp of the process that has id `pid` now; none when no process has it.
std::optional<ProcessStamp> StampOfProcess(long pid);

// Whether the process of `stamp` is running now: a process of that id started then, in this boot.
// Where a start or a boot cannot be read, the running id alone counts.
bool ProcessStillRuns(const ProcessStamp& stamp);

// "<pid>-<started>-<boot>", and back; none for any other text.
std::string FormatProcessStamp(const ProcessStamp& stamp);
std::optional<ProcessStamp> ParseProcessStamp(std::string_view text);

}  // namespace tolv
