#pragma once
// The small clock faces drawn at a job's start and end: one picture for every five minutes of a
// day (24 x 12 = 288), composed once, on first use, by this program's own drawing: a light dial
// for the hours 0-11 and a darker one for 12-23, an hour hand that moves on at half past, and a
// minute hand per five minutes.
#include <vector>

#include "planner/PlannerCanvas.h"
#include "platform/OleDateTime.h"

namespace tolv {

class CBCGPPlannerClockIcons {
 public:
  virtual ~CBCGPPlannerClockIcons() = default;
  // Builds the pictures once; true when they are (or were already) built.
  virtual bool Initialize();
  // Draws picture hour x 12 + minute / 5 at the point; nothing for a picture outside 0-287.
  void DrawIcon(IPlannerCanvas& canvas, POINT point, int hour, int minute);
  void DrawIcon(IPlannerCanvas& canvas, POINT point, const COleDateTime& time);
  // Width and height of one picture; 0 x 0 while none could be built.
  POINT GetIconSize();
  static int IconIndex(int hour, int minute) { return hour * 12 + minute / 5; }
  const CPlannerImage* Icon(int index);

 protected:
  std::vector<CPlannerImage> m_icons;
  int m_nIconWidth = 0;
  int m_nIconHeight = 0;
  int m_bInitialized = 0;
};

// The shop's clocks: the same faces, drawn with the shop's colours.
class CBCGPPlannerClockIconsDemo : public CBCGPPlannerClockIcons {
 public:
  bool Initialize() override;
};

// One face: the dial for the hour's half of the day, the hour hand and the minute hand.
CPlannerImage ComposeClockFace(int hour, int step, int size, COLORREF amDial, COLORREF pmDial);

}  // namespace tolv
