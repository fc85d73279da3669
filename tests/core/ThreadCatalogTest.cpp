#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "colours/CatalogStock.h"
#include "colours/CatalogTable.h"
#include "colours/InventoryPick.h"
#include "colours/ThreadChart.h"
#include "colours/ThreadChartSource.h"
#include "colours/ThreadStock.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"

namespace tolv {
namespace {

const std::string kSources = std::string(TOLVARINE_SOURCE_DIR) + "/tools/data/threads";
const std::string kCharts = std::string(TOLVARINE_SOURCE_DIR) + "/res/Hilos";

std::string ReadText(const std::string& path) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return std::string(bytes.begin(), bytes.end());
}

// The threads a colour-facts file lists, counted apart from its parser: its non-empty lines less
// the header.
size_t ThreadLines(const std::string& text) {
  size_t lines = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) ++lines;
    start = end + 1;
  }
  return lines - 1;
}

TEST(ShippedCharts, EveryChartLoadsWithTheRowsOfItsSource) {
  ASSERT_FALSE(ShippedCharts().empty());
  for (const ShippedChart& chart : ShippedCharts()) {
    const std::string text = ReadText(JoinPath(kSources, chart.source));
    ChartSourceResult facts = ParseThreadColourFacts(text, chart.material);
    ASSERT_TRUE(facts.ok) << chart.source << ": " << facts.error;
    EXPECT_EQ(facts.rows.size(), ThreadLines(text)) << chart.source;

    std::vector<CThreadItem> shipped;
    ChartReadResult r = ReadThreadChart(JoinPath(kCharts, chart.file), ChartRowStyle::Catalog,
                                        shipped);
    ASSERT_TRUE(r.ok && !r.damaged) << chart.file << ": " << r.error;
    ASSERT_EQ(shipped.size(), facts.rows.size()) << chart.file;
    // The kept chart is what the tool makes of the facts today: the same rows, codes padded
    // as every chart reader pads them.
    for (size_t i = 0; i < shipped.size(); ++i) {
      CThreadItem want = facts.rows[i];
      want.m_strCode = PadThreadCode(want.m_strCode);
      ASSERT_EQ(shipped[i], want) << chart.file << " row " << i;
    }
  }
}

TEST(ShippedCharts, OnlyChartsWithASourceAreShipped) {
  // A chart the pane names but no source covers stays absent, as a missing chart would.
  std::vector<std::string> named;
  for (const CatalogSpec& spec : CatalogSpecs())
    for (const CatalogChart& chart : spec.charts)
      if (*chart.file) named.push_back(chart.file);
  std::vector<std::string> expected;
  for (const ShippedChart& chart : ShippedCharts()) {
    EXPECT_NE(std::find(named.begin(), named.end(), chart.file), named.end()) << chart.file;
    expected.push_back(chart.file);
  }
  std::vector<std::string> present = ListDirectory(kCharts);
  std::sort(present.begin(), present.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(present, expected);
}

TEST(ShippedCharts, ColourFactsAreCheckedLineByLine) {
  const std::string header = "code\tname\tred\tgreen\tblue\n";
  struct Case {
    const char* what;
    std::string text;
    size_t rows;  // 0 with `refused`
    bool refused;
  } cases[] = {
      {"two threads, CRLF and a blank line", header + "7\tRed\t255\t0\t0\r\n\n1800\tBlue\t0\t0\t255\n",
       2, false},
      {"header only", header, 0, false},
      {"no header", "7\tRed\t255\t0\t0\n", 0, true},
      {"empty", "", 0, true},
      {"missing field", header + "7\tRed\t255\t0\n", 0, true},
      {"level above 255", header + "7\tRed\t256\t0\t0\n", 0, true},
      {"level not a number", header + "7\tRed\t2x\t0\t0\n", 0, true},
      {"no code", header + "\tRed\t1\t0\t0\n", 0, true},
      {"name too long for a chart", header + "7\t" + std::string(50, 'n') + "\t1\t0\t0\n", 0, true},
      {"name as long as a chart holds", header + "7\t" + std::string(49, 'n') + "\t1\t0\t0\n", 1,
       false},
  };
  for (const Case& c : cases) {
    ChartSourceResult r = ParseThreadColourFacts(c.text, "Rayon");
    EXPECT_EQ(r.ok, !c.refused) << c.what << ": " << r.error;
    EXPECT_EQ(r.rows.size(), c.rows) << c.what;
    if (c.refused) {
      EXPECT_NE(r.error.find("linea"), std::string::npos) << c.what;
    }
  }
  ChartSourceResult two = ParseThreadColourFacts(cases[0].text, "Rayon");
  ASSERT_EQ(two.rows.size(), 2u);
  EXPECT_EQ(two.rows[0], CThreadItem(MakeRgb(255, 0, 0), "Red", "7", 0, "Rayon", "Rayon", 0, 0, 0,
                                     "-", 0));
}

TEST(ShippedCharts, ABuiltChartReadsBackToTheSameRows) {
  const ShippedChart& chart = ShippedCharts().front();
  ChartSourceResult facts =
      ParseThreadColourFacts(ReadText(JoinPath(kSources, chart.source)), chart.material);
  ASSERT_TRUE(facts.ok);
  std::vector<CThreadItem> back;
  ChartReadResult r = ParseThreadChart(BuildThreadChart(chart.material, facts.rows),
                                       ChartRowStyle::Catalog, chart.file, back);
  ASSERT_TRUE(r.ok && !r.damaged);
  ASSERT_EQ(back.size(), facts.rows.size());
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].m_strCode, PadThreadCode(facts.rows[i].m_strCode));
    EXPECT_EQ(back[i].m_strName, facts.rows[i].m_strName);
    EXPECT_EQ(back[i].m_crColor, facts.rows[i].m_crColor);
  }
}

