#pragma once
// The passing files of the program's whole-or-nothing writes: a write goes to "<target>.tmp<pid>_<n>"
// and a copy that must not replace anything to "<target>.part<pid>" (itself written through a
// ".tmp" file), each renamed onto its target once whole. A process that dies in between leaves
// its passing file behind; the names carry the process id, so a later run can tell its own
// leftovers of an ended process from anything else.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolv {

// "<target>.tmp<pid>_<n>".
std::string WritePassingName(const std::string& target, long pid, unsigned n);
// "<target>.part<pid>".
std::string CopyPassingName(const std::string& target, long pid);

struct PassingName {
  std::string target;  // the name the passing file was on its way to
  long pid = 0;        // the process that made it
};
// The target and process of a passing name of either kind (or a ".tmp" file of a ".part" file of
// the same process); none for any other name.
std::optional<PassingName> ParsePassingName(std::string_view name);

// True when no process of that id exists on this computer; false for this process, for a process
// that runs (whoever owns it) and for an id that is no process id.
bool ProcessHasEnded(long pid);

// Removes the passing files directly in `folder` whose process has ended and whose target
// `isOurs` accepts. Folders, links and every other file stay. The number removed.
int RemoveEndedPassingFiles(const std::string& folder, const std::function<bool(std::string_view target)>& isOurs);

}  // namespace tolv
