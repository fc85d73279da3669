#include "platform/SerialPort.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/LineSpeed.h"
#include "platform/SerialDevices.h"

namespace tolv {
namespace {

// Small pieces keep the output queue an honest measure of progress.
constexpr size_t kWriteChunk = 1024;
// How often a waiting writer looks at the modem lines and the cancel request again.
constexpr int kLinePollMs = 10;

// A pseudo-terminal answers modem-line requests with one of these: it has no lines.
bool MeansNoModemLines(int code) { return code == ENOTTY || code == EINVAL; }

int DeadlineFrom(uint32_t multiplier, uint32_t constant, size_t count) {
  uint64_t total = uint64_t{multiplier} * count + constant;
  return total == 0 ? -1 : static_cast<int>(std::min<uint64_t>(total, 0x7FFFFFFF));
}

using Clock = std::chrono::steady_clock;

// What each flow-control choice does to the control block; a line not handshaken keeps its setting.
struct FlowRow {
  bool bCts, bDsr, bDtrHandshake, bRtsHandshake, bXonXoff;
};
constexpr FlowRow kFlowRows[] = {
    {false, false, false, false, false},  // NoFlowControl
    {true, true, false, true, false},     // CtsRtsFlowControl: waits for DSR as well as CTS
    {true, false, true, false, false},    // CtsDtrFlowControl
    {false, true, false, true, false},    // DsrRtsFlowControl
    {false, true, true, false, false},    // DsrDtrFlowControl
    {false, false, false, false, true},   // XonXoffFlowControl
};

}  // namespace

CSerialException::CSerialException(int code, std::string context)
    : m_dwError(code), m_strContext(std::move(context)) {
  m_strMessage = m_strContext.empty() ? GetErrorMessage() : m_strContext + ": " + GetErrorMessage();
}

std::string CSerialException::GetErrorMessage() const {
  char buffer[256] = {};
  return strerror_r(m_dwError, buffer, sizeof buffer);
}

void ThrowSerialException(int code, const std::string& context) {
  throw CSerialException(code == 0 ? errno : code, context);
}

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort() { Close(); }

void CSerialPort::Fail(int code) const {
  int error = code == 0 ? errno : code;
  ThrowSerialException(error, m_nPort > 0 ? SerialPortName(m_nPort) + " (" +
                                                SerialDevicePath(m_nPort) + ")"
                                          : std::string{});
}

void CSerialPort::RequireOpen() const {
  if (!IsOpen()) Fail(EBADF);
}

void CSerialPort::Open(int port, uint32_t baud, Parity parity, uint8_t dataBits, StopBits stopBits,
                       FlowControl flow, bool overlapped) {
  Close();
  m_nPort = port;
  const std::string path = SerialDevicePath(port);
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Fail();
  int error = 0;
  if (!::isatty(fd)) error = ENOTTY;
  // One program, one user of the line: a second open finds it busy.
  else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) error = errno == EWOULDBLOCK ? EBUSY : errno;
  else if (::pipe2(m_cancelPipe, O_CLOEXEC | O_NONBLOCK) != 0) error = errno;
  if (error != 0) {
    ::close(fd);
    Fail(error);
  }
  ::ioctl(fd, TIOCEXCL);
  m_hComm = fd;
  m_bOverlapped = overlapped;
  m_emulated = SerialControlBlock{};

  SerialControlBlock block;
  GetState(block);
  ApplyOpenChoices(block, baud, parity, dataBits, stopBits, flow);
  SetState(block);
}

