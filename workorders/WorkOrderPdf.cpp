/*
 * Points a page printer at a PDF page drawer, prints the sheet on it, then finishes the file; the
 * call returns whatever the drawer's finish reports.
 */
#include "workorders/WorkOrderPdf.h"

#include "workorders/PdfPageDrawer.h"

namespace tolv {

bool SaveWorkOrderPdf(const std::string& pdfPath, const std::string& jobFilePath,
                      const WorkOrderSheetData& data, const ThreadLookup& threads,
                      std::string& error) {
  CPdfPageDrawer drawer(pdfPath, 8.5, 11.0, 300);
  {
    // Scoped in its own block, so the printer is destroyed before the drawer finishes the file.
    CPagePrinter printer(drawer, PageSetup{0, 0, drawer.PageWidth(), drawer.PageHeight(), kMapText, 1},
                         PagePictures{data.printedHoop, threads});
    PrintWorkOrder(printer, jobFilePath, data);
  }
  return drawer.Finish(error);
}

}  // namespace tolv
