#pragma once
// What the maker catalog panes do to the stock: marks of the threads in stock, the whole tab put
// into the stock, and the house brand's built-in chart.
#include <span>
#include <string>
#include <vector>

#include "colours/ThreadItem.h"

namespace tolv {

class CThreadRowList;
class CThreadStock;

// Re-derives the in-stock marks of one pane's tabs: a catalog row is marked when a stock thread
// has its code and name (exact); a thread found in several rows marks only the first, in tab
// order. Takes time in proportion to the rows, not their product: it runs after every stock change.
void RefreshStockMarks(std::span<CThreadRowList* const> tabs, const CThreadRowList& stock);

// Replaces the stock with every row of `catalog`, each with `brand` as maker and note "-", then
// rebuilds the palette (an empty tab therefore leaves the 30 basic colours).
void PutAllIntoStock(const CThreadRowList& catalog, const std::string& brand, CThreadStock& stock);

// The house brand's chart: the 30 basic colours with codes "00000" to "00029".
std::vector<CThreadItem> HouseChartRows();

}  // namespace tolv
