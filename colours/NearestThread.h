#pragma once
// Matching a colour to a thread: the distance is |dr| + |dg| + |db| (0 to 765).
#include <optional>
#include <span>
#include <string_view>

#include "colours/ThreadItem.h"

namespace tolv {

constexpr int ColorDistance(COLORREF a, COLORREF b) {
  auto diff = [](int x, int y) { return x > y ? x - y : y - x; };
  return diff(RedOf(a), RedOf(b)) + diff(GreenOf(a), GreenOf(b)) + diff(BlueOf(a), BlueOf(b));
}

// Stock threads farther than this from a colour are no match for it.
inline constexpr int kNearestThreadLimit = 499;

// The first row among the nearest ones, as long as it lies within 498; otherwise row 0.
// Empty when there are no rows.
std::optional<size_t> NearestThreadIndex(std::span<const CThreadItem> rows, COLORREF color);

// The first row with the smallest distance, however far (empty when there are no rows).
std::optional<size_t> ClosestThreadIndex(std::span<const CThreadItem> rows, COLORREF color);

// The row a typed or pasted thread code names: the first row whose code is exactly `code`; else
// the first whose code is its padded form as the chart reader stores it ("7" -> "00007"); else
// the first whose code begins with it. Empty when none does, or when `code` is empty: a code
// that names no thread must never pick one.
std::optional<size_t> FindThreadByCode(std::span<const CThreadItem> rows, std::string_view code);

}  // namespace tolv
