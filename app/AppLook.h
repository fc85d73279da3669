#pragma once
// The visual looks of the Customization menu and how each one draws the docking panes.
namespace tolv {

enum class TabStyle { kPlain, kRounded };
enum class CaptionGradient { kNone, kVertical, kHorizontal };

struct AppLook {
  const char* name;
  TabStyle tabs;
  CaptionGradient gradient;
};

// The look of a command id of the look range (32885 to 33285); ids without an entry of their own
// take the VS.NET 2005 look.
AppLook LookForCommand(int id);

inline constexpr int kDefaultAppLook = 33285;

}  // namespace tolv
