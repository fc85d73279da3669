#pragma once
// Names looked up in a folder whatever their case, for readers that open many files of one folder
// (a queue of a thousand jobs, each asking for its companion files): the folder is listed once and
// its listing kept while the folder's modification time stays the same. Safe from any thread.
#include <string>
#include <string_view>

namespace tolv {

// The entry of `folder` whose name equals `name` ignoring ASCII case (the exact spelling first);
// empty when there is none or the folder cannot be read.
std::string FindEntryIgnoringCaseListed(const std::string& folder, std::string_view name);

}  // namespace tolv
