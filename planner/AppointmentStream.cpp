#include "planner/AppointmentStream.h"

#include "planner/Appointment.h"
#include "planner/ArchiveCount.h"
#include "platform/Archive.h"

namespace tolv {
namespace {
// Every object takes at least its 2-byte class tag.
constexpr size_t kMinObjectBytes = 2;

int StoreBodies(CArchive& ar, std::span<CBCGPAppointment2* const> apps) {
  int leftOut = 0;
  for (CBCGPAppointment2* app : apps) {
    StoreAppointmentObject(ar, *app);
    leftOut += app->DesignWasLeftOut();
  }
  return leftOut;
}

AppointmentList LoadBodies(CArchive& ar, size_t count) {
  AppointmentList apps;
  for (size_t i = 0; i < count; ++i) apps.push_back(LoadAppointmentObject(ar));
  return apps;
}
}  // namespace

void StoreAppointmentObject(CArchive& ar, CBCGPAppointment2& app) {
  ar.WriteObjectHeader(app.GetClassName(), CBCGPAppointment2::kSchema);
  app.Serialize(ar);
}

std::unique_ptr<CBCGPAppointment2> LoadAppointmentObject(CArchive& ar) {
  std::string name = ar.ReadObjectHeader();
  auto app = CreateAppointmentByClassName(name);
  if (!app) throw CArchiveException("the stream holds a " + name + " where a job was expected");
  app->Serialize(ar);
  return app;
}

int StoreAppointmentList(CArchive& ar, std::span<CBCGPAppointment2* const> apps) {
  WriteArchiveCount(ar, apps.size());
  return StoreBodies(ar, apps);
}

int StoreClipboardAppointments(CArchive& ar, std::span<CBCGPAppointment2* const> apps) {
  ar.WriteDWord(static_cast<uint32_t>(apps.size()));
  return StoreBodies(ar, apps);
}

AppointmentList LoadAppointmentList(CArchive& ar) {
  return LoadBodies(ar, ReadArchiveCount(ar, kMinObjectBytes));
}

AppointmentList LoadClipboardAppointments(CArchive& ar) {
  size_t count = ar.ReadDWord();
  if (count > ar.Remaining() / kMinObjectBytes)
    throw CArchiveException("the stream names " + std::to_string(count) + " jobs but is too short for them");
  return LoadBodies(ar, count);
}

}  // namespace tolv
