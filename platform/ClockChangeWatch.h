#pragma once
// Tells when the wall clock is set: by the user, by a time service stepping it, or by a resume that
// finds it far off. The planner's current-time marker would otherwise stay at the old time until
// its next minute's tick. Linux sends programs no word of it, so the watch keeps a timer on the
// wall clock that the kernel cancels whenever the clock is set (timerfd with cancel-on-set), on a
// thread of its own.
#include <functional>
#include <memory>
#include <thread>

namespace tolv {

// What the watch waits on. The real one is the kernel's timer on the wall clock; tests hand in a
// stand-in that says the clock was set without anybody setting it.
class IClockSetTimer {
 public:
  // kFailed: the timer cannot be read; the watch ends.
  enum class Word { kNothing, kRanOut, kClockSet, kFailed };

  virtual ~IClockSetTimer() = default;
  // Readable whenever the timer has a word to take.
  virtual int Descriptor() const = 0;
  // Sets the timer far ahead, again after each word; false when it cannot be.
  virtual bool Arm() = 0;
  // The word waiting once the descriptor is readable (kNothing when another took it first).
  virtual Word Take() = 0;
};

// The kernel's timer on the wall clock; none where the system would not give one.
std::unique_ptr<IClockSetTimer> MakeWallClockTimer();

class CClockChangeWatch {
 public:
  // `notice` runs on the watch's own thread each time the clock is set; it must only pass the word
  // on (to the user-interface thread, say).
  explicit CClockChangeWatch(std::function<void()> notice,
                             std::unique_ptr<IClockSetTimer> timer = MakeWallClockTimer());
  // Stops the thread; no notice runs after this returns.
  ~CClockChangeWatch();
  CClockChangeWatch(const CClockChangeWatch&) = delete;
  CClockChangeWatch& operator=(const CClockChangeWatch&) = delete;

  // False where there is no timer to wait on: nothing is watched then, and nothing said.
  bool IsWatching() const { return m_thread.joinable(); }

 private:
  void Run();

  std::function<void()> m_notice;
  std::unique_ptr<IClockSetTimer> m_timer;
  int m_stop = -1;  // an eventfd the destructor writes to end the thread
  std::thread m_thread;
};

}  // namespace tolv
