#pragma once
// A thumbnail drawn by the workers, as an image a list can show.
#include <wx/image.h>

#include <cstring>

#include "designs/ThumbnailCache.h"

namespace tolv {

// The thumbnail's pixels when it is a `size` square; false (and `out` untouched) otherwise.
inline bool ThumbnailToImage(const Thumbnail* thumbnail, int size, wxImage& out) {
  if (!thumbnail || thumbnail->image.width != size || thumbnail->image.height != size ||
      thumbnail->image.rgb.size() != size_t{3} * size * size)
    return false;
  out.Create(size, size, false);
  std::memcpy(out.GetData(), thumbnail->image.rgb.data(), thumbnail->image.rgb.size());
  return true;
}

}  // namespace tolv
