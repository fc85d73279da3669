#pragma once
// Builds small DST files record by record for the reader and writer tests.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "designs/DstCodec.h"
#include "designs/EmbroideryDesign.h"

namespace tolv::testing {

class DstFile {
 public:
  // A header of blanks with the label and the "CO:" field filled in.
  explicit DstFile(const std::string& label = "TEST", int colourCount = 0) : m_bytes(512, ' ') {
    char text[32];
    std::snprintf(text, sizeof text, "LA:%-16s\r", label.c_str());
    std::memcpy(m_bytes.data(), text, 20);
    std::snprintf(text, sizeof text, "CO:%3d\r", colourCount);
    std::memcpy(m_bytes.data() + 31, text, 7);
  }
  DstFile& Stitch(int dx, int dy) { return Add(dx, dy, false, false); }
  DstFile& Jump(int dx, int dy) { return Add(dx, dy, true, false); }
  DstFile& Change() { return Raw(0, 0, 0xC3); }
  DstFile& End() { return Raw(0, 0, 0xF3); }
  DstFile& Add(int dx, int dy, bool jump, bool colourBit) {
    dst::AppendRecord(m_bytes, dx, dy, jump, colourBit);
    return *this;
  }
  DstFile& Raw(uint8_t b0, uint8_t b1, uint8_t b2) { return Append({b0, b1, b2}); }
  DstFile& Append(std::initializer_list<uint8_t> bytes) {
    m_bytes.insert(m_bytes.end(), bytes);
    return *this;
  }
  // Plain stitches until the file holds `records` records (the reader wants 600 bytes or more).
  DstFile& PadTo(size_t records, int dx = 1, int dy = 0) {
    while (Records() < records) Stitch(dx, dy);
    return *this;
  }
  size_t Records() const { return (m_bytes.size() - 512) / 3; }
  uint8_t& HeaderByte(size_t at) { return m_bytes[at]; }
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
};

struct Record {
  int dx, dy, flags;
};

// Gives the design exactly these records, their positions and their colour-change count.
inline void FillDesign(CEmbroideryDesign& d, const std::vector<Record>& records) {
  d.AllocateRecords(records.size());
  d.m_nColorChanges = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    d.m_pMoves[i] = {records[i].dx, records[i].dy};
    d.m_pFlags[i] = records[i].flags;
    if (records[i].flags & kFlagColorChange) ++d.m_nColorChanges;
  }
  d.m_nStitches = static_cast<unsigned>(records.size());
  d.RecomputePositions();
}

}  // namespace tolv::testing
