// Any bytes as a machine's config.txt: they read into a record without fault, and a record the
// machines dialog would save comes back the same through the line it writes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Cp1252.h"
#include "workorders/MachineRecords.h"

using namespace tolv;

namespace {

bool SameFields(const MachineRecord& a, const MachineRecord& b) {
  return a.numberText == b.numberText && a.model == b.model && a.heads == b.heads &&
         a.colors == b.colors && a.address == b.address;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int folderNumber = size > 0 ? 1 + data[0] % 20 : 1;
  MachineRecord read = ParseMachineConfig(bytes, folderNumber);
  if (read.number != folderNumber) std::abort();
  MachineLabel(read);
  MachineDescription(read);
  if (MachineNumberFromLabel(MachineLabel(read)) != folderNumber) std::abort();

  MachineRecord saved = WithDialogDefaults(read);
  saved.numberText = std::to_string(folderNumber);
  if (!MachineRecordProblem(saved).empty()) return 0;  // the dialog refuses it
  const std::string line = Utf8ToCp1252(FormatMachineRecordLine(saved));
  MachineRecord back = ParseMachineConfig(line, folderNumber);
  if (!SameFields(back, saved) || !back.extra.empty()) std::abort();
  return 0;
}
