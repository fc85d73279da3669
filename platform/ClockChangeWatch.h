#pragma once
// Tells when the wall clock is set: by the user, by a time service stepping it, or by a resume that
// finds it far off. The planner's current-time marker would otherwise stay at the old time until
// its next minute's tick. Linux sends programs no word of it, so the watch keeps a timer on the
// wall clock that the kernel cancels whenever the clock is set (timerfd with cancel-on-set), on a
// thread of its own.
#include <functional>
#include <thread>

namespace tolv {

class CClockChangeWatch {
 public:
  // `notice` runs on the watch's own thread each time the clock is set; it must only pass the word
  // on (to the user-interface thread, say).
  explicit CClockChangeWatch(std::function<void()> notice);
  // Stops the thread; no notice runs after this returns.
  ~CClockChangeWatch();
  CClockChangeWatch(const CClockChangeWatch&) = delete;
  CClockChangeWatch& operator=(const CClockChangeWatch&) = delete;

  // False where the system would not give the timer: nothing is watched then, and nothing said.
  bool IsWatching() const { return m_timer >= 0; }

 private:
  // Sets the timer far ahead on the wall clock, to be cancelled should the clock be set.
  bool Arm() const;
  void Run();

  std::function<void()> m_notice;
  int m_timer = -1;  // the timerfd
  int m_stop = -1;   // an eventfd the destructor writes to end the thread
  std::thread m_thread;
};

}  // namespace tolv
