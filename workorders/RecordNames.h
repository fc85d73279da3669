#pragma once
// A client, operator or machine name becomes a folder name and a field of every job file name
// of that record, so a name that would break either is refused before anything is created.
#include <string>
#include <string_view>

namespace tolv {

// Longest name a record may take, in characters (the new-record dialogs allow this many).
inline constexpr size_t kMaxRecordNameLength = 40;

// Empty when `name` (UTF-8) can be a record; otherwise a message for the user saying why not.
std::string RecordNameProblem(std::string_view name);

// Empty when `text` can be one blank-separated token of a machine's config.txt and, for the
// number, heads and colours, a job-name field; otherwise the message.
std::string MachineTokenProblem(std::string_view text, bool goesIntoJobName);

// The number of a machine folder named "1", "2", ... "12" (decimal, no sign, no leading zero);
// 0 for any other name.
int MachineNumberFromFolderName(std::string_view name);

}  // namespace tolv
