#pragma once
// Printing the work order in the main window: print and print preview from the menus, the keys
// and the work-order pane's buttons. What is printed is the open work order, or else the job shown
// in the preview pane, unless a source is set. The window's parts (the running work-order dialog,
// the preview pane) are asked for at each print.
#include <functional>
#include <memory>

#include "workorders/PagePrinter.h"
#include "workorders/WorkOrderPrintSource.h"

class wxWindow;

namespace tolv {

class CBCGPPlannerManagerView2;
class CWorkOrderPrintout;

class CEmbroideryManagerCore;
class CShopSession;
class CPreviewPane;
class CThreadStock;
struct CCompanyData;

// The stock's nearest thread for a colour, as the printed sheet and the preview pane show it.
ThreadLookup StockThreadLookup(CThreadStock& stock);

class CPrintCommands {
 public:
  // `window` gets the commands and is the parent of the print windows while no work order runs;
  // `company` heads the sheet as it stands at each print.
  CPrintCommands(wxWindow& window, CShopSession& session, const CCompanyData& company);
  ~CPrintCommands();

  void BindCommands();
  // What print and print preview print when set; otherwise the open work order, or else the job
  // shown in the preview pane.
  void SetWorkOrderPrintSource(IWorkOrderPrintSource* source) { m_pPrintSource = source; }
  const IWorkOrderPrintSource* WorkOrderPrintSource() const;
  // The native print dialog, then the printer; or the print preview window.
  void PrintWorkOrder(bool preview);
  // The work-order pane's print and preview buttons print through the same commands.
  void BindWorkOrderPrintButtons(wxWindow* dialog);

  // The printout of a work order: with a planner view, the view's printing steps run around the
  // page (CPlannerViewPrintout).
  std::unique_ptr<CWorkOrderPrintout> MakePrintout(const WorkOrderPrintJob& job, const ThreadLookup& threads) const;

  // The work-order dialog while one runs (none otherwise), the preview pane, and the planner view
  // whose printing steps a print runs (none while there is none).
  std::function<wxWindow*()> workOrderDialog;
  std::function<CPreviewPane*()> previewPane;
  std::function<CBCGPPlannerManagerView2*()> plannerView;

 private:
  wxWindow* OpenDialog() const { return workOrderDialog ? workOrderDialog() : nullptr; }

  wxWindow& m_window;
  CShopSession& m_session;
  const CCompanyData& m_company;
  // The job in the preview pane as the work order to print, unless a work order is set.
  std::unique_ptr<IWorkOrderPrintSource> m_pPreviewPrint;
  IWorkOrderPrintSource* m_pPrintSource = nullptr;
};

}  // namespace tolv
