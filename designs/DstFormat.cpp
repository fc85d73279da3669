// Tajima DST: the reader and the recount of stops.
#include "designs/DstFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "designs/DstCodec.h"
#include "designs/EmbroideryDesign.h"
#include "platform/Cp1252.h"

namespace tolv {
namespace {

constexpr size_t kMinRawSize = 600;
constexpr size_t kMaxRawSize = 900000;
using dst::kCodeAreaStart;
using dst::kCodeLength;
constexpr const char* kMemoryError = "Error de Memoria (@Borda349)";

bool IsSmallAtoH(char c) { return c >= 'a' && c <= 'h'; }

// A block followed by the same letter in capitals is the second half of a chenille pair: one
// thread in two stitch types.
bool StartsChenillePair(const CDesignBuffers& buffers, size_t block) {
  const size_t next = kCodeLength * (block + 1);
  if (next >= buffers.m_szColorCodes.size()) return false;
  const char here = buffers.m_szColorCodes[kCodeLength * block];
  return IsSmallAtoH(here) && buffers.m_szColorCodes[next] == here - 'a' + 'A';
}

void SetBlockStop(CDesignBuffers& buffers, size_t block, int value) {
  if (block < buffers.m_abBlockIsStop.size()) buffers.m_abBlockIsStop[block] = value;
}

// The "CO:" field: three characters read as a number the way the machines' software does.
int ParseHeaderNumber(const uint8_t* text, size_t length) {
  size_t i = 0;
  while (i < length && text[i] == ' ') ++i;
  int value = 0;
  for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

std::string ShortFileMessage(const std::string& path) {
  return "El archivo no es un DST: tiene menos de 512 bytes: \"" + path + "\"";
}

std::string EdrPathFor(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".edr";
  return path.substr(0, dot + 1) + "edr";
}

}  // namespace

StitchMove CEmbroideryDesign::DecodeDstTriplet(const uint8_t* triplet) {
  return dst::DecodeTriplet(triplet[0], triplet[1], triplet[2]);
}

bool ReadDst(CEmbroideryDesign& d, std::span<const uint8_t> file, size_t base, CDesignBuffers& buffers) {
  d.m_strError.clear();
  if (base > file.size() || file.size() - base < dst::kHeaderSize) {
    d.m_nStitches = 0;
    d.m_nColorChanges = d.m_nStops = 0;
    d.m_strError = ShortFileMessage(d.m_strPath);
    return false;
  }
  const uint8_t* header = file.data() + base;

  // The label: 16 characters after "LA:".
  size_t labelLength = 0;
  while (labelLength < dst::kLabelLength && header[3 + labelLength] != 0 && header[3 + labelLength] != '\r') ++labelLength;
  d.m_szLabel = Cp1252ToUtf8({reinterpret_cast<const char*>(header + 3), labelLength});

  const int colourCount = std::min(ParseHeaderNumber(header + 34, 3), dst::kHeaderColours);
  const bool colourAreaPresent = header[489] != ' ' || header[490] != ' ' || header[491] != ' ';

  // Thread codes of the program area, five characters per block.
  for (int code = 0; code < dst::kCodeBlocks; ++code) {
    const uint8_t* text = header + kCodeAreaStart + kCodeLength * code;
    std::memcpy(&buffers.m_szColorCodes[kCodeLength * code], text, kCodeLength);
    d.m_strColorCodes[code] = Cp1252ToUtf8({reinterpret_cast<const char*>(text), kCodeLength});
  }
  // Colour bytes, in the order the colour table below reads them.
  d.m_abHeaderColors.fill(0);
  std::memcpy(&d.m_abHeaderColors[0], header + 489, 23);
  d.m_abHeaderColors[23] = header[488];
  std::memcpy(&d.m_abHeaderColors[24], header + 401, 87);
  if (colourCount > 30) std::memcpy(&d.m_abHeaderColors[111], header + 331, 60);

  d.LoadColorCodeFile(d.m_strPath, buffers);

  d.m_nStitches = DecodeDst(d, file, base, buffers);
  d.m_nColorChanges -= std::min(d.m_nStops, d.m_nColorChanges);

  if (!d.ReadEdrFile(EdrPathFor(d.m_strPath), buffers) && colourAreaPresent) {
    // Colours 36 to 55 are in the header only when it announces more than 30 colours.
    const int colours = colourCount > 30 ? dst::kHeaderColours : 36;
    for (int k = 0; k < colours; ++k) {
      const uint8_t* e = &d.m_abHeaderColors[3 * k + 3];
      d.m_colors[k] = MakeRgb(4 * e[0], 4 * e[1], 4 * e[2]);
    }
  }
  d.m_crBackground = MakeRgb(4 * d.m_abHeaderColors[0], 4 * d.m_abHeaderColors[1], 4 * d.m_abHeaderColors[2]);
  if (d.m_nStitches == 0 && d.m_strError.empty())
    d.m_strError = "El archivo DST no tiene puntadas: \"" + d.m_strPath + "\"";
  return d.m_nStitches != 0;
}

unsigned DecodeDst(CEmbroideryDesign& d, std::span<const uint8_t> file, size_t base, CDesignBuffers& buffers) {
  if (base > file.size() || file.size() - base < dst::kHeaderSize) {
    d.m_strError = ShortFileMessage(d.m_strPath);
    return 0;
  }
  d.m_nColorChanges = 0;
  d.m_nStops = 0;
  const size_t rawSize = file.size() - base + 3;
  if (rawSize < kMinRawSize || rawSize > kMaxRawSize) {
    d.m_strError = rawSize < kMinRawSize ? "El archivo DST es demasiado corto: \"" + d.m_strPath + "\""
                                       : "El archivo DST es demasiado grande: \"" + d.m_strPath + "\"";
    return 0;
  }
  const std::span<const uint8_t> body = file.subspan(base + dst::kHeaderSize);
  const size_t records = body.size() / 3;
  try {
    d.m_pRawBytes.assign(body.begin(), body.end());
  } catch (const std::bad_alloc&) {
    d.m_strError = kMemoryError;
    return 0;
  }
  if (!d.AllocateRecords(records)) {
    d.m_strError = kMemoryError;
    return 0;
  }

  // The table is rebuilt for this design: a block counts as a stop only once this file says so.
  buffers.m_abBlockIsStop.fill(0);
  d.m_dThreadLength = 0;
  d.m_adBlockLength[0] = 0;
  d.m_anBlockStitches[0] = 0;
  size_t block = 0;
  bool blockIsStop = false;  // the current block's table entry
  auto startBlock = [&](bool isStop) {
    ++block;
    blockIsStop = isStop;
  };

  const uint8_t* raw = d.m_pRawBytes.data();
  StitchMove* moves = d.m_pMoves.data();
  StitchPos* positions = d.m_pPositions.data();
  int* flags = d.m_pFlags.data();
  int x = 0, y = 0;
  double total = 0;
  double blockLength = 0;
  int blockStitches = 0;
  auto closeBlockTotals = [&] {
    if (block < d.m_adBlockLength.size()) d.m_adBlockLength[block] = blockLength;
    if (block < d.m_anBlockStitches.size()) d.m_anBlockStitches[block] = blockStitches;
    blockLength = 0;
    blockStitches = 0;
  };

  for (size_t i = 0; i < records; ++i) {
    const uint8_t* r = raw + 3 * i;
    const uint8_t b2 = r[2];
    const StitchMove move = dst::DecodeTriplet(r[0], r[1], b2);
    int flag = kFlagRecord;
    if (b2 & dst::kColourBit) {
      if (dst::IsEnd(b2)) {
        moves[i] = {};
        positions[i] = {x, y};
        flags[i] = kFlagRecord;
        closeBlockTotals();
        d.m_dThreadLength = total;
        return static_cast<unsigned>(i);
      }
      const bool moving = move.dx != 0 || move.dy != 0;
      if ((b2 & 0xD0) == 0xD0 && (b2 & 0xDB) != 0xDB && moving && d.m_nColorChanges != 0) {
        flag |= kFlagStop;
        SetBlockStop(buffers, block, 1);
        ++d.m_nStops;
        ++d.m_nColorChanges;
        closeBlockTotals();
        startBlock(false);
      } else if ((b2 & 0xC0) == 0xC0 && moving) {
        flag |= kFlagColorChange;
        SetBlockStop(buffers, block, 0);
        ++d.m_nColorChanges;
        closeBlockTotals();
        startBlock(false);
      } else if ((b2 & 0xC0) == 0xC0) {
        flag |= kFlagColorChange;
        SetBlockStop(buffers, block, 0);
        if (i > 0 && r[-3] == 0 && r[-2] == 0 && (r[-1] & 0xC3) == 0xC3) {
          flag |= kFlagStop;
          ++d.m_nStops;
          SetBlockStop(buffers, block, 1);
        }
        const bool chenille = StartsChenillePair(buffers, block);
        if (chenille) {
          SetBlockStop(buffers, block + 1, 1);
          ++d.m_nStops;
        }
        ++d.m_nColorChanges;
        closeBlockTotals();
        startBlock(chenille);
        moves[i] = {};
        positions[i] = {x, y};
        flags[i] = flag;
        continue;
      }
    }
    // A stitch (or the first stitch of a block the record itself began).
    if ((b2 & 0x83) == 0x83) flag |= kFlagJump;
    if (!blockIsStop) {
      const double length = (std::sqrt(double(move.dx * move.dx + move.dy * move.dy)) + 1) * 2.15;
      total += length;
      blockLength += length;
    }
    ++blockStitches;
    x += move.dx;
    y -= move.dy;
    moves[i] = move;
    positions[i] = {x, y};
    flags[i] = flag;
  }
  // No end record: the design ends with the last whole record.
  closeBlockTotals();
  if (block + 1 < d.m_adBlockLength.size()) d.m_adBlockLength[block + 1] = 0;
  if (block + 1 < d.m_anBlockStitches.size()) d.m_anBlockStitches[block + 1] = 0;
  moves[records] = {};
  positions[records] = {x, y};
  flags[records] = kFlagRecord;
  d.m_dThreadLength = total;
  return static_cast<unsigned>(records);
}

void CEmbroideryDesign::MarkStops(CDesignBuffers& buffers) {
  if (m_nStitches == 0) return;
  buffers.m_abBlockIsStop.fill(0);
  m_nColorChanges = 0;
  m_nStops = 0;
  if (m_nStitches < 2) return;
  const size_t records = std::min<size_t>(m_nStitches, m_pRawBytes.size() / 3);
  for (size_t i = 1; i < records; ++i) {
    const uint8_t* r = &m_pRawBytes[3 * i];
    const uint8_t b2 = r[2];
    if (dst::IsEnd(b2)) break;
    const bool moving = r[0] != 0 || r[1] != 0;
    const size_t block = m_nColorChanges;
    if ((b2 & 0xD0) == 0xD0 && (b2 & 0xDB) != 0xDB && moving && m_nColorChanges > 0) {
      SetBlockStop(buffers, block, 1);
      ++m_nStops;
      ++m_nColorChanges;
    } else if ((b2 & 0xC0) == 0xC0 && moving) {
      SetBlockStop(buffers, block, 0);
      ++m_nColorChanges;
    } else if ((b2 & 0xC0) == 0xC0) {
      const uint8_t* previous = r - 3;
      const bool stop = (previous[2] & 0xC0) == 0xC0 && previous[0] == 0 && previous[1] == 0;
      SetBlockStop(buffers, block, stop ? 1 : 0);
      if (stop) ++m_nStops;
      if (StartsChenillePair(buffers, block)) {
        SetBlockStop(buffers, block + 1, 1);
        ++m_nStops;
      }
      ++m_nColorChanges;
    }
  }
}

bool DstReachesItsEnd(std::span<const uint8_t> file) {
  for (size_t i = dst::kHeaderSize; i + 3 <= file.size(); i += 3)
    if (dst::IsEnd(file[i + 2])) return true;
  return false;
}

}  // namespace tolv
