#pragma once
// The makers' thread charts the program ships, built from tab-separated colour facts
// (code, name, red, green, blue) kept in tools/data/threads/. The shipped .tdb files in res/Hilos/
// are this table's output (tools/make_thread_charts); a chart no source covers is not shipped.
#include <string>
#include <string_view>
#include <vector>

#include "colours/ThreadItem.h"

namespace tolv {

struct ShippedChart {
  const char* file;      // the chart file a catalog pane names
  const char* source;    // the colour facts it is built from
  const char* material;  // the material text of every record
};

// Every chart built from the colour facts, in the catalog panes' order.
const std::vector<ShippedChart>& ShippedCharts();

struct ChartSourceResult {
  bool ok = false;
  std::string error;  // the line and what is wrong with it
  std::vector<CThreadItem> rows;
};

// Reads the colour facts: a header line "code name red green blue", then one thread a line, tab
// separated, in UTF-8. A line with a missing field, a level outside 0..255 or a text a chart
// cannot hold whole (more than 49 characters) refuses the whole file. Rows get the material as
// maker and material, note "-", as the chart reader gives them.
ChartSourceResult ParseThreadColourFacts(std::string_view text, std::string_view material);

}  // namespace tolv
