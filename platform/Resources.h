#pragma once
// Files the program ships in res/ (sounds, images): found next to the executable, in the folder
// named by TOLVARINE_RES, or in the source tree of a development build.
#include <string>
#include <string_view>

namespace tolv {

// Full path of res/<relative>; empty when no candidate folder holds it.
std::string ResourcePath(std::string_view relative);

}  // namespace tolv
