/*
 * Loads each machine maker's hoop list and the hoops' outline pictures. Every row's bitmap is
 * found in the hoops folder whatever its case, with the program folder's fallback bitmap when that
 * does not read. The three lists are built once and then chosen by maker.
 */
#include "workorders/HoopPictures.h"

#include "platform/Paths.h"

namespace tolv {

bool LoadHoopBitmap(const std::string& path, const std::string& programFolder, CDib& out) {
  if (out.Read(path)) return true;
  return out.Read(JoinPath(programFolder, FindEntryIgnoringCase(programFolder, kFallbackHoopBitmap)));
}

std::vector<HoopListRow> BuildHoopList(HoopTable table, const std::string& hoopsFolder,
                                       const std::string& programFolder) {
  std::vector<HoopListRow> rows;
  for (const HoopRow& row : HoopRows(table)) {
    HoopListRow loaded;
    loaded.label = row.label;
    const std::string path = JoinPath(hoopsFolder, FindEntryIgnoringCase(hoopsFolder, row.bitmap));
    // A list whose first row reads no picture, fallback included, comes back empty. A later row
    // that fails is still kept.
    if (!LoadHoopBitmap(path, programFolder, loaded.picture) && rows.empty()) return {};
    rows.push_back(std::move(loaded));
  }
  return rows;
}

const std::vector<HoopListRow>& HoopLists::ForMaker(std::string_view maker) const {
  switch (HoopTableForMaker(maker)) {
    case HoopTable::kTajima: return tajima;
    case HoopTable::kSwf: return swf;
    // Barudan, and any value outside the three, falls through to the Barudan list.
    case HoopTable::kBarudan: break;
  }
  return barudan;
}

std::string HoopLists::OutlinePath(std::string_view file) const {
  // With no images folder there is no outline path, and LoadOutline tries no file.
  if (imagesFolder.empty()) return {};
  return JoinPath(imagesFolder, FindEntryIgnoringCase(imagesFolder, file));
}

std::optional<OutlinePicture> HoopLists::LoadOutline(std::string_view file) const {
  if (imagesFolder.empty()) return std::nullopt;
  return LoadWmfFile(OutlinePath(file));
}

std::string HeavyHoopPictureMessage(const std::string& path) {
  return "La imagen del bastidor es demasiado pesada para dibujarla; el bastidor se muestra sin ella:\n" +
         path;
}

HoopLists BuildHoopLists(const std::string& hoopsFolder, const std::string& programFolder) {
  HoopLists lists;
  lists.tajima = BuildHoopList(HoopTable::kTajima, hoopsFolder, programFolder);
  lists.barudan = BuildHoopList(HoopTable::kBarudan, hoopsFolder, programFolder);
  lists.swf = BuildHoopList(HoopTable::kSwf, hoopsFolder, programFolder);
  return lists;
}

}  // namespace tolv
