/*
 * Reads and writes the placement text and picks what a close stores; PlacementToStore checks the
 * current rectangle by formatting and parsing it again, so what is stored keeps the same limits as
 * what is read back.
 */
#include "app/WindowPlacement.h"

#include <charconv>
#include <vector>

namespace tolv {
namespace {

constexpr int kLargestCoordinate = 32000;

std::optional<int> Whole(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A field with anything after its digits, such as "12px", or beyond the range of int, is
  // refused.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text) {
  std::vector<int> values;
  // The `<=` lets the field after the last comma be read, so "1,2" yields two values; an empty
  // field, as in "1,,2", fails Whole.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    auto value = Whole(text.substr(start, end - start));
    if (!value) return std::nullopt;
    values.push_back(*value);
    start = end + 1;
  }
  // Four or six fields are refused here, before any value is used.
  if (values.size() != 5) return std::nullopt;
  WindowPlacement p{values[0], values[1], values[2], values[3], values[4] != 0};
  // Only 0 or 1 is taken as the maximized flag; "2" in the last field refuses the whole text.
  if (values[4] != 0 && values[4] != 1) return std::nullopt;
  if (p.width < kMinWindowWidth || p.height < kMinWindowHeight || p.width > kLargestCoordinate ||
      p.height > kLargestCoordinate || p.x < -kLargestCoordinate || p.x > kLargestCoordinate ||
      p.y < -kLargestCoordinate || p.y > kLargestCoordinate)
    return std::nullopt;
  return p;
}

std::string FormatWindowPlacement(const WindowPlacement& p) {
  return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.width) + "," +
         std::to_string(p.height) + "," + (p.maximized ? "1" : "0");
}

WindowPlacement PlacementToStore(const std::optional<WindowPlacement>& stored,
                                 const WindowPlacement& current, bool maximized, bool iconized,
                                 const WindowPlacement& initial) {
  WindowPlacement placement = initial;
  // A maximized or minimized window, or one whose rectangle is out of bounds, keeps the stored
  // placement, else the initial one, but always carries the current maximized flag.
  if (!maximized && !iconized && ParseWindowPlacement(FormatWindowPlacement(current)))
    placement = current;
  else if (stored)
    placement = *stored;
  placement.maximized = maximized;
  return placement;
}

}  // namespace tolv
