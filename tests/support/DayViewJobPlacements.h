#pragma once
// Jobs on 4 March 2026 placed where their drawing could spill out of their area, at 15 minutes a
// row: the day and band drawing tests (recorded and in pixels) go through the same ones.
#include <vector>

#include "platform/OleDateTime.h"

namespace tolv::testing {

struct DayViewJobPlacement {
  const char* what;
  COleDateTime start, finish;
  bool selected;
  int firstRow;  // the first visible row
};

inline std::vector<DayViewJobPlacement> JobsReachingAboveTheRows() {
  const COleDateTime day(2026, 3, 4, 0, 0, 0);
  auto at = [&](int hour) { return day + COleDateTimeSpan(0, hour, 0, 0); };
  return {
      {"scrolled partly above the rows", at(1), at(4), false, 8},
      {"selected on the first row", at(0), at(1), true, 0},
      {"selected, scrolled partly above", at(1), at(4), true, 8},
  };
}

}  // namespace tolv::testing
