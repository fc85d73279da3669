#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colours/NearestThread.h"
#include "colours/ThreadStock.h"

namespace tolv {
namespace {

constexpr COLORREF kBlack = MakeRgb(0, 0, 0);
constexpr COLORREF kWhite = MakeRgb(255, 255, 255);

struct StockRow {
  COLORREF color;
  const char* code;
};

void Fill(CThreadStock& stock, const std::vector<StockRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    stock.List().AddThread(rows[i].color, "row" + std::to_string(i), rows[i].code, 0, "", "", 0,
                           0, 0, "-", 0);
}

TEST(NearestThread, RuleTable) {
  struct Case {
    const char* what;
    std::vector<StockRow> stock;
    COLORREF color;
    size_t expected;
  } cases[] = {
      {"grey is nearer white (381) than black (384)", {{kBlack, "1"}, {kWhite, "2"}},
       MakeRgb(128, 128, 128), 1},
      {"almost black", {{kBlack, "1"}, {kWhite, "2"}}, MakeRgb(0, 0, 1), 0},
      {"one row 765 away", {{kWhite, "1"}}, kBlack, 0},
      {"every row 499 or more away: row 0, not the nearer one",
       {{kWhite, "1"}, {MakeRgb(200, 200, 200), "2"}}, kBlack, 0},
      {"505 and 260 away", {{kBlack, "1"}, {kWhite, "2"}}, MakeRgb(255, 250, 0), 1},
      {"ties go to the first", {{kBlack, "1"}, {MakeRgb(9, 9, 9), "2"}, {MakeRgb(9, 9, 9), "3"}},
       MakeRgb(9, 9, 9), 1},
      {"equal distances on both sides", {{MakeRgb(10, 0, 0), "1"}, {MakeRgb(30, 0, 0), "2"}},
       MakeRgb(20, 0, 0), 0},
      {"498 away still counts", {{kWhite, "1"}, {MakeRgb(166, 166, 166), "2"}}, kBlack, 1},
      {"499 away does not", {{kWhite, "1"}, {MakeRgb(166, 166, 167), "2"}}, kBlack, 0},
      {"exact match late in the list", {{kWhite, "1"}, {kBlack, "2"}, {MakeRgb(1, 2, 3), "3"}},
       MakeRgb(1, 2, 3), 2},
  };
  for (const Case& c : cases) {
    CThreadStock stock;
    Fill(stock, c.stock);
    const CThreadItem& want = stock.List().GetAt(c.expected);
    EXPECT_EQ(stock.MatchStockThread(c.color), want.m_crColor) << c.what;
    EXPECT_EQ(stock.m_strNearestThreadName, want.m_strName) << c.what;
    EXPECT_EQ(stock.m_strNearestThreadCode, want.m_strCode) << c.what;
    EXPECT_EQ(stock.GetNearestThreadName(c.color), want.m_strName) << c.what;
    EXPECT_EQ(stock.GetNearestThreadCode(c.color), want.m_strCode) << c.what;
  }
}

TEST(NearestThread, EmptyStockKeepsThePreviousAnswer) {
  CThreadStock stock;
  stock.m_strNearestThreadName = "before";
  stock.m_strNearestThreadCode = "00001";
  EXPECT_EQ(stock.MatchStockThread(MakeRgb(1, 2, 3)), MakeRgb(1, 2, 3));
  EXPECT_EQ(stock.FindStockThreadByCode("1"), 0u);
  EXPECT_EQ(stock.GetNearestThreadName(kBlack), " ");
  EXPECT_EQ(stock.GetNearestThreadCode(kBlack), " ");
  EXPECT_EQ(stock.m_strNearestThreadName, "before");
  EXPECT_EQ(stock.m_strNearestThreadCode, "00001");
}

TEST(NearestThread, FindByCodePrefix) {
  struct Case {
    const char* code;
    size_t expected;
  } cases[] = {{"123", 0}, {"12399", 1}, {"9", 2}, {"55555", 2}, {"", 0}, {"123456", 2},
               {"1239", 1}};
  for (const Case& c : cases) {
    CThreadStock stock;
    Fill(stock, {{MakeRgb(1, 0, 0), "12345"}, {MakeRgb(2, 0, 0), "12399"},
                 {MakeRgb(3, 0, 0), "55555"}});
    EXPECT_EQ(stock.FindStockThreadByCode(c.code), MakeRgb(static_cast<int>(c.expected) + 1, 0, 0))
        << c.code;
    EXPECT_EQ(stock.m_strNearestThreadCode, stock.List().GetAt(c.expected).m_strCode) << c.code;
    EXPECT_EQ(stock.m_strNearestThreadName, stock.List().GetAt(c.expected).m_strName) << c.code;
  }
}

TEST(NearestThread, ClosestRowHasNoLimit) {
  std::vector<CThreadItem> rows(2);
  rows[0].m_crColor = kWhite;
  rows[1].m_crColor = MakeRgb(200, 200, 200);
  EXPECT_EQ(ClosestThreadIndex(rows, kBlack), 1u);
  EXPECT_EQ(NearestThreadIndex(rows, kBlack), 0u);
  EXPECT_FALSE(ClosestThreadIndex({}, kBlack));
}

}  // namespace
}  // namespace tolv
