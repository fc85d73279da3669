/*
 * Wraps the work-order printout so that the planner view's prepare, begin and end printing steps
 * run around the base printout's own steps. A weak reference to the view means these steps are
 * skipped once the view has closed.
 */
#include "app/gui/PlannerViewPrintout.h"

#include <wx/dc.h>

namespace tolv {

CPlannerViewPrintout::CPlannerViewPrintout(WorkOrderPrintJob job, ThreadLookup threads, CBCGPPlannerManagerView2& view)
    : CWorkOrderPrintout(std::move(job), std::move(threads)), m_view(&view) {}

CPlannerViewPrintout::~CPlannerViewPrintout() {
  if (m_bBegun && View()) View()->OnEndPrinting();
}

void CPlannerViewPrintout::OnPreparePrinting() {
  CWorkOrderPrintout::OnPreparePrinting();
  // Reset before each prepare, so the view fills it afresh.
  m_info = PlannerPrintInfo();
  if (View()) View()->OnPreparePrinting(m_info);
}

void CPlannerViewPrintout::OnBeginPrinting() {
  CWorkOrderPrintout::OnBeginPrinting();
  CBCGPPlannerManagerView2* view = View();
  if (!view) return;
  PlannerPrintDevice device;
  const wxDC* dc = GetDC();
  device.hasContext = dc && dc->IsOk();
  GetPPIPrinter(&device.printerDpiX, &device.printerDpiY);
  GetPPIScreen(&device.screenDpiX, &device.screenDpiY);
  view->OnBeginPrinting(m_info, device);
  m_bBegun = true;
  const CBCGPPlannerPrint2* printer = view->Planner().GetPrinter();
  m_printerClass = printer ? printer->GetClassName() : "";
}

void CPlannerViewPrintout::OnEndPrinting() {
  if (m_bBegun && View()) View()->OnEndPrinting();
  // Cleared here so that the destructor does not end the planner's part a second time.
  m_bBegun = false;
  CWorkOrderPrintout::OnEndPrinting();
}

}  // namespace tolv
