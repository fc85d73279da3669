#pragma once
// The chenille colour sequence: the design's colours matched to stock threads, and a pasted list
// of thread codes (as a design's PDF document prints them) applied to the design's colours in
// order. Every refusal says why and changes nothing.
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

struct ChenilleCodes {
  std::vector<std::string> codes;  // Windows-1252, as pasted
  std::string refusal;             // why they cannot be applied; empty when they can
};

// Splits pasted text (Windows-1252) into codes: runs of the bytes 0x21 to 0x7F. Blanks, tabs,
// commas' neighbours, control characters and bytes above 0x7F separate them; any run of them and
// an empty last line count for nothing. Refused when the text has more than 100 lines, more than
// 98 codes, or a number of codes other than `colourCount`. An empty text gives no codes and no
// refusal: there is nothing to apply and nothing to say.
ChenilleCodes SplitChenilleSequence(std::string_view ansi, int colourCount);

// One chenille row for design colour `index`, drawn in `color` with the thread `name` and `code`.
CThreadItem ChenilleRow(const CEmbroideryDesign& design, int index, COLORREF color,
                        std::string name, std::string code);

// Replaces each design colour by its nearest stock thread's colour and returns the rows of the
// chenille list, one per design colour.
std::vector<CThreadItem> MatchDesignToStock(CEmbroideryDesign& design, CThreadStock& stock);

struct ChenilleApplied {
  bool applied = false;
  std::string message;  // why not, for the user; empty when applied or when there was nothing
  std::vector<CThreadItem> rows;
};

// Applies pasted text to the design: each design colour takes the colour of the stock thread
// its code names (exact code, the padded code, then a code beginning with it). When any code
// names no stock thread, nothing is applied and the message lists those codes.
ChenilleApplied ApplyChenilleSequence(std::string_view ansi, CEmbroideryDesign& design,
                                      CThreadStock& stock);

}  // namespace tolv
