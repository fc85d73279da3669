#pragma once
// The saved docking layout ("layout2|name=...;dir=...|dock_size(d,l,r)=n|") is the one part of the
// settings that the docking manager reads unchecked: an unknown key stops it on an assertion and a
// missing pane would be hidden. A saved layout is therefore read back only as far as it is sound:
// placements and sizes of the program's own panes, within bounds. Captions, size limits and what a
// pane may do always come from the program.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

struct SoundLayout {
  std::string perspective;         // only known keys of known panes, values within bounds
  std::vector<std::string> panes;  // the panes it places
};

// Nothing when the text is no layout at all.
std::optional<SoundLayout> ReadSoundDockingLayout(std::string_view saved,
                                                  const std::vector<std::string>& paneNames);

}  // namespace tolv
