#pragma once
// What filings of ended runs left in the machines' queue folders: a run killed while it wrote a
// job file (or a machine's own files) leaves its passing copy there for good, and nothing else
// ever removes it.
#include <string>

namespace tolv {

// Removes, from every machine's folder in `machinesFolder`, the passing copies this program makes
// of job files and of the machine's own files whose process has ended. A file of a process still
// running, or a name that only looks like one, stays. The number removed.
int RemoveFilingLeftovers(const std::string& machinesFolder);

}  // namespace tolv
