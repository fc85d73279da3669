#include "app/AppLook.h"

#include "app/CommandIds.h"

namespace tolv {

AppLook LookForCommand(int id) {
  switch (id) {
    case cmd::kLookOffice2000:
      return {"Office 2000", TabStyle::kPlain, CaptionGradient::kNone};
    case cmd::kLookWindowsXP:
      return {"VS 2008", TabStyle::kPlain, CaptionGradient::kVertical};
    case cmd::kLookOffice2003:
      return {"Office 2003", TabStyle::kPlain, CaptionGradient::kHorizontal};
    case cmd::kLookVS2010:
      return {"VS 2010", TabStyle::kPlain, CaptionGradient::kVertical};
    case cmd::kLookWinXPThemed:
      return {"Windows XP", TabStyle::kPlain, CaptionGradient::kNone};
    default:
      return {"VS 2005", TabStyle::kRounded, CaptionGradient::kNone};
  }
}

}  // namespace tolv