TEST(ThreadFields, TypedTextsAreCutToWhatAChartReadsBack) {
  struct Case {
    std::string typed, kept;
  } cases[] = {
      {"", ""},
      {std::string(49, 'a'), std::string(49, 'a')},
      {std::string(50, 'a'), std::string(49, 'a')},
      {std::string(48, 'a') + "\xC3\xB1\xC3\xB1", std::string(48, 'a') + "\xC3\xB1"},  // ñ: 1 byte on disk
  };
  for (const Case& c : cases) {
    std::string kept = FitChartField(c.typed);
    EXPECT_EQ(kept, c.kept) << c.typed;
    CThreadItem row(1, kept, kept.empty() ? "1" : kept, 0, "m", "m", 0, 0, 0, "-", 0);
    std::vector<CThreadItem> back;
    ASSERT_TRUE(ParseThreadChart(BuildThreadChart("t", {&row, 1}), ChartRowStyle::Catalog, "t",
                                 back));
    ASSERT_EQ(back.size(), 1u) << c.typed;
    EXPECT_EQ(back[0].m_strName, kept);
  }
}

// --- catalog marks and the whole tab into the stock ---------------------------------------

CThreadItem Row(const std::string& code, const std::string& name, int inStock = 0) {
  return CThreadItem(MakeRgb(1, 2, 3), name, code, inStock, "Brother", "Poly", 0, 0, 0, "-", 0);
}

std::vector<int> Marks(const CThreadRowList& list) {
  std::vector<int> marks;
  for (const CThreadItem& row : list.Rows()) marks.push_back(row.m_bInStock);
  return marks;
}

TEST(CatalogMarks, AStockThreadMarksItsFirstRowInTheFirstTabHoldingIt) {
  CThreadRowList first, second;
  first.ReplaceAll({Row("00001", "Rojo"), Row("00002", "Azul", 1), Row("00001", "Rojo")});
  second.ReplaceAll({Row("00001", "Rojo"), Row("00003", "Verde"), Row("00003", "verde")});
  CThreadStock stock;
  stock.List().ReplaceAll({Row("00001", "Rojo"), Row("00003", "Verde"), Row("00001", "Rojo"),
                           Row("00002", "AZUL")});
  CThreadRowList* tabs[] = {&first, &second};
  RefreshStockMarks(tabs, stock.List());
  EXPECT_EQ(Marks(first), (std::vector<int>{1, 0, 0}));  // code and name compared exactly
  EXPECT_EQ(Marks(second), (std::vector<int>{0, 1, 0}));

  stock.List().RemoveAll();
  RefreshStockMarks(tabs, stock.List());
  EXPECT_EQ(Marks(first), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Marks(second), (std::vector<int>{0, 0, 0}));
}

