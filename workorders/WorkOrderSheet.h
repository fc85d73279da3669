#pragma once
// The printed work order: the sheet that goes with a job to the machine's operator. The
// shop's letterhead, the title with date and time, the machine in large type, the job's thread
// colours, the design inside its hoop's outline, and the job's data ending with the estimated
// sewing time, laid out on a page printer.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "designs/JobFields.h"
#include "platform/ColorRef.h"
#include "workorders/PagePrinter.h"

namespace tolv {

class MachineTable;

struct CompanyLetterhead {
  std::string name, address, address2, phone, email, web, logo;
};

// The open work order's values the sheet prints: the job's fields (client, operator, placement,
// pieces, stitches, colour changes, the machine's heads, fabric) and the sheet's own.
struct WorkOrderSheetData : JobFields {
  CompanyLetterhead company;
  int machineIndex = -1;  // in the work order's machine list; -1: none chosen
  // The chosen hoop's outline; none while the work-order window does not exist.
  std::optional<HoopChoice> printedHoop;
  std::string date;  // "%d/%m/%Y"
  std::string time;  // "%H:%M:%S."
};

// The date and time texts of the sheet for a local time.
std::string SheetDate(const std::tm& local);
std::string SheetTime(const std::tm& local);

// The heads of the machine at `index` of the table; empty when there is no such row.
std::string MachineHeadsAt(const MachineTable& table, int index);

// Whole minutes to sew `pieces` pieces of `stitches` stitches at 750 stitches a minute, `heads`
// pieces at a time. Heads that are not a whole number above 0 count as one head.
long long EstimatedMinutes(int pieces, std::string_view heads, int stitches);
// "%d dias %d horas %d min".
std::string EstimateText(long long minutes);
// "Gorra", "Bastidor Circular de 12.00 cm de diametro", "Bastidor Rectangular de ..." or empty.
std::string HoopText(const std::optional<HoopChoice>& hoop);

// Lays the whole sheet out on the printer's current page; only the design name, the colour list
// and the design picture come from the job file. Returns why the shop's logo was left out when
// its file is there but cannot be printed (too large, not a BMP); empty otherwise. A logo that
// names no file (the company form's "Mi Logo" until one is chosen) is left out without a word.
std::string PrintWorkOrder(CPagePrinter& printer, const std::string& jobFilePath,
                           const WorkOrderSheetData& data);

}  // namespace tolv
