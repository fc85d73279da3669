#include "support/DesignFiles.h"

#include <gtest/gtest.h>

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

std::vector<std::pair<int, int>> MovesOf(const CEmbroideryDesign& d) {
  std::vector<std::pair<int, int>> moves;
  for (unsigned i = 0; i < d.GetStitchCount(); ++i) moves.emplace_back(d.m_pMoves[i].dx, d.m_pMoves[i].dy);
  return moves;
}

}  // namespace tolv::testing
