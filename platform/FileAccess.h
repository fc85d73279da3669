#pragma once
// Whole-file reads and safe writes with messages a user can act on. A write goes to a new file in
// the same folder and is renamed over the old one, so a failed save never leaves half a file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

struct FileResult {
  bool ok = true;
  std::string error;     // what went wrong, naming the file; empty when ok
  bool missing = false;  // nothing at all is at the path (the usual "not there yet")
  explicit operator bool() const { return ok; }
  static FileResult Fail(std::string message) { return {false, std::move(message)}; }
};

// Whether `path` names a regular file a reader may open. A folder, a named pipe or a device is
// refused with the reason in words: opening a pipe would wait for a writer forever, and a folder
// would otherwise read as a misleading "No such file or directory".
FileResult CheckReadableFile(const std::string& path);

// Reads a regular file whole (checked as above, and opened without blocking, so a pipe put there
// in between cannot hang the read either). `maxBytes` guards against reading an absurdly large
// file into memory.
FileResult ReadFileBytes(const std::string& path, std::vector<uint8_t>& out,
                         size_t maxBytes = size_t{1} << 30);
FileResult ReadFileText(const std::string& path, std::string& out);
// The first `maxBytes` of a regular file (all of a shorter one), checked the same way.
FileResult ReadFileHead(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes);

// Why ReadOwnFile refused a file.
enum class OwnFileRefusal { kNone, kMissing, kLink, kSharedName, kNotRegular, kTooLarge, kUnreadable };
// Reads the file `name` right inside `folder` whole, for a file that only the program itself puts
// there: neither the folder nor the file may be a symbolic link (a link could bring in any file of
// the computer), the file must be a regular one of at most `maxBytes` with no other name (the
// program writes it as a file of its own; a hard link is a second name of a file anywhere on the
// disk), and each is judged on what was opened, so nothing put there after a look is read. `error`
// says why in words.
OwnFileRefusal ReadOwnFile(const std::string& folder, const std::string& name, std::vector<uint8_t>& out,
                           size_t maxBytes, std::string* error = nullptr);
// Whether `path` itself is a symbolic link (whatever it leads to, if anything).
bool IsSymbolicLink(const std::string& path);

// Writes through a temporary file in the same folder and renames it over `path`.
FileResult WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes);
FileResult WriteFileAtomic(const std::string& path, std::string_view text);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its missing parents.
FileResult MakeDirectories(const std::string& path);
// Copies a file, through a temporary and a rename, so the target is whole or untouched.
FileResult CopyFileSafely(const std::string& from, const std::string& to);
// Renames; fails (touching nothing) when the source is missing.
FileResult MoveFile(const std::string& from, const std::string& to);
FileResult DeleteFile(const std::string& path);

// Names of the entries of a folder, "." and ".." left out, sorted by name.
std::vector<std::string> ListDirectory(const std::string& path, bool directoriesOnly = false);

}  // namespace tolv
