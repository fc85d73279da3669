#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colours/ChenilleSequence.h"
#include "colours/ThreadStock.h"
#include "designs/EmbroideryDesign.h"

namespace tolv {
namespace {

TEST(ChenilleSequence, PasteRules) {
  struct Case {
    const char* what;
    std::string text;
    int colours;
    std::vector<std::string> codes;
    const char* refusal;  // a word of the reason; "" when it can be applied (or is empty)
  } cases[] = {
      {"three codes, single blanks", "1800 1801 1802", 3, {"1800", "1801", "1802"}, ""},
      {"a trailing line break adds nothing", "1800 1801 1802\n", 3, {"1800", "1801", "1802"}, ""},
      {"CRLF lines", "1800\r\n1801\r\n1802\r\n", 3, {"1800", "1801", "1802"}, ""},
      {"runs of blanks and tabs", "  1800 \t\t 1801    1802  ", 3, {"1800", "1801", "1802"}, ""},
      {"blank lines between", "1800\n\n\n1801\n1802", 3, {"1800", "1801", "1802"}, ""},
      {"a comma stays in its code", "1800, 1801, 1802", 3, {"1800,", "1801,", "1802"}, ""},
      {"bytes above 0x7F separate", "1800\xA0" "1801\xB7" "1802", 3, {"1800", "1801", "1802"},
       ""},
      {"fewer codes than colours", "1800 1801", 3, {"1800", "1801"}, "3 colores"},
      {"more codes than colours", "1800 1801 1802 1803", 3, {"1800", "1801", "1802", "1803"},
       "4 codigos"},
      {"nothing pasted", "", 3, {}, ""},
      {"only separators", " \t\n\n ", 3, {}, ""},
  };
  for (const Case& c : cases) {
    ChenilleCodes r = SplitChenilleSequence(c.text, c.colours);
    EXPECT_EQ(r.codes, c.codes) << c.what;
    if (*c.refusal) {
      EXPECT_NE(r.refusal.find(c.refusal), std::string::npos) << c.what << ": " << r.refusal;
    } else {
      EXPECT_EQ(r.refusal, "") << c.what;
    }
  }
}

TEST(ChenilleSequence, OverlongPastesAreRefusedWhateverTheDesign) {
  std::string letters;
  for (int i = 0; i < 99; ++i) letters += "A ";
  ChenilleCodes tooMany = SplitChenilleSequence(letters, 99);
  EXPECT_NE(tooMany.refusal.find("98"), std::string::npos) << tooMany.refusal;

  std::string lines;
  for (int i = 0; i < 101; ++i) lines += "A\n";
  ChenilleCodes tooLong = SplitChenilleSequence(lines, 101);
  EXPECT_NE(tooLong.refusal.find("100"), std::string::npos) << tooLong.refusal;
  // 100 lines and a closing line break are still 100 lines.
  std::string hundred;
  for (int i = 0; i < 98; ++i) hundred += "A\n";
  hundred += "\n\n";
  EXPECT_EQ(SplitChenilleSequence(hundred, 98).refusal, "");
}

class ChenilleDesign : public ::testing::Test {
 protected:
  CEmbroideryDesign design;
  CThreadStock stock;
  void SetUp() override {
    design.m_nColorChanges = 2;  // three colours
    design.m_colors[0] = MakeRgb(250, 0, 0);
    design.m_colors[1] = MakeRgb(0, 250, 0);
    design.m_colors[2] = MakeRgb(0, 0, 250);
    design.m_strColorCodes[0] = "C1800";
    design.m_strColorCodes[1] = "     ";
    design.m_strColorCodes[2] = "01801";
    Add(MakeRgb(255, 0, 0), "Rojo", "01800");
    Add(MakeRgb(0, 255, 0), "Verde", "01801");
    Add(MakeRgb(0, 0, 255), "Azul", "1802A");
    Add(MakeRgb(0, 0, 255), "Azul bis", "55555");
  }
  void Add(COLORREF c, const std::string& name, const std::string& code) {
    stock.List().AddThread(c, name, code, 0, "Madeira", "RAYON", 0, 0, 0, "-", 0);
  }
};

TEST_F(ChenilleDesign, ColoursMatchTheStockWithTheDesignCodesAsNotes) {
  std::vector<CThreadItem> rows = MatchDesignToStock(design, stock);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(design.m_colors[0], MakeRgb(255, 0, 0));
  EXPECT_EQ(rows[0], CThreadItem(MakeRgb(255, 0, 0), "Rojo", "01800", 0, "N/A", "N/A", 0, 0, 1,
                                 "C1800", 0));
  EXPECT_EQ(rows[1].m_nChenille, 0);
  EXPECT_EQ(rows[2].m_strName, "Azul");  // the first of two equal colours
  EXPECT_EQ(rows[2].m_nPosition, 2);
  EXPECT_EQ(rows[2].m_strNote, "01801");
}

TEST_F(ChenilleDesign, ASequenceAppliesWholeOrNotAtAll) {
  // Each code finds its own thread, even where two stock threads share a colour.
  ChenilleApplied ok = ApplyChenilleSequence("1800 55555 1802\n", design, stock);
  ASSERT_TRUE(ok.applied) << ok.message;
  ASSERT_EQ(ok.rows.size(), 3u);
  EXPECT_EQ(ok.rows[0].m_strCode, "01800");  // the padded form
  EXPECT_EQ(ok.rows[1].m_strName, "Azul bis");
  EXPECT_EQ(ok.rows[2].m_strCode, "1802A");  // a code beginning with it
  EXPECT_EQ(ok.rows[0].m_nChenille, 1);
  EXPECT_EQ(design.m_colors[1], MakeRgb(0, 0, 255));

  const COLORREF before[] = {design.m_colors[0], design.m_colors[1], design.m_colors[2]};
  ChenilleApplied unknown = ApplyChenilleSequence("1800 9999 77", design, stock);
  EXPECT_FALSE(unknown.applied);
  EXPECT_NE(unknown.message.find("9999, 77"), std::string::npos) << unknown.message;
  EXPECT_TRUE(unknown.rows.empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(design.m_colors[static_cast<size_t>(i)], before[i]);

  ChenilleApplied counted = ApplyChenilleSequence("1800 1801", design, stock);
  EXPECT_FALSE(counted.applied);
  EXPECT_FALSE(counted.message.empty());

  CThreadStock empty;
  ChenilleApplied none = ApplyChenilleSequence("1800 1801 1802", design, empty);
  EXPECT_FALSE(none.applied);
  EXPECT_NE(none.message.find("1800"), std::string::npos);
}

}  // namespace
}  // namespace tolv
