// The planner's printing steps. The page printed is the work order; the planner printer made here
// only sets the job up for the current view, and lives from the preparation to the end of
// printing.
#include "planner/PlannerModel.h"

namespace tolv {
namespace {

// The planner as its printer sees it.
class CModelPrintSource : public IPlannerPrintSource {
 public:
  explicit CModelPrintSource(CPlannerModel& planner) : m_planner(planner) {}
  bool HasWindow() const override { return m_planner.Host().HasWindow(); }
  COleDateTime CurrentDate() const override { return m_planner.GetDate(); }
  COleDateTime FirstDate() const override { return m_planner.GetDateStart(); }
  COleDateTime LastDate() const override { return m_planner.GetDateEnd(); }
  int FirstDayOfWeek() const override { return CPlannerModel::GetFirstDayOfWeek(); }
  bool IsWeekendCompressed() const override { return m_planner.CurrentView().IsCompressWeekend(); }
  std::vector<CBCGPAppointment2*> QueryAppointments(const COleDateTime& first, const COleDateTime& last) override {
    std::vector<CBCGPAppointment2*> jobs;
    m_planner.Storage().Query(jobs, first, last);
    return jobs;
  }
  int FontHeight() const override { return m_planner.Metrics().TextHeight(); }

 private:
  CPlannerModel& m_planner;
};

PlannerViewType ViewTypeOf(int type) {
  switch (type) {
    case kPlannerWorkWeek: return PlannerViewType::kWorkWeek;
    case kPlannerWeek: return PlannerViewType::kWeek;
    case kPlannerMonth: return PlannerViewType::kMonth;
    default: return PlannerViewType::kDay;
  }
}

}  // namespace

void CPlannerModel::OnPreparePrinting(PlannerPrintInfo* info, std::string_view printerClass) {
  std::unique_ptr<CBCGPPlannerPrint2> printer;
  if (printerClass.empty()) {
    printer = CreatePlannerPrinter(ViewTypeOf(m_nType), GetVisibleDayCount());
  } else {
    printer = CreatePlannerPrinterByName(printerClass, info);
    if (!printer) return;  // none made here: printing makes one for the view when it begins
  }
  m_pPrinter = std::move(printer);
  m_pPrinter->PrepareInfo(info);
}

void CPlannerModel::OnBeginPrinting(PlannerPrintInfo* info, const PlannerPrintDevice& device) {
  m_pHost->SetPrinting(true);
  if (!m_pPrinter) m_pPrinter = CreatePlannerPrinter(ViewTypeOf(m_nType), GetVisibleDayCount());
  CModelPrintSource source(*this);
  m_pPrinter->OnBeginPrinting(device.hasContext, info, source, device.printerDpiX, device.printerDpiY,
                              device.screenDpiX, device.screenDpiY);
}

void CPlannerModel::OnEndPrinting() {
  m_pHost->SetPrinting(false);
  m_pPrinter.reset();
  AdjustLayout(true);
}

}  // namespace tolv
