#pragma once
// The seven maker catalog panes: brand text and charts (file -> tab label) in tab order.
#include <string>
#include <vector>

namespace tolv {

enum class CatalogKind { Brother, Coats, Gunold, Madeira, Marathon, Prime, House };

struct CatalogChart {
  const char* file;   // in the thread charts folder; empty for the built-in house chart
  const char* label;  // the tab
};

struct CatalogSpec {
  CatalogKind kind;
  const char* brand;  // the maker given to threads put into the stock from the pane
  std::vector<CatalogChart> charts;
  bool tabOnlyWhenRead = false;  // Prime: no tab without its chart
};

const std::vector<CatalogSpec>& CatalogSpecs();
const CatalogSpec& CatalogSpecFor(CatalogKind kind);

}  // namespace tolv
