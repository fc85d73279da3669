#pragma once
// An enhanced metafile, the other picture format a hoop's outline may come in: its header (the
// frame that gives the picture's size, and the reference device its units are measured on) and its
// drawing records, checked once when the file is read so that playing them
// (workorders/EmfPlayer.h) can never read past them. A file that lies anywhere gives no picture.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tolv {

inline constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
inline constexpr size_t kEmfHeaderBytes = 88;

// One drawing record: its type and where its parameters lie in EnhancedMetafile::bytes.
struct EmfRecord {
  uint32_t type = 0;
  uint32_t first = 0;  // the first parameter byte, past the type and size
  uint32_t size = 0;   // parameter bytes
};

struct EnhancedMetafile {
  int32_t frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;  // 0.01 mm
  int32_t devicePixelsX = 0, devicePixelsY = 0;                          // the reference device
  int32_t deviceMillimetresX = 0, deviceMillimetresY = 0;
  uint16_t handles = 0;  // places of the object table, the picture's own place 0 among them
  std::vector<EmfRecord> records;  // the records the player draws, up to the end-of-file record
  std::vector<uint8_t> bytes;      // the file as read

  // Parameters of `r` at byte `at`; every offset the player asks for was checked on reading.
  uint32_t U32(const EmfRecord& r, uint32_t at) const {
    const uint8_t* p = bytes.data() + r.first + at;
    return p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
  }
  int32_t S32(const EmfRecord& r, uint32_t at) const { return static_cast<int32_t>(U32(r, at)); }
  int16_t S16(const EmfRecord& r, uint32_t at) const {
    const uint8_t* p = bytes.data() + r.first + at;
    return static_cast<int16_t>(p[0] | p[1] << 8);
  }
};

// Record types the player draws or keeps its object table with.
namespace emr {
inline constexpr uint32_t kHeader = 1;
inline constexpr uint32_t kPolygon = 3;
inline constexpr uint32_t kPolyline = 4;
inline constexpr uint32_t kSetWindowExtEx = 9;
inline constexpr uint32_t kSetWindowOrgEx = 10;
inline constexpr uint32_t kSetViewportExtEx = 11;
inline constexpr uint32_t kSetViewportOrgEx = 12;
inline constexpr uint32_t kEof = 14;
inline constexpr uint32_t kSetMapMode = 17;
inline constexpr uint32_t kMoveToEx = 27;
inline constexpr uint32_t kSaveDc = 33;
inline constexpr uint32_t kRestoreDc = 34;
inline constexpr uint32_t kSelectObject = 37;
inline constexpr uint32_t kCreatePen = 38;
inline constexpr uint32_t kCreateBrushIndirect = 39;
inline constexpr uint32_t kDeleteObject = 40;
inline constexpr uint32_t kEllipse = 42;
inline constexpr uint32_t kRectangle = 43;
inline constexpr uint32_t kRoundRect = 44;
inline constexpr uint32_t kArc = 45;
inline constexpr uint32_t kCreatePalette = 49;
inline constexpr uint32_t kLineTo = 54;
inline constexpr uint32_t kExtCreateFontIndirectW = 82;
inline constexpr uint32_t kPolygon16 = 86;
inline constexpr uint32_t kPolyline16 = 87;
inline constexpr uint32_t kCreateMonoBrush = 93;
inline constexpr uint32_t kCreateDibPatternBrushPt = 94;
inline constexpr uint32_t kExtCreatePen = 95;
// Objects every picture may select without making them: the high bit marks them.
inline constexpr uint32_t kStockObject = 0x80000000;
}  // namespace emr

// The picture in a whole file's bytes; nothing when the file is too short or too long, is no
// enhanced metafile, names no reference device, has a record that runs past the file or holds
// fewer parameters than it draws with, makes an object outside its table, or ends without its
// end-of-file record.
std::optional<EnhancedMetafile> ReadEnhancedMetafile(std::span<const uint8_t> file);

}  // namespace tolv
