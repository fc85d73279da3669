#pragma once
// The file steps of filing a job and the clock it reads, behind small interfaces: every copy,
// move and delete says whether it worked, so filing can stop at the first failure, and tests can
// make any step fail or set the time.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/FileAccess.h"
#include "platform/FileIdentity.h"
#include "platform/OleDateTime.h"

namespace tolv {

class IJobFiles {
 public:
  virtual ~IJobFiles() = default;
  virtual bool Exists(const std::string& path) = 0;
  // Whole or untouched: the target never holds half a file.
  virtual FileResult Write(const std::string& path, std::span<const uint8_t> bytes) = 0;
  virtual FileResult Copy(const std::string& from, const std::string& to) = 0;
  virtual FileResult Move(const std::string& from, const std::string& to) = 0;
  virtual FileResult Remove(const std::string& path) = 0;
  // What finds the file again after a rename; none when no file is there.
  virtual std::optional<FileIdentity> Identity(const std::string& path) = 0;
  // Which file is there and what it holds as far as its size and last change tell; none when no
  // file is there.
  virtual std::optional<FileVersion> Version(const std::string& path) = 0;
};

// The real disk.
class CDiskJobFiles : public IJobFiles {
 public:
  bool Exists(const std::string& path) override { return FileExists(path); }
  FileResult Write(const std::string& path, std::span<const uint8_t> bytes) override {
    return WriteFileAtomic(path, bytes);
  }
  FileResult Copy(const std::string& from, const std::string& to) override { return CopyFileSafely(from, to); }
  // Across file systems (another machine's folder on another disk) a copy and a delete.
  FileResult Move(const std::string& from, const std::string& to) override { return MoveFile(from, to); }
  FileResult Remove(const std::string& path) override { return DeleteFile(path); }
  std::optional<FileIdentity> Identity(const std::string& path) override { return FileIdentityOf(path); }
  std::optional<FileVersion> Version(const std::string& path) override { return FileVersionOf(path); }
};

class IClock {
 public:
  virtual ~IClock() = default;
  // The local date and time now, to the second.
  virtual COleDateTime Now() const = 0;
};

class CSystemClock : public IClock {
 public:
  COleDateTime Now() const override { return COleDateTime::GetCurrentTime(); }
};

}  // namespace tolv
