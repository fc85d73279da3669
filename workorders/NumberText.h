#pragma once
// Texts of numbers for the printed and previewed job ("%2.2f metros"). Only numbers go through a
// format; every user text (names, placements) is appended to the result as it is, so a "%" typed
// by the user prints as typed.
#include <cstdio>
#include <string>
#include <type_traits>

namespace tolv {

template <typename... Numbers>
std::string NumberText(const char* format, Numbers... numbers) {
  static_assert((std::is_arithmetic_v<Numbers> && ...), "only numbers go through a format");
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, numbers...);
  return buffer;
}

}  // namespace tolv
