#pragma once
// A placeable metafile, the picture format of the hoop outlines in the images folder: its header
// (the bounding box and resolution that give the picture's size) and its drawing records, checked
// once when the file is read so that playing them (workorders/WmfPlayer.h) can never read past
// them. A file that lies anywhere gives no picture at all.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolv {

inline constexpr uint32_t kPlaceableWmfMagic = 0x9AC6CDD7;
inline constexpr size_t kPlaceableWmfHeaderBytes = 22;
inline constexpr size_t kWmfHeaderBytes = 18;
inline constexpr size_t kSmallestWmfFile = 32;
inline constexpr size_t kLargestWmfFile = 2000000;

// One drawing record: its function number and its parameter words, as the file stores them.
struct WmfRecord {
  uint16_t function = 0;
  uint32_t firstWord = 0;  // index into PlaceableWmf::words
  uint32_t wordCount = 0;
};

struct PlaceableWmf {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  uint16_t unitsPerInch = 0;
  long extentX = 0;  // 0.01 mm
  long extentY = 0;
  uint16_t objectSlots = 0;  // how many pens, brushes and other objects may exist at once
  std::vector<WmfRecord> records;  // up to the end-of-file record
  std::vector<uint16_t> words;     // the parameters of every record, one after the other

  // Parameter `i` of `r`, signed or not; every index the player asks for was checked on reading.
  int16_t Signed(const WmfRecord& r, uint32_t i) const { return static_cast<int16_t>(words[r.firstWord + i]); }
  uint16_t Unsigned(const WmfRecord& r, uint32_t i) const { return words[r.firstWord + i]; }
};

// Record functions the player draws (their numbers carry the parameter count in the high byte).
namespace wmf {
inline constexpr uint16_t kEof = 0x0000;
inline constexpr uint16_t kSaveDc = 0x001E;
inline constexpr uint16_t kRestoreDc = 0x0127;
inline constexpr uint16_t kSetWindowOrg = 0x020B;
inline constexpr uint16_t kSetWindowExt = 0x020C;
inline constexpr uint16_t kMoveTo = 0x0214;
inline constexpr uint16_t kLineTo = 0x0213;
inline constexpr uint16_t kPolyline = 0x0325;
inline constexpr uint16_t kPolygon = 0x0324;
inline constexpr uint16_t kRectangle = 0x041B;
inline constexpr uint16_t kRoundRect = 0x061C;
inline constexpr uint16_t kEllipse = 0x0418;
inline constexpr uint16_t kArc = 0x0817;
inline constexpr uint16_t kCreatePenIndirect = 0x02FA;
inline constexpr uint16_t kCreateBrushIndirect = 0x02FC;
inline constexpr uint16_t kSelectObject = 0x012D;
inline constexpr uint16_t kDeleteObject = 0x01F0;
// Objects the player does not draw with, which still take their place in the object table.
inline constexpr uint16_t kCreatePalette = 0x00F7;
inline constexpr uint16_t kCreatePatternBrush = 0x01F9;
inline constexpr uint16_t kDibCreatePatternBrush = 0x0142;
inline constexpr uint16_t kCreateFontIndirect = 0x02FB;
inline constexpr uint16_t kCreateRegion = 0x06FF;
}  // namespace wmf

// The picture in a whole file's bytes; nothing when the file is too short or too long, is no
// placeable metafile, names no resolution, or has a record that runs past the file or holds fewer
// parameters than it draws with.
std::optional<PlaceableWmf> ReadPlaceableWmf(std::span<const uint8_t> file);

}  // namespace tolv
