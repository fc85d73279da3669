#pragma once
// Small helpers for the design-format tests: files in a temporary folder, sample bytes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "designs/EmbroideryDesign.h"

namespace tolv::testing {

// Writes `bytes` to `path` (creating nothing else); fails the test when it cannot.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> SampleBytes(const std::string& relative);

// A Barudan DAT design as a sender writes it to a listening port: its 129-byte header holds
// `label` from byte 3 (7 characters at most) and zeros where the ports tell DAT apart, then
// `stitches` stitch records of one small move and, when `ended`, the end record F8 00 00.
std::vector<uint8_t> SentDat(const std::string& label, int stitches, bool ended = true);

// The moves of records 0 to n-1 of a design, for comparing two reads.
std::vector<std::pair<int, int>> MovesOf(const CEmbroideryDesign& d);

}  // namespace tolv::testing
