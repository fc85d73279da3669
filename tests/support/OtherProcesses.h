#pragma once
// Processes whose ids a test names as the makers of passing files: one that has ended, and one
// that still runs.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolv::testing {

// A process that ended: its id is free (until the system gives it out again).
inline long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A process that runs until the test ends it, however the test ends.
class RunningProcess {
 public:
  RunningProcess() : m_pid(::fork()) {
    if (m_pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::pause();
      ::_exit(0);
    }
  }
  ~RunningProcess() {
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
  }
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;
  long Id() const { return m_pid; }

 private:
  pid_t m_pid;
};

}  // namespace tolv::testing
