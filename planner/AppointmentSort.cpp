#include "planner/AppointmentSort.h"

#include <algorithm>
#include <string>
#include <vector>

#include "planner/Appointment.h"
#include "platform/Cp1252.h"

namespace tolv {
namespace {

// Windows-1252 upper-case of one byte.
unsigned char UpperCp1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c != 0xF7 && c != 0xFF) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
  }
}

int CompareBytes(const std::string& a, const std::string& b, bool ignoreCase) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ignoreCase) {
      ca = UpperCp1252(ca);
      cb = UpperCp1252(cb);
    }
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Rule 4 on Windows-1252 text.
int CompareAnsi(const std::string& x, const std::string& y) {
  bool sameFirst = !x.empty() && !y.empty() &&
                   UpperCp1252(static_cast<unsigned char>(x[0])) ==
                       UpperCp1252(static_cast<unsigned char>(y[0]));
  return CompareBytes(x, y, !sameFirst);
}

}  // namespace

int CompareAppointmentDescriptions(std::string_view a, std::string_view b) {
  return CompareAnsi(Utf8ToCp1252(a), Utf8ToCp1252(b));
}

namespace {

// What the order looks at, worked out once per job rather than on every comparison.
struct SortKey {
  explicit SortKey(CBCGPAppointment2* a)
      : app(a),
        day(a->GetStart().Midnight()),
        isLong(a->IsLong()),
        duration(a->GetDuration()),
        description(Utf8ToCp1252(a->GetDescription())) {}

  CBCGPAppointment2* app;
  COleDateTime day;
  bool isLong;
  COleDateTimeSpan duration;
  std::string description;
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
  return CompareAnsi(x.description, y.description) < 0;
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
