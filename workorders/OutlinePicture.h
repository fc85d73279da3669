#pragma once
// A hoop's outline picture as its file holds it: an enhanced metafile when the file reads as one,
// else a placeable metafile. Either plays through the page-drawer seam, and either is drawn only
// when what drawing it costs (workorders/PictureWork.h) stays within bounds.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "workorders/EnhancedMetafile.h"
#include "workorders/PageDrawer.h"
#include "workorders/PictureWork.h"
#include "workorders/PlaceableWmf.h"

namespace tolv {

struct OutlinePicture {
  std::variant<PlaceableWmf, EnhancedMetafile> picture;
  uint64_t fingerprint = 0;  // of the file's bytes: the same name with other bytes is another picture
};

// The picture in a whole file's bytes; nothing when it is neither kind, or lies.
std::optional<OutlinePicture> ReadOutlinePicture(std::span<const uint8_t> file);
// Reads and checks the file; nothing when it cannot be read or is no picture.
std::optional<OutlinePicture> LoadWmfFile(const std::string& path);

// Plays the picture stretched over `target`; with `work`, charged to it and stopped once it is spent.
void PlayOutlinePicture(const OutlinePicture& picture, IPageDrawer& drawer, const PageRect& target,
                        CPictureWork* work = nullptr);
// Whether drawing the picture over `target` stays within the work a picture may cost; found by
// playing it into nothing, which stops as soon as the work is spent.
bool OutlinePictureFits(const OutlinePicture& picture, const PageRect& target, double most = kMostPictureWork);

}  // namespace tolv
