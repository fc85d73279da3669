#pragma once
// The one ordering of jobs in the planner (storage, query results, the control's visible list,
// the month view):
//   1. on the same start day, a long job (all-day, or 24 hours or more) comes first;
//   2. otherwise the earlier start first;
//   3. equal starts: the longer duration first;
//   4. equal durations: by description, case-sensitively when both start with the same letter
//      ignoring case, else ignoring case (Windows-1252 order).
#include <span>
#include <string_view>

namespace tolv {

class CBCGPAppointment2;

// <0, 0, >0 as `a` sorts before, with or after `b` by rule 4.
int CompareAppointmentDescriptions(std::string_view a, std::string_view b);

bool AppointmentSortsBefore(const CBCGPAppointment2& x, const CBCGPAppointment2& y);

// Sorts in place; jobs that compare equal keep their order.
void SortAppointments(std::span<CBCGPAppointment2*> apps);

}  // namespace tolv
