#pragma once
// Designs are opened one after another (a folder of thumbnails, the queue views), each needing a
// few megabytes of stitch records. By default glibc hands such blocks straight back to the kernel,
// so every design pays again for fresh pages, which costs more than decoding it. Keeping freed
// memory in the process makes the next design reuse it.

namespace tolv {

// Call once at program start, before designs are read.
void KeepFreedMemoryForDesigns();

}  // namespace tolv
