#include "planner/PlannerClipboard.h"

#include "planner/Appointment.h"
#include "platform/Archive.h"

namespace tolv {

std::vector<uint8_t> WritePlannerClipboard(std::span<CBCGPAppointment2* const> apps) {
  CArchive ar;
  StoreClipboardAppointments(ar, apps);
  return ar.TakeBuffer();
}

ClipboardRead ReadPlannerClipboard(std::span<const uint8_t> bytes) {
  ClipboardRead out;
  if (bytes.size() > kMaxClipboardBytes) {
    out.error = "the planner data is larger than any set of jobs";
    return out;
  }
  try {
    CArchive ar(bytes);
    if (ar.Remaining() >= 4) {
      // The count is checked here too, before the reader reserves anything for it.
      CArchive peek(bytes.first(4));
      if (peek.ReadDWord() > kMaxClipboardJobs) throw CArchiveException("the planner data names too many jobs");
    }
    // Bytes after the last job are left alone: a shared memory block is often rounded up.
    out.jobs = LoadClipboardAppointments(ar);
  } catch (const CArchiveException& e) {
    out.jobs.clear();
    out.error = e.what();
  }
  return out;
}

std::string PlannerClipboardText(std::span<CBCGPAppointment2* const> apps) {
  std::string text;
  for (CBCGPAppointment2* app : apps) {
    std::string d = app->GetDescription();
    if (d.empty()) continue;
    if (!text.empty()) text += "\r\n";
    text += d;
  }
  return text;
}

}  // namespace tolv
