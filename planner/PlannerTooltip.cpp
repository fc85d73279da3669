#include "planner/PlannerTooltip.h"

#include <algorithm>

namespace tolv {

void CPlannerTooltipTimer::PointerAt(const TooltipTarget& target, long long nowMs) {
  // Another job is another tip, even one that says the same: two jobs at the same hours with the
  // same design on other days do.
  if (target != m_target) {
    const bool wasShown = m_bShown;
    m_target = target;
    m_bShown = false;
    m_bDone = false;
    // From one job's tip to the next the tip comes back after the short delay.
    m_dueMs = target.text.empty() ? -1 : nowMs + (wasShown ? m_delays.reshowMs : m_delays.initialMs);
    return;
  }
  // Resting means the pointer stays: until the tip is up, each move starts the wait again.
  if (!m_bShown && !m_bDone && !m_target.text.empty()) m_dueMs = nowMs + m_delays.initialMs;
}

void CPlannerTooltipTimer::Dismiss() {
  m_bShown = false;
  m_bDone = true;
  m_dueMs = -1;
}

void CPlannerTooltipTimer::Tick(long long nowMs) {
  if (m_dueMs < 0 || nowMs < m_dueMs) return;
  if (m_bShown) {
    Dismiss();  // it has been up long enough
    return;
  }
  m_bShown = true;
  m_dueMs = nowMs + m_delays.autoPopMs;
}

std::vector<std::string> WrapTooltipLines(const std::string& text, int maxWidth,
                                          const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(from, end - from);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    std::string line;
    size_t word = 0;
    while (word <= paragraph.size()) {
      size_t space = paragraph.find(' ', word);
      if (space == std::string::npos) space = paragraph.size();
      const std::string next = paragraph.substr(word, space - word);
      const std::string joined = line.empty() ? next : line + " " + next;
      if (!line.empty() && measure(joined) > maxWidth) {
        lines.push_back(line);
        line = next;
      } else {
        line = joined;
      }
      word = space + 1;
    }
    lines.push_back(line);
    from = end + 1;
  }
  return lines;
}

RECT TooltipPlacement(POINT pointer, int width, int height, int cursorHeight, const RECT& screen) {
  int x = pointer.x, y = pointer.y + cursorHeight;
  if (y + height > screen.bottom) y = pointer.y - height;
  x = std::max<int>(screen.left, std::min<int>(x, screen.right - width));
  y = std::max<int>(screen.top, y);
  return {x, y, x + width, y + height};
}

}  // namespace tolv
