// Readers of Brother PES and PEC, and of a JPEG image with a design appended.
#include "designs/EmbroideryDesign.h"

namespace tolv {

// The PES reader lives in this file.
bool CEmbroideryDesign::ReadPes(std::span<const uint8_t>, size_t, CDesignBuffers&) { return false; }
// The PEC reader lives in this file.
bool CEmbroideryDesign::ReadPec(std::span<const uint8_t>) { return false; }
// The JPEG-wrapped reader lives in this file.
bool CEmbroideryDesign::ReadJpgWrapped(std::span<const uint8_t>, CDesignBuffers&) { return false; }

}  // namespace tolv
