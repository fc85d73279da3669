#pragma once
// The pictures of a make's hoop list, read from the hoops folder once the main window is made.
#include <string>
#include <string_view>
#include <vector>

#include "designs/Dib.h"
#include "workorders/HoopTables.h"
#include "workorders/PlaceableWmf.h"

namespace tolv {

// One row of a loaded hoop list: its picture (empty when neither the file nor the fallback could
// be read, so row numbers never shift) and its label.
struct HoopListRow {
  CDib picture;
  std::string label;
};

// A BMP for a hoop row: the file in the hoops folder, else "tajima9cm.bmp" of the program folder;
// false when neither reads as a BMP.
bool LoadHoopBitmap(const std::string& path, const std::string& programFolder, CDib& out);

// The rows of a make's table with their pictures. Without the "no hoop" picture (and its fallback)
// the list is empty, as the pictures folder is then missing altogether.
std::vector<HoopListRow> BuildHoopList(HoopTable table, const std::string& hoopsFolder,
                                       const std::string& programFolder);

// The three makes' lists, read once when the main window is made, and the images folder the
// hoops' outline pictures come from.
struct HoopLists {
  std::vector<HoopListRow> tajima, barudan, swf;
  std::string imagesFolder;
  // The list for a machine's maker, from the same table its sizes come from.
  const std::vector<HoopListRow>& ForMaker(std::string_view maker) const;
  bool Empty() const { return tajima.empty() && barudan.empty() && swf.empty(); }
  // An outline picture of the images folder ("circular.WMF"), read afresh at each hoop choice so
  // a picture the shop replaces shows at once; nothing when it is missing or unreadable.
  std::optional<PlaceableWmf> LoadOutline(std::string_view file) const;
};
HoopLists BuildHoopLists(const std::string& hoopsFolder, const std::string& programFolder);

}  // namespace tolv
