#pragma once
// The printed work order as a wx printout: one page, drawn through the page printer on the
// printer's (or the print preview's) device context in the printer's own dots.
#include <wx/print.h>

#include <string>

#include "workorders/WorkOrderPrint.h"

namespace tolv {

class CWorkOrderPrintout : public wxPrintout {
 public:
  CWorkOrderPrintout(WorkOrderPrintJob job, ThreadLookup threads);

  bool OnPrintPage(int page) override;
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

  // Why the shop's logo was left out of the page last printed; empty when nothing was.
  const std::string& LogoLeftOut() const { return m_logoLeftOut; }

 private:
  WorkOrderPrintJob m_job;
  ThreadLookup m_threads;
  std::string m_logoLeftOut;
};

}  // namespace tolv