TEST(CatalogMarks, AllToStockReplacesTheStockWithTheTab) {
  CThreadRowList tab;
  for (int i = 0; i < 120; ++i) tab.Append(Row(std::to_string(10000 + i), 'T' + std::to_string(i)));
  CThreadStock stock;
  stock.List().FillBasicColors();
  PutAllIntoStock(tab, "Marathon", stock);
  ASSERT_EQ(stock.List().GetCount(), 120u);
  for (size_t i = 0; i < 120; ++i) {
    const CThreadItem& row = stock.List().GetAt(i);
    EXPECT_EQ(row.m_strCode, tab.GetAt(i).m_strCode);
    EXPECT_EQ(row.m_strMaker, "Marathon");
    EXPECT_EQ(row.m_strMaterial, "Poly");
    EXPECT_EQ(row.m_strNote, "-");
    EXPECT_EQ(row.m_bInStock, 0);
  }
  EXPECT_EQ(Marks(tab), std::vector<int>(120, 0));  // the catalog rows are not marked by it
  EXPECT_EQ(stock.Palette().size(), 120u);

  CThreadRowList empty;
  PutAllIntoStock(empty, "Marathon", stock);
  EXPECT_EQ(stock.List().GetCount(), 30u);  // the basic colours, never an empty stock
}

TEST(CatalogMarks, HouseChartIsTheBasicColoursNumbered) {
  std::vector<CThreadItem> rows = HouseChartRows();
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows.front().m_strCode, "00000");
  EXPECT_EQ(rows.front().m_strName, "NEGRO");
  EXPECT_EQ(rows.back().m_strCode, "00029");
  EXPECT_EQ(rows.back().m_strName, "CARNE");
  EXPECT_EQ(rows.back().m_crColor, MakeRgb(212, 172, 132));
  EXPECT_EQ(rows.back().m_strMaker, "N/A");
}

// --- the inventory dialog's picks ----------------------------------------------------------

TEST(InventoryPick, PicksGoToBothRowsAndCancelRestoresBoth) {
  CThreadRowList workOrder, chenille;
  workOrder.ReplaceAll({Row("1", "uno"), Row("2", "dos")});
  chenille.ReplaceAll({Row("1", "uno"), Row("2", "dos-ch")});
  workOrder.SetCurSel(1);
  CInventoryPick pick(&workOrder, &chenille);
  ASSERT_TRUE(pick.StartRow());
  EXPECT_EQ(pick.StartRow()->m_strName, "dos");
  for (const char* name : {"a", "b", "c"}) {
    CThreadItem thread(MakeRgb(9, 9, 9), name, std::string("9") + name, 0, "", "", 0, 0, 0, "-", 0);
    pick.Pick(thread);
  }
  EXPECT_EQ(workOrder.GetAt(1).m_strName, "c");
  EXPECT_EQ(chenille.GetAt(1).m_strName, "c");
  EXPECT_EQ(chenille.GetAt(1).m_crColor, MakeRgb(9, 9, 9));
  pick.Cancel();
  EXPECT_EQ(workOrder.GetAt(1), Row("2", "dos"));
  EXPECT_EQ(chenille.GetAt(1), Row("2", "dos-ch"));
  EXPECT_EQ(workOrder.GetAt(0), Row("1", "uno"));
}

TEST(InventoryPick, WithoutAWorkOrderRowPicksChangeNothingOutside) {
  CThreadRowList workOrder, chenille;
  chenille.ReplaceAll({Row("1", "uno")});
  for (CThreadRowList* list : {static_cast<CThreadRowList*>(nullptr), &workOrder}) {
    CInventoryPick pick(list, &chenille);
    EXPECT_FALSE(pick.StartRow());
    pick.Pick(Row("5", "cinco"));
    pick.Cancel();
    EXPECT_EQ(chenille.GetAt(0), Row("1", "uno"));
  }
  // A chenille list shorter than the work order's: only the work-order row changes.
  workOrder.ReplaceAll({Row("1", "uno"), Row("2", "dos")});
  workOrder.SetCurSel(1);
  CInventoryPick pick(&workOrder, &chenille);
  pick.Pick(Row("5", "cinco"));
  EXPECT_EQ(workOrder.GetAt(1).m_strName, "cinco");
  EXPECT_EQ(chenille.GetCount(), 1u);
}

}  // namespace
}  // namespace tolv