void CSerialPort::ApplyOpenChoices(SerialControlBlock& block, uint32_t baud, Parity parity,
                                   uint8_t dataBits, StopBits stopBits, FlowControl flow) {
  block.nBaudRate = baud;
  block.nByteSize = dataBits;
  switch (parity) {
    case EvenParity: block.nParity = kEvenParityBits; break;
    case MarkParity: block.nParity = kMarkParityBits; break;
    case NoParity: block.nParity = kNoParityBits; break;
    case OddParity: block.nParity = kOddParityBits; break;
    case SpaceParity: block.nParity = kSpaceParityBits; break;
  }
  switch (stopBits) {
    case OneStopBit: block.nStopBits = kOneStopBitCode; break;
    case OnePointFiveStopBits: block.nStopBits = kOnePointFiveStopBitsCode; break;
    case TwoStopBits: block.nStopBits = kTwoStopBitsCode; break;
  }
  block.bDsrSensitivity = false;
  if (flow < NoFlowControl || flow > XonXoffFlowControl) return;
  const FlowRow& row = kFlowRows[flow];
  block.bOutxCtsFlow = row.bCts;
  block.bOutxDsrFlow = row.bDsr;
  if (row.bDtrHandshake) block.nDtrControl = kLineHandshake;
  if (row.bRtsHandshake) block.nRtsControl = kLineHandshake;
  block.bOutX = block.bInX = row.bXonXoff;
  if (row.bXonXoff) {
    block.cXonChar = 0x11;
    block.cXoffChar = 0x13;
    block.nXonLim = block.nXoffLim = 100;
  }
}

