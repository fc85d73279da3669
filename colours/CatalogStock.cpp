#include "colours/CatalogStock.h"

#include <cstdio>
#include <unordered_set>

#include "colours/BasicColors.h"
#include "colours/ThreadRowList.h"
#include "colours/ThreadStock.h"

namespace tolv {
namespace {

std::string Key(const CThreadItem& row) {
  // A code and a name joined by a byte neither holds.
  return row.m_strCode + '\x01' + row.m_strName;
}

}  // namespace

void RefreshStockMarks(std::span<CThreadRowList* const> tabs, const CThreadRowList& stock) {
  if (tabs.empty()) return;
  std::unordered_set<std::string> inStock;
  for (const CThreadItem& row : stock.Rows()) inStock.insert(Key(row));
  std::unordered_set<std::string> marked;
  for (CThreadRowList* tab : tabs) {
    std::vector<int> marks(tab->GetCount(), 0);
    for (size_t i = 0; i < marks.size(); ++i) {
      std::string key = Key(tab->GetAt(i));
      if (inStock.contains(key) && marked.insert(std::move(key)).second) marks[i] = 1;
    }
    tab->SetInStockMarks(marks);
  }
}

void PutAllIntoStock(const CThreadRowList& catalog, const std::string& brand,
                     CThreadStock& stock) {
  std::vector<CThreadItem> rows;
  rows.reserve(catalog.GetCount());
  for (const CThreadItem& row : catalog.Rows())
    rows.emplace_back(row.m_crColor, row.m_strName, row.m_strCode, 0, brand, row.m_strMaterial, 0,
                      0, 0, "-", 0);
  stock.List().ReplaceAll(std::move(rows));
  stock.RebuildStockPalette();
}

std::vector<CThreadItem> HouseChartRows() {
  std::vector<CThreadItem> rows;
  for (int i = 0; i < kBasicColorCount; ++i) {
    const BasicColor& c = kBasicColors[static_cast<size_t>(i)];
    char code[16];
    std::snprintf(code, sizeof code, "%5.5d", i);
    rows.emplace_back(c.Rgb(), std::string(c.name), code, 0, "N/A", "N/A", 0, 0, 0, "-", 0);
  }
  return rows;
}

}  // namespace tolv
