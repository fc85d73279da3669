#include "support/DesignFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/FileAccess.h"
#include "support/TempRoot.h"

namespace tolv::testing {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  const FileResult r = WriteFileAtomic(path, std::span<const uint8_t>(bytes));
  ASSERT_TRUE(r.ok) << r.error;
}

std::vector<uint8_t> SampleBytes(const std::string& relative) {
  std::vector<uint8_t> bytes;
  const FileResult r = ReadFileBytes(SamplePath(relative), bytes);
  EXPECT_TRUE(r.ok) << r.error;
  return bytes;
}

std::vector<uint8_t> SentDat(const std::string& label, int stitches, bool ended) {
  std::vector<uint8_t> bytes(129, ' ');
  bytes[0] = bytes[10] = 0;
  std::copy(label.begin(), label.begin() + static_cast<long>(std::min<size_t>(label.size(), 7)), bytes.begin() + 3);
  // Records of a move of one down, none across: byte 179 (a record's dx) is zero and byte 180
  // (the next one's flags) is not, as in every DAT design the ports take.
  for (int i = 0; i < stitches; ++i) bytes.insert(bytes.end(), {0x80, 0x01, 0x00});
  if (ended) bytes.insert(bytes.end(), {0xF8, 0x00, 0x00});
  return bytes;
}

std::vector<std::pair<int, int>> MovesOf(const CEmbroideryDesign& d) {
  std::vector<std::pair<int, int>> moves;
  for (unsigned i = 0; i < d.GetStitchCount(); ++i) moves.emplace_back(d.m_pMoves[i].dx, d.m_pMoves[i].dy);
  return moves;
}

}  // namespace tolv::testing
