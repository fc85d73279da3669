#include "platform/RenameNoReplace.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/PassingFiles.h"

namespace tolv {

RenameResult RenameNoReplace(const std::string& from, const std::string& to, std::string* error) {
  auto fail = [&](int code) {
    if (error) *error = "Cannot rename \"" + from + "\" to \"" + to + "\": " + std::strerror(code);
    return RenameResult::kFailed;
  };
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return RenameResult::kRenamed;
  if (errno == EEXIST) return RenameResult::kTargetExists;
  if (errno != EINVAL && errno != ENOSYS) return fail(errno);
  // A file system without the one-step form: a hard link refuses an existing target as well.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return RenameResult::kRenamed;
  }
  if (errno == EEXIST) return RenameResult::kTargetExists;
  // No links either (a diskette's file system): look, then rename.
  if (FileExists(to)) return RenameResult::kTargetExists;
  if (::rename(from.c_str(), to.c_str()) == 0) return RenameResult::kRenamed;
  return fail(errno);
}

namespace {

// Writes the bytes beside `to` under this process's passing name, then moves them there without
// replacing anything; the passing file never stays behind.
template <class Write>
RenameResult PlaceNoReplace(const std::string& to, std::string* error, Write write) {
  if (FileExists(to)) return RenameResult::kTargetExists;
  const std::string passing = CopyPassingName(to, static_cast<long>(::getpid()));
  if (FileResult written = write(passing); !written) {
    if (error) *error = written.error;
    return RenameResult::kFailed;
  }
  const RenameResult placed = RenameNoReplace(passing, to, error);
  if (placed != RenameResult::kRenamed) ::unlink(passing.c_str());
  return placed;
}

}  // namespace

RenameResult CopyNoReplace(const std::string& from, const std::string& to, std::string* error) {
  return PlaceNoReplace(to, error, [&](const std::string& passing) { return CopyFileSafely(from, passing); });
}

RenameResult WriteNoReplace(const std::string& to, std::span<const uint8_t> bytes, std::string* error) {
  return PlaceNoReplace(to, error, [&](const std::string& passing) { return WriteFileAtomic(passing, bytes); });
}

}  // namespace tolv
