// Readers of Brother PES and PEC, and of a JPEG image with a design appended. PES and PEC share
// the PEC block: a label, the palette index of each colour and the stitch data.
#include "designs/PecPesFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "designs/ByteCursor.h"
#include "designs/DstFormat.h"
#include "designs/EmbroideryDesign.h"
#include "designs/PecPalette.h"
#include "designs/StitchRecorder.h"
#include "platform/Cp1252.h"

namespace tolv {
namespace {

constexpr size_t kPecLabelAt = 3;
constexpr size_t kPecLabelKept = 10;
constexpr size_t kPecColorCountAt = 48;
constexpr size_t kPecStitchesAt = 532;
constexpr size_t kPecFileBlockAt = 8;  // after the magic "#PEC0001"
constexpr size_t kJpegGap = 4096;      // bytes between the picture's end and the design
constexpr const char* kPecMemory = "error creando los arreglos: control_p";

// A coordinate of the stitch data: one byte of 7 bits, or two bytes of 12 bits when the first
// has bit 7 set (a long move).
struct PecCoordinate {
  int value = 0;
  bool isLong = false;
};

bool ReadPecCoordinate(CByteCursor& in, PecCoordinate& out) {
  if (!in.Has(1)) return false;
  const uint8_t first = in.U8();
  if (first & 0x80) {
    if (!in.Has(1)) return false;
    int v = ((first & 0x0F) << 8) | in.U8();
    if (v & 0x800) v -= 4096;
    out = {v, true};
  } else {
    out = {first & 0x40 ? first - 128 : first, false};
  }
  return true;
}

// Splits a long move into jumps short enough for one DST record each (at most 120 units). The
// remainder of the division goes one unit at a time to the last steps.
void SplitLongMove(CStitchRecorder& rec, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  const int longest = std::max(std::abs(dx), std::abs(dy));
  const int steps = longest / 120 + 1;
  const int sx = dx / steps, sy = dy / steps;
  const int rx = dx - sx * steps, ry = dy - sy * steps;
  for (int k = 0; k < steps; ++k) {
    const int mx = sx + (k >= steps - std::abs(rx) ? (rx > 0 ? 1 : -1) : 0);
    const int my = sy + (k >= steps - std::abs(ry) ? (ry > 0 ? 1 : -1) : 0);
    rec.Add(mx, my, kFlagJumpRecord);
    rec.Tally(std::sqrt(double(mx) * mx + double(my) * my));
  }
}

// Decodes the stitch data that starts at the beginning of `data`; returns the record count.
unsigned DecodePec(CEmbroideryDesign& d, std::span<const uint8_t> data) {
  d.m_pRawBytes.assign(data.begin(), data.end());
  CStitchRecorder rec(d, data.size() / 2 + 16, kPecMemory);
  CByteCursor in(data);
  bool ended = false;
  while (in.Has(2) && rec.ok()) {
    if (in.Peek() == 0xFF && in.Peek(1) == 0x00) {
      ended = true;
      break;
    }
    if (in.Peek() == 0xFE && in.Peek(1) == 0xB0) {
      in.Skip(std::min<size_t>(3, in.Remaining()));
      rec.NewBlock();
      rec.Add(0, 0, kFlagColorChange);
      continue;
    }
    PecCoordinate x, y;
    if (!ReadPecCoordinate(in, x) || !ReadPecCoordinate(in, y)) break;
    if (x.isLong || y.isLong) {
      SplitLongMove(rec, x.value, -y.value);
    } else {
      rec.Add(x.value, -y.value, 0);
      rec.Tally(std::sqrt(double(x.value) * x.value + double(y.value) * y.value));
    }
  }
  if (!ended) {
    const size_t next = d.m_nColorChanges + size_t{1};
    if (next < d.m_adBlockLength.size()) d.m_adBlockLength[next] = 0;
    if (next < d.m_anBlockStitches.size()) d.m_anBlockStitches[next] = 0;
  }
  return rec.Finish();
}

// Reads the PEC block at `block` (the caller has checked that its stitch data starts inside the
// file): label, colours, stitches.
bool ReadPecBlock(CEmbroideryDesign& d, std::span<const uint8_t> file, size_t block, size_t stitchesAt) {
  std::string label(reinterpret_cast<const char*>(file.data() + block + kPecLabelAt), kPecLabelKept);
  label = label.substr(0, label.find('\0'));
  label.erase(label.find_last_not_of(" \r") + 1);
  d.m_szLabel = Cp1252ToUtf8(label);

  const int colors = static_cast<int8_t>(file[block + kPecColorCountAt]) + 1;
  for (int i = 1; i <= colors && i <= kMaxColors; ++i) {
    const Rgb c = ThreadToRgb(PecIndexToThread(file[block + kPecColorCountAt + static_cast<size_t>(i)]));
    d.m_colors[static_cast<size_t>(i - 1)] = MakeRgb(c.red, c.green, c.blue);
  }
  if (DecodePec(d, file.subspan(stitchesAt)) != 0) return true;
  if (d.m_strError.empty()) d.m_strError = "El bloque PEC no contiene puntadas";
  return false;
}

// The position just after the picture's end marker, found by walking the JPEG's segments (so a
// thumbnail inside the picture does not end it early); 0 when the bytes are not such a picture.
size_t FindJpegEnd(std::span<const uint8_t> file) {
  CByteCursor in(file);
  if (in.U8() != 0xFF || in.U8() != 0xD8) return 0;
  while (in.ok() && !in.AtEnd()) {
    if (in.U8() != 0xFF) return 0;
    uint8_t marker = in.U8();
    while (marker == 0xFF && in.ok()) marker = in.U8();
    if (!in.ok()) return 0;
    if (marker == 0xD9) return in.Pos();
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    const uint16_t hi = in.U8();
    const uint16_t length = static_cast<uint16_t>((hi << 8) | in.U8());
    if (length < 2 || !in.Skip(length - 2u)) return 0;
    if (marker != 0xDA) continue;
    // Entropy-coded data: a marker is an FF not followed by 00 or a restart marker.
    while (in.Has(2) && !(in.Peek() == 0xFF && in.Peek(1) != 0x00 &&
                          !(in.Peek(1) >= 0xD0 && in.Peek(1) <= 0xD7)))
      in.Skip(1);
    if (!in.Has(2)) return 0;
  }
  return 0;
}

// The older way of finding the end: the first FF D9 from three quarters of the file on.
size_t ScanForJpegEnd(std::span<const uint8_t> file) {
  for (size_t i = file.size() / 4 * 3; i + 1 < file.size(); ++i) {
    if (file[i] != 0xFF) continue;
    if (file[i + 1] == 0xD9) return i + 2;
    ++i;  // the byte after FF was read and is not looked at again
  }
  return 0;
}

}  // namespace

bool ReadPes(CEmbroideryDesign& d, std::span<const uint8_t> file, size_t base, CDesignBuffers&) {
  if (base > file.size() || file.size() - base < 12) {
    d.m_strError = "El archivo PES es demasiado corto";
    return false;
  }
  CByteCursor header(file, base + 8);
  const uint32_t offset = header.U32Le();
  const size_t room = file.size() - base;
  if (offset > room || room - offset < kPecStitchesAt) {
    d.m_strError = "El archivo PES está dañado: su bloque PEC queda fuera del archivo";
    return false;
  }
  const size_t block = base + offset;
  return ReadPecBlock(d, file, block, block + kPecStitchesAt);
}

bool ReadPec(CEmbroideryDesign& d, std::span<const uint8_t> file) {
  if (file.size() < kPecFileBlockAt + kPecStitchesAt) {
    d.m_strError = "El archivo PEC es demasiado corto";
    return false;
  }
  // Bytes 522 to 539 (the thumbnail's header) are skipped: the stitches follow them.
  return ReadPecBlock(d, file, kPecFileBlockAt, kPecFileBlockAt + kPecStitchesAt);
}

bool ReadJpgWrapped(CEmbroideryDesign& d, std::span<const uint8_t> file, CDesignBuffers& buffers) {
  auto designAt = [&](size_t end) -> size_t {
    if (end == 0 || end > file.size() || file.size() - end < kJpegGap + 16) return 0;
    const uint8_t* tag = file.data() + end + kJpegGap;
    return std::memcmp(tag, "#PE", 3) == 0 || std::memcmp(tag, "LA:", 3) == 0 ? end + kJpegGap : 0;
  };
  size_t base = designAt(FindJpegEnd(file));
  if (base == 0) base = designAt(ScanForJpegEnd(file));
  if (base == 0) {
    d.m_strError = "La imagen JPEG no lleva un diseño PES o DST detrás";
    return false;
  }
  if (file[base] == '#') return ReadPes(d, file, base, buffers);
  return ReadDst(d, file, base, buffers);
}

}  // namespace tolv
