#pragma once
// Under a window manager wx shows a new top-level window only once the manager has said how wide
// its frame is; until then the toolkit's window still has the one pixel it was made with, and
// showing it first lays every child out in that pixel: the toolkit then complains about each menu
// bar and scroll bar that does not fit. Giving the toolkit's window the window's size before its
// first show lays the children out once, at their size.
class wxTopLevelWindow;

namespace tolv {

// Does nothing once the window was shown, realized or laid out by the toolkit.
void SizeToolkitWindowBeforeFirstShow(wxTopLevelWindow& window);

}  // namespace tolv
