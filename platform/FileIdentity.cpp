#include "platform/FileIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace tolv {
namespace {

int64_t Nanoseconds(const struct statx_timestamp& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

std::optional<struct statx> RegularFileStatus(const std::string& path) {
  struct statx st {};
  const unsigned wanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME;
  if (::statx(AT_FDCWD, path.c_str(), 0, wanted, &st) != 0) return std::nullopt;
  if (!(st.stx_mask & STATX_TYPE) || !S_ISREG(st.stx_mode)) return std::nullopt;
  return st;
}

FileIdentity IdentityOf(const struct statx& st) {
  FileIdentity id;
  id.device = (static_cast<uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
  id.inode = st.stx_ino;
  if (st.stx_mask & STATX_BTIME) id.born = Nanoseconds(st.stx_btime);
  return id;
}

}  // namespace

std::optional<FileIdentity> FileIdentityOf(const std::string& path) {
  const std::optional<struct statx> st = RegularFileStatus(path);
  if (!st) return std::nullopt;
  return IdentityOf(*st);
}

std::optional<FileVersion> FileVersionOf(const std::string& path) {
  const std::optional<struct statx> st = RegularFileStatus(path);
  if (!st) return std::nullopt;
  return FileVersion{IdentityOf(*st), st->stx_size, Nanoseconds(st->stx_mtime)};
}

}  // namespace tolv
