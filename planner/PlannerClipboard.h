#pragma once
// The planner's clipboard and drag data ("BCGPPlannerManagerClpFmt"): a 32-bit count, then that
// many job records as framework objects. The data comes from other programs as much as from this
// one, so reading is bounded: sizes and counts are checked against the bytes left before
// anything is allocated, and data that does not read whole, or that holds more than the reader
// takes, is refused whole.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "planner/AppointmentStream.h"

namespace tolv {

inline constexpr const char* kPlannerClipboardFormat = "BCGPPlannerManagerClpFmt";
// More than a shop plans in years, and more bytes than such jobs take.
inline constexpr size_t kMaxClipboardJobs = 10000;
inline constexpr size_t kMaxClipboardBytes = size_t{256} << 20;

std::vector<uint8_t> WritePlannerClipboard(std::span<CBCGPAppointment2* const> apps);

struct ClipboardRead {
  AppointmentList jobs;
  std::string error;  // why the data was refused; empty when it read whole
};
ClipboardRead ReadPlannerClipboard(std::span<const uint8_t> bytes);

// The descriptions that are not empty, one per line ("\r\n" between them), as copied text.
std::string PlannerClipboardText(std::span<CBCGPAppointment2* const> apps);

}  // namespace tolv
