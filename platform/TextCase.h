#pragma once
// Upper-casing as the shop's Windows code page does it: ASCII letters and the accented letters of
// Windows-1252 (á -> Á, ñ -> Ñ, ÿ -> Ÿ). Text is UTF-8; every other character is kept as it is.
#include <string>
#include <string_view>

namespace tolv {

std::string UpperCaseAnsi(std::string_view utf8);

// The upper-cased text as Windows-1252 bytes: the key of the code page's case-insensitive order.
std::string UpperCaseCp1252Bytes(std::string_view utf8);
// Windows-1252 byte strings in the code page's order: <0, 0 or >0.
int CompareAnsiBytes(std::string_view ansiA, std::string_view ansiB);
// Case-insensitive comparison by the same rule, in the code page's order: <0, 0 or >0.
int CompareIgnoringCaseAnsi(std::string_view a, std::string_view b);

// Characters (code points) of UTF-8 text, and its first `count` characters: never half of one.
size_t Utf8CharacterCount(std::string_view utf8);
std::string_view Utf8Prefix(std::string_view utf8, size_t count);

}  // namespace tolv
