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

}  // namespace

CClockChangeWatch::CClockChangeWatch(std::function<void()> notice) : m_notice(std::move(notice)) {
  m_timer = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
  m_stop = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (m_timer < 0 || m_stop < 0 || !Arm()) {
    if (m_timer >= 0) close(m_timer);
    if (m_stop >= 0) close(m_stop);
    m_timer = m_stop = -1;
    return;
  }
  m_thread = std::thread([this] { Run(); });
}

CClockChangeWatch::~CClockChangeWatch() {
  if (m_thread.joinable()) {
    const uint64_t one = 1;
    // An eventfd counter takes the write unless it is near overflow, which one write never is.
    [[maybe_unused]] const ssize_t written = write(m_stop, &one, sizeof one);
    m_thread.join();
  }
  if (m_timer >= 0) close(m_timer);
  if (m_stop >= 0) close(m_stop);
}

bool CClockChangeWatch::Arm() const {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  itimerspec when{};
  when.it_value.tv_sec = now.tv_sec + kArmAheadSeconds;
  return timerfd_settime(m_timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) == 0;
}

void CClockChangeWatch::Run() {
  pollfd fds[2] = {{m_timer, POLLIN, 0}, {m_stop, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if (fds[0].revents == 0) continue;
    uint64_t expirations = 0;
    const ssize_t got = read(m_timer, &expirations, sizeof expirations);
    if (got < 0 && errno == EAGAIN) continue;
    // A read that fails with ECANCELED is the kernel's word that the clock was set. Either way
    // the timer is set again: a cancelled one stays cancelled, and one that ran out waits no more.
    const bool clockSet = got < 0 && errno == ECANCELED;
    if (!Arm()) return;
    if (clockSet && m_notice) m_notice();
  }
}

}  // namespace tolv
