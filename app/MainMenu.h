#pragma once
// The main window's menu bar and toolbar as data: the windows build them from this, and a command
// the program does not carry out is listed as unavailable and shown disabled.
#include <string>
#include <vector>

namespace tolv {

enum class MenuItemKind { kNormal, kCheck, kRadio, kSeparator, kSubmenu };

struct MenuItemSpec {
  int id = 0;
  std::string text;
  MenuItemKind kind = MenuItemKind::kNormal;
  std::vector<MenuItemSpec> children;  // for a submenu
  std::string prompt;                  // shown in the status bar while the item is highlighted
};

struct MenuSpec {
  std::string title;
  std::vector<MenuItemSpec> items;
};

// New, View, Customization, Timeline, Virtual COM Ports and Help, in this order.
const std::vector<MenuSpec>& MainMenuSpec();

// The toolbar's context menu: Caption Bar, a separator, Status Bar, Calendar.
std::vector<MenuItemSpec> ToolbarMenuSpec();

// The toolbar's buttons in order; id 0 is a separator.
struct ToolSpec {
  int id = 0;
  std::string label;   // the button's text and tooltip
  std::string prompt;  // shown in the status bar while the pointer is over the button
};
const std::vector<ToolSpec>& MainToolbarSpec();

// The key table: key text as the windows parse it ("Ctrl+N") and its command.
struct AcceleratorSpec {
  std::string key;
  int id = 0;
};
const std::vector<AcceleratorSpec>& MainAccelerators();

// True when the command's work exists in this build; false for those still to come.
bool IsCommandAvailable(int id);

// The item of `id` in the main menu; none when no menu holds it.
const MenuItemSpec* FindMenuItem(int id);

// Every command id of the menus and the toolbar (submenus and separators left out).
std::vector<int> AllMenuCommandIds();

}  // namespace tolv
