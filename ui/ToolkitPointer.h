#pragma once
// What the pointer looks like and where its events go, where the toolkit underneath wx decides
// either differently from the desktop's own windows.
#include <wx/cursor.h>

class wxWindow;

namespace tolv {

// The four arrows that say a press moves what is under the pointer.
wxCursor MoveCursor();

// The pointer passes through `window` to the window under it, as it passes through the desktop's
// own tooltips: the window under the tip keeps its motion and its cursor.
void LetPointerThrough(wxWindow& window);

}  // namespace tolv