void CSerialPort::Close() {
  if (!IsOpen()) {
    m_bOverlapped = false;
    return;
  }
  EndBackgroundWrite();
  // Exclusive mode outlives this descriptor while anyone else holds the line (a virtual cable's
  // other program): give it up, or nobody but root could open the port again.
  ::ioctl(m_hComm, TIOCNXCL);
  ::close(m_hComm);
  m_hComm = -1;
  for (int& end : m_cancelPipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  m_bOverlapped = false;
}

void CSerialPort::Attach(int fd) {
  Close();
  if (::pipe2(m_cancelPipe, O_CLOEXEC | O_NONBLOCK) != 0) Fail();
  m_hComm = fd;
  m_emulated = SerialControlBlock{};
}

int CSerialPort::Detach() {
  EndBackgroundWrite();
  int fd = m_hComm;
  m_hComm = -1;
  for (int& end : m_cancelPipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  m_bOverlapped = false;
  return fd;
}

void CSerialPort::GetState(SerialControlBlock& block) const {
  RequireOpen();
  termios t{};
  if (::tcgetattr(m_hComm, &t) != 0) Fail();
  block = m_emulated;
  if (GetLineSpeed(m_hComm, block.nBaudRate) != 0) block.nBaudRate = m_emulated.nBaudRate;
  switch (t.c_cflag & CSIZE) {
    case CS5: block.nByteSize = 5; break;
    case CS6: block.nByteSize = 6; break;
    case CS7: block.nByteSize = 7; break;
    default: block.nByteSize = 8; break;
  }
  if (!(t.c_cflag & PARENB)) block.nParity = kNoParityBits;
  else if (t.c_cflag & CMSPAR) block.nParity = (t.c_cflag & PARODD) ? kMarkParityBits : kSpaceParityBits;
  else block.nParity = (t.c_cflag & PARODD) ? kOddParityBits : kEvenParityBits;
  if (!(t.c_cflag & CSTOPB)) block.nStopBits = kOneStopBitCode;
  else if (m_emulated.nStopBits != kOnePointFiveStopBitsCode) block.nStopBits = kTwoStopBitsCode;
  block.bOutX = (t.c_iflag & IXON) != 0;
  block.bInX = (t.c_iflag & IXOFF) != 0;
  block.cXonChar = static_cast<char>(t.c_cc[VSTART]);
  block.cXoffChar = static_cast<char>(t.c_cc[VSTOP]);
}

void CSerialPort::SetState(const SerialControlBlock& block) {
  RequireOpen();
  termios t{};
  if (::tcgetattr(m_hComm, &t) != 0) Fail();
  // A raw line: every byte goes out and comes in as it is.
  t.c_iflag = IGNBRK;
  if (block.bOutX) t.c_iflag |= IXON;
  if (block.bInX) t.c_iflag |= IXOFF;
  t.c_oflag = 0;
  t.c_lflag = 0;
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD;
  switch (block.nByteSize) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    case 8: t.c_cflag |= CS8; break;
    default: Fail(EINVAL);
  }
  switch (block.nParity) {
    case kNoParityBits: break;
    case kOddParityBits: t.c_cflag |= PARENB | PARODD; break;
    case kEvenParityBits: t.c_cflag |= PARENB; break;
    case kMarkParityBits: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case kSpaceParityBits: t.c_cflag |= PARENB | CMSPAR; break;
    default: Fail(EINVAL);
  }
  if (block.nParity != kNoParityBits) t.c_iflag |= INPCK;
  // The driver's one-and-a-half is its two stop bits with five data bits.
  if (block.nStopBits != kOneStopBitCode) t.c_cflag |= CSTOPB;
  // The driver pairs CTS flow with the RTS handshake; every other mix is the writer's work.
  if (block.bOutxCtsFlow && block.nRtsControl == kLineHandshake) t.c_cflag |= CRTSCTS;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  t.c_cc[VSTART] = static_cast<cc_t>(block.cXonChar);
  t.c_cc[VSTOP] = static_cast<cc_t>(block.cXoffChar);
  if (::tcsetattr(m_hComm, TCSANOW, &t) != 0) Fail();
  if (block.nBaudRate == 0) Fail(EINVAL);
  if (int error = SetLineSpeed(m_hComm, block.nBaudRate); error != 0) Fail(error);
  m_emulated = block;
  ApplyModemControl(block);
}

void CSerialPort::ApplyModemControl(const SerialControlBlock& block) {
  int set = 0, clear = 0;
  (block.nDtrControl == kLineDisable ? clear : set) |= TIOCM_DTR;
  if (!(block.bOutxCtsFlow && block.nRtsControl == kLineHandshake))
    (block.nRtsControl == kLineDisable ? clear : set) |= TIOCM_RTS;
  // A line with no modem lines has nothing to raise.
  if (::ioctl(m_hComm, TIOCMBIS, &set) != 0 && !MeansNoModemLines(errno)) Fail();
  if (::ioctl(m_hComm, TIOCMBIC, &clear) != 0 && !MeansNoModemLines(errno)) Fail();
}

bool CSerialPort::GetModemStatus(uint32_t& status) const {
  RequireOpen();
  int lines = 0;
  if (::ioctl(m_hComm, TIOCMGET, &lines) != 0) {
    if (MeansNoModemLines(errno)) return false;
    Fail();
  }
  status = 0;
  if (lines & TIOCM_CTS) status |= kModemCtsOn;
  if (lines & TIOCM_DSR) status |= kModemDsrOn;
  if (lines & TIOCM_RNG) status |= kModemRingOn;
  if (lines & TIOCM_CAR) status |= kModemRlsdOn;
  return true;
}

bool CSerialPort::HasModemLines() const {
  int lines = 0;
  return IsOpen() && ::ioctl(m_hComm, TIOCMGET, &lines) == 0;
}

CSerialPort::WatchedLines CSerialPort::LinesToWatch() const {
  // Lines the driver does not watch for us: DSR always, CTS unless the driver pairs it with RTS.
  return {m_emulated.bOutxCtsFlow && m_emulated.nRtsControl != kLineHandshake,
          m_emulated.bOutxDsrFlow};
}

bool CSerialPort::OutputLinesReady(WatchedLines watch) const {
  const bool needCts = watch.bCts, needDsr = watch.bDsr;
  if (!needCts && !needDsr) return true;
  int lines = 0;
  if (::ioctl(m_hComm, TIOCMGET, &lines) != 0) return true;  // no lines to wait for
  return (!needCts || (lines & TIOCM_CTS)) && (!needDsr || (lines & TIOCM_DSR));
}

int CSerialPort::WriteAll(const uint8_t* data, size_t count, std::atomic<size_t>& written,
                          int deadlineMs, WatchedLines watch) {
  const auto start = Clock::now();
  auto remainingMs = [&]() -> int {
    if (deadlineMs < 0) return -1;
    auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    return static_cast<int>(std::max<long long>(0, deadlineMs - spent));
  };
  size_t done = written.load();
  while (done < count) {
    if (m_bCancelWrite) return ECANCELED;
    int waitMs = kLinePollMs;
    if (OutputLinesReady(watch)) {
      ssize_t n = ::write(m_hComm, data + done, std::min(count - done, kWriteChunk));
      if (n > 0) {
        done += static_cast<size_t>(n);
        written = done;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) return errno;
      waitMs = 100;
    }
    int left = remainingMs();
    if (left == 0) return ETIMEDOUT;
    if (left > 0) waitMs = std::min(waitMs, left);
    pollfd fds[2] = {{m_hComm, POLLOUT, 0}, {m_cancelPipe[0], POLLIN, 0}};
    if (::poll(fds, 2, waitMs) < 0 && errno != EINTR) return errno;
    // The far end hung up: the next write would fail the same way, so say so now.
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return EIO;
  }
  return 0;
}

size_t CSerialPort::Read(void* buffer, size_t count) {
  RequireOpen();
  auto* bytes = static_cast<uint8_t*>(buffer);
  const bool immediate = m_timeouts.nReadInterval == kMaxDword &&
                         m_timeouts.nReadTotalMultiplier == 0 && m_timeouts.nReadTotalConstant == 0;
  const int deadline =
      DeadlineFrom(m_timeouts.nReadTotalMultiplier, m_timeouts.nReadTotalConstant, count);
  const auto start = Clock::now();
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(m_hComm, bytes + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) Fail();
    if (immediate || n == 0) break;
    int waitMs = -1;
    if (deadline >= 0) {
      auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
      if (spent >= deadline) break;
      waitMs = static_cast<int>(deadline - spent);
    }
    pollfd fd{m_hComm, POLLIN, 0};
    if (::poll(&fd, 1, waitMs) < 0 && errno != EINTR) Fail();
  }
  return done;
}

