#include "links/LocalThread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <system_error>

namespace tolv {
namespace {

constexpr std::chrono::milliseconds kStepWait{1};

// Best effort: an unprivileged process cannot raise a thread above normal, and that is no error.
// "Idle" is the lowest nice value rather than the idle scheduling class, which a busy machine
// starves completely: a transfer's status thread must still run now and then.
void ApplyPriority(ThreadPriority priority) {
  switch (priority) {
    case ThreadPriority::Idle:
      setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
      break;
    case ThreadPriority::TimeCritical: {
      sched_param param{};
      param.sched_priority = sched_get_priority_max(SCHED_FIFO);
      if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -20);
      break;
    }
    case ThreadPriority::Normal:
      break;
  }
}

}  // namespace

CLOCALThread::~CLOCALThread() { Stop(); }

bool CLOCALThread::Start(ThreadPriority priority, bool paused) {
  if (m_thread.joinable()) return false;  // one loop per object
  if (!paused) m_resumeEvent.Signal();
  try {
    m_bRunning = true;
    m_thread = std::thread([this, priority] { Body(priority); });
  } catch (const std::system_error&) {
    m_bRunning = false;
    return false;
  }
  return true;
}

void CLOCALThread::Resume() { m_resumeEvent.Signal(); }

void CLOCALThread::Stop() {
  m_stopEvent.Signal();
  m_resumeEvent.Signal();
  // The worker asks before looking at the thread object, which its starter may still be filling in.
  if (IsOnWorkerThread()) return;  // ends after this step
  if (!m_thread.joinable()) return;
  m_thread.join();
  m_threadId = std::thread::id{};
}

void CLOCALThread::Body(ThreadPriority priority) {
  m_threadId = std::this_thread::get_id();
  ApplyPriority(priority);
  while (!m_resumeEvent.WaitFor(kStepWait)) {
  }
  while (!m_stopEvent.WaitFor(kStepWait)) {
    DoStep();
    ++m_nSteps;
  }
  m_bRunning = false;
}

}  // namespace tolv
