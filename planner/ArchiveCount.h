#pragma once
// Element counts of archived lists: a 16-bit word, or 0xFFFF followed by a 32-bit count when the
// count is 0xFFFF or more.
#include <cstddef>

#include "platform/Archive.h"

namespace tolv {

inline void WriteArchiveCount(CArchive& ar, size_t count) {
  if (count < 0xFFFF) {
    ar.WriteWord(static_cast<uint16_t>(count));
  } else {
    ar.WriteWord(0xFFFF);
    ar.WriteDWord(static_cast<uint32_t>(count));
  }
}

// Throws unless the rest of the stream can hold `count` elements of at least `minElementBytes`
// each, so that a lying count never makes the reader allocate.
inline size_t ReadArchiveCount(CArchive& ar, size_t minElementBytes) {
  size_t count = ar.ReadWord();
  if (count == 0xFFFF) count = ar.ReadDWord();
  if (minElementBytes && count > ar.Remaining() / minElementBytes)
    throw CArchiveException("archive names " + std::to_string(count) +
                            " elements but holds too few bytes for them");
  return count;
}

}  // namespace tolv
