// Readers of the machine formats: DAT, U??, EXP, KSM, 10o and HUS.
#include "designs/EmbroideryDesign.h"

namespace tolv {

// The DAT reader lives in this file.
bool CEmbroideryDesign::ReadDat(std::span<const uint8_t>) { return false; }
// The U?? reader lives in this file.
bool CEmbroideryDesign::ReadU(std::span<const uint8_t>) { return false; }
// The EXP reader lives in this file.
bool CEmbroideryDesign::ReadExp(std::span<const uint8_t>) { return false; }
// The KSM reader lives in this file.
bool CEmbroideryDesign::ReadKsm(std::span<const uint8_t>) { return false; }
// The 10o reader lives in this file.
bool CEmbroideryDesign::Read10o(std::span<const uint8_t>) { return false; }
// The HUS reader lives in this file.
bool CEmbroideryDesign::ReadHus(std::span<const uint8_t>) { return false; }

}  // namespace tolv
