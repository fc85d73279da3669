#include "platform/ClockChangeWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <utility>

namespace tolv {
namespace {

// The timer is set this far ahead; should it ever run out, it is simply set again.
constexpr time_t kArmAheadSeconds = 365L * 24 * 3600;

class CWallClockTimer : public IClockSetTimer {
 public:
  explicit CWallClockTimer(int fd) : m_fd(fd) {}
  ~CWallClockTimer() override { close(m_fd); }
  int Descriptor() const override { return m_fd; }

  bool Arm() override {
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
    itimerspec when{};
    when.it_value.tv_sec = now.tv_sec + kArmAheadSeconds;
    return timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) == 0;
  }

  Word Take() override {
    uint64_t expirations = 0;
    const ssize_t got = read(m_fd, &expirations, sizeof expirations);
    if (got >= 0) return Word::kRanOut;
    // A read that fails with ECANCELED is the kernel's word that the clock was set.
    if (errno == ECANCELED) return Word::kClockSet;
    return errno == EAGAIN || errno == EINTR ? Word::kNothing : Word::kFailed;
  }

 private:
  int m_fd;
};

}  // namespace

std::unique_ptr<IClockSetTimer> MakeWallClockTimer() {
  const int fd = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
  if (fd < 0) return nullptr;
  return std::make_unique<CWallClockTimer>(fd);
}

CClockChangeWatch::CClockChangeWatch(std::function<void()> notice, std::unique_ptr<IClockSetTimer> timer)
    : m_notice(std::move(notice)), m_timer(std::move(timer)) {
  if (!m_timer || !m_timer->Arm()) return;
  m_stop = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (m_stop < 0) return;
  m_thread = std::thread([this] { Run(); });
}

CClockChangeWatch::~CClockChangeWatch() {
  if (m_thread.joinable()) {
    const uint64_t one = 1;
    // An eventfd counter takes the write unless it is near overflow, which one write never is.
    [[maybe_unused]] const ssize_t written = write(m_stop, &one, sizeof one);
    m_thread.join();
  }
  if (m_stop >= 0) close(m_stop);
}

void CClockChangeWatch::Run() {
  pollfd fds[2] = {{m_timer->Descriptor(), POLLIN, 0}, {m_stop, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if (fds[0].revents == 0) continue;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
    const IClockSetTimer::Word word = m_timer->Take();
    if (word == IClockSetTimer::Word::kFailed) return;
    if (word == IClockSetTimer::Word::kNothing) continue;
    // Either way the timer is set again: a cancelled one stays cancelled, and one that ran out
    // waits no more.
    if (!m_timer->Arm()) return;
    if (word == IClockSetTimer::Word::kClockSet && m_notice) m_notice();
  }
}

}  // namespace tolv