size_t CSerialPort::Write(const void* buffer, size_t count) {
  RequireOpen();
  {
    std::lock_guard lock(m_writeMutex);
    if (m_pWriting && !m_pWriting->Done()) Fail(EBUSY);
  }
  std::atomic<size_t> written{0};
  m_bCancelWrite = false;
  int error = WriteAll(static_cast<const uint8_t*>(buffer), count, written,
                       DeadlineFrom(m_timeouts.nWriteTotalMultiplier,
                                    m_timeouts.nWriteTotalConstant, count),
                       LinesToWatch());
  if (error != 0 && error != ETIMEDOUT) Fail(error);
  return written;
}

void CSerialPort::WriteOverlapped(const void* buffer, size_t count, SerialOverlapped& overlapped) {
  RequireOpen();
  std::lock_guard lock(m_writeMutex);
  if (m_pWriting && !m_pWriting->Done()) Fail(EBUSY);
  if (m_writer.joinable()) m_writer.join();
  char drained[64];
  while (::read(m_cancelPipe[0], drained, sizeof drained) > 0) {
  }
  m_bCancelWrite = false;
  overlapped.nRequested = count;
  overlapped.nWritten = 0;
  overlapped.nError = 0;
  overlapped.done.Reset();
  m_pWriting = &overlapped;
  const int deadline =
      DeadlineFrom(m_timeouts.nWriteTotalMultiplier, m_timeouts.nWriteTotalConstant, count);
  auto* data = static_cast<const uint8_t*>(buffer);
  const WatchedLines watch = LinesToWatch();
  try {
    m_writer = std::thread([this, data, count, deadline, watch, &overlapped] {
      overlapped.nError = WriteAll(data, count, overlapped.nWritten, deadline, watch);
      overlapped.done.Signal();
    });
  } catch (const std::system_error& e) {
    m_pWriting = nullptr;
    Fail(e.code().value());
  }
}

size_t CSerialPort::GetOverlappedResult(SerialOverlapped& overlapped, bool wait) {
  if (wait)
    while (!overlapped.done.WaitFor(std::chrono::milliseconds(100))) {
    }
  if (overlapped.Done() && overlapped.nError != 0) Fail(overlapped.nError);
  return overlapped.nWritten;
}

void CSerialPort::EndBackgroundWrite() {
  std::lock_guard lock(m_writeMutex);
  if (m_writer.joinable()) {
    m_bCancelWrite = true;
    char wake = 1;
    [[maybe_unused]] ssize_t ignored = ::write(m_cancelPipe[1], &wake, 1);
    m_writer.join();
  }
  m_pWriting = nullptr;
}

