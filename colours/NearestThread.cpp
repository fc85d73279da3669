#include "colours/NearestThread.h"

namespace tolv {

std::optional<size_t> ClosestThreadIndex(std::span<const CThreadItem> rows, COLORREF color) {
  if (rows.empty()) return std::nullopt;
  size_t best = 0;
  int bestDistance = ColorDistance(rows[0].m_crColor, color);
  for (size_t i = 1; i < rows.size() && bestDistance > 0; ++i) {
    int d = ColorDistance(rows[i].m_crColor, color);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

std::optional<size_t> NearestThreadIndex(std::span<const CThreadItem> rows, COLORREF color) {
  std::optional<size_t> closest = ClosestThreadIndex(rows, color);
  if (!closest) return std::nullopt;
  if (ColorDistance(rows[*closest].m_crColor, color) >= kNearestThreadLimit) return 0;
  return closest;
}

std::optional<size_t> ThreadIndexByCodePrefix(std::span<const CThreadItem> rows,
                                              std::string_view code) {
  if (rows.empty()) return std::nullopt;
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    if (std::string_view(rows[i].m_strCode).starts_with(code)) return i;
  return rows.size() - 1;
}

}  // namespace tolv
