#pragma once
// The planner's tooltip without its window: when it shows and hides, what it says and where it
// goes. It times itself as the desktop's own tooltips do: it shows once the pointer has rested on
// a job for the initial delay, goes after the auto-pop delay or as soon as the pointer leaves the
// job, a button is pressed or a key typed, and follows the pointer from one job to the next after
// the short reshow delay while it is up. A tip that went stays away until the pointer leaves its
// job, whatever the next job's tip says.
#include <functional>
#include <string>
#include <vector>

#include "platform/Rect.h"

namespace tolv {

struct TooltipDelays {
  int initialMs = 500;
  int reshowMs = 100;
  int autoPopMs = 5000;
};

// What the pointer is over: its job (any value that tells one job from another; none over no job)
// and the tip that job gives there (empty for none).
struct TooltipTarget {
  const void* job = nullptr;
  std::string text;
  bool operator==(const TooltipTarget&) const = default;
};

class CPlannerTooltipTimer {
 public:
  explicit CPlannerTooltipTimer(TooltipDelays delays = {}) : m_delays(delays) {}

  // The pointer moved at `nowMs` over `target`; an empty target when it is over no job or has
  // left the planner.
  void PointerAt(const TooltipTarget& target, long long nowMs);
  // A press, a key or the wheel: the tip goes, and shows again only once the pointer rests on
  // another job (or comes back to this one after leaving it).
  void Dismiss();
  // Time passed: the tip shows or goes when it is due.
  void Tick(long long nowMs);

  bool IsShown() const { return m_bShown; }
  const std::string& Text() const { return m_target.text; }
  // When the next tick is due; -1 while nothing waits.
  long long NextTickMs() const { return m_dueMs; }

 private:
  TooltipDelays m_delays;
  TooltipTarget m_target;
  bool m_bShown = false;
  bool m_bDone = false;  // popped or dismissed: it waits for the pointer to leave the job
  long long m_dueMs = -1;
};

// The tip's lines: its own line breaks kept, and each line wrapped at word boundaries to at most
// `maxWidth` pixels as `measure` gives them (a single word wider than that keeps a line of its own).
std::vector<std::string> WrapTooltipLines(const std::string& text, int maxWidth,
                                          const std::function<int(const std::string&)>& measure);

// Where a tip of `size` goes for the pointer at `pointer` (screen): below the pointer's cursor,
// left-aligned with it, moved in to stay on `screen`, and above the pointer when there is no room
// below.
RECT TooltipPlacement(POINT pointer, int width, int height, int cursorHeight, const RECT& screen);

}  // namespace tolv
