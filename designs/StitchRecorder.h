#pragma once
// Appends stitch records to a design while a reader walks its file: the move, the flag word, the
// position that follows, and the thread length and stitch count of the current colour block. The
// record arrays grow as needed, so no file, however hostile, can write past them; the per-block
// tables are fixed and blocks beyond them are simply not tallied.
#include <cstddef>
#include <string>

#include "designs/EmbroideryDesign.h"

namespace tolv {

class CStitchRecorder {
 public:
  enum class Origin {
    FirstMove,  // position 0 is the first move (with dy negated)
    Zero,       // position 0 is the origin itself
  };

  // Starts a fresh design: no records, no colour changes or stops, no thread length.
  // `memoryMessage` is what the user sees when the records cannot be allocated.
  CStitchRecorder(CEmbroideryDesign& design, size_t expectedRecords, std::string memoryMessage,
                  Origin origin = Origin::FirstMove);

  bool ok() const { return m_ok; }
  size_t Count() const { return m_count; }
  bool Empty() const { return m_count == 0; }

  // Appends one record (flag 0x80 is always set). False when no room could be made or the
  // moves reach too far; the design's error then says so.
  bool Add(int dx, int dy, int flags);
  // A colour change: the next block starts with no length and no stitches.
  void NewBlock();
  // Adds `length` to the design's and the current block's thread length and counts a stitch.
  void Tally(double length);
  // Stores the record count in the design and returns it (0 when memory ran out).
  unsigned Finish();

  int LastFlags() const;
  void SetLastFlags(int flags);

 private:
  bool Grow();

  CEmbroideryDesign& m_design;
  size_t m_count = 0;
  bool m_ok = true;
  Origin m_origin;
  std::string m_memoryMessage;
  int m_x = 0, m_y = 0;
};

}  // namespace tolv
