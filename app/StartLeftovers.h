#pragma once
// What starts cut short (killed, or the power went) left of the folders they were making: the
// passing copies of the program folder and of the years' data roots beside them, the passing
// copies of shipped folders inside the program folder, and the passing files of shipped files
// written anew there. Nothing else ever removes them.
#include <string>

namespace tolv {

// Removes those whose process has ended on this computer. One of a process that still runs
// (another start under way), and anything only named like one, stays. The shipped folders and
// files are the ones `resDir` holds; without it the program folder's are left. The number removed.
int RemoveCutStartLeftovers(const std::string& resDir);

}  // namespace tolv
