#pragma once
// Record edits made before some transmissions: jumps in front that bring the middle of the design
// onto its start point (the hoop centre), and jumps at the end that bring the needle back to it.
// Both keep the record arrays large enough, growing them when the spare room runs out.
#include <cstdint>
#include <vector>

#include "designs/EmbroideryDesign.h"

namespace tolv {

// Splits a move into jumps of the same step (each component below `limit`) and one remainder
// jump when the division leaves one; a remainder that is still too long is split again.
std::vector<StitchMove> SplitIntoJumps(int64_t dx, int64_t dy, int limit);

// Inserts jumps of less than 110 units in front of the first record. Returns false (the design
// unchanged) only when the records cannot grow.
bool InsertCenteringJumps(CEmbroideryDesign& design);

// Appends jumps of less than 120 units from the last position back to the start point.
bool AppendReturnJumps(CEmbroideryDesign& design);

}  // namespace tolv
