// Truncated, empty, random and hostile files of every format: a clear failure or a design,
// never a crash or a read outside the file (the sanitizers watch).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "designs/EmbroideryDesign.h"
#include "designs/HusExpand.h"
#include "designs/PecPesFormat.h"
#include "support/DesignFiles.h"
#include "support/TempRoot.h"

namespace tolv {
namespace {

using testing::SampleBytes;
using Bytes = std::vector<uint8_t>;

struct Format {
  const char* extension;
  const char* sample;
};

class BadDesignInput : public ::testing::TestWithParam<Format> {};

TEST_P(BadDesignInput, EmptyAndTinyFilesFailWithAReason) {
  const Format f = GetParam();
  testing::TempRoot root;
  for (size_t size : {size_t{0}, size_t{1}, size_t{7}, size_t{40}}) {
    const Bytes sample = SampleBytes(f.sample);
    const std::string path = root / (std::string("tiny.") + f.extension);
    testing::WriteBytes(path, Bytes(sample.begin(), sample.begin() + static_cast<long>(size)));
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    EXPECT_FALSE(d.OpenFile(path, buffers)) << f.extension << " " << size;
    EXPECT_FALSE(d.LastError().empty()) << f.extension << " " << size;
  }
}

TEST_P(BadDesignInput, EveryTruncationIsSafe) {
  const Format f = GetParam();
  testing::TempRoot root;
  const Bytes sample = SampleBytes(f.sample);
  const std::string path = root / (std::string("cut.") + f.extension);
  for (size_t size = 0; size < sample.size(); size += 1 + sample.size() / 97) {
    testing::WriteBytes(path, Bytes(sample.begin(), sample.begin() + static_cast<long>(size)));
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    if (!d.OpenFile(path, buffers)) {
      EXPECT_FALSE(d.LastError().empty()) << f.extension << " " << size;
    }
  }
}

TEST_P(BadDesignInput, RandomAndCorruptedBytesAreSafe) {
  const Format f = GetParam();
  testing::TempRoot root;
  const std::string path = root / (std::string("noise.") + f.extension);
  std::mt19937 random(1234);
  const Bytes sample = SampleBytes(f.sample);
  for (int round = 0; round < 24; ++round) {
    Bytes file;
    if (round % 2 == 0) {
      file.resize(random() % 6000);
      for (uint8_t& b : file) b = static_cast<uint8_t>(random());
    } else {
      file = sample;  // a real file with some bytes changed, so its header still parses
      for (int k = 0; k < 1 + round; ++k) file[random() % file.size()] = static_cast<uint8_t>(random());
    }
    testing::WriteBytes(path, file);
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    const bool opened = d.OpenFile(path, buffers);
    EXPECT_EQ(opened, d.LastError().empty()) << f.extension << " round " << round;
    if (opened) {
      EXPECT_GE(d.m_pMoves.size(), d.GetStitchCount() + size_t{kSpareRecords});
    }
    EXPECT_LE(d.GetColorChangeCount(), unsigned(kMaxColorBlocks));
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, BadDesignInput,
                         ::testing::Values(Format{"dat", "star/Star.dat"}, Format{"DAT", "logo/Embroidermodder.dat"},
                                           Format{"u01", "star/Star.u01"}, Format{"exp", "star/Star.EXP"},
                                           Format{"ksm", "star/Star.ksm"}, Format{"10o", "star/Star.10O"},
                                           Format{"hus", "star/Star.HUS"}, Format{"pec", "shamrockin/shamrockin.pec"},
                                           Format{"pes", "star/Star.pes"}, Format{"jpg", "star/Star.pes"}),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           return std::string(info.param.extension) + std::to_string(info.index);
                         });

TEST(BadDesignInput, PecCountsAndOffsetsFromTheFileStayInside) {
  Bytes pes = SampleBytes("star/Star.pes");
  const size_t block = pes[8] | (pes[9] << 8) | (pes[10] << 16) | (size_t(pes[11]) << 24);
  CDesignBuffers buffers;
  for (uint32_t offset : {0u, 1u, uint32_t(pes.size() - 532), uint32_t(pes.size() - 531), uint32_t(pes.size()),
                          0x7FFFFFFFu, 0xFFFFFFFFu}) {
    Bytes file = pes;
    for (int k = 0; k < 4; ++k) file[8 + k] = static_cast<uint8_t>(offset >> (8 * k));
    CEmbroideryDesign d;
    if (!ReadPes(d, file, 0, buffers)) {
      EXPECT_FALSE(d.LastError().empty()) << offset;
    }
  }
  // Every colour count, and a base past the end.
  for (int count = 0; count < 256; ++count) {
    Bytes file = pes;
    file[block + 48] = static_cast<uint8_t>(count);
    CEmbroideryDesign d;
    EXPECT_TRUE(ReadPes(d, file, 0, buffers));
  }
  CEmbroideryDesign d;
  EXPECT_FALSE(ReadPes(d, pes, pes.size() + 10, buffers));
  EXPECT_FALSE(ReadPes(d, pes, pes.size() - 4, buffers));
}

// Moves that keep going one way add up beyond any field: refused alike by every reader, before
// the positions could overflow.
TEST(BadDesignInput, MovesReachingBeyondAnyFieldAreRefused) {
  testing::TempRoot root;
  Bytes exp;  // pairs of (127, 0)
  for (int i = 0; i < kMaxDesignReach / 127 + 2; ++i) exp.insert(exp.end(), {0x7F, 0x00});
  Bytes pec(540, 0);  // long X moves of 2047, short Y of 0
  std::copy_n("#PEC0001LA:far", 14, pec.begin());
  for (int i = 0; i < kMaxDesignReach / 2047 + 2; ++i) pec.insert(pec.end(), {0x87, 0xFF, 0x00});
  pec.insert(pec.end(), {0xFF, 0x00});
  Bytes dst(512, ' ');  // records of (+121, 0)
  for (int i = 0; i < kMaxDesignReach / 121 + 2; ++i) dst.insert(dst.end(), {0x05, 0x05, 0x07});
  dst.insert(dst.end(), {0x00, 0x00, 0xF3});
  for (const auto& [ext, bytes] : {std::pair{"exp", &exp}, std::pair{"pec", &pec}, std::pair{"dst", &dst}}) {
    const std::string path = root / (std::string("far.") + ext);
    testing::WriteBytes(path, *bytes);
    CEmbroideryDesign d;
    CDesignBuffers buffers;
    EXPECT_FALSE(d.OpenFile(path, buffers)) << ext;
    EXPECT_EQ(d.LastError(), kDesignTooFarMessage) << ext;
  }
  // Half as far is still a design.
  exp.resize(exp.size() / 2);
  const std::string path = root / "half.exp";
  testing::WriteBytes(path, exp);
  CEmbroideryDesign d;
  CDesignBuffers buffers;
  EXPECT_TRUE(d.OpenFile(path, buffers)) << d.LastError();
}

TEST(BadDesignInput, HusStreamsOfNoise) {
  std::mt19937 random(99);
  for (int round = 0; round < 200; ++round) {
    Bytes packed(random() % 400);
    for (uint8_t& b : packed) b = static_cast<uint8_t>(random());
    Bytes out;
    std::string error;
    if (!ExpandHusStream(packed, 1 + random() % 5000, out, error)) {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
}  // namespace tolv
