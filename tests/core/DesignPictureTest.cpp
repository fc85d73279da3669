// The picture beside a design: which file it is, what a file that is no bitmap gives, and that
// the user hears of such a file once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileAccess.h"
#include "support/TempRoot.h"
#include "workorders/DesignPicture.h"

using namespace tolv;

namespace {

// A 2 x 2 bitmap of the test's own.
void WriteBitmap(const std::string& path) {
  CDib dib;
  const std::vector<uint8_t> rgb(2 * 2 * 3, 120);
  ASSERT_TRUE(dib.CreateFromRgb(2, 2, rgb));
  ASSERT_TRUE(dib.Write(path));
}

// Bytes that begin "BA" where a bitmap begins "BM".
void WriteNoBitmap(const std::string& path, size_t size = 64) {
  std::string bytes(size, '\0');
  bytes[0] = 'B', bytes[1] = 'A';
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view(bytes)));
}

class DesignPictureTest : public ::testing::Test {
 protected:
  tolv::testing::TempRoot root;
  std::string design = root / "ROSA.DST";
};

}  // namespace

TEST_F(DesignPictureTest, ABitmapBesideTheDesignIsItsPicture) {
  WriteBitmap(root / "ROSA.bmp");
  const DesignPicture picture = ReadDesignPicture(design);
  EXPECT_EQ(picture.path, root / "ROSA.bmp");
  EXPECT_FALSE(picture.image.IsEmpty());
  EXPECT_EQ(picture.problem, "");
}

TEST_F(DesignPictureTest, TheDgtStandsInOnlyForAMissingBmp) {
  WriteBitmap(root / "ROSA.DGT");
  EXPECT_EQ(ReadDesignPicture(design).path, root / "ROSA.DGT");
  EXPECT_FALSE(ReadDesignPicture(design).image.IsEmpty());
  // A "bmp" that is no bitmap is the picture all the same: it is said, and the DGT is not shown.
  WriteNoBitmap(root / "ROSA.bmp");
  const DesignPicture picture = ReadDesignPicture(design);
  EXPECT_EQ(picture.path, root / "ROSA.bmp");
  EXPECT_TRUE(picture.image.IsEmpty());
  EXPECT_EQ(picture.problem, "Invalid bitmap file\n" + root / "ROSA.bmp");
}

TEST_F(DesignPictureTest, ADesignWithoutPictureHasNothingToSay) {
  const DesignPicture picture = ReadDesignPicture(design);
  EXPECT_EQ(picture.path, "");
  EXPECT_TRUE(picture.image.IsEmpty());
  EXPECT_EQ(picture.problem, "");
  EXPECT_EQ(ReadDesignPicture("ab").path, "");
}

TEST_F(DesignPictureTest, APictureThatIsNoBitmapIsToldOnceUntilItChanges) {
  const std::string bmp = root / "ROSA.bmp", other = root / "LIRIO.bmp";
  WriteNoBitmap(bmp);
  WriteNoBitmap(other);
  CPictureProblemsTold told;
  EXPECT_TRUE(told.FirstTime(bmp));
  EXPECT_FALSE(told.FirstTime(bmp));
  EXPECT_FALSE(told.FirstTime(bmp));
  EXPECT_TRUE(told.FirstTime(other));
  // Another file in its place that does not read either is another problem to tell.
  WriteNoBitmap(bmp, 128);
  EXPECT_TRUE(told.FirstTime(bmp));
  EXPECT_FALSE(told.FirstTime(bmp));
}
