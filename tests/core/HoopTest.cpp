// Hoops: the make's list and its sizes from one table, the outline and the design in it, the
// progress of a transmission, and the hoop pictures of the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/FileAccess.h"
#include "support/TempRoot.h"
#include "workorders/HoopGeometry.h"
#include "workorders/HoopPictures.h"

namespace fs = std::filesystem;
using namespace tolv;

TEST(HoopTables, EachMakerGetsListAndSizesFromTheSameTable) {
  struct Case {
    const char* maker;
    size_t rows;
    int index;
    const char* label;
    double width, height;
    HoopShape shape;
  } cases[] = {
      {"Barudan_DS", 13, 12, " 46cm x 43cm", 4600, 4300, HoopShape::kRectangular},
      {"Swf", 17, 12, " 16cm x 17cm", 1600, 1700, HoopShape::kRectangular},
      {"Tajima", 17, 12, " 33cm x 33cm", 3300, 3300, HoopShape::kRectangular},
      {"Tajima", 17, 6, " 9 cm", 900, 900, HoopShape::kCircular},
      {"Swf", 17, 14, "16cm x 14cm", 1600, 1400, HoopShape::kRectangular},
      // Another maker shows the Barudan list, so it gets the Barudan sizes too.
      {"Happy", 13, 10, "30cm x 30cm", 3000, 3000, HoopShape::kRectangular},
      {"Brother", 13, 11, "43cm x 30cm", 4300, 3000, HoopShape::kRectangular},
      {"Tajima", 17, 5, "Gorra 270", 3600, 600, HoopShape::kCap},
      {"Swf", 17, 1, "Gorra Frontal", 1200, 600, HoopShape::kCap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.maker) + " " + std::to_string(c.index));
    EXPECT_EQ(HoopRows(HoopTableForMaker(c.maker)).size(), c.rows);
    const HoopRow* row = HoopRowFor(c.maker, c.index);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->label, c.label);
    ASSERT_TRUE(row->preset);
    EXPECT_EQ(row->preset->width, c.width);
    EXPECT_EQ(row->preset->height, c.height);
    EXPECT_EQ(row->preset->shape, c.shape);
  }
  // "Ninguno" keeps the hoop as it was; an index past the table has no row.
  EXPECT_FALSE(HoopRowFor("Tajima", 0)->preset);
  EXPECT_EQ(HoopRowFor("Barudan", 13), nullptr);
  EXPECT_EQ(HoopRowFor("Tajima", -1), nullptr);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(IsCapHoop(i), i >= 1 && i <= 5) << i;
  for (const char* maker : {"Barudan", "Tajima", "Swf", "ND"}) {
    const auto& rows = HoopRows(HoopTableForMaker(maker));
    EXPECT_EQ(rows.front().label, "Ninguno") << maker;
    EXPECT_EQ(rows.back().label, " 46cm x 43cm") << maker;
  }
}

TEST(HoopGeometry, OutlineInsetKeepsTheHoopsProportion) {
  EXPECT_EQ(HoopInset(200, 1200, 600), 50);  // a cap on an area 200 high: 100 high
  EXPECT_EQ(HoopInset(200, 1600, 1700), 0);  // taller than wide: never turned inside out
  EXPECT_EQ(HoopInset(200, 0, 600), 0);
  EXPECT_EQ(HoopInset(0, 1200, 600), 0);
  RECT area{0, 0, 100, 200};
  EXPECT_EQ(HoopOutline(area, {1200, 600, HoopShape::kCap, ""}), (RECT{0, 50, 100, 150}));
  EXPECT_EQ(HoopOutline(area, {1200, 600, HoopShape::kCircular, ""}), area);
}

TEST(HoopGeometry, DesignIsDrawnOnlyWhenItFitsTheHoop) {
  RECT outline{0, 0, 200, 200};
  DesignPlacement fits = PlaceDesignInHoop(outline, 900, 900, 1000, 450);  // 0.9 and 2.0
  EXPECT_TRUE(fits.drawable);
  EXPECT_NEAR(fits.scaleX, 0.9, 1e-9);
  EXPECT_EQ(fits.rect.Width(), 222);  // design wider than the hoop: wider than the outline
  EXPECT_EQ(fits.rect.Height(), 100);
  EXPECT_EQ(fits.rect.top, 50);
  EXPECT_FALSE(PlaceDesignInHoop(outline, 900, 900, 1200, 450).drawable);  // 0.75
  for (auto [hw, hh, dw, dh] : std::vector<std::array<double, 4>>{
           {0, 0, 100, 100}, {900, 900, 0, 100}, {900, 900, 100, 0}}) {
    DesignPlacement none = PlaceDesignInHoop(outline, hw, hh, int(dw), int(dh));
    EXPECT_FALSE(none.drawable);
    EXPECT_TRUE(none.rect.IsEmpty());
  }
}

TEST(HoopPictures, EveryRowKeepsItsPlaceWhateverPicturesAreMissing) {
  const std::string shipped = std::string(TOLVARINE_SAMPLES_DIR) + "/../../../res";
  tolv::testing::TempRoot root;
  fs::copy(shipped + "/bastidores", root / "bastidores");
  fs::copy_file(shipped + "/tajima9cm.bmp", root / "tajima9cm.bmp");
  for (HoopTable t : {HoopTable::kTajima, HoopTable::kBarudan, HoopTable::kSwf}) {
    auto rows = BuildHoopList(t, root / "bastidores", root.Path());
    ASSERT_EQ(rows.size(), HoopRows(t).size());
    for (const HoopListRow& row : rows) EXPECT_FALSE(row.picture.IsEmpty()) << row.label;
  }
  // A missing picture takes the program folder's fallback; its label stays.
  fs::remove(root / "bastidores/SWF16-17.bmp");
  auto swf = BuildHoopList(HoopTable::kSwf, root / "bastidores", root.Path());
  EXPECT_EQ(swf[12].label, " 16cm x 17cm");
  std::vector<uint8_t> fallback;
  ASSERT_TRUE(ReadFileBytes(root / "tajima9cm.bmp", fallback));
  EXPECT_EQ(swf[12].picture.Image(), fallback);
  // With the fallback gone too the row stays, empty.
  fs::remove(root / "tajima9cm.bmp");
  swf = BuildHoopList(HoopTable::kSwf, root / "bastidores", root.Path());
  ASSERT_EQ(swf.size(), 17u);
  EXPECT_TRUE(swf[12].picture.IsEmpty());
  // A file that is no BMP counts as missing; without "ninguno.bmp" the list is empty.
  std::ofstream(root / "bastidores/ninguno.bmp") << "not a bitmap";
  EXPECT_TRUE(BuildHoopList(HoopTable::kTajima, root / "bastidores", root.Path()).empty());
}
