#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "colours/ChenilleSequence.h"
#include "colours/ThreadStock.h"
#include "designs/EmbroideryDesign.h"

namespace tolv {
namespace {

using Codes = std::vector<std::string>;

TEST(ChenilleSequence, EveryByteOutsideACodeAndEveryLineEndEndsACode) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<Codes> codes;  // none: the paste is no sequence
  } cases[] = {
      {"three codes, single blanks", "1800 1801 1802", Codes{"1800", "1801", "1802"}},
      {"a trailing line break adds an empty code", "1800 1801 1802\n",
       Codes{"1800", "1801", "1802", ""}},
      {"one code a line", "1800\n1801\n1802", Codes{"1800", "1801", "1802"}},
      {"CR LF ends a line as LF does", "1800\r\n1801\r\n1802", Codes{"1800", "1801", "1802"}},
      {"two blanks make an empty code", "1800  1801", Codes{"1800", "", "1801"}},
      {"a blank line is an empty code", "1800\n\n1801", Codes{"1800", "", "1801"}},
      {"a leading blank too", " 1800", Codes{"", "1800"}},
      {"a blank and a tab", "1800 \t1801", Codes{"1800", "", "1801"}},
      {"a comma stays in its code", "1800, 1801, 1802", Codes{"1800,", "1801,", "1802"}},
      {"bytes above 0x7F separate", "1800\xA0" "1801\xB7" "1802", Codes{"1800", "1801", "1802"}},
      {"a lone blank is two empty codes", " ", Codes{"", ""}},
      {"a line break alone is two empty codes", "\n", Codes{"", ""}},
      {"nothing pasted is no code", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitChenilleSequence(c.text), c.codes) << c.what;
}

TEST(ChenilleSequence, OverlongPastesAreNoSequence) {
  auto repeated = [](const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
    std::optional<size_t> codes;
  } cases[] = {
      {"98 codes on a line", repeated("A ", 97) + "A", 98},
      {"99 single-letter codes on a line", repeated("A ", 98) + "A", std::nullopt},
      {"98 codes and a closing line break: 99", repeated("A ", 97) + "A\n", std::nullopt},
      {"98 codes, one a line", repeated("A\n", 97) + "A", 98},
      // 100 lines hold at most 98 codes; 101 lines are too many whatever they hold.
      {"100 lines", repeated("\n", 99), std::nullopt},
      {"101 lines", repeated("A\n", 100) + "A", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Codes> codes = SplitChenilleSequence(c.text);
    ASSERT_EQ(codes.has_value(), c.codes.has_value()) << c.what;
    if (codes) EXPECT_EQ(codes->size(), *c.codes) << c.what;
  }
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
  ChenilleApplied ok = ApplyChenilleSequence("1800 55555 1802", design, stock);
  ASSERT_TRUE(ok.applied) << ok.message;
  ASSERT_EQ(ok.rows.size(), 3u);
  EXPECT_EQ(ok.rows[0].m_strCode, "01800");  // the padded form
  EXPECT_EQ(ok.rows[1].m_strName, "Azul bis");
  EXPECT_EQ(ok.rows[2].m_strCode, "1802A");  // a code beginning with it
  EXPECT_EQ(ok.rows[0].m_nChenille, 1);
  EXPECT_EQ(design.m_colors[1], MakeRgb(0, 0, 255));

  // An empty code names the first stock thread: every code begins with nothing.
  ChenilleApplied empty = ApplyChenilleSequence("1802  55555", design, stock);
  ASSERT_TRUE(empty.applied) << empty.message;
  EXPECT_EQ(empty.rows[1].m_strName, "Rojo");
  EXPECT_EQ(design.m_colors[1], MakeRgb(255, 0, 0));

  // Pastes that do not fit change nothing and say nothing.
  const COLORREF before[] = {design.m_colors[0], design.m_colors[1], design.m_colors[2]};
  for (const char* misfit : {"1800 1801", "1800 1801 1802\n", "1800  1801 1802", "1800 1801 1802 1800", ""}) {
    ChenilleApplied r = ApplyChenilleSequence(misfit, design, stock);
    EXPECT_FALSE(r.applied) << misfit;
    EXPECT_EQ(r.message, "") << misfit;
    EXPECT_TRUE(r.rows.empty()) << misfit;
  }
  // A code the stock lacks takes no thread in its place: nothing changes, and the codes are said.
  ChenilleApplied unknown = ApplyChenilleSequence("1800 9999 77", design, stock);
  EXPECT_FALSE(unknown.applied);
  EXPECT_NE(unknown.message.find("9999, 77"), std::string::npos) << unknown.message;
  EXPECT_TRUE(unknown.rows.empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(design.m_colors[static_cast<size_t>(i)], before[i]);

  CThreadStock none;
  ChenilleApplied noStock = ApplyChenilleSequence("1800  1802", design, none);
  EXPECT_FALSE(noStock.applied);
  EXPECT_NE(noStock.message.find("1800, \"\", 1802"), std::string::npos) << noStock.message;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(design.m_colors[static_cast<size_t>(i)], before[i]);
}

}  // namespace
}  // namespace tolv
