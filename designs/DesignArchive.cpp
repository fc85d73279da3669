// The design's stored form inside a job record: a 16-bit record count, 50 colours and the
// records as DST triplets ending in 00 00 F3.
#include <algorithm>
#include <cmath>
#include <new>

#include "designs/DstCodec.h"
#include "designs/DstRecords.h"
#include "designs/EmbroideryDesign.h"
#include "platform/Archive.h"

namespace tolv {
namespace {

constexpr int kStoredColours = 50;
constexpr size_t kMaxStoredRecords = 0xFFFF;

}  // namespace

void CEmbroideryDesign::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    std::vector<uint8_t> records = EncodeDesignRecords(*this, RecordStyle::kArchive);
    // The count is 16 bits wide: a larger design cannot be stored, and a cut count would leave
    // records in the stream that the next field would be read from.
    if (records.size() / 3 > kMaxStoredRecords) {
      m_strError = "El diseño tiene demasiadas puntadas (" + std::to_string(records.size() / 3) +
                   ") para guardarlo en el trabajo; el máximo es 65535";
      throw CArchiveException(m_strError);
    }
    ar.WriteWord(static_cast<uint16_t>(records.size() / 3));
    for (int i = 0; i < kStoredColours; ++i) ar.WriteDWord(m_colors[i]);
    ar.WriteBytes(records);
    const uint8_t end[3] = {0, 0, dst::kEndByte};
    ar.WriteBytes(end);
    return;
  }

  const size_t n = ar.ReadWord();
  ar.Require(kStoredColours * 4 + (n + 1) * 3);
  for (int i = 0; i < kStoredColours; ++i) m_colors[i] = ar.ReadDWord();
  const std::span<const uint8_t> triplets = ar.ReadSpan((n + 1) * 3);
  try {
    m_pRawBytes.assign(triplets.begin(), triplets.end());
  } catch (const std::bad_alloc&) {
    m_strError = "Error de Memoria (@Borda349)";
    throw CArchiveException(m_strError);
  }
  if (!AllocateRecords(n)) {
    m_strError = "Error de Memoria (@Borda349)";
    throw CArchiveException(m_strError);
  }

  unsigned colourChanges = 0;
  size_t block = 0;
  m_dThreadLength = 0;
  m_adBlockLength[0] = 0;
  m_anBlockStitches[0] = 0;
  int x = 0, y = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* r = &m_pRawBytes[3 * i];
    if (r[2] == dst::kColourChangeByte) {
      m_pMoves[i] = {};
      m_pFlags[i] = kFlagRecord | kFlagColorChange;
      ++colourChanges;
      ++block;
      if (block < m_adBlockLength.size()) m_adBlockLength[block] = 0;
      if (block < m_anBlockStitches.size()) m_anBlockStitches[block] = 0;
    } else {
      const StitchMove m = dst::DecodeTriplet(r[0], r[1], r[2]);
      m_pMoves[i] = m;
      m_pFlags[i] = kFlagRecord | ((r[2] & 0x83) == 0x83 ? kFlagJump : 0);
      const double length = std::sqrt(double(m.dx * m.dx + m.dy * m.dy));
      m_dThreadLength += length;
      if (block < m_adBlockLength.size()) m_adBlockLength[block] += length;
      if (block < m_anBlockStitches.size()) ++m_anBlockStitches[block];
      x += m.dx;
      y -= m.dy;
    }
    m_pPositions[i] = {x, y};
  }
  m_pPositions[n] = {x, y};
  m_pFlags[n] = kFlagRecord;
  m_nStitches = static_cast<unsigned>(n);
  // Every block table of the design holds 56 blocks; more cannot be shown or sent.
  m_nColorChanges = std::min<unsigned>(colourChanges, kMaxColorBlocks);
  m_nStops = 0;
  CalcExtents();
}

}  // namespace tolv
