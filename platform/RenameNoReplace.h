#pragma once
// A rename and a copy that never replace a file already at the target: two jobs can never become
// one file.
#include <cstdint>
#include <span>
#include <string>

#include "platform/FileAccess.h"

namespace tolv {

enum class RenameResult { kRenamed, kTargetExists, kFailed };

// Renames `from` to `to` unless `to` exists; the check and the rename are one step where the file
// system allows it. `error` says why a rename failed.
RenameResult RenameNoReplace(const std::string& from, const std::string& to, std::string* error = nullptr);

// Copies `from` to `to` unless `to` exists. The copy is made whole under a passing name beside the
// target and then renamed there without replacing, so the target is either the whole copy or was
// never touched.
RenameResult CopyNoReplace(const std::string& from, const std::string& to, std::string* error = nullptr);

// Writes `bytes` to `to` unless `to` exists, the same way: whole, or nothing at the target.
RenameResult WriteNoReplace(const std::string& to, std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace tolv
