#include "workorders/HoopTables.h"

namespace tolv {
namespace {

HoopPreset Cap(double width) { return {width, 600, HoopShape::kCap, "rectangular.WMF"}; }
HoopPreset Circle(double side) { return {side, side, HoopShape::kCircular, "circular.WMF"}; }
HoopPreset Rect(double width, double height) {
  return {width, height, HoopShape::kRectangular, "rectangular.WMF"};
}

// Rows 0 to 5 are the same for every make: no hoop, then the caps.
std::vector<HoopRow> CommonRows() {
  const std::string cap = "barudangorrafrontal.bmp";
  return {{"ninguno.bmp", "Ninguno", std::nullopt},
          {cap, "Gorra Frontal", Cap(1200)},
          {cap, "Gorra Izquierda", Cap(1200)},
          {cap, "Gorra Derecha", Cap(1200)},
          {cap, "Gorra Trasera", Cap(1200)},
          {cap, "Gorra 270", Cap(3600)}};
}

std::vector<HoopRow> Build(std::vector<HoopRow> rest) {
  std::vector<HoopRow> rows = CommonRows();
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

}  // namespace

const std::vector<HoopRow>& HoopRows(HoopTable table) {
  static const std::vector<HoopRow> tajima = Build({
      {"tajima9cm.bmp", " 9 cm", Circle(900)},
      {"tajima9cm.bmp", " 12 cm", Circle(1200)},
      {"tajima9cm.bmp", " 15 cm", Circle(1500)},
      {"tajima9cm.bmp", " 18 cm", Circle(1800)},
      {"tajima9cm.bmp", "15cm x 15cm", Rect(1500, 1500)},
      {"tajima9cm.bmp", " 24cm x 24cm", Rect(2400, 2400)},
      {"tajima9cm.bmp", " 33cm x 33cm", Rect(3300, 3300)},
      {"tajima9cm.bmp", " 30cm x 15cm", Rect(3000, 1500)},
      {"tajima9cm.bmp", " 41cm x 30cm", Rect(4100, 3000)},
      {"tajima9cm.bmp", " 30cm x 41cm", Rect(3000, 4100)},
      {"barudan46-43cm.bmp", " 46cm x 43cm", Rect(4600, 4300)},
  });
  static const std::vector<HoopRow> barudan = Build({
      {"barudan9cm.bmp", " 9 cm", Circle(900)},
      {"barudan12cm.bmp", " 12 cm", Circle(1200)},
      {"barudan15cm.bmp", " 15 cm", Circle(1500)},
      {"barudan18cm.bmp", " 18 cm", Circle(1800)},
      {"barudan30-29cm.bmp", "30cm x 30cm", Rect(3000, 3000)},
      {"barudan43-30cm.bmp", "43cm x 30cm", Rect(4300, 3000)},
      {"barudan46-43cm.bmp", " 46cm x 43cm", Rect(4600, 4300)},
  });
  static const std::vector<HoopRow> swf = Build({
      {"SWF9cm.bmp", " 9 cm", Circle(900)},
      {"SWF12cm.bmp", " 12 cm", Circle(1200)},
      {"SWF15cm.bmp", " 15 cm", Circle(1500)},
      {"SWF18cm.bmp", " 18 cm", Circle(1800)},
      {"SWF12-12.bmp", " 12cm x 12cm", Rect(1200, 1200)},
      {"SWF24-24.bmp", " 24cm x 24cm", Rect(2400, 2400)},
      {"SWF16-17.bmp", " 16cm x 17cm", Rect(1600, 1700)},
      {"SWF12-17.bmp", " 12cm x 17cm", Rect(1200, 1700)},
      {"SWF16-14.bmp", "16cm x 14cm", Rect(1600, 1400)},
      {"SWF41-27.bmp", " 41cm x 27cm", Rect(4100, 2700)},
      {"barudan46-43cm.bmp", " 46cm x 43cm", Rect(4600, 4300)},
  });
  switch (table) {
    case HoopTable::kTajima: return tajima;
    case HoopTable::kSwf: return swf;
    case HoopTable::kBarudan: break;
  }
  return barudan;
}

HoopTable HoopTableForMaker(std::string_view maker) {
  if (maker == "Swf") return HoopTable::kSwf;
  if (maker == "Tajima") return HoopTable::kTajima;
  return HoopTable::kBarudan;
}

const HoopRow* HoopRowFor(std::string_view maker, int index) {
  const std::vector<HoopRow>& rows = HoopRows(HoopTableForMaker(maker));
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
  return &rows[static_cast<size_t>(index)];
}

bool IsCapHoop(int index) { return index >= 1 && index <= 5; }

std::string_view HoopOutlinePicture(const HoopRow& row) {
  return row.preset ? std::string_view(row.preset->picture) : kNoHoopPicture;
}

}  // namespace tolv
