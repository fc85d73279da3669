#pragma once
// What each command of the main window does, in the words its menu item (and toolbar button)
// shows in the status bar's first pane while it is highlighted.
#include <string>

namespace tolv {

// The status-bar prompt of command `id`; empty for a command that has none.
std::string CommandPrompt(int id);

}  // namespace tolv
