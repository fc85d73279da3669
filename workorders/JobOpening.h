#pragma once
// What the work order opens with when the user opens a job of the planner: every field the job
// carries, and its job file as the file the order edits (and sends).
#include "workorders/WorkOrder.h"

namespace tolv {

class CBCGPAppointment2;

CWorkOrderInputs WorkOrderInputsOfJob(const CBCGPAppointment2& job);

}  // namespace tolv
