#pragma once
// How long a job runs, in minutes. The pending-job list, the planner and the queue view each
// estimate it their own way, and each keeps its way: a stored file or a shown column may rely on
// it. They live side by side here so nobody mixes them up.
//
// All of them: a pieces or heads count that reads 0 (or less) counts as 1.
namespace tolv {

// The pending-job list: (stitches × pieces ÷ 750) ÷ min(heads, pieces), whole divisions. 0 stays 0.
long long PendingJobMinutes(long long stitches, long long pieces, long long heads);

// A planner job: the same formula, with a stitches count of 0 (or less) taken as 10 and a result of 0 made
// the shortest planned job, so nothing in the planner is ever zero minutes long.
inline constexpr long long kShortestPlannedJobMinutes = 40;
long long PlannerJobMinutes(long long stitches, long long pieces, long long heads);

// The length a job keeps when its start moves: its own, or the shortest planned job when it had
// none, so a shifted job never collapses to nothing.
long long MovedJobMinutes(long long minutes);

// The queue view's "Ideal Time (min)" is JobIdealMinutes (workorders/JobQueue.h): rounded up.

}  // namespace tolv
