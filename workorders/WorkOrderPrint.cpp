/*
 * Builds what a work order print takes, either from a job picked in the planner or from the open
 * work order's fields and design. Both paths copy the job fields into the sheet, then add the
 * letterhead, colour changes, machine index, heads, the hoop outline looked up by machine make,
 * and date and time texts from the given local time. The open order also recounts its stitches
 * from the design.
 */
#include "workorders/WorkOrderPrint.h"

#include "designs/EmbroideryDesign.h"
#include "workorders/MachineRecords.h"
#include "workorders/PreviewContent.h"
#include "workorders/HoopTables.h"
#include "workorders/WorkOrder.h"

namespace tolv {

std::optional<HoopChoice> PrintedHoopFor(std::string_view maker, int hoop) {
  const HoopRow* row = HoopRowFor(maker, hoop);
  // No row for this make and number, or a row without a preset outline, gives none; callers then
  // print a default HoopChoice.
  if (!row || !row->preset) return std::nullopt;
  return HoopChoice{hoop, static_cast<int>(row->preset->shape), row->preset->width,
                    row->preset->height};
}

bool CanPrintWorkOrder(const IWorkOrderPrintSource* source) {
  return source && source->CurrentWorkOrder().has_value();
}

WorkOrderPrintJob WorkOrderFromJob(const PreviewJob& job, const CompanyLetterhead& company,
                                   const MachineTable& machines, const std::tm& now) {
  WorkOrderPrintJob print;
  print.jobFile = job.jobFile;
  WorkOrderSheetData& d = print.sheet;
  d.company = company;
  // Copies every shared field into the sheet's JobFields base in one assignment; the lines after
  // it overwrite the ones computed here.
  static_cast<JobFields&>(d) = job;
  d.colorChanges = static_cast<int>(job.design->GetColorChangeCount());
  d.machineIndex = job.machineNumber - 1;  // the sheet shows the machine's number
  std::string maker;
  // A machine number missing from the table leaves the copied heads as they are, and the hoop is
  // then looked up with an empty make.
  if (const MachineRecord* machine = machines.FindByNumber(job.machineNumber)) {
    d.heads = machine->heads;
    maker = machine->model;
  }
  d.printedHoop = PrintedHoopFor(maker, job.hoop).value_or(HoopChoice{});
  d.date = SheetDate(now);
  d.time = SheetTime(now);
  return print;
}

WorkOrderPrintJob WorkOrderFromFields(const WorkOrderFields& order, const CEmbroideryDesign& design,
                                      const std::string& maker, const CompanyLetterhead& company,
                                      const std::tm& now) {
  WorkOrderPrintJob print;
  print.jobFile = order.jobPath;
  WorkOrderSheetData& d = print.sheet;
  d.company = company;
  static_cast<JobFields&>(d) = order;
  d.stitches = static_cast<int>(design.GetStitchCount());
  d.colorChanges = static_cast<int>(design.GetColorChangeCount());
  d.machineIndex = order.machineNumber - 1;  // none chosen: -1, the sheet shows 0
  if (order.machine) d.heads = order.machine->heads;
  d.printedHoop = PrintedHoopFor(maker, order.hoop).value_or(HoopChoice{});
  d.date = SheetDate(now);
  d.time = SheetTime(now);
  return print;
}

}  // namespace tolv