void CSerialPort::CancelIo() {
  RequireOpen();
  EndBackgroundWrite();
}

void CSerialPort::TransmitChar(char c) { Write(&c, 1); }

void CSerialPort::SetBreak() {
  RequireOpen();
  if (::ioctl(m_hComm, TIOCSBRK) != 0) Fail();
}

void CSerialPort::ClearBreak() {
  RequireOpen();
  if (::ioctl(m_hComm, TIOCCBRK) != 0) Fail();
}

void CSerialPort::ClearError(uint32_t& errors) {
  RequireOpen();
  errors = 0;
}

bool CSerialPort::GetStatus(SerialQueueStatus& status) const {
  if (!IsOpen()) return false;
  int in = 0, out = 0;
  if (::ioctl(m_hComm, TIOCINQ, &in) != 0 || ::ioctl(m_hComm, TIOCOUTQ, &out) != 0) return false;
  size_t pending = 0;
  {
    std::lock_guard lock(m_writeMutex);
    if (m_pWriting && !m_pWriting->Done()) pending = m_pWriting->nRequested - m_pWriting->nWritten;
  }
  status.cbInQue = static_cast<uint32_t>(in);
  status.cbOutQue = static_cast<uint32_t>(out + pending);
  return true;
}

void CSerialPort::Escape(int code) {
  RequireOpen();
  int line = 0;
  bool set = false;
  switch (code) {
    case kSetXOFF:
      if (::tcflow(m_hComm, TCOOFF) != 0) Fail();
      return;
    case kSetXON:
      if (::tcflow(m_hComm, TCOON) != 0) Fail();
      return;
    case kSetRTS: line = TIOCM_RTS; set = true; break;
    case kClearRTS: line = TIOCM_RTS; break;
    case kSetDTR: line = TIOCM_DTR; set = true; break;
    case kClearDTR: line = TIOCM_DTR; break;
    default: Fail(EINVAL);
  }
  if (::ioctl(m_hComm, set ? TIOCMBIS : TIOCMBIC, &line) != 0 && !MeansNoModemLines(errno)) Fail();
}

void CSerialPort::Flush() {
  RequireOpen();
  SerialOverlapped* writing = nullptr;
  {
    std::lock_guard lock(m_writeMutex);
    writing = m_pWriting;
  }
  if (writing) GetOverlappedResult(*writing, true);
  if (::tcdrain(m_hComm) != 0) Fail();
}

void CSerialPort::Purge(int flags) {
  RequireOpen();
  if (flags & kAbortWrites) EndBackgroundWrite();
  if ((flags & kClearWriteQueue) && ::tcflush(m_hComm, TCOFLUSH) != 0) Fail();
  if ((flags & kClearReadQueue) && ::tcflush(m_hComm, TCIFLUSH) != 0) Fail();
}

void CSerialPort::GetTimeouts(SerialTimeouts& timeouts) const {
  RequireOpen();
  timeouts = m_timeouts;
}

void CSerialPort::SetTimeouts(const SerialTimeouts& timeouts) {
  RequireOpen();
  m_timeouts = timeouts;
}

void CSerialPort::SetNonBlockingTimeouts() {
  SerialTimeouts timeouts;
  timeouts.nReadInterval = kMaxDword;
  SetTimeouts(timeouts);
}

void CSerialPort::SetZeroWriteTimeout() {
  SerialTimeouts timeouts;
  GetTimeouts(timeouts);
  timeouts.nWriteTotalMultiplier = 0;
  timeouts.nWriteTotalConstant = 0;
  SetTimeouts(timeouts);
}

void CSerialPort::SetZeroReadTimeout() {
  SerialTimeouts timeouts;
  GetTimeouts(timeouts);
  timeouts.nReadInterval = kMaxDword;
  timeouts.nReadTotalMultiplier = 0;
  timeouts.nReadTotalConstant = 0;
  SetTimeouts(timeouts);
}

}  // namespace tolv
