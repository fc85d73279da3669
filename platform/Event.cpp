#include "platform/Event.h"

namespace tolv {

void CEvent::Signal() {
  // Notified under the lock: a waiter that sees the event signalled may destroy it at once (a
  // finished write's record), so nothing here may touch it after the lock is given back.
  std::lock_guard lock(m_mutex);
  m_bSignalled = true;
  m_changed.notify_all();
}

void CEvent::Reset() {
  std::lock_guard lock(m_mutex);
  m_bSignalled = false;
}

bool CEvent::IsSignalled() const {
  std::lock_guard lock(m_mutex);
  return m_bSignalled;
}

bool CEvent::WaitFor(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  return m_changed.wait_for(lock, timeout, [this] { return m_bSignalled; });
}

}  // namespace tolv
