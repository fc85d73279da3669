#pragma once
// The Tajima DST reader. It reads a DST image inside bytes already in memory (a file, or the tail
// of a JPEG that carries one) and never reads outside them; the companions of the design's path
// (thread codes, .edr colours) are read on the way.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tolv {

class CEmbroideryDesign;
struct CDesignBuffers;

// Reads a DST image starting at `base` of the bytes into `design`; false (LastError set) when it
// is refused. The thread codes of the header and the stop blocks go to `buffers`.
bool ReadDst(CEmbroideryDesign& design, std::span<const uint8_t> file, size_t base, CDesignBuffers& buffers);
// The records after the header; returns how many were read (0, LastError set, when none can be).
unsigned DecodeDst(CEmbroideryDesign& design, std::span<const uint8_t> file, size_t base,
                   CDesignBuffers& buffers);
// Whether the records after the header of a DST image reach its end record (00 00 F3). A design
// cut short, by a sender that stopped or a close that took what had come, has none; bytes after
// the end record (a 0x1A end-of-file byte, say) do not matter.
bool DstReachesItsEnd(std::span<const uint8_t> file);

}  // namespace tolv
