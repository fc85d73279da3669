#include "platform/PortIo.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include <linux/ppdev.h>
#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define TOLVARINE_HAVE_PORT_IO 1
#endif

namespace tolv {
namespace {

std::string Hex(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

class CPrinterPortIo final : public IPortIo {
 public:
  CPrinterPortIo(int fd, int base, std::string device)
      : m_fd(fd), m_nBase(base), m_strDevice(std::move(device)) {}
  ~CPrinterPortIo() override {
    ioctl(m_fd, PPRELEASE);
    close(m_fd);
  }

  void Out(int port, uint8_t value) override {
    unsigned char byte = value;
    const int offset = port - m_nBase;
    int rc = 0;
    if (offset == 0) rc = ioctl(m_fd, PPWDATA, &byte);
    else if (offset == 2) rc = ioctl(m_fd, PPWCONTROL, &byte);
    else return;  // the status lines are inputs
    if (rc != 0) Fail();
  }

  uint8_t In(int port) override {
    unsigned char byte = 0;
    const int offset = port - m_nBase;
    int rc = 0;
    if (offset == 0) rc = ioctl(m_fd, PPRDATA, &byte);
    else if (offset == 1) rc = ioctl(m_fd, PPRSTATUS, &byte);
    else if (offset == 2) rc = ioctl(m_fd, PPRCONTROL, &byte);
    if (rc != 0) Fail();
    return byte;
  }

  std::string Failure() const override {
    std::lock_guard lock(m_mutex);
    return m_strFailure;
  }

 private:
  void Fail() {
    const int error = errno;
    std::lock_guard lock(m_mutex);
    if (m_strFailure.empty()) m_strFailure = m_strDevice + ": " + std::strerror(error);
  }

  int m_fd;
  int m_nBase;
  std::string m_strDevice;
  mutable std::mutex m_mutex;
  std::string m_strFailure;
};

#ifdef TOLVARINE_HAVE_PORT_IO
int KernelIoperm(unsigned long from, unsigned long count, int turnOn) {
  return ioperm(from, count, turnOn);
}

// The kernel grants port access per thread: the thread that opened the card asks first, and a
// pump thread started later asks again on its first access.
class CIoCardIo final : public IPortIo {
 public:
  CIoCardIo(int base, PortPermissionFn grant) : m_nBase(base), m_grant(grant) {}
  void Out(int port, uint8_t value) override {
    if (Allowed(port)) outb(value, static_cast<unsigned short>(port));
  }
  uint8_t In(int port) override { return Allowed(port) ? inb(static_cast<unsigned short>(port)) : 0; }
  std::string Failure() const override {
    std::lock_guard lock(m_mutex);
    return m_strFailure;
  }

 private:
  bool Allowed(int port) {
    if (port < m_nBase || port > m_nBase + 3) return false;
    thread_local std::set<std::pair<const void*, int>> granted;
    if (granted.count({this, m_nBase})) return true;
    if (m_grant(static_cast<unsigned long>(m_nBase), 4, 1) != 0) {
      std::lock_guard lock(m_mutex);
      m_strFailure = "I/O " + Hex(m_nBase) + ": " + std::strerror(errno);
      return false;
    }
    granted.insert({this, m_nBase});
    return true;
  }

  int m_nBase;
  PortPermissionFn m_grant;
  mutable std::mutex m_mutex;
  std::string m_strFailure;
};
#endif

}  // namespace

std::string PrinterPortDevice(int base, int configuredBase) {
  int index = -1;
  if (base == 0x378) index = 0;
  else if (base == 0x278) index = 1;
  else if (base == 0x3BC) index = 2;
  else if (base == configuredBase) index = 3;
  if (index < 0) return {};
  const char* folder = std::getenv("TOLVARINE_PARPORT_DIR");
  std::string path = folder && *folder ? folder : "/dev";
  if (path.back() != '/') path += '/';
  return path + "parport" + std::to_string(index);
}

std::unique_ptr<IPortIo> OpenPrinterPort(const std::string& device, int base, std::string& error) {
  const int fd = open(device.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    const int why = errno;
    if (why == ENOENT || why == ENXIO || why == ENODEV)
      error = "Esta máquina no tiene el puerto paralelo " + device;
    else if (why == EACCES || why == EPERM)
      error = "Sin permiso para usar " + device + " (el usuario debe estar en el grupo lp)";
    else
      error = device + ": " + std::strerror(why);
    return nullptr;
  }
  if (ioctl(fd, PPCLAIM) != 0) {
    const int why = errno;
    close(fd);
    error = device + " no es un puerto paralelo utilizable: " + std::strerror(why);
    return nullptr;
  }
  return std::make_unique<CPrinterPortIo>(fd, base, device);
}

std::unique_ptr<IPortIo> OpenIoCard(int base, std::string& error, PortPermissionFn grant) {
#ifdef TOLVARINE_HAVE_PORT_IO
  if (!grant) grant = KernelIoperm;
  if (base <= 0 || base + 3 > 0xFFFF) {
    error = "Dirección de tarjeta no válida: " + Hex(base);
    return nullptr;
  }
  if (grant(static_cast<unsigned long>(base), 4, 1) != 0) {
    const int why = errno;
    error = "Sin permiso para la tarjeta de E/S en " + Hex(base) +
            ": hace falta ejecutar como root o con CAP_SYS_RAWIO (" + std::strerror(why) + ")";
    return nullptr;
  }
  return std::make_unique<CIoCardIo>(base, grant);
#else
  (void)grant;
  error = "Esta máquina no tiene acceso directo a puertos (tarjeta de E/S en " + Hex(base) + ")";
  return nullptr;
#endif
}

}  // namespace tolv
