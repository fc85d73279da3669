/*
 * Tests how a thread stock finds a colour's nearest thread and a thread by its code. The distance
 * used sums the absolute channel differences, and a nearest row 499 or more away falls back to row
 * 0. MatchStockThread returns the chosen colour and records its name and code in the stock's
 * fields, while the Get calls return them directly. Code lookup tries an exact match, then the
 * code padded with zeros to five characters, then a prefix.
 */
#include <gtest/gtest.h>

#include <optional>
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

// Names are row0, row1 and so on; the other AddThread arguments are fillers.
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
    // The expected row is read back from the list, so colour, name and code are checked together.
    const CThreadItem& want = stock.List().GetAt(c.expected);
    EXPECT_EQ(stock.MatchStockThread(c.color), want.m_crColor) << c.what;
    EXPECT_EQ(stock.m_strNearestThreadName, want.m_strName) << c.what;
    EXPECT_EQ(stock.m_strNearestThreadCode, want.m_strCode) << c.what;
    EXPECT_EQ(stock.GetNearestThreadName(c.color), want.m_strName) << c.what;
    EXPECT_EQ(stock.GetNearestThreadCode(c.color), want.m_strCode) << c.what;
  }
}

// With no rows the asked colour is returned unchanged and the getters give a single space. The
// previously stored name and code are left as they were.
TEST(NearestThread, EmptyStockKeepsThePreviousAnswer) {
  CThreadStock stock;
  stock.m_strNearestThreadName = "before";
  stock.m_strNearestThreadCode = "00001";
  EXPECT_EQ(stock.MatchStockThread(MakeRgb(1, 2, 3)), MakeRgb(1, 2, 3));
  EXPECT_FALSE(stock.FindStockThreadByCode("1"));
  EXPECT_EQ(stock.GetNearestThreadName(kBlack), " ");
  EXPECT_EQ(stock.GetNearestThreadCode(kBlack), " ");
  EXPECT_EQ(stock.m_strNearestThreadName, "before");
  EXPECT_EQ(stock.m_strNearestThreadCode, "00001");
}

TEST(NearestThread, CodeLookupExactThenPaddedThenPrefix) {
  // The stock as the chart reader leaves it: short codes padded to five characters.
  const char* stockCodes[] = {"12345", "12399", "55555", "00007", "7", "1800A", "01800"};
  struct Case {
    const char* code;
    std::optional<size_t> expected;
  } cases[] = {
      {"55555", 2},           // exact
      {"7", 4},               // exact beats the padded "00007" that comes first
      {"1800", 6},            // padded form "01800" beats the prefix match "1800A"
      {"123", 0},             // prefix: the first that begins with it
      {"1239", 1},            // prefix
      {"12399", 1},           // exact
      {"9", std::nullopt},    // no code begins with it: nothing, never the last thread
      {"123456", std::nullopt},
      {"", std::nullopt},     // an empty code names no thread
      {"5555 ", std::nullopt},
  };
  for (const Case& c : cases) {
    CThreadStock stock;
    // Each row's colour is (i + 1, 0, 0), so a found colour identifies its row.
    for (size_t i = 0; i < std::size(stockCodes); ++i)
      stock.List().AddThread(MakeRgb(static_cast<int>(i) + 1, 0, 0), 'T' + std::to_string(i),
                             stockCodes[i], 0, "", "", 0, 0, 0, "-", 0);
    // Seeded so a failed lookup can be seen to leave it alone.
    stock.m_strNearestThreadName = "before";
    std::optional<COLORREF> found = stock.FindStockThreadByCode(c.code);
    // The free function gives the row index; the member gives the colour and records name and
    // code.
    EXPECT_EQ(FindThreadByCode(stock.List().Rows(), c.code), c.expected) << c.code;
    if (!c.expected) {
      EXPECT_FALSE(found) << c.code;
      EXPECT_EQ(stock.m_strNearestThreadName, "before") << c.code;
      continue;
    }
    EXPECT_EQ(found, MakeRgb(static_cast<int>(*c.expected) + 1, 0, 0)) << c.code;
    EXPECT_EQ(stock.m_strNearestThreadCode, stockCodes[*c.expected]) << c.code;
    EXPECT_EQ(stock.m_strNearestThreadName, 'T' + std::to_string(*c.expected)) << c.code;
  }
}

// (200, 200, 200) is 600 from black, nearer than white's 765. ClosestThreadIndex takes it, but
// NearestThreadIndex, with 600 at or above the limit, falls back to row 0. An empty list gives no
// index.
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
