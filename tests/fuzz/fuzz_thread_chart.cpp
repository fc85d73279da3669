// Any bytes given as a thread chart either load (whole, or up to the damage, which is told) or fail
// with a message; rows that load are written back and read again to the same rows.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "colours/ThreadChart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<tolv::CThreadItem> rows;
  tolv::ChartReadResult r =
      tolv::ParseThreadChart({data, size}, tolv::ChartRowStyle::Numbered, "fuzz.tdb", rows);
  if (!r.ok) {
    if (!rows.empty() || r.error.empty()) std::abort();
    return 0;
  }
  if (r.damaged == r.error.empty()) std::abort();
  // What the writer makes, the reader takes back whole, and writing that again changes nothing.
  const std::vector<uint8_t> written = tolv::BuildThreadChart("Stock", rows);
  std::vector<tolv::CThreadItem> again;
  if (!tolv::ParseThreadChart(written, tolv::ChartRowStyle::Numbered, "again.tdb", again))
    std::abort();
  if (again.size() != rows.size() || tolv::BuildThreadChart("Stock", again) != written)
    std::abort();
  return 0;
}
