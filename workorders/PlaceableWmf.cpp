#include "workorders/PlaceableWmf.h"

#include "designs/ByteCursor.h"

namespace tolv {
namespace {

// The parameter words a played record reads; every other record is passed over.
std::optional<uint32_t> WordsDrawnWith(uint16_t function) {
  switch (function) {
    case wmf::kSaveDc:
    case wmf::kCreatePalette:  // objects drawn with nothing, which still take their place
    case wmf::kCreatePatternBrush:
    case wmf::kDibCreatePatternBrush:
    case wmf::kCreateFontIndirect:
    case wmf::kCreateRegion:
      return 0;
    case wmf::kSelectObject:
    case wmf::kDeleteObject:
    case wmf::kRestoreDc:
    case wmf::kPolyline:  // the point count; the points follow it
    case wmf::kPolygon:
      return 1;
    case wmf::kSetWindowOrg:
    case wmf::kSetWindowExt:
    case wmf::kMoveTo:
    case wmf::kLineTo:
      return 2;
    case wmf::kCreateBrushIndirect:  // style and colour; the hatch is not drawn
      return 3;
    case wmf::kRectangle:
    case wmf::kEllipse:
      return 4;
    case wmf::kCreatePenIndirect:
      return 5;
    case wmf::kRoundRect:
      return 6;
    case wmf::kArc:
      return 8;
    default:
      return std::nullopt;
  }
}

// The records after the two headers, up to the end-of-file record (or the end of the file on a
// record's boundary); false on the first record that lies.
bool ReadRecords(CByteCursor& in, PlaceableWmf& wmf) {
  while (!in.AtEnd()) {
    if (!in.Has(6)) return false;
    const uint64_t sizeWords = in.U32Le();
    const uint16_t function = in.U16Le();
    if (sizeWords < 3 || (sizeWords - 3) * 2 > in.Remaining()) return false;
    if (function == wmf::kEof) return true;
    const uint32_t count = static_cast<uint32_t>(sizeWords - 3);
    const std::optional<uint32_t> needed = WordsDrawnWith(function);
    if (!needed) {
      in.Skip(size_t{count} * 2);
      continue;
    }
    if (*needed == 0) {
      wmf.records.push_back({function, 0, 0});
      in.Skip(size_t{count} * 2);
      continue;
    }
    WmfRecord record{function, static_cast<uint32_t>(wmf.words.size()), count};
    for (uint32_t i = 0; i < count; ++i) wmf.words.push_back(in.U16Le());
    uint64_t used = *needed;
    if ((function == wmf::kPolyline || function == wmf::kPolygon) && count >= 1) {
      const int16_t points = wmf.Signed(record, 0);
      if (points < 0) return false;
      used += 2 * uint64_t(points);
    }
    if (count < used) return false;
    wmf.records.push_back(record);
  }
  return true;
}

}  // namespace

std::optional<PlaceableWmf> ReadPlaceableWmf(std::span<const uint8_t> file) {
  if (file.size() < kSmallestWmfFile || file.size() > kLargestWmfFile) return std::nullopt;
  CByteCursor in(file);
  if (in.U32Le() != kPlaceableWmfMagic) return std::nullopt;
  in.Skip(2);  // the handle, always 0
  PlaceableWmf wmf;
  wmf.left = in.S16Le();
  wmf.top = in.S16Le();
  wmf.right = in.S16Le();
  wmf.bottom = in.S16Le();
  wmf.unitsPerInch = in.U16Le();
  if (wmf.unitsPerInch == 0) return std::nullopt;  // a size cannot be had from it
  wmf.extentX = (long{wmf.right} - wmf.left) * 2540 / wmf.unitsPerInch;
  wmf.extentY = (long{wmf.bottom} - wmf.top) * 2540 / wmf.unitsPerInch;
  // The metafile's own header: a memory or disk metafile of nine words.
  in.Seek(kPlaceableWmfHeaderBytes);
  const uint16_t type = in.U16Le();
  const uint16_t headerWords = in.U16Le();
  in.Skip(6);  // version and the size in words, which the records themselves say again
  wmf.objectSlots = in.U16Le();
  in.Skip(6);  // the largest record and a word of nothing
  if (!in.ok() || (type != 1 && type != 2) || headerWords != kWmfHeaderBytes / 2) return std::nullopt;
  if (!ReadRecords(in, wmf)) return std::nullopt;
  return wmf;
}

}  // namespace tolv
