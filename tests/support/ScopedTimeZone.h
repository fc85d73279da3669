#pragma once
// Runs a test in a named time zone and puts the previous one back, even when the test fails
// half-way: the daylight-saving tests prove that local calendar arithmetic ignores the zone.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tolv::test {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) m_previous = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (m_previous) setenv("TZ", m_previous->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> m_previous;
};

}  // namespace tolv::test
