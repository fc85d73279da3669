#pragma once
// What the work order opens with: for a new order, the design and the shop's usual choices; for a
// job of the planner, every field the job carries, and its job file as the file the order edits
// (and sends).
#include <string>

#include "workorders/WorkOrder.h"

namespace tolv {

class CBCGPAppointment2;

// A new order for a design starts on the 12 cm circle (the same row of every make's hoop list),
// a pale blue fabric (0xFFCCCC, as every colour is kept: 0x00BBGGRR), the left chest and no pieces
// given (the pane shows 1). No machine is given, so the order offers the active machine.
inline constexpr int kNewOrderHoop = 7;
inline constexpr COLORREF kNewOrderFabric = 0xFFCCCC;
inline constexpr const char* kNewOrderPlacement = "Pecho izquierdo";
CWorkOrderInputs NewWorkOrderInputs(const std::string& designPath);

CWorkOrderInputs WorkOrderInputsOfJob(const CBCGPAppointment2& job);

}  // namespace tolv
