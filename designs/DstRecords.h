#pragma once
// Shared by the DST writers and the archive form: the design's records as DST triplets, and the
// 125 text bytes of a DST header.
#include <cstdint>
#include <string>
#include <vector>

#include "designs/EmbroideryDesign.h"

namespace tolv {

enum class RecordStyle {
  kJob,      // a job's file: records as they are
  kFile,     // a received design's file: a last stitch after a jump becomes a jump
  kArchive,  // the stored form: as kFile, and every colour change is a bare 00 00 C3
};

// All records of the design, without the end record. Long moves are split, and a colour change
// that carries a move keeps the move in a record of its own, so nothing is lost in any style.
// kFile and kArchive set the flag word of the last record to a jump in the design too.
std::vector<uint8_t> EncodeDesignRecords(CEmbroideryDesign& design, RecordStyle style);

// Writes offsets 0 to 124 of a DST header (label already in Windows-1252) and computes the extents.
void BuildDstHeaderText(CEmbroideryDesign& design, uint8_t* out, const std::string& labelCp1252,
                        long stitches, long colourChanges);

}  // namespace tolv
