// Tajima DST: reading, writing and the balanced-ternary record encoding.
#include "designs/EmbroideryDesign.h"
#include "designs/JobHeader.h"

namespace tolv {

bool CEmbroideryDesign::ReadDst(std::span<const uint8_t>, size_t, CDesignBuffers&) { return false; }
unsigned CEmbroideryDesign::DecodeDst(std::span<const uint8_t>, size_t, CDesignBuffers&) { return 0; }
void CEmbroideryDesign::EncodeDstAxis(Axis, int, bool) {}
std::array<uint8_t, 3> CEmbroideryDesign::EncodedTriplet() const { return {0, 0, 3}; }
StitchMove CEmbroideryDesign::DecodeDstTriplet(const uint8_t*) { return {}; }
std::vector<uint8_t> CEmbroideryDesign::WriteDst() { return {}; }
std::vector<uint8_t> CEmbroideryDesign::WriteDstForJob(const CJobHeader&, const CDesignBuffers&) { return {}; }
void CEmbroideryDesign::WriteDstHeaderText(uint8_t*, const std::string&) {}
void CEmbroideryDesign::MarkStops(CDesignBuffers&) {}
void CEmbroideryDesign::Serialize(CArchive&) {}
void CJobHeader::Serialize(CArchive&) {}

}  // namespace tolv
