#include "app/gui/SelfTest.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tolv {

bool SelfTestKeepsWindow() {
  const char* value = std::getenv("TOLVARINE_SELF_TEST");
  return value && std::string_view(value) == "open";
}

void SelfTestLine(const std::string& line) {
  if (!IsSelfTest()) return;
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace tolv
