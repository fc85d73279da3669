#pragma once
// Thread charts (".tdb", magic "PTT1"): the maker catalogs and the shop's stock file.
//
//   header: "PTT1" 01 00000000, title as a counted string, 5E 01 00 00
//   record: 01 00000000, material, name and code as counted strings, 12 zero bytes, red green blue
//
// A counted string is a 16-bit count (text length + 1, only its low byte is meaningful), the text in
// Windows-1252 and a NUL. The records run to the end of the file; there is no record count.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "colours/ThreadItem.h"
#include "platform/FileAccess.h"

namespace tolv {

// How the rows read from a chart are numbered and noted.
enum class ChartRowStyle {
  Catalog,   // position 0, note "-"
  Numbered,  // positions 0, 1, 2 ... in file order, note "ND"
};

struct ChartReadResult {
  bool ok = true;        // rows were taken from the chart (all of it, or all before the damage)
  bool missing = false;  // the file does not exist or cannot be opened
  bool damaged = false;  // the chart ends inside a record: the rows before it were kept
  std::string error;     // for the user; empty when the whole chart was read
  explicit operator bool() const { return ok; }
};

// Longest text a record string may hold (its count must stay within 1..50 to be read back).
inline constexpr size_t kChartFieldMaxChars = 49;

// Parses a whole chart and appends its rows to `rows`. A material or code count of 0 or above 50
// ends the chart where it stands, as it always has. A file that ends inside a record keeps every
// row read whole before it and is reported as damaged, naming `fileName`; a file that is not a
// chart at all (bad magic, cut header) appends nothing and says why.
ChartReadResult ParseThreadChart(std::span<const uint8_t> bytes, ChartRowStyle style,
                                 std::string_view fileName, std::vector<CThreadItem>& rows);
ChartReadResult ReadThreadChart(const std::string& path, ChartRowStyle style,
                                std::vector<CThreadItem>& rows);

// The chart image of `rows` with `title`. Texts longer than a chart can hold are cut.
std::vector<uint8_t> BuildThreadChart(std::string_view title, std::span<const CThreadItem> rows);
// Writes through a temporary file renamed over `path`, so the old chart stays whole on failure.
FileResult WriteThreadChart(const std::string& path, std::string_view title,
                            std::span<const CThreadItem> rows);

// A text typed for a thread, cut to what a chart record holds (49 Windows-1252 characters), so
// that a saved chart always reads back whole.
std::string FitChartField(std::string_view utf8);

// Codes shorter than five characters get zeros in front ("7" -> "00007"); an empty or all-blank
// code is no code and stays as it is.
std::string PadThreadCode(std::string code);

}  // namespace tolv
