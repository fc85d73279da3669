#pragma once
// Temporary designs ("temp.dst") live in a folder of their own per running program, inside the
// program folder, so that two programs started at once never write or delete each other's files.
#include <string>

namespace tolv {

// "<program folder>/tmp/<process id>/": this process's folder (not created here).
std::string ProcessTempFolder();
// Creates this process's folder and removes the folders left by programs that no longer run.
// False, with `error` set, when the folder cannot be made.
bool PrepareProcessTempFolder(std::string& error);
// Removes this process's folder and what it holds.
void RemoveProcessTempFolder();
// The temporary design of the work order: "temp.dst" in this process's folder.
std::string TempDesignPath();

// Deletes every ".dst" file (any case) directly in `folder`: the temporary and the received
// designs, each with its colour file (the ".edr" of the same name, any case), which a later design
// of that name would otherwise open with. Folders, links and other files stay. The number of
// design files deleted, -1 when the folder is missing.
int DeleteDesignFilesIn(const std::string& folder);

}  // namespace tolv
