#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "links/LocalThread.h"

using namespace tolv;
using namespace std::chrono_literals;

namespace {

template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = 2000ms) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

}  // namespace

TEST(LocalThread, StepsUntilStoppedAndJoins) {
  std::atomic<int> steps{0};
  CEstadoTransmisionSerial thread([&] { ++steps; });
  ASSERT_TRUE(thread.Start());
  EXPECT_TRUE(WaitUntil([&] { return steps >= 5; }));
  thread.Stop();
  EXPECT_FALSE(thread.IsRunning());
  int after = steps;
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(steps, after);  // no step after Stop returned
  thread.Stop();            // a second stop finds nothing to do
}

TEST(LocalThread, StopBeforeFirstWaitRunsNoStep) {
  std::atomic<int> steps{0};
  CEstadoTransmisionSerial2 thread([&] { ++steps; });
  thread.EndLoop();  // signalled before the loop begins
  ASSERT_TRUE(thread.Start());
  thread.Stop();
  EXPECT_EQ(steps, 0);
}

TEST(LocalThread, StepsNeverOverlapAndSlowStepsDelayTheNext) {
  std::atomic<int> inside{0}, overlaps{0}, steps{0};
  CEstadoTransmisionSerial thread([&] {
    if (++inside > 1) ++overlaps;
    std::this_thread::sleep_for(3ms);
    --inside;
    ++steps;
  });
  ASSERT_TRUE(thread.Start());
  EXPECT_TRUE(WaitUntil([&] { return steps >= 5; }));
  thread.Stop();
  EXPECT_EQ(overlaps, 0);
}

TEST(LocalThread, WorkerEndsItsOwnLoopWithoutJoiningItself) {
  std::atomic<int> steps{0};
  CEstadoTransmisionSerial* self = nullptr;
  CEstadoTransmisionSerial thread([&] {
    if (++steps == 3) self->Stop();  // from the worker: only signals
  });
  self = &thread;
  ASSERT_TRUE(thread.Start());
  EXPECT_TRUE(WaitUntil([&] { return !thread.IsRunning(); }));
  EXPECT_EQ(steps, 3);
  thread.Stop();  // the owner releases it later
}

TEST(LocalThread, PumpWaitsPausedUntilResumed) {
  std::atomic<int> steps{0};
  CEstadoTransmisionParalelo pump([&] { ++steps; });
  ASSERT_TRUE(pump.Start());
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(steps, 0);
  pump.Resume();
  EXPECT_TRUE(WaitUntil([&] { return steps > 0; }));
  pump.Stop();
}

TEST(LocalThread, PausedThreadStopsWithoutStepping) {
  std::atomic<int> steps{0};
  {
    CEstadoTransmisionParalelo pump([&] { ++steps; });
    ASSERT_TRUE(pump.Start());
  }  // destroyed while paused
  EXPECT_EQ(steps, 0);
}

TEST(LocalThread, StopOnAThreadThatNeverStartedFindsNothingToStop) {
  std::atomic<int> steps{0};
  CEstadoTransmisionSerial thread([&] { ++steps; });
  thread.Stop();
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(steps, 0);
}
