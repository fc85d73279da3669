#pragma once
// The BMP forms a shop's logo comes in, brought to the one form the picture reader takes: a
// 12-byte (old) header is widened to the 40-byte one with its 3-byte colour entries made 4-byte,
// and a file without its 14-byte file header gets one, its pixels taken right after the colour
// table.
#include <cstdint>
#include <optional>
#include <vector>

namespace tolv {

// None when the bytes are no BMP of either header kind, or their sizes do not fit.
// Takes the bytes, so a file already in the standard form is handed on without a copy.
std::optional<std::vector<uint8_t>> StandardBmp(std::vector<uint8_t> bytes);

}  // namespace tolv
