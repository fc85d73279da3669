#pragma once
// A work order saved as a one-page PDF file, with no display and no print dialog.
#include <string>

#include "workorders/WorkOrderSheet.h"

namespace tolv {

// A letter page (8.5 x 11 inches) drawn at 300 dots per inch. False with `error` set ("Error
// saving: " and the path) when the file could not be written.
bool SaveWorkOrderPdf(const std::string& pdfPath, const std::string& jobFilePath,
                      const WorkOrderSheetData& data, const ThreadLookup& threads,
                      std::string& error);

}  // namespace tolv
