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

// The moves of records 0 to n-1 of a design, for comparing two reads.
std::vector<std::pair<int, int>> MovesOf(const CEmbroideryDesign& d);

}  // namespace tolv::testing
