#pragma once
// Hoops: each make of machine has its own set, offered in the work order as a list of pictures
// and labels. Row i of a make's table is also the size, shape and picture of hoop i of that make,
// so the list and the sizes always come from the same table.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

enum class HoopShape : int { kCap = 0, kCircular = 1, kRectangular = 2 };

// The size, shape and outline picture a hoop choice gives the work order.
struct HoopPreset {
  double width = 0;   // 0.1 mm
  double height = 0;  // 0.1 mm
  HoopShape shape = HoopShape::kRectangular;
  std::string picture;  // outline picture in the images folder ("circular.WMF")
};

// One row of a make's table: the picture in the hoops folder, the label and the preset. The
// "Ninguno" row has no preset: choosing it keeps the size and shape the work order had.
struct HoopRow {
  std::string bitmap;  // "tajima9cm.bmp"
  std::string label;   // exact, leading blank included (" 9 cm")
  std::optional<HoopPreset> preset;
};

enum class HoopTable { kTajima, kBarudan, kSwf };

const std::vector<HoopRow>& HoopRows(HoopTable table);

// The table of a machine's maker: "Swf" and "Tajima" their own; "Barudan..." and every other maker
// the Barudan table (list and sizes alike).
HoopTable HoopTableForMaker(std::string_view maker);

// The row of `index` for the maker; null for an index the table has no row for (the work order
// then keeps its hoop as it was).
const HoopRow* HoopRowFor(std::string_view maker, int index);

// Hoops 1 to 5 are caps: the placement becomes "Gorra". Their outline is drawn without picture.
bool IsCapHoop(int index);

// The picture shown when no hoop is chosen, and the file every missing hoop picture falls back to.
inline constexpr std::string_view kNoHoopPicture = "grafico1.WMF";
// The outline picture choosing the row puts in the hoop ("Ninguno" has its own).
std::string_view HoopOutlinePicture(const HoopRow& row);
inline constexpr std::string_view kFallbackHoopBitmap = "tajima9cm.bmp";
inline constexpr std::string_view kMissingHoopPicturesMessage =
    "Verifique que tiene las imagenes de los bastidores";

}  // namespace tolv
