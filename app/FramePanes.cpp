#include "app/FramePanes.h"

#include "app/CommandIds.h"

namespace tolv {
namespace {

PaneSpec Thread(PaneSlot slot, const char* name, const char* caption, int id, int command) {
  return {slot, name, caption, id, command, 220, 100, PaneDock::kRight, true, true};
}

}  // namespace

const std::vector<PaneSpec>& FramePaneSpecs() {
  static const std::vector<PaneSpec> panes = {
      {PaneSlot::kCalendar, "calendar", "Calendario", 32897, cmd::kViewCalendar, 200, 200,
       PaneDock::kLeft, false, false},
      Thread(PaneSlot::kStock, "stock", "Inventory", 181, cmd::kViewStock),
      Thread(PaneSlot::kBrother, "brother", "Brother", 32932, cmd::kViewBrother),
      Thread(PaneSlot::kMadeira, "madeira", "Madeira", 32928, cmd::kViewMadeira),
      Thread(PaneSlot::kCoats, "coats", "Coats", 32933, cmd::kViewCoats),
      Thread(PaneSlot::kGunold, "gunold", "Gunold", 32931, cmd::kViewGunold),
      Thread(PaneSlot::kHouse, "house", "Merlow", 32930, cmd::kViewHouse),
      Thread(PaneSlot::kPrime, "prime", "Prime", 32934, cmd::kViewPrime),
      Thread(PaneSlot::kMarathon, "marathon", "Marathon", 202, cmd::kViewMarathon),
      {PaneSlot::kExplorer, "explorer", "Embroideries", 33391, 0, 150, 100, PaneDock::kLeft, true,
       false},
      {PaneSlot::kMachines, "machines", "Embroidery waiting for transmission", 182, 0, 200, 200,
       PaneDock::kBottom, true, false},
  };
  return panes;
}

const PaneSpec* FindPaneByCommand(int command) {
  for (const PaneSpec& pane : FramePaneSpecs())
    if (pane.toggleCommand == command) return &pane;
  return nullptr;
}

const PaneSpec& PaneSpecFor(PaneSlot slot) {
  for (const PaneSpec& pane : FramePaneSpecs())
    if (pane.slot == slot) return pane;
  return FramePaneSpecs().front();
}

const std::vector<PaneSlot>& ThreadTabOrder() {
  static const std::vector<PaneSlot> order = {PaneSlot::kBrother, PaneSlot::kMadeira,
                                              PaneSlot::kCoats,   PaneSlot::kGunold,
                                              PaneSlot::kHouse,   PaneSlot::kPrime,
                                              PaneSlot::kMarathon, PaneSlot::kStock};
  return order;
}

}  // namespace tolv
