#include "workorders/EnhancedMetafile.h"

#include "designs/ByteCursor.h"
#include "workorders/PlaceableWmf.h"

namespace tolv {
namespace {

constexpr size_t kSmallestEmfFile = kEmfHeaderBytes + 20;  // the header and the end record

// The parameter bytes a played record reads before any points; every other record is passed
// over.
std::optional<uint32_t> BytesDrawnWith(uint32_t type) {
  switch (type) {
    case emr::kSaveDc:
      return 0;
    case emr::kSetMapMode:
    case emr::kRestoreDc:
    case emr::kSelectObject:
    case emr::kDeleteObject:
    case emr::kCreatePalette:  // objects drawn with nothing, which still take their place
    case emr::kExtCreateFontIndirectW:
    case emr::kCreateMonoBrush:
    case emr::kCreateDibPatternBrushPt:
      return 4;
    case emr::kSetWindowExtEx:
    case emr::kSetWindowOrgEx:
    case emr::kSetViewportExtEx:
    case emr::kSetViewportOrgEx:
    case emr::kMoveToEx:
    case emr::kLineTo:
      return 8;
    case emr::kRectangle:
    case emr::kEllipse:
    case emr::kCreateBrushIndirect:  // the place, style, colour and hatch
      return 16;
    case emr::kPolygon:  // the bounds and the point count; the points follow
    case emr::kPolyline:
    case emr::kPolygon16:
    case emr::kPolyline16:
    case emr::kCreatePen:  // the place, style, width (a point) and colour
      return 20;
    case emr::kRoundRect:
      return 24;
    case emr::kArc:
      return 32;
    case emr::kExtCreatePen:  // the place, four words of the brush's bitmap, then the pen
      return 44;
    default:
      return std::nullopt;
  }
}

bool MakesObject(uint32_t type) {
  switch (type) {
    case emr::kCreatePen:
    case emr::kExtCreatePen:
    case emr::kCreateBrushIndirect:
    case emr::kCreatePalette:
    case emr::kExtCreateFontIndirectW:
    case emr::kCreateMonoBrush:
    case emr::kCreateDibPatternBrushPt:
      return true;
    default:
      return false;
  }
}

// Whether a played record holds what it draws with: its points, and an object's place within the
// table (place 0 is the picture's own).
bool HoldsItsParameters(const EnhancedMetafile& emf, const EmfRecord& r, uint32_t needed) {
  if (r.size < needed) return false;
  const bool wide = r.type == emr::kPolygon || r.type == emr::kPolyline;
  if (wide || r.type == emr::kPolygon16 || r.type == emr::kPolyline16) {
    const uint64_t points = emf.U32(r, 16);
    return needed + points * (wide ? 8 : 4) <= r.size;
  }
  if (MakesObject(r.type)) {
    const uint32_t place = emf.U32(r, 0);
    return place != 0 && place < emf.handles;
  }
  return true;
}

}  // namespace

std::optional<EnhancedMetafile> ReadEnhancedMetafile(std::span<const uint8_t> file) {
  if (file.size() < kSmallestEmfFile || file.size() > kLargestWmfFile) return std::nullopt;
  CByteCursor in(file);
  const uint32_t firstType = in.U32Le();
  const uint32_t headerSize = in.U32Le();
  if (firstType != emr::kHeader || headerSize < kEmfHeaderBytes || headerSize % 4 != 0) return std::nullopt;
  in.Skip(16);  // the bounds in the reference device's pixels, which the frame says again
  EnhancedMetafile emf;
  emf.frameLeft = static_cast<int32_t>(in.U32Le());
  emf.frameTop = static_cast<int32_t>(in.U32Le());
  emf.frameRight = static_cast<int32_t>(in.U32Le());
  emf.frameBottom = static_cast<int32_t>(in.U32Le());
  const uint32_t signature = in.U32Le();
  in.Skip(4);  // the version
  const uint32_t totalBytes = in.U32Le();
  const uint32_t totalRecords = in.U32Le();
  emf.handles = in.U16Le();
  in.Skip(2 + 12);  // reserved, the description and the palette's size
  emf.devicePixelsX = static_cast<int32_t>(in.U32Le());
  emf.devicePixelsY = static_cast<int32_t>(in.U32Le());
  emf.deviceMillimetresX = static_cast<int32_t>(in.U32Le());
  emf.deviceMillimetresY = static_cast<int32_t>(in.U32Le());
  if (!in.ok() || signature != kEmfSignature || totalBytes > file.size() || headerSize > totalBytes ||
      emf.handles == 0)
    return std::nullopt;
  // A size cannot be had without the reference device.
  if (emf.devicePixelsX <= 0 || emf.devicePixelsY <= 0 || emf.deviceMillimetresX <= 0 || emf.deviceMillimetresY <= 0)
    return std::nullopt;

  // The records, up to the end-of-file record, which must end the bytes the header counts; the
  // bytes are kept first, as the checks of each record read its parameters from them.
  emf.bytes.assign(file.begin(), file.end());
  const std::span<const uint8_t> counted = file.first(totalBytes);
  CByteCursor records(counted, headerSize);
  uint64_t seen = 1;
  bool ended = false;
  while (!records.AtEnd() && !ended) {
    const uint32_t type = records.U32Le();
    const uint32_t size = records.U32Le();
    if (!records.ok() || size < 8 || size % 4 != 0 || size - 8 > records.Remaining()) return std::nullopt;
    ++seen;
    const EmfRecord record{type, static_cast<uint32_t>(records.Pos()), size - 8};
    records.Skip(record.size);
    if (type == emr::kHeader) return std::nullopt;  // a second header
    if (type == emr::kEof) {
      ended = true;
      break;
    }
    const std::optional<uint32_t> needed = BytesDrawnWith(type);
    if (!needed) continue;
    if (!HoldsItsParameters(emf, record, *needed)) return std::nullopt;
    emf.records.push_back(record);
  }
  if (!ended || !records.AtEnd() || seen != totalRecords) return std::nullopt;
  return emf;
}

}  // namespace tolv
