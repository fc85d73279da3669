#pragma once
// Builds small DST files record by record for the reader and writer tests.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "designs/DstCodec.h"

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
  DstFile& Raw(uint8_t b0, uint8_t b1, uint8_t b2) {
    m_bytes.insert(m_bytes.end(), {b0, b1, b2});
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

}  // namespace tolv::testing
