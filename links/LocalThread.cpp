#include "links/LocalThread.h"

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <system_error>

namespace tolv {
namespace {

constexpr std::chrono::milliseconds kStepWait{1};

// Best effort: an unprivileged process cannot raise a thread above normal, and that is no error.
void ApplyPriority(ThreadPriority priority) {
  sched_param param{};
  switch (priority) {
    case ThreadPriority::Idle:
      pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
      break;
    case ThreadPriority::TimeCritical:
      param.sched_priority = sched_get_priority_max(SCHED_FIFO);
      pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
      break;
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
  if (!m_thread.joinable()) return;
  if (m_thread.get_id() == std::this_thread::get_id()) return;  // ends after this step
  m_thread.join();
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
