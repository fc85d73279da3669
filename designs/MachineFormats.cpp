// Readers of the machine formats: DAT, U??, EXP, KSM, 10o and HUS.
//
// The files carry no label or colours here: the design keeps "N/D" and the default palette. A
// reader that cannot make a design says why in m_strError.
#include "designs/MachineFormats.h"

#include <cmath>

#include "designs/ByteCursor.h"
#include "designs/EmbroideryDesign.h"
#include "designs/HusExpand.h"
#include "designs/StitchRecorder.h"

namespace tolv {
namespace {

constexpr size_t kDatHeader = 129;  // Barudan's; the other layouts are told by their records
constexpr const char* kDatMemory = "Error de Memoria (@Borda449)";
constexpr const char* kExpMemory = "Error de Memoria (@Borda550)";
constexpr const char* kKsmMemory = "Error de Memoria (@Borda637)";
constexpr const char* k10oMemory = "Error de Memoria (@Borda719)";

double Length(int dx, int dy) { return std::sqrt(double(dx) * dx + double(dy) * dy); }
int Signed(uint8_t b) { return static_cast<int8_t>(b); }
// Sign and magnitude: bit 7 is the sign.
int SignMagnitude(uint8_t b) { return b & 0x80 ? -(b & 0x7F) : b; }

bool TooShort(CEmbroideryDesign& d, const char* format) {
  d.m_strError = std::string("El archivo ") + format + " es demasiado corto para ser un diseño";
  return false;
}

void KeepRaw(CEmbroideryDesign& d, std::span<const uint8_t> data) {
  d.m_pRawBytes.assign(data.begin(), data.end());
}

// What a decoder made: its stitch count, and whether its records reached the format's end mark
// rather than running out with the bytes (a file cut short).
struct Decoded {
  unsigned stitches = 0;
  bool reachedEnd = false;
};

// --- Barudan: a header, then records of flags, dy, dx -------------------------------------------

// DAT and U?? share the record; DAT skips 00 00 00 records where U?? ends at them.
Decoded DecodeBarudan(CEmbroideryDesign& d, std::span<const uint8_t> file, size_t header,
                      bool skipEmptyRecords) {
  if (file.size() < header) return {};
  const auto data = file.subspan(header);
  KeepRaw(d, data);
  CStitchRecorder rec(d, data.size() / 3, kDatMemory);
  bool reachedEnd = false;
  for (size_t i = 0; i + 3 <= data.size() && rec.ok(); i += 3) {
    const uint8_t f = data[i], bdy = data[i + 1], bdx = data[i + 2];
    if (skipEmptyRecords && f == 0 && bdy == 0 && bdx == 0) continue;
    if (!(f & 0x80) || (f == 0xF8 && bdy == 0 && bdx == 0)) {
      reachedEnd = true;
      break;
    }
    int dy = Signed(bdy), dx = Signed(bdx);
    if (f & 0x40) dy = -dy;
    if (f & 0x20) dx = -dx;
    int flags = f & 0x01 ? kFlagJump : 0;
    if ((f & 0x08) && dy == 0 && dx == 0) {
      rec.NewBlock();
      flags |= kFlagColorChange;
    }
    rec.Add(dx, dy, flags);
    rec.Tally(Length(dx, dy));
  }
  return {rec.Finish(), reachedEnd};
}

// True when every record from `header` on has bit 7 of its flag byte set, up to the end record
// or the end of the file, and there are at least two.
bool LooksLikeBarudan(std::span<const uint8_t> file, size_t header) {
  size_t records = 0;
  for (size_t i = header; i + 3 <= file.size(); i += 3) {
    if (file[i] == 0xF8 && file[i + 1] == 0 && file[i + 2] == 0) break;
    if (!(file[i] & 0x80)) return false;
    ++records;
  }
  return records >= 2;
}

// --- Other DAT layouts found in real files -------------------------------------------------------

// A 256-byte header, then x, y in sign and magnitude (Y up) and a control byte: 07 stitch,
// 04 and 84 move, 80 trim, 87 colour change (or, right before a trim, the last stitch), 00 end.
bool IsSunstarControl(uint8_t c) { return c == 0x07 || c == 0x04 || c == 0x84 || c == 0x80 || c == 0x87; }

// No header: y then x, both pointing the other way from a DST move, and a control byte: bit 0
// set for a stitch (clear for a move), bit 3 for a colour change, 10 for the end.
bool IsHeaderlessControl(uint8_t c) { return c == 0x00 || c == 0x01 || c == 0x08 || c == 0x09; }
constexpr uint8_t kHeaderlessEnd = 0x10;

// True when every record from `start` up to the end marker (or the end of the file) has a
// control byte of the layout, there are at least two, and one of them is the stitch control.
template <typename IsControl>
bool LooksLike(std::span<const uint8_t> file, size_t start, IsControl isControl, uint8_t end,
               uint8_t stitch) {
  size_t records = 0;
  bool stitched = false;
  for (size_t i = start; i + 3 <= file.size(); i += 3) {
    const uint8_t c = file[i + 2];
    if (c == end) break;
    if (!isControl(c)) return false;
    stitched |= c == stitch;
    ++records;
  }
  return records >= 2 && stitched;
}

Decoded DecodeSunstar(CEmbroideryDesign& d, std::span<const uint8_t> file) {
  const auto data = file.subspan(256);
  KeepRaw(d, data);
  CStitchRecorder rec(d, data.size() / 3, kDatMemory);
  bool reachedEnd = false;
  for (size_t i = 0; i + 3 <= data.size() && rec.ok(); i += 3) {
    const uint8_t c = data[i + 2];
    if (c == 0x00) {
      reachedEnd = true;
      break;
    }
    const int dx = SignMagnitude(data[i]), dy = SignMagnitude(data[i + 1]);
    int flags = 0;
    if (c == 0x04 || c == 0x84 || c == 0x80) {
      flags = kFlagJump;
    } else if (c == 0x87) {
      const bool beforeTrim = i + 6 <= data.size() && data[i + 5] == 0x80;
      if (!beforeTrim) {
        rec.NewBlock();
        flags = kFlagColorChange;
      }
    }
    rec.Add(dx, dy, flags);
    rec.Tally(Length(dx, dy));
  }
  return {rec.Finish(), reachedEnd};
}

Decoded DecodeHeaderlessDat(CEmbroideryDesign& d, std::span<const uint8_t> file) {
  KeepRaw(d, file);
  CStitchRecorder rec(d, file.size() / 3, kDatMemory);
  bool reachedEnd = false;
  for (size_t i = 0; i + 3 <= file.size() && rec.ok(); i += 3) {
    const uint8_t c = file[i + 2];
    if (c == kHeaderlessEnd) {
      reachedEnd = true;
      break;
    }
    const int dx = -Signed(file[i + 1]), dy = -Signed(file[i]);
    int flags = c & 0x01 ? 0 : kFlagJump;
    if (c & 0x08) {
      rec.NewBlock();
      flags |= kFlagColorChange;
    }
    rec.Add(dx, dy, flags);
    rec.Tally(Length(dx, dy));
  }
  return {rec.Finish(), reachedEnd};
}

// The DAT layouts, told apart by their records; Barudan's when none fits.
Decoded DecodeDat(CEmbroideryDesign& d, std::span<const uint8_t> file) {
  if (LooksLikeBarudan(file, kDatHeader)) return DecodeBarudan(d, file, kDatHeader, true);
  if (file.size() >= 256 + 6 && LooksLike(file, 256, IsSunstarControl, 0x00, 0x07)) return DecodeSunstar(d, file);
  if (LooksLike(file, 0, IsHeaderlessControl, kHeaderlessEnd, 0x01)) return DecodeHeaderlessDat(d, file);
  return DecodeBarudan(d, file, kDatHeader, true);
}

// --- KSM -----------------------------------------------------------------------------------------

// The control bits of a KSM flag byte (below the two sign bits). Writers combine them: 07 and 17
// trim, 0B and 08 end the design, 09, 18 and 19 move, 0C changes colour; 02 alone (or with the
// jump bit) also changes colour.
bool IsKsmColorChange(uint8_t f) {
  const int control = f & 0x1F;
  return (control & ~0x01) == 0x02 || control == 0x0C;
}

// --- HUS -----------------------------------------------------------------------------------------

constexpr size_t kHusHeader = 0x2A;
constexpr uint32_t kMaxHusStitches = 2'000'000;

bool HasHusMagic(std::span<const uint8_t> f) {
  const bool hus = (f[0] == 0x5B && f[1] == 0xAF) || (f[0] == 0x5D && f[1] == 0xFC);
  const bool kind = (f[2] == 0xC8 && f[3] == 0x00) || (f[2] == 0x90 && f[3] == 0x01);  // HUS, VIP
  return hus && kind;
}

}  // namespace

bool ReadDat(CEmbroideryDesign& d, std::span<const uint8_t> file) {
  if (file.size() < kDatHeader + 3) return TooShort(d, "DAT");  // not one record after the header
  return DecodeDat(d, file).stitches != 0;
}

bool DatReachesItsEnd(std::span<const uint8_t> file) {
  if (file.size() < kDatHeader + 3) return false;
  CEmbroideryDesign design;
  const Decoded decoded = DecodeDat(design, file);
  return decoded.stitches != 0 && decoded.reachedEnd;
}

bool ReadU(CEmbroideryDesign& d, std::span<const uint8_t> file) {
  if (file.size() < 256 + 3) return TooShort(d, "U??");
  return DecodeBarudan(d, file, 256, false).stitches != 0;
}

bool ReadExp(CEmbroideryDesign& d, std::span<const uint8_t> file) {
  if (file.size() < 100) return TooShort(d, "EXP");
  KeepRaw(d, file);
  CStitchRecorder rec(d, file.size() / 2, kExpMemory);
  CByteCursor in(file);
  while (in.Has(2) && rec.ok()) {
    const uint8_t a = in.U8(), b = in.U8();
    if (a != 0x80) {
      rec.Add(Signed(a), Signed(b), 0);
    } else if (b == 0x02 || b == 0x04) {
      if (!in.Has(2)) break;
      const uint8_t x = in.U8(), y = in.U8();
      if (x == 0 && y == 0) {
        rec.Add(0, 0, 0);
      } else if (x == 0x80 && (y == 0x01 || y == 0x03)) {
        rec.NewBlock();
        rec.Add(0, 0, kFlagColorChange);
      } else {
        rec.Add(Signed(x), Signed(y), kFlagJumpRecord);
      }
    } else if (b == 0x01 || b == 0x03) {
      // A colour change carries the pair after it; a writer that puts a move there still
      // moves the needle, so the move is kept.
      const int dx = in.Has(2) ? Signed(in.U8()) : 0;
      const int dy = in.Has(1) ? Signed(in.U8()) : 0;
      rec.NewBlock();
      rec.Add(dx, dy, kFlagColorChange);
    } else {
      rec.Add(-128, Signed(b), 0);
    }
  }
  return rec.Finish() != 0;
}

bool ReadKsm(CEmbroideryDesign& d, std::span<const uint8_t> file) {
  if (file.size() <= 512) return TooShort(d, "KSM");
  const auto data = file.subspan(512);
  KeepRaw(d, data);
  const size_t records = data.size() / 3;
  CStitchRecorder rec(d, records, kKsmMemory);
  // The last record of the file is its end mark and is never read.
  for (size_t r = 0; r + 1 < records && rec.ok(); ++r) {
    const uint8_t ady = data[3 * r], adx = data[3 * r + 1], f = data[3 * r + 2];
    if (ady == 0 && adx == 0 && (f & 0x9F) == 0x88) break;
    const int dy = f & 0x20 ? -(ady & 0x7F) : (ady & 0x7F);
    const int dx = f & 0x40 ? -(adx & 0x7F) : (adx & 0x7F);
    int flags = f & 0x01 ? kFlagJump : 0;
    if (IsKsmColorChange(f)) {
      rec.NewBlock();
      flags |= kFlagColorChange;
    }
    rec.Add(dx, dy, flags);
    rec.Tally(Length(dx, dy));
  }
  return rec.Finish() != 0;
}

bool Read10o(CEmbroideryDesign& d, std::span<const uint8_t> file) {
  if (file.size() < 110) return TooShort(d, "10o");
  size_t start = 0;
  while (start < file.size() && file[start] != 0x8A) ++start;
  const auto data = file.subspan(start);
  KeepRaw(d, data);
  CStitchRecorder rec(d, data.size() / 3, k10oMemory, CStitchRecorder::Origin::Zero);
  for (size_t i = 0; i + 3 <= data.size() && rec.ok(); i += 3) {
    const uint8_t f = data[i];
    if (f == 0xF8 || f == 0x91 || f == 0x87) break;
    int dy = Signed(data[i + 1]), dx = Signed(data[i + 2]);
    if (f & 0x40) dy = -dy;
    if (f & 0x20) dx = -dx;
    int flags = f & 0x10 ? kFlagJump : 0;
    if ((f & 0x05) == 0x05) {
      rec.NewBlock();
      flags |= kFlagColorChange;
    }
    rec.Add(dx, dy, flags);
    rec.Tally(Length(dx, dy));
  }
  if (rec.Empty() && start == file.size()) d.m_strError = "El archivo 10o no contiene puntadas";
  return rec.Finish() != 0;
}

// A HUS file keeps its attributes, x moves and y moves as three compressed streams, one byte
// per stitch each, at the offsets its header gives.
bool ReadHus(CEmbroideryDesign& d, std::span<const uint8_t> file) {
  if (file.size() < 100) return TooShort(d, "HUS");
  auto corrupt = [&d](const std::string& why) {
    d.m_strError = "El archivo HUS está dañado: " + why;
    return false;
  };
  if (!HasHusMagic(file)) return corrupt("no empieza como un diseño HUS");
  CByteCursor header(file, 4);
  const uint32_t stitches = header.U32Le();
  header.Seek(0x14);
  const uint32_t attrAt = header.U32Le(), xAt = header.U32Le(), yAt = header.U32Le();
  if (stitches == 0 || stitches > kMaxHusStitches) return corrupt("el número de puntadas no es válido");
  if (attrAt < kHusHeader || attrAt >= xAt || xAt >= yAt || yAt >= file.size())
    return corrupt("las secciones de puntadas quedan fuera del archivo");

  std::vector<uint8_t> attrs, xs, ys;
  std::string why;
  if (!ExpandHusStream(file.subspan(attrAt, xAt - attrAt), stitches, attrs, why) ||
      !ExpandHusStream(file.subspan(xAt, yAt - xAt), stitches, xs, why) ||
      !ExpandHusStream(file.subspan(yAt), stitches, ys, why))
    return corrupt(why);

  KeepRaw(d, file.subspan(kHusHeader));
  CStitchRecorder rec(d, stitches, kExpMemory);
  for (size_t i = 0; i < stitches && rec.ok(); ++i) {
    const uint8_t a = attrs[i];
    if (a & 0x10) break;  // the end of the design
    int flags = 0;
    if (a & 0x04) {
      rec.NewBlock();
      flags = kFlagColorChange;
    } else if (a & 0x09) {  // a move, or a trim with its move
      flags = kFlagJump;
    }
    rec.Add(Signed(xs[i]), Signed(ys[i]), flags);
  }
  return rec.Finish() != 0;
}

}  // namespace tolv
