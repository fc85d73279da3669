#pragma once
// HUS and VIP files keep each stitch stream (attributes, x moves, y moves) compressed: LZ77 over a
// small window, with literals, match lengths and distances Huffman-coded block by block (the
// method of the ARJ and LHA archivers, with a 1 KB window).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolv {

// Expands `packed` into exactly `outSize` bytes. False, with a reason, when the stream is corrupt
// or ends before `outSize` bytes come out; `out` is then unspecified.
bool ExpandHusStream(std::span<const uint8_t> packed, size_t outSize, std::vector<uint8_t>& out,
                     std::string& error);

}  // namespace tolv
