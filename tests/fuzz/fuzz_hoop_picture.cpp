// Any bytes given as a hoop's outline picture are refused or played within the rectangle's reach:
// every point the player hands the drawer stays within the device range, every pen is at least a
// pixel and no wider than the rectangle, and an arc never becomes an endless line; played with its
// work, it stops once the work is spent.
#include <cstdint>
#include <optional>

#include "PictureCheckingDrawer.h"
#include "workorders/PlaceableWmf.h"
#include "workorders/WmfPlayer.h"

using namespace tolv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<PlaceableWmf> picture = ReadPlaceableWmf({data, size});
  if (!picture) return 0;
  for (const PageRect& target : {PageRect{8, 8, 252, 232}, PageRect{-3, -3, 3, 3}, PageRect{0, 0, 0, 0},
                                 PageRect{0, 0, 1 << 20, 1 << 20}}) {
    fuzzing::CheckingDrawer drawer(target);
    PlayPlaceableWmf(*picture, drawer, target);
    CPictureWork work(target);
    PlayPlaceableWmf(*picture, drawer, target, &work);
  }
  return 0;
}
