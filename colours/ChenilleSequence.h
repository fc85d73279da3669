#pragma once
// The chenille colour sequence: the design's colours matched to stock threads, and a pasted list
// of thread codes (as a design's PDF document prints them) applied to the design's colours in
// order. A paste that does not fit changes nothing and says nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colours/ThreadItem.h"

namespace tolv {

class CEmbroideryDesign;
class CThreadStock;

// A pasted sequence longer than this is no colour sequence.
inline constexpr size_t kChenilleMaxLines = 100;
inline constexpr size_t kChenilleMaxCodes = 98;

// The colours of `design` the sequence speaks of: one per colour block, at most the design's
// colour table.
int DesignColourCount(const CEmbroideryDesign& design);

// Splits pasted text (Windows-1252) into its codes, line by line. The bytes 0x21 to 0x7F make up
// a code; every other byte (a blank, a tab, a control character, a byte above 0x7F) ends one, and
// so does the end of every line, the last one included. Two separators in a row therefore make an
// empty code, and a text that ends with a line break ends with an empty code. A line may end with
// CR LF. None when the text is empty, has more than 100 lines, or makes more than 98 codes.
std::optional<std::vector<std::string>> SplitChenilleSequence(std::string_view ansi);

// One chenille row for design colour `index`, drawn in `color` with the thread `name` and `code`.
CThreadItem ChenilleRow(const CEmbroideryDesign& design, int index, COLORREF color,
                        std::string name, std::string code);

// Replaces each design colour by its nearest stock thread's colour and returns the rows of the
// chenille list, one per design colour.
std::vector<CThreadItem> MatchDesignToStock(CEmbroideryDesign& design, CThreadStock& stock);

struct ChenilleApplied {
  bool applied = false;
  std::string message;  // the codes the stock lacks; empty otherwise
  std::vector<CThreadItem> rows;
};

// Applies pasted text to the design when it makes exactly one code per design colour: each
// design colour takes the colour of the stock thread its code names (exact code, the padded
// code, then a code beginning with it; an empty code, which every code begins with, names the
// first stock thread). A text that does not fit is ignored without a word. When a code names no
// stock thread nothing is applied either, and the message lists those codes: a colour is never
// set to a thread the sequence did not name.
ChenilleApplied ApplyChenilleSequence(std::string_view ansi, CEmbroideryDesign& design,
                                      CThreadStock& stock);

}  // namespace tolv
