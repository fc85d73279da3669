#pragma once
// The "name=value" lists the device and address maps are written in: entries separated by
// commas, semicolons or line ends; an entry without "=" is skipped.
#include <string_view>

namespace tolv {

// Calls `take(name, value)` for each entry, in order; returns how many calls returned true.
template <class Take>
int ForEachMapEntry(std::string_view text, Take take) {
  int taken = 0;
  while (!text.empty()) {
    const size_t end = text.find_first_of(",;\n");
    const std::string_view entry = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const size_t eq = entry.find('=');
    if (eq != std::string_view::npos && take(entry.substr(0, eq), entry.substr(eq + 1))) ++taken;
  }
  return taken;
}

}  // namespace tolv
