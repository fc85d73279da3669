#pragma once
// The printed work order as a wx printout: one page, drawn through the page printer on the
// printer's (or the print preview's) device context in the printer's own dots.
#include <wx/print.h>

#include "workorders/WorkOrderPrint.h"

namespace tolv {

class CWorkOrderPrintout : public wxPrintout {
 public:
  CWorkOrderPrintout(WorkOrderPrintJob job, ThreadLookup threads);

  bool OnPrintPage(int page) override;
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

 private:
  WorkOrderPrintJob m_job;
  ThreadLookup m_threads;
};

}  // namespace tolv
