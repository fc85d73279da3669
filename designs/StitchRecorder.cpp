#include "designs/StitchRecorder.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace tolv {
namespace {

// The record arrays never grow beyond this; a file that asks for more is not a design.
constexpr size_t kRecordCap = kMaxDesignRecords;

}  // namespace

CStitchRecorder::CStitchRecorder(CEmbroideryDesign& design, size_t expectedRecords,
                                 std::string memoryMessage, Origin origin)
    : m_design(design), m_origin(origin), m_memoryMessage(std::move(memoryMessage)) {
  m_design.m_nColorChanges = 0;
  m_design.m_nStops = 0;
  m_design.m_dThreadLength = 0;
  m_design.m_adBlockLength[0] = 0;
  m_design.m_anBlockStitches[0] = 0;
  if (!m_design.AllocateRecords(std::min(expectedRecords, kRecordCap))) {
    m_ok = false;
    m_design.m_strError = m_memoryMessage;
  }
}

bool CStitchRecorder::Grow() {
  const size_t size = m_design.m_pMoves.size();
  const size_t wanted = std::min(std::max<size_t>(size * 2, 1024), kRecordCap + kSpareRecords);
  if (wanted <= size) return false;
  try {
    m_design.m_pMoves.resize(wanted);
    m_design.m_pPositions.resize(wanted);
    m_design.m_pFlags.resize(wanted);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CStitchRecorder::Add(int dx, int dy, int flags) {
  if (!m_ok) return false;
  if (m_count + kSpareRecords >= m_design.m_pMoves.size() && !Grow()) {
    m_ok = false;
    m_design.m_strError = m_memoryMessage;
    return false;
  }
  if (m_count == 0 && m_origin == Origin::Zero) {
    m_x = m_y = 0;
  } else {
    // Moves that add up beyond any field are no design (and would overflow the positions).
    const int64_t x = int64_t{m_x} + dx, y = int64_t{m_y} - dy;
    if (x < -kMaxDesignReach || x > kMaxDesignReach || y < -kMaxDesignReach || y > kMaxDesignReach) {
      m_ok = false;
      m_design.m_strError = kDesignTooFarMessage;
      return false;
    }
    m_x = static_cast<int>(x);
    m_y = static_cast<int>(y);
  }
  m_design.m_pMoves[m_count] = {dx, dy};
  m_design.m_pPositions[m_count] = {m_x, m_y};
  m_design.m_pFlags[m_count] = flags | kFlagRecord;
  ++m_count;
  return true;
}

void CStitchRecorder::NewBlock() {
  const unsigned block = ++m_design.m_nColorChanges;
  if (block < m_design.m_adBlockLength.size()) m_design.m_adBlockLength[block] = 0;
  if (block < m_design.m_anBlockStitches.size()) m_design.m_anBlockStitches[block] = 0;
}

void CStitchRecorder::Tally(double length) {
  const unsigned block = m_design.m_nColorChanges;
  m_design.m_dThreadLength += length;
  if (block < m_design.m_adBlockLength.size()) m_design.m_adBlockLength[block] += length;
  if (block < m_design.m_anBlockStitches.size()) ++m_design.m_anBlockStitches[block];
}

unsigned CStitchRecorder::Finish() {
  // Out of memory: no design at all rather than the part that fitted.
  m_design.m_nStitches = m_ok ? static_cast<unsigned>(m_count) : 0;
  return m_design.m_nStitches;
}

int CStitchRecorder::LastFlags() const { return m_count ? m_design.m_pFlags[m_count - 1] : 0; }

void CStitchRecorder::SetLastFlags(int flags) {
  if (m_count) m_design.m_pFlags[m_count - 1] = flags;
}

}  // namespace tolv
