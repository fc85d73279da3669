// Hostile planner clipboard and .job streams: every input is refused with CArchiveException or
// read within its bytes, and whatever is read stores and reads back again.
#include <cstdint>
#include <span>
#include <vector>

#include "planner/Appointment.h"
#include "planner/AppointmentProperties.h"
#include "planner/AppointmentStorage.h"
#include "planner/AppointmentStream.h"
#include "platform/Archive.h"

using namespace tolv;

namespace {

void Exercise(AppointmentList& jobs) {
  CBCGPAppointmentStorage2 storage;
  storage.m_bAutoDelete = 0;
  std::vector<CBCGPAppointment2*> raw;
  for (auto& job : jobs) {
    raw.push_back(job.get());
    job->GetDisplayText();
    CBCGPAppointmentPropertyList2 props;
    job->GetProperties(props);
    storage.Add(job.get());
  }
  std::vector<CBCGPAppointment2*> result;
  storage.Query(result, COleDateTime(2000, 1, 1, 0, 0, 0), COleDateTime(2030, 1, 1, 0, 0, 0));
  CArchive out;
  StoreClipboardAppointments(out, raw);
  CArchive in(out.Buffer());
  LoadClipboardAppointments(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  for (bool clipboard : {true, false}) {
    CArchive in(bytes);
    try {
      AppointmentList jobs = clipboard ? LoadClipboardAppointments(in) : LoadAppointmentList(in);
      Exercise(jobs);
    } catch (const CArchiveException&) {
    }
  }
  return 0;
}
