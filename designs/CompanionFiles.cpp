// The files that travel beside a design: notes, thread codes (.cc0) and colours (.edr).
#include "designs/EmbroideryDesign.h"

namespace tolv {

// The notes reader lives in this file.
bool CEmbroideryDesign::LoadNotesFile(const std::string&, CDesignBuffers&) { return false; }
// The .cc0 reader lives in this file.
bool CEmbroideryDesign::LoadColorCodeFile(const std::string&, CDesignBuffers&) { return false; }
// The .edr reader lives in this file.
bool CEmbroideryDesign::ReadEdrFile(const std::string&) { return false; }
// The .edr writer lives in this file.
bool CEmbroideryDesign::WriteEdrFile(CDesignBuffers&) { return false; }

}  // namespace tolv
