#include "colours/NearestThread.h"

#include <string>

#include "colours/ThreadChart.h"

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

std::optional<size_t> FindThreadByCode(std::span<const CThreadItem> rows, std::string_view code) {
  if (code.empty()) return std::nullopt;
  auto first = [&](auto&& matches) -> std::optional<size_t> {
    for (size_t i = 0; i < rows.size(); ++i)
      if (matches(std::string_view(rows[i].m_strCode))) return i;
    return std::nullopt;
  };
  if (auto exact = first([&](std::string_view c) { return c == code; })) return exact;
  const std::string padded = PadThreadCode(std::string(code));
  if (auto same = first([&](std::string_view c) { return c == padded; })) return same;
  return first([&](std::string_view c) { return c.starts_with(code); });
}

}  // namespace tolv
