#pragma once
// Shipped files an earlier version of the program put in the program folder and that this version
// ships anew because the old ones are wrong for what the program now does with them.
#include <string>

#include "app/AppFolders.h"

namespace tolv {

// Replaces each file of the program folder `program` that is still byte for byte as an earlier
// version shipped it by the file `resDir` ships today. A file the shop changed, or one it put
// there itself, is the shop's and is never touched.
void RenewOutdatedShippedFiles(const std::string& resDir, const std::string& program, Problems& problems);

}  // namespace tolv
