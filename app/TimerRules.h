#pragma once
// The main window's periodic tasks. Both skip a tick (it is not queued) while bytes arrive on a
// listening port or while the planner is busy dragging or printing.
#include <functional>

namespace tolv {

enum FrameTimer : int {
  kTimerLateJobs = 127,     // every 5 s: shift the first overdue job of the active machine
  kTimerPendingList = 196,  // every 60 s: rebuild the pending-job list, refill the queue view
  kTimerIdle = 199,         // every 30 s: nothing
};

inline constexpr int kLateJobsIntervalMs = 5000;
inline constexpr int kPendingListIntervalMs = 60000;
inline constexpr int kIdleIntervalMs = 30000;

enum class TimerWork { kNone, kShiftLateJob, kRebuildPendingList };

// What a tick of `timerId` does given the flags.
TimerWork WorkForTick(int timerId, bool receiving, bool busy);

// The work behind the ticks. Each hook is filled by the subsystem that does the work; an empty
// hook does nothing.
struct CFrameTimerWork {
  // Shifts the first overdue pending job of the machine of tab `tabIndex`; true when it moved one
  // (the planner then reloads).
  std::function<bool(int tabIndex)> shiftLateJob;
  // Rebuilds the pending-job list from all queue folders; true on success.
  std::function<bool()> rebuildPendingList;
  // Refills the queue view of tab `tabIndex` from its machine folder after a rebuild that
  // succeeded (or while there is no rebuild), and after a shift renamed a job; false when the
  // tab has none.
  std::function<bool(int tabIndex)> refillQueueView;
  // Shows the planner's jobs as their files say, after a shift and after the minute's refill of
  // the queue: a job renamed meanwhile (a shift or a give-back, here or in another program) is
  // drawn as its file says, where the queue lists it.
  std::function<void()> reloadPlanner;

  // Runs one tick; returns the work it chose.
  TimerWork OnTick(int timerId, bool receiving, bool busy, int activeTab) const;
  // The shift of one tick (start-up runs one too): a job that moved has a new file name, so the
  // planner and the queue of tab `tabIndex` both show it again at once. True when one moved.
  bool ShiftLateJob(int tabIndex) const;
};

}  // namespace tolv
