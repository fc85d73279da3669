#pragma once
// A stand-in for the kernel's timer on the wall clock: the test says the clock was set (or that
// the timer ran out) without setting the machine's clock. A socket pair carries each word to the
// watch's thread, one byte a word; a word said once the watch is gone goes nowhere.
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <utility>

#include "platform/ClockChangeWatch.h"

namespace tolv::testing {

class CClockSetStandIn : public IClockSetTimer {
 public:
  // What the test keeps once the watch owns the stand-in.
  struct Control {
    int writeEnd = -1;
    std::atomic<int> arms{0};
    void Say(char word) const { [[maybe_unused]] ssize_t n = send(writeEnd, &word, 1, MSG_NOSIGNAL); }
    void ClockSet() const { Say('S'); }
    void RanOut() const { Say('R'); }
    ~Control() { close(writeEnd); }
  };

  explicit CClockSetStandIn(std::shared_ptr<Control> control) : m_control(std::move(control)) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) == 0) {
      m_readEnd = ends[0];
      m_control->writeEnd = ends[1];
    }
  }
  ~CClockSetStandIn() override { close(m_readEnd); }

  // A stand-in for a watch, and the control the test keeps.
  static std::pair<std::unique_ptr<IClockSetTimer>, std::shared_ptr<Control>> Make() {
    auto control = std::make_shared<Control>();
    return {std::make_unique<CClockSetStandIn>(control), control};
  }

  int Descriptor() const override { return m_readEnd; }
  bool Arm() override {
    ++m_control->arms;
    return true;
  }
  Word Take() override {
    char word = 0;
    if (read(m_readEnd, &word, 1) != 1) return Word::kNothing;
    return word == 'S' ? Word::kClockSet : Word::kRanOut;
  }

 private:
  std::shared_ptr<Control> m_control;
  int m_readEnd = -1;
};

}  // namespace tolv::testing
