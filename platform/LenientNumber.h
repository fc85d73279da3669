#pragma once
// Numbers in text written by people and by the old program: read the lenient way, never failing.
#include <string_view>

namespace tolv {

// Decimal read the lenient way: leading blanks, an optional sign, digits up to the first other
// character; 0 when there are none. Out-of-range values stop at the int limits.
int LenientDecimal(std::string_view text);

}  // namespace tolv
