#pragma once
// Readers of Brother PES and PEC, and of a JPEG image with a PES or DST design appended. Each
// reads bytes already in memory into `design` and never reads outside them; when it cannot make a
// design, LastError says why.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tolv {

class CEmbroideryDesign;
struct CDesignBuffers;

// The PES file starting at `base` of the bytes.
bool ReadPes(CEmbroideryDesign& design, std::span<const uint8_t> file, size_t base, CDesignBuffers& buffers);
bool ReadPec(CEmbroideryDesign& design, std::span<const uint8_t> file);
bool ReadJpgWrapped(CEmbroideryDesign& design, std::span<const uint8_t> file, CDesignBuffers& buffers);

}  // namespace tolv
