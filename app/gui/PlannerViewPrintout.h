#pragma once
// The work order printed from the planner view. The printed page is the work order; around it the
// planner view's printing steps run, as a print loop runs a view's steps: the planner's printer
// for the view kind is made and prepared, begun (the shop's timers wait) and ended.
#include <type_traits>  // wx's weak reference asks for it and does not include it

#include <wx/weakref.h>

#include <string>

#include "planner/PlannerPrint.h"
#include "planner/gui/PlannerManagerView.h"
#include "workorders/gui/WorkOrderPrintout.h"

namespace tolv {

class CPlannerViewPrintout : public CWorkOrderPrintout {
 public:
  CPlannerViewPrintout(WorkOrderPrintJob job, ThreadLookup threads, CBCGPPlannerManagerView2& view);
  // A print given up between its beginning and its end still ends the planner's part.
  ~CPlannerViewPrintout() override;

  void OnPreparePrinting() override;
  void OnBeginPrinting() override;
  void OnEndPrinting() override;

  // The planner printer the last print was set up with; empty before any began.
  const std::string& PlannerPrinterClass() const { return m_printerClass; }
  bool IsPrinting() const { return m_bBegun; }

 private:
  CBCGPPlannerManagerView2* View() const { return m_view.get(); }

  wxWeakRef<CBCGPPlannerManagerView2> m_view;  // the view may close before a preview does
  PlannerPrintInfo m_info;
  bool m_bBegun = false;
  std::string m_printerClass;
};

}  // namespace tolv
