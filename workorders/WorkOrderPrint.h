#pragma once
// What print and print preview of a work order take: the job file and the sheet's values, from
// whatever holds the work order now (the work-order window, or the job picked in the planner).
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "workorders/WorkOrderPrintSource.h"
#include "workorders/WorkOrderSheet.h"

namespace tolv {

class CEmbroideryDesign;
struct PreviewJob;
struct WorkOrderFields;

struct WorkOrderPrintJob {
  std::string jobFile;
  WorkOrderSheetData sheet;
};

// Print and print preview are enabled only while there is a work order to print.
bool CanPrintWorkOrder(const IWorkOrderPrintSource* source);

// The sheet of a job picked in the planner: its own values, the heads and make of its machine
// from the machine table (none when the table has no such machine), printed at `now`.
WorkOrderPrintJob WorkOrderFromJob(const PreviewJob& job, const CompanyLetterhead& company,
                                   const MachineTable& machines, const std::tm& now);

// The hoop a work order's hoop number stands for on its machine's make (the make's hoop table);
// none for hoop 0 ("Ninguno") and for a number the make's table has no row for.
std::optional<HoopChoice> PrintedHoopFor(std::string_view maker, int hoop);

// The sheet of the open work order: its fields and design, its machine's make for the hoop.
WorkOrderPrintJob WorkOrderFromFields(const WorkOrderFields& order, const CEmbroideryDesign& design,
                                      const std::string& maker, const CompanyLetterhead& company,
                                      const std::tm& now);

}  // namespace tolv
