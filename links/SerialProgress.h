#pragma once
// Progress of a serial transfer, from the bytes still queued for the line.
#include <cstddef>
#include <cstdint>

namespace tolv {

// The completion rule: nothing left queued, or, when the machine's DSR line was off at the start,
// fewer than 200 bytes left (such a machine never asks for the rest).
inline constexpr uint32_t kDsrOffCompletionBytes = 200;
bool IsTransferComplete(uint32_t queued, bool dsrKnownOff);

// 0 to 100: the share of `total` bytes no longer queued.
int ProgressPercent(size_t total, size_t queued);
// Stitch records already sent of a design of `stitches` records: the buffer's 512-byte head goes
// first, then three bytes per record. Never below 0 nor above `stitches`.
int RecordsSent(int stitches, size_t queued);

}  // namespace tolv
