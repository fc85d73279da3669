#pragma once
// Windows-1252 is the code page of every text the shop's files and machines carry (labels, charts,
// job names, network records). Inside the program all text is UTF-8; convert only at the edges.
#include <string>
#include <string_view>

namespace tolv {

// Every byte maps to a character (the five bytes Windows leaves undefined map to the C1 controls).
std::string Cp1252ToUtf8(std::string_view ansi);

// Characters with no Windows-1252 byte become `replacement`; malformed UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

// Appends one character below U+10000 (all that the code page and its case pairs reach) as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace tolv
