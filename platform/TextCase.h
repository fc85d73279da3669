#pragma once
// Upper-casing as the shop's Windows code page does it: ASCII letters and the accented letters of
// Windows-1252 (á -> Á, ñ -> Ñ, ÿ -> Ÿ). Text is UTF-8; every other character is kept as it is.
#include <string>
#include <string_view>

namespace tolv {

std::string UpperCaseAnsi(std::string_view utf8);

// Case-insensitive comparison by the same rule: <0, 0 or >0.
int CompareIgnoringCaseAnsi(std::string_view a, std::string_view b);

}  // namespace tolv
