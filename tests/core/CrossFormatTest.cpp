// The same design saved by other programs in every format we read must come out the same size and
// with the same colour blocks as its DST.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "designs/EmbroideryDesign.h"
#include "support/TempRoot.h"

namespace tolv {
namespace {

using testing::SamplePath;

// Colour blocks that hold at least one stitch: a colour change some writers put after the last
// stitch, with only the return jumps behind it, makes no block of thread.
int StitchedBlocks(const CEmbroideryDesign& d) {
  int blocks = 0;
  bool stitchedInBlock = false;
  for (unsigned i = 0; i < d.GetStitchCount(); ++i) {
    const int flags = d.GetStitchFlags(i);
    if (flags & kFlagColorChange) {
      blocks += stitchedInBlock;
      stitchedInBlock = false;
    }
    if (!(flags & (kFlagJump | kFlagColorChange))) stitchedInBlock = true;
  }
  return blocks + stitchedInBlock;
}

struct Sample {
  const char* dst;
  const char* other;
  bool rotated;  // the machine block of this PES is turned a quarter for the hoop
};

class CrossFormatTest : public ::testing::TestWithParam<Sample> {};

TEST_P(CrossFormatTest, MatchesItsDst) {
  const Sample s = GetParam();
  testing::TempRoot root;
  CDesignBuffers buffers;
  CEmbroideryDesign reference, design;
  ASSERT_TRUE(reference.OpenFile(SamplePath(s.dst), buffers)) << reference.LastError();
  ASSERT_TRUE(design.OpenFile(SamplePath(s.other), buffers)) << design.LastError();

  const DesignSize want = reference.CalcExtents();
  const DesignSize got = design.CalcExtents();
  const int width = s.rotated ? got.cy : got.cx;
  const int height = s.rotated ? got.cx : got.cy;
  constexpr int kTolerance = 3;  // 0.3 mm
  EXPECT_NEAR(width, want.cx, kTolerance) << s.other;
  EXPECT_NEAR(height, want.cy, kTolerance) << s.other;
  EXPECT_EQ(StitchedBlocks(design), StitchedBlocks(reference)) << s.other;
  // Within a few records of the DST: formats differ only in how they write jumps and trims.
  EXPECT_NEAR(double(design.GetStitchCount()), double(reference.GetStitchCount()),
              0.05 * reference.GetStitchCount()) << s.other;
}

constexpr const char* kStar = "star/Star.DST";
constexpr const char* kShamrock = "shamrockin/shamrockin.dst";
constexpr const char* kLogo = "logo/Embroidermodder.dst";

INSTANTIATE_TEST_SUITE_P(
    Samples, CrossFormatTest,
    ::testing::Values(Sample{kStar, "star/Star.dat", false}, Sample{kStar, "star/Star.u01", false},
                      Sample{kStar, "star/Star.EXP", false}, Sample{kStar, "star/Star.ksm", false},
                      Sample{kStar, "star/Star.10O", false}, Sample{kStar, "star/Star.pes", false},
                      Sample{kStar, "star/Star.HUS", false},
                      Sample{kShamrock, "shamrockin/shamrockin.dat", false},
                      Sample{kShamrock, "shamrockin/shamrockin.exp", false},
                      Sample{kShamrock, "shamrockin/shamrockin.ksm", false},
                      Sample{kShamrock, "shamrockin/shamrockin.10o", false},
                      Sample{kShamrock, "shamrockin/shamrockin.pec", false},
                      Sample{kShamrock, "shamrockin/shamrockin.pes", false},
                      Sample{kShamrock, "shamrockin/shamrockin.hus", false},
                      Sample{kLogo, "logo/Embroidermodder.dat", false},
                      Sample{kLogo, "logo/Embroidermodder.exp", false},
                      Sample{kLogo, "logo/Embroidermodder.ksm", false},
                      Sample{kLogo, "logo/Embroidermodder.10o", false},
                      Sample{kLogo, "logo/Embroidermodder.pec", false},
                      Sample{kLogo, "logo/Embroidermodder.pes", true},
                      Sample{kLogo, "logo/Embroidermodder.hus", false}),
    [](const ::testing::TestParamInfo<Sample>& info) {
      std::string name = info.param.other;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace tolv
