#pragma once
// The polling workers of the machine links: a loop that waits 1 ms on a stop event and does one
// work step between waits. A worker is only ever ended by signalling its stop event and joining
// it, never suspended or killed; steps never overlap because one thread runs them in turn.
#include <atomic>
#include <functional>
#include <thread>

#include "platform/Event.h"

namespace tolv {

enum class ThreadPriority { Idle, Normal, TimeCritical };

class CLOCALThread {
 public:
  CLOCALThread() = default;
  // Derived classes call Stop() in their own destructor, so that no step runs while they die.
  virtual ~CLOCALThread();
  CLOCALThread(const CLOCALThread&) = delete;
  CLOCALThread& operator=(const CLOCALThread&) = delete;

  // Starts the loop; false when the system could not create the thread (nothing runs then).
  // `paused` keeps the loop from stepping until Resume().
  bool Start(ThreadPriority priority, bool paused = false);
  void Resume();

  // The orderly stop from another thread: signal, then wait for the step in progress to end.
  // Called from the worker itself (inside DoStep) it only signals: a thread never joins itself.
  // Safe to call more than once and on a thread that never started.
  void Stop();
  // Ends the loop after the current step; for a worker that finishes its own work.
  void EndLoop() { m_stopEvent.Signal(); }

  bool IsRunning() const { return m_bRunning.load(); }
  bool IsOnWorkerThread() const { return std::this_thread::get_id() == m_threadId.load(); }
  long StepCount() const { return m_nSteps.load(); }

 protected:
  // One unit of work, on the worker thread only.
  virtual void DoStep() = 0;

 private:
  void Body(ThreadPriority priority);

  CEvent m_stopEvent;
  CEvent m_resumeEvent;
  std::thread m_thread;
  std::atomic<std::thread::id> m_threadId{};
  std::atomic<bool> m_bRunning{false};
  std::atomic<long> m_nSteps{0};
};

// A worker whose step is a function given by its owner.
class CStepThread : public CLOCALThread {
 public:
  explicit CStepThread(std::function<void()> step) : m_step(std::move(step)) {}
  ~CStepThread() override { Stop(); }

 protected:
  void DoStep() override { m_step(); }

 private:
  std::function<void()> m_step;
};

// Watches a running serial transmission (owner: the serial pane), at idle priority.
class CEstadoTransmisionSerial final : public CStepThread {
 public:
  using CStepThread::CStepThread;
  bool Start() { return CStepThread::Start(ThreadPriority::Idle); }
};

// Polls the listening ports (owner: the application object), at idle priority.
class CEstadoTransmisionSerial2 final : public CStepThread {
 public:
  using CStepThread::CStepThread;
  bool Start() { return CStepThread::Start(ThreadPriority::Idle); }
};

// Feeds a parallel-port transmission (owner: the parallel pane); created paused and resumed once
// the port is set up.
class CEstadoTransmisionParalelo final : public CStepThread {
 public:
  using CStepThread::CStepThread;
  bool Start() { return CStepThread::Start(ThreadPriority::TimeCritical, true); }
};

}  // namespace tolv
