#pragma once
// Readers of the machine formats: DAT (Barudan, Sunstar and headerless), U??, EXP, KSM, 10o and
// HUS. Each reads a whole file already in memory into `design` and returns true when it made a
// design; when it cannot, LastError says why.
#include <cstdint>
#include <span>

namespace tolv {

class CEmbroideryDesign;

bool ReadDat(CEmbroideryDesign& design, std::span<const uint8_t> file);
// Whether a DAT file read as ReadDat reads it makes a design whose records reach their layout's
// end mark (Barudan's: a flag byte with bit 7 clear, or F8 00 00) rather than running out with the
// bytes; what follows the end does not count.
bool DatReachesItsEnd(std::span<const uint8_t> file);
bool ReadU(CEmbroideryDesign& design, std::span<const uint8_t> file);
bool ReadExp(CEmbroideryDesign& design, std::span<const uint8_t> file);
bool ReadKsm(CEmbroideryDesign& design, std::span<const uint8_t> file);
bool Read10o(CEmbroideryDesign& design, std::span<const uint8_t> file);
bool ReadHus(CEmbroideryDesign& design, std::span<const uint8_t> file);

}  // namespace tolv
