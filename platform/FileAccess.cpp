#include "platform/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/PassingFiles.h"

namespace tolv {
namespace fs = std::filesystem;

namespace {

std::string Describe(const std::string& what, const std::string& path, int err) {
  return what + " \"" + path + "\": " + std::strerror(err);
}

std::string TemporaryNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return WritePassingName(path, static_cast<long>(getpid()), counter++);
}

// The reason a non-regular file cannot be read, from its mode.
std::string NotRegularReason(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  return "it is not a regular file";
}

// A path that could not be opened or looked at; `missing` when nothing is there at all.
FileResult OpenFailure(const std::string& path, int err) {
  FileResult r = FileResult::Fail(Describe("Cannot open", path, err));
  r.missing = err == ENOENT || err == ENOTDIR;
  return r;
}

FileResult Refused(const std::string& path, mode_t mode) {
  return FileResult::Fail("Cannot open \"" + path + "\": " + NotRegularReason(mode));
}

}  // namespace

FileResult CheckReadableFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return OpenFailure(path, errno);
  if (!S_ISREG(st.st_mode)) return Refused(path, st.st_mode);
  return {};
}

namespace {

// Reads up to `maxBytes` of the regular file open on `fd` (closed here); a longer file is
// refused, or, with `headOnly`, read no further.
FileResult ReadOpenedFile(int fd, const std::string& path, std::vector<uint8_t>& out, size_t maxBytes,
                          bool headOnly) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    return FileResult::Fail(Describe("Cannot read", path, err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Refused(path, st.st_mode);
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes && !headOnly) {
    ::close(fd);
    return FileResult::Fail("File too large: \"" + path + "\"");
  }
  out.resize(std::min(static_cast<size_t>(st.st_size), maxBytes));
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      out.clear();
      return FileResult::Fail(Describe("Cannot read", path, err));
    }
    if (n == 0) break;  // the file shrank while being read
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  ::close(fd);
  return {};
}

// Reads up to `maxBytes` of a regular file; a longer file is refused, or, with `headOnly`, read
// no further.
FileResult ReadRegularFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes,
                           bool headOnly) {
  out.clear();
  if (FileResult checked = CheckReadableFile(path); !checked) return checked;
  // Non-blocking: should the path turn into a pipe after the check, the open still returns.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return OpenFailure(path, errno);
  return ReadOpenedFile(fd, path, out, maxBytes, headOnly);
}

// Why `path` (relative to `dir`) could not be opened without following a link.
OwnFileRefusal NoFollowFailure(int dir, const std::string& name, const std::string& path, int err,
                               std::string& error) {
  struct stat st {};
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
    error = "Cannot open \"" + path + "\": it is a symbolic link, not a file of its own";
    return OwnFileRefusal::kLink;
  }
  error = Describe("Cannot open", path, err);
  return err == ENOENT ? OwnFileRefusal::kMissing : OwnFileRefusal::kUnreadable;
}

}  // namespace

OwnFileRefusal ReadOwnFile(const std::string& folder, const std::string& name, std::vector<uint8_t>& out,
                           size_t maxBytes, std::string* error) {
  out.clear();
  std::string scratch;
  std::string& why = error ? *error : scratch;
  const std::string path = folder + "/" + name;
  // Only the last part of each may be a link to refuse: the folders above them are the program's.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return NoFollowFailure(AT_FDCWD, folder, folder, errno, why);
  // Non-blocking: a pipe put there cannot hang the open.
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const OwnFileRefusal refused = NoFollowFailure(dir, name, path, errno, why);
    ::close(dir);
    return refused;
  }
  ::close(dir);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = Refused(path, st.st_mode).error;
    ::close(fd);
    return OwnFileRefusal::kNotRegular;
  }
  if (st.st_nlink > 1) {
    why = "Cannot open \"" + path + "\": it has " + std::to_string(st.st_nlink) +
          " names, so it is also another file";
    ::close(fd);
    return OwnFileRefusal::kSharedName;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    why = "File too large: \"" + path + "\"";
    ::close(fd);
    return OwnFileRefusal::kTooLarge;
  }
  if (FileResult read = ReadOpenedFile(fd, path, out, maxBytes, false); !read) {
    why = read.error;
    return OwnFileRefusal::kUnreadable;
  }
  return OwnFileRefusal::kNone;
}

bool IsSymbolicLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

FileResult ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  return ReadRegularFile(path, out, maxBytes, false);
}

FileResult ReadFileHead(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  return ReadRegularFile(path, out, maxBytes, true);
}

FileResult ReadFileText(const std::string& path, std::string& out) {
  std::vector<uint8_t> bytes;
  FileResult r = ReadFileBytes(path, bytes);
  out.assign(bytes.begin(), bytes.end());
  return r;
}

FileResult WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
  std::string tmp = TemporaryNameFor(path);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FileResult::Fail(Describe("Cannot write", path, errno));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      return FileResult::Fail(Describe("Cannot write", path, err));
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return FileResult::Fail(Describe("Cannot write", path, err));
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    return FileResult::Fail(Describe("Cannot replace", path, err));
  }
  return {};
}

FileResult WriteFileAtomic(const std::string& path, std::string_view text) {
  return WriteFileAtomic(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileResult MakeDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec && !DirectoryExists(path))
    return FileResult::Fail("Cannot create folder \"" + path + "\": " + ec.message());
  return {};
}

FileResult CopyFileSafely(const std::string& from, const std::string& to) {
  std::vector<uint8_t> bytes;
  if (FileResult r = ReadFileBytes(from, bytes); !r) return r;
  return WriteFileAtomic(to, bytes);
}

FileResult MoveFile(const std::string& from, const std::string& to) {
  if (!FileExists(from)) return FileResult::Fail("File not found: \"" + from + "\"");
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  if (errno != EXDEV) return FileResult::Fail(Describe("Cannot move", from, errno));
  if (FileResult r = CopyFileSafely(from, to); !r) return r;
  return DeleteFile(from);
}

FileResult DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return FileResult::Fail(Describe("Cannot delete", path, errno));
  return {};
}

std::vector<std::string> ListDirectory(const std::string& path, bool directoriesOnly) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name == "." || name == "..") continue;
    if (directoriesOnly && !it->is_directory(ec)) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tolv
