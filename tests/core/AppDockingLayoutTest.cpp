// A saved docking layout and window placement are read back only as far as they are sound.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/DockingLayout.h"
#include "app/WindowPlacement.h"

namespace {

const std::vector<std::string> kPanes = {"toolbar", "explorer", "machines", "threads", "client"};

}  // namespace

TEST(AppDockingLayout, KeepsThePlacementOfKnownPanesAndDropsWhatTheProgramSets) {
  auto layout = tolv::ReadSoundDockingLayout(
      "layout2|name=explorer;caption=Otra;state=2044;dir=2;layer=1;row=0;pos=0;prop=100000;"
      "bestw=150;besth=100;minw=60;minh=40;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;"
      "floath=-1|dock_size(2,1,0)=152|",
      kPanes);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->perspective,
            "layout2|name=explorer;state=2044;dir=2;layer=1;row=0;pos=0;prop=100000;bestw=150;"
            "besth=100;floatx=-1;floaty=-1;floatw=-1;floath=-1|dock_size(2,1,0)=152|");
  EXPECT_EQ(layout->panes, std::vector<std::string>{"explorer"});
}

TEST(AppDockingLayout, WhatCannotBeUsedIsLeftOut) {
  struct Case {
    const char* saved;
    const char* perspective;  // nullptr: no layout at all
  } cases[] = {
      {"", nullptr},
      {"garbage", nullptr},
      {"layout1|name=explorer;dir=2|", nullptr},
      {"layout2|", "layout2|"},
      // A key of another version would stop the docking manager: it goes, the pane stays.
      {"layout2|name=explorer;dir=2;transparent=128|", "layout2|name=explorer;dir=2|"},
      // Panes the program does not have, and the same pane twice.
      {"layout2|name=ghost;dir=2|name=explorer;dir=4|name=explorer;dir=2|",
       "layout2|name=explorer;dir=4|"},
      // The centre, an unknown side or an unreadable direction or state: nothing to place it by.
      {"layout2|name=client;dir=5|name=explorer;dir=9|name=machines;dir=x|", "layout2|"},
      {"layout2|name=explorer;state=-1;dir=2|", "layout2|"},
      {"layout2|name=explorer;state=2044|", "layout2|"},
      // Sizes and places out of bounds are dropped; the rest of the pane stays.
      {"layout2|name=explorer;dir=2;bestw=99999;besth=abc;layer=100;floatx=-9000000|",
       "layout2|name=explorer;dir=2|"},
      {"layout2|dock_size(2,0,0)=999999|dock_size(5,0,0)=10|dock_size(2,0)=10|"
       "dock_size(1,0,0)=30|",
       "layout2|dock_size(1,0,0)=30|"},
      {"layout2|name=explorer;dir|", "layout2|"},
  };
  for (const Case& c : cases) {
    auto layout = tolv::ReadSoundDockingLayout(c.saved, kPanes);
    if (!c.perspective) {
      EXPECT_FALSE(layout) << c.saved;
      continue;
    }
    ASSERT_TRUE(layout) << c.saved;
    EXPECT_EQ(layout->perspective, c.perspective) << c.saved;
  }
}

TEST(AppWindowPlacement, OnlyASoundPlacementIsUsed) {
  auto placement = tolv::ParseWindowPlacement("-8,20,1280,900,1");
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->x, -8);
  EXPECT_EQ(placement->height, 900);
  EXPECT_TRUE(placement->maximized);
  EXPECT_EQ(tolv::FormatWindowPlacement(*placement), "-8,20,1280,900,1");
  for (const char* bad : {"", "1,2,3,4", "0,0,1280,900,1,1", "0,0,1280,900,2", "0,0,10,10,0",
                          "0,0,99999,900,0", "0,0,1280,x,0", "0,0,1280,900,", "9999999,0,800,600,0"})
    EXPECT_FALSE(tolv::ParseWindowPlacement(bad)) << bad;
}

TEST(AppWindowPlacement, EveryCloseStoresAPlacementToComeBackTo) {
  using tolv::WindowPlacement;
  const WindowPlacement current{30, 40, 900, 640, false};
  const WindowPlacement stored{10, 20, 800, 600, false};
  const WindowPlacement initial{90, 132, 1100, 760, false};
  struct Case {
    const char* what;
    std::optional<WindowPlacement> stored;
    WindowPlacement current;
    bool maximized, iconized;
    std::string expected;
  } cases[] = {
      {"a normal window keeps its own place", stored, current, false, false, "30,40,900,640,0"},
      {"a maximized one the size it had before", stored, {0, 0, 1280, 1000}, true, false,
       "10,20,800,600,1"},
      {"maximized from its first start: its first size", std::nullopt, {0, 0, 1280, 1000}, true,
       false, "90,132,1100,760,1"},
      {"minimized from its first start: its first size", std::nullopt, {0, 0, 0, 0}, false, true,
       "90,132,1100,760,0"},
      {"minimized: the size it had before", stored, {0, 0, 0, 0}, false, true, "10,20,800,600,0"},
      {"a rectangle no screen holds: the stored one", stored, {0, 0, 50, 50}, false, false,
       "10,20,800,600,0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tolv::FormatWindowPlacement(
                  tolv::PlacementToStore(c.stored, c.current, c.maximized, c.iconized, initial)),
              c.expected)
        << c.what;
}
