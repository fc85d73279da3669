#pragma once
// The hoop a job's hoop number stands for on its machine's make, for the printed work order of a
// job picked in the planner: sizes in 0.1 mm and the shape (0 cap, 1 circular, 2 rectangular).
#include <optional>
#include <string_view>

#include "workorders/PagePrinter.h"

namespace tolv {

// None for hoop 0 and for a number the make's list does not have.
std::optional<HoopChoice> PrintedHoopFor(std::string_view maker, int hoop);

}  // namespace tolv
