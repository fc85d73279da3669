#pragma once
// What stays with a file through a rename: the device it is on, its number there and the moment it
// was made. The number alone is not enough: once a file is deleted (or replaced by a whole new
// copy) the file system hands its number to the next file made, often at once, and that file is
// another one. A file made later has a later birth, so device, number and birth together are one
// file's for good, found again by it after any rename (a late-job shift or a drag, in this program
// or in another one), and never a look-alike.
#include <cstdint>
#include <optional>
#include <string>

namespace tolv {

struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  // When the file was made, in nanoseconds since 1970; none where the file system keeps no birth
  // time (then the number alone does not tell a new file from the old one).
  std::optional<int64_t> born;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the regular file at `path`; none when there is none (missing, a folder, a link
// to nowhere).
std::optional<FileIdentity> FileIdentityOf(const std::string& path);

// A file as it is now: which file it is, and what it holds as far as its size and its last change
// tell. Any write to it, or another file put in its place, makes another version.
struct FileVersion {
  FileIdentity identity;
  uint64_t size = 0;
  int64_t modified = 0;  // nanoseconds since 1970
  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// The version of the regular file at `path`; none when there is none.
std::optional<FileVersion> FileVersionOf(const std::string& path);

}  // namespace tolv
