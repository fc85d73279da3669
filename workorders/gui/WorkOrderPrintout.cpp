/*
 * Prints a work order on one page: OnPrintPage measures the printer page, fits it to the paper,
 * then hands PrintWorkOrder a page printer and keeps its note on any logo left out.
 */
#include "workorders/gui/WorkOrderPrintout.h"

#include "workorders/gui/DcPageDrawer.h"

namespace tolv {

CWorkOrderPrintout::CWorkOrderPrintout(WorkOrderPrintJob job, ThreadLookup threads)
    : wxPrintout("ORDEN DE TRABAJO"), m_job(std::move(job)), m_threads(std::move(threads)) {}

void CWorkOrderPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool CWorkOrderPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  // Only page 1 exists; a missing device context fails the page.
  if (!dc || page != 1) return false;
  // The page is laid out in the printer's dots; the preview scales them onto its own picture.
  int width = 0, height = 0, dpiX = 0, dpiY = 0;
  GetPageSizePixels(&width, &height);
  GetPPIPrinter(&dpiX, &dpiY);
  if (width <= 0 || height <= 0 || dpiX <= 0 || dpiY <= 0) return false;
  FitThisSizeToPaper(wxSize(width, height));
  CDcPageDrawer drawer(*dc, dpiX, dpiY);
  // A page wider than tall, such as 3300 by 2550 dots, gives 2; otherwise 1.
  const int orientation = width > height ? 2 : 1;
  CPagePrinter printer(drawer, PageSetup{0, 0, width, height, kMapText, orientation},
                       PagePictures{m_job.sheet.printedHoop, m_threads});
  // Overwritten on every printed page, so LogoLeftOut reflects the last one.
  m_logoLeftOut = PrintWorkOrder(printer, m_job.jobFile, m_job.sheet);
  return true;
}

}  // namespace tolv
