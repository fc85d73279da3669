#pragma once
// Files the program ships in res/ (sounds, images, thread charts): found in the folder named by
// TOLVARINE_RES, next to the executable, or in the source tree of a development build.
#include <string>
#include <string_view>

namespace tolv {

// The shipped folder the program uses: the first of those candidates that exists; empty when none.
std::string ResourceFolder();

// Full path of res/<relative>; empty when no candidate folder holds it.
std::string ResourcePath(std::string_view relative);

}  // namespace tolv
