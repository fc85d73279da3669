#include "platform/VirtualPortPair.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileAccess.h"
#include "platform/Paths.h"

namespace tolv {

CVirtualPortPair::~CVirtualPortPair() { Release(); }

bool CVirtualPortPair::Create(const std::string& linkPath, std::string& error) {
  Release();
  struct stat st{};
  if (::lstat(linkPath.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    error = "Ya existe un archivo en " + linkPath;
    return false;
  }
  int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    error = std::strerror(errno);
    if (master >= 0) ::close(master);
    return false;
  }
  char name[128] = {};
  if (::ptsname_r(master, name, sizeof name) != 0) {
    error = std::strerror(errno);
    ::close(master);
    return false;
  }
  // Raw both ways: a design's bytes must not be turned into line ends or signals.
  termios raw{};
  ::tcgetattr(master, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(master, TCSANOW, &raw);
  int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    error = std::strerror(errno);
    ::close(master);
    return false;
  }
  ::tcsetattr(slave, TCSANOW, &raw);
  if (std::string folder = DirName(linkPath); !folder.empty()) MakeDirectories(folder);
  ::unlink(linkPath.c_str());
  if (::symlink(name, linkPath.c_str()) != 0) {
    error = linkPath + ": " + std::strerror(errno);
    ::close(slave);
    ::close(master);
    return false;
  }
  m_master = master;
  m_slave = slave;
  m_devicePath = name;
  m_linkPath = linkPath;
  return true;
}

int CVirtualPortPair::TakeListeningEnd() {
  int fd = m_master;
  m_master = -1;
  return fd;
}

void CVirtualPortPair::Release() {
  if (!m_linkPath.empty()) {
    // Only our own link goes: another run may have published its pair there since.
    char target[128] = {};
    ssize_t n = ::readlink(m_linkPath.c_str(), target, sizeof target - 1);
    if (n > 0 && m_devicePath == std::string(target, static_cast<size_t>(n))) ::unlink(m_linkPath.c_str());
  }
  if (m_master >= 0) ::close(m_master);
  if (m_slave >= 0) ::close(m_slave);
  m_master = m_slave = -1;
  m_linkPath.clear();
  m_devicePath.clear();
}

}  // namespace tolv
