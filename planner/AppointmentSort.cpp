#include "planner/AppointmentSort.h"

#include <algorithm>
#include <string>
#include <vector>

#include "planner/Appointment.h"
#include "platform/Cp1252.h"
#include "platform/TextCase.h"

namespace tolv {
namespace {

// Rule 4 on a description's Windows-1252 bytes and their capitals: when the first characters
// match ignoring case the texts compare case-sensitively, otherwise ignoring case.
int CompareDescriptionKeys(const std::string& x, const std::string& xUpper, const std::string& y,
                           const std::string& yUpper) {
  bool sameFirst = !xUpper.empty() && !yUpper.empty() && xUpper[0] == yUpper[0];
  return sameFirst ? CompareAnsiBytes(x, y) : CompareAnsiBytes(xUpper, yUpper);
}

}  // namespace

int CompareAppointmentDescriptions(std::string_view a, std::string_view b) {
  return CompareDescriptionKeys(Utf8ToCp1252(a), UpperCaseCp1252Bytes(a), Utf8ToCp1252(b),
                                UpperCaseCp1252Bytes(b));
}

namespace {

// What the order looks at, worked out once per job rather than on every comparison.
struct SortKey {
  explicit SortKey(CBCGPAppointment2* a)
      : app(a),
        day(a->GetStart().Midnight()),
        isLong(a->IsLong()),
        duration(a->GetDuration()),
        description(Utf8ToCp1252(a->GetDescription())),
        upperDescription(UpperCaseCp1252Bytes(a->GetDescription())) {}

  CBCGPAppointment2* app;
  COleDateTime day;
  bool isLong;
  COleDateTimeSpan duration;
  std::string description;
  std::string upperDescription;
};

bool KeySortsBefore(const SortKey& x, const SortKey& y) {
  if (x.app == y.app) return false;
  if (x.day == y.day && x.isLong != y.isLong) return x.isLong;
  const COleDateTime& xs = x.app->GetStart();
  const COleDateTime& ys = y.app->GetStart();
  if (xs < ys) return true;
  if (ys < xs) return false;
  if (x.duration > y.duration) return true;
  if (y.duration > x.duration) return false;
  return CompareDescriptionKeys(x.description, x.upperDescription, y.description, y.upperDescription) < 0;
}

}  // namespace

bool AppointmentSortsBefore(const CBCGPAppointment2& x, const CBCGPAppointment2& y) {
  return KeySortsBefore(SortKey(const_cast<CBCGPAppointment2*>(&x)),
                        SortKey(const_cast<CBCGPAppointment2*>(&y)));
}

void SortAppointments(std::span<CBCGPAppointment2*> apps) {
  std::vector<SortKey> keys;
  keys.reserve(apps.size());
  for (CBCGPAppointment2* app : apps) keys.emplace_back(app);
  std::stable_sort(keys.begin(), keys.end(), KeySortsBefore);
  for (size_t i = 0; i < keys.size(); ++i) apps[i] = keys[i].app;
}

}  // namespace tolv
