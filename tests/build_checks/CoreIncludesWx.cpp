// Compiled only by the core's build checks (tests/CMakeLists.txt), with the core library's own
// settings. The core has no wx include path, so the wx include below must not be found; the
// control build leaves it out to show that nothing else in this file fails.
#include "platform/Paths.h"

#ifndef TOLVARINE_LEAVE_OUT_WX
#include <wx/string.h>
#endif

int CoreBuildCheck() { return 0; }
