#pragma once
// Files the program ships in res/ (sounds, images, thread charts): found in the folder named by
// TOLVARINE_RES, next to the executable (<exe dir>/res, as the build leaves it), or in the
// install prefix (<exe dir>/../share/tolvarine/res). Never in the folder it was built from: a
// moved or installed program must not depend on the build machine's sources.
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

// The folders looked in, in order.
std::vector<std::string> ResourceCandidates();

// The shipped folder the program uses: the first of those candidates that exists; empty when none.
std::string ResourceFolder();

// Full path of res/<relative>; empty when no candidate folder holds it.
std::string ResourcePath(std::string_view relative);

// What to tell the user when no shipped folder is found, naming every place looked in.
std::string MissingResourcesMessage();

}  // namespace tolv
