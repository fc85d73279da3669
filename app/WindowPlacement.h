#pragma once
// Where the main window was and how large, kept in the workspace area between runs
// ("x,y,width,height,maximized"). A stored placement is used only when it is sound.
#include <optional>
#include <string>
#include <string_view>

namespace tolv {

struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
};

inline constexpr int kMinWindowWidth = 400;
inline constexpr int kMinWindowHeight = 300;

// Nothing when the text is not five whole numbers, or the size is below the smallest usable
// window or beyond any screen.
std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text);
std::string FormatWindowPlacement(const WindowPlacement& placement);

// The placement a close stores. A window neither maximized nor minimized keeps its own rectangle
// (`current`). Otherwise it keeps the size it had before: the stored one, or, when it was
// maximized from the start and nothing sound is stored, its first size (`initial`), so that every
// close leaves a placement to come back to.
WindowPlacement PlacementToStore(const std::optional<WindowPlacement>& stored,
                                 const WindowPlacement& current, bool maximized, bool iconized,
                                 const WindowPlacement& initial);

}  // namespace tolv
