// Any text as the mark of a send under way (the program folder's "envios", where any program or
// person may write): the reader answers within the first few KB, and a mark it takes names a done
// job and a pending one, each right in the machine folder its name says, with no control byte.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "workorders/JobFileName.h"
#include "workorders/SendsUnderWay.h"

using namespace tolv;

namespace {

const std::string kMachines = "/datos/Mis Bordados 2026/maquinas";

void CheckJobPath(const std::string& path, const char* state) {
  if (path.rfind(kMachines + "/", 0) != 0) std::abort();
  const std::string rest = path.substr(kMachines.size() + 1);
  const size_t slash = rest.find('/');
  if (slash == std::string::npos || rest.find('/', slash + 1) != std::string::npos) std::abort();
  const std::string folder = rest.substr(0, slash), name = rest.substr(slash + 1);
  if (folder.empty() || folder.find_first_not_of("0123456789") != std::string::npos) std::abort();
  if (!IsWellFormedJobName(name) || GetJobStatus(name) != state || GetJobMachine(name) != folder) std::abort();
  for (char ch : path)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const MarkReading read = ReadMarkText(text, kMachines);
  if (read.job.has_value() != read.problem.empty()) std::abort();
  if (read.jobName.size() > 120) std::abort();
  for (char ch : read.jobName)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) std::abort();
  if (!read.job) return 0;
  if (size > kMostMarkBytes) std::abort();
  CheckJobPath(read.job->donePath, "RDY");
  CheckJobPath(read.job->pendingPath, "NOP");
  if (!read.job->keptCopy.empty()) std::abort();
  return 0;
}
