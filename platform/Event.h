#pragma once
// A manual-reset event: once signalled it stays signalled until Reset(). Workers wait on one
// between their steps; a finished write signals one.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tolv {

class CEvent {
 public:
  void Signal();
  void Reset();
  bool IsSignalled() const;
  // True when the event is (or becomes) signalled within `timeout`.
  bool WaitFor(std::chrono::milliseconds timeout);

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_bSignalled = false;
};

}  // namespace tolv
