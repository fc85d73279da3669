// Any bytes given as a hoop's outline picture that read as an enhanced metafile are played within
// the rectangle's reach, as a placeable metafile is (tests/fuzz/fuzz_hoop_picture.cpp): every
// point within the device range, every pen at least a pixel and no wider than the rectangle, no
// endless line, and a stop once the picture's work is spent.
#include <cstdint>
#include <optional>

#include "PictureCheckingDrawer.h"
#include "workorders/EmfPlayer.h"
#include "workorders/EnhancedMetafile.h"
#include "workorders/OutlinePicture.h"

using namespace tolv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<EnhancedMetafile> picture = ReadEnhancedMetafile({data, size});
  if (!picture) return 0;
  for (const PageRect& target : {PageRect{8, 8, 252, 232}, PageRect{-3, -3, 3, 3}, PageRect{0, 0, 0, 0},
                                 PageRect{0, 0, 1 << 20, 1 << 20}}) {
    fuzzing::CheckingDrawer drawer(target);
    PlayEnhancedMetafile(*picture, drawer, target);
    CPictureWork work(target);
    PlayEnhancedMetafile(*picture, drawer, target, &work);
  }
  // Read as a hoop's picture, the same bytes are the same enhanced metafile.
  const std::optional<OutlinePicture> outline = ReadOutlinePicture({data, size});
  if (!outline || !std::holds_alternative<EnhancedMetafile>(outline->picture)) std::abort();
  return 0;
}
