#pragma once
// What stays with a file through a rename: the device it is on and its number there. Another
// file never has it while this one exists, so a file renamed by anyone (a late-job shift or a drag
// in this program or in another one) is found again by it, and never a look-alike.
#include <cstdint>
#include <optional>
#include <string>

namespace tolv {

struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the regular file at `path`; none when there is none (missing, a folder, a link
// to nowhere).
std::optional<FileIdentity> FileIdentityOf(const std::string& path);

}  // namespace tolv
