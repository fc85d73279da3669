#pragma once
// The docking panes of the main window: name, caption, id, size and place. The windows code
// creates each pane from this table in one place (app/gui/MainFramePanes.cpp).
#include <string>
#include <vector>

namespace tolv {

enum class PaneDock { kLeft, kRight, kBottom, kTop };

enum class PaneSlot {
  kCalendar,
  kStock,
  kBrother,
  kMadeira,
  kCoats,
  kGunold,
  kHouse,
  kPrime,
  kMarathon,
  kExplorer,
  kMachines,
};

struct PaneSpec {
  PaneSlot slot;
  std::string name;       // the docking manager's name of the pane
  std::string caption;    // shown on the pane's caption or tab
  int id = 0;             // window id
  int toggleCommand = 0;  // the View command that shows and hides it
  int width = 0;
  int height = 0;
  PaneDock dock = PaneDock::kRight;
  bool shownAtStart = true;
  bool threadGroup = false;  // one of the eight thread panes, tabbed together
};

// In the order the main window creates them: the calendar, the eight thread panes, the explorer,
// the machines pane.
const std::vector<PaneSpec>& FramePaneSpecs();
const PaneSpec* FindPaneByCommand(int command);
const PaneSpec& PaneSpecFor(PaneSlot slot);

// The thread group's tabs from left to right: the makers' catalogs first and the stock last, as
// the stock joins the group last and stays its active tab.
const std::vector<PaneSlot>& ThreadTabOrder();
inline constexpr PaneSlot kActiveThreadTab = PaneSlot::kStock;

// The texts and ids of the frame's fixed parts.
inline constexpr const char* kAppTitle = "Aplication Tolvarine";
inline constexpr const char* kCaptionBarText = "Welcome to the Tolvarine Embroidery Manager";
inline constexpr const char* kToolbarName = "Planner";
inline constexpr const char* kThreadGroupName = "threads";
inline constexpr int kMenuBarId = 0xE806;
inline constexpr int kStatusBarId = 0xE801;
inline constexpr int kToolBarId = 0xE801;
inline constexpr int kCaptionBarId = 32816;
inline constexpr int kSplitterId = 0xE900;
inline constexpr int kPreviewHeight = 200;
inline constexpr int kPreviewMinHeight = 16;

}  // namespace tolv
