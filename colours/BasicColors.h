#pragma once
// The 30 basic thread colours: the palette an empty stock is refilled with and the house chart.
#include <array>
#include <string_view>

#include "platform/ColorRef.h"

namespace tolv {

struct BasicColor {
  std::string_view name;
  int red6, green6, blue6;  // 6-bit levels, as the table has always been kept
  constexpr COLORREF Rgb() const { return MakeRgb(4 * red6, 4 * green6, 4 * blue6); }
};

inline constexpr int kBasicColorCount = 30;
extern const std::array<BasicColor, kBasicColorCount> kBasicColors;

}  // namespace tolv
