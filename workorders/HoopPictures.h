#pragma once
// The pictures of a make's hoop list, read from the hoops folder once the main window is made.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "designs/Dib.h"
#include "workorders/HoopTables.h"
#include "workorders/OutlinePicture.h"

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

// The outline pictures the user has been told were too heavy to draw, by file and bytes: each is
// told once a run, however often its hoop is chosen or drawn; a file replaced by other bytes is
// another picture.
class CHeavyPictureNotices {
 public:
  // True the first time it is asked of a picture.
  bool FirstTime(const std::string& path, uint64_t fingerprint) { return m_told.emplace(path, fingerprint).second; }

 private:
  std::set<std::pair<std::string, uint64_t>> m_told;
};

// What the user is told of a picture too heavy to draw; its hoop is drawn without it.
std::string HeavyHoopPictureMessage(const std::string& path);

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
  std::optional<OutlinePicture> LoadOutline(std::string_view file) const;
  // Where that picture is looked for; empty without the images folder.
  std::string OutlinePath(std::string_view file) const;
  // Shared by every work order the lists are lent to, so a heavy picture is told of once a run.
  mutable CHeavyPictureNotices heavyTold;
};
HoopLists BuildHoopLists(const std::string& hoopsFolder, const std::string& programFolder);

}  // namespace tolv
