#pragma once
// What the pointer looks like, where the toolkit underneath wx decides it differently from the
// desktop's own windows.
#include <wx/cursor.h>

namespace tolv {

// The four arrows that say a press moves what is under the pointer.
wxCursor MoveCursor();

}  // namespace tolv
