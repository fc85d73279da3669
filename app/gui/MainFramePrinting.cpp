// The main window's company data and its printing: print and print preview of the work order, from
// the menus, the keys and the work-order pane's buttons.
#include <wx/print.h>
#include <wx/printdlg.h>

#include <ctime>
#include <functional>

#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/SettingsKeys.h"
#include "app/gui/MainFrame.h"
#include "app/gui/SelfTest.h"
#include "planner/Appointment.h"
#include "planner/PlannerModel.h"
#include "planner/gui/CalendarDemoView.h"
#include "workorders/WorkOrder.h"
#include "workorders/gui/CompanyDataDlg.h"
#include "workorders/gui/PrintDialogPreview.h"
#include "workorders/gui/PreviewPane.h"
#include "workorders/WorkOrderPrint.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"
#include "workorders/gui/WorkOrderPrintout.h"

namespace tolv {

namespace {

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

ThreadLookup StockLookup(CThreadStock& stock) {
  return [&stock](COLORREF colour) {
    return ThreadMatch{stock.MatchStockThread(colour), stock.GetNearestThreadName(colour),
                       stock.GetNearestThreadCode(colour)};
  };
}

// The work order to print, as the main window finds it at each ask.
class CFramePrintSource : public IWorkOrderPrintSource {
 public:
  explicit CFramePrintSource(std::function<std::optional<WorkOrderPrintJob>()> find)
      : m_find(std::move(find)) {}
  std::optional<WorkOrderPrintJob> CurrentWorkOrder() const override { return m_find(); }

 private:
  std::function<std::optional<WorkOrderPrintJob>()> m_find;
};

}  // namespace

void CMainFrame::BindWorkOrderCommands() {
  // The open work order first; without one, the job shown in the preview pane.
  m_pPreviewPrint = std::make_unique<CFramePrintSource>([this]() -> std::optional<WorkOrderPrintJob> {
    const CCompanyData& c = *this;
    CompanyLetterhead company{c.m_strCompanyName,  c.m_strCompanyAddress, c.m_strCompanyAddress2,
                              c.m_strCompanyPhone, c.m_strCompanyEmail,   c.m_strCompanyWeb,
                              c.m_strCompanyLogo};
    auto* dialog = dynamic_cast<CWorkOrderDlg*>(m_dlgWorkOrder);
    if (CWorkOrderBar* order = dialog ? dialog->WorkOrder() : nullptr) {
      if (!order->HasDesign()) return std::nullopt;
      return WorkOrderFromFields(order->Fields(), order->Design(), order->GetMachineMake(), company,
                                 LocalNow());
    }
    CPreviewPane* pane = Preview();
    if (!pane || !pane->Job()) return std::nullopt;
    return WorkOrderFromJob(*pane->Job(), company, m_session.Records().m_records.Machines(),
                            LocalNow());
  });
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnCompanyData(); }, WxCommandId(cmd::kCompanyData));
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { PrintWorkOrder(false); }, WxCommandId(cmd::kPrint));
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { PrintWorkOrder(true); },
      WxCommandId(cmd::kPrintPreview));
  for (int id : {cmd::kPrint, cmd::kPrintPreview})
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& e) { e.Enable(CanPrintWorkOrder(WorkOrderPrintSource())); },
        WxCommandId(id));
}

const CBCGPAppointmentDemo* CMainFrame::SelectedPlannerJob() const {
  CBCGPCalendarDemoView* view = CalendarView();
  if (!view || view->Planner().GetSelectedCount() != 1) return nullptr;
  return dynamic_cast<const CBCGPAppointmentDemo*>(view->Planner().GetSelected().front());
}

PreviewValues CMainFrame::PreviewValuesNow() {
  PreviewValues values;
  values.machineLabel = m_session.Records().m_strMachineLabel;
  values.currentMachine = m_session.Records().m_strCurrentMachine;
  values.stitchPrice = m_dStitchPrice;
  values.threadCost = m_dThreadCost;
  values.threads = StockLookup(m_session.Stock());
  return values;
}

void CMainFrame::OnCompanyData() {
  CCompanyDataDlg dialog(this, ReadCompanyValues(m_app.Settings()), m_app.m_nGateway,
                         [this](int gateway) {
                           m_app.m_nGateway = gateway;
                           WriteProfileInt(m_app.Settings(), keys::kConnection, keys::kGateway,
                                           gateway);
                         });
  if (dialog.ShowModal() != wxID_OK) return;
  Apply(dialog.Values());
  m_session.Route().m_nAvatar = m_nAvatar;
  if (!WriteCompanyValues(m_app.Settings(), dialog.Values()))
    TellUser("Los datos de la empresa no se pudieron guardar.", this);
  if (m_wndPreviewPane) m_wndPreviewPane->Refresh();  // its costs follow the new prices
}

const IWorkOrderPrintSource* CMainFrame::WorkOrderPrintSource() const {
  return m_pPrintSource ? m_pPrintSource : m_pPreviewPrint.get();
}

void CMainFrame::BindWorkOrderPrintButtons(wxWindow* dialog) {
  dialog->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { PrintWorkOrder(false); }, WxCommandId(cmd::kPrint));
  dialog->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { PrintWorkOrder(true); },
      WxCommandId(cmd::kPrintPreview));
}

void CMainFrame::PrintWorkOrder(bool preview) {
  const IWorkOrderPrintSource* source = WorkOrderPrintSource();
  std::optional<WorkOrderPrintJob> job = source ? source->CurrentWorkOrder() : std::nullopt;
  if (!job) return;
  // The timers wait while a page is prepared and printed.
  m_session.Busy().store(1);
  ThreadLookup threads = StockLookup(m_session.Stock());
  wxPrintDialogData data;
  data.SetMinPage(1);
  data.SetMaxPage(1);
  data.SetFromPage(1);
  data.SetToPage(1);
  data.EnableSelection(false);
  data.EnablePageNumbers(false);
  if (preview) {
    auto* print = new wxPrintPreview(new CWorkOrderPrintout(*job, threads),
                                     new CWorkOrderPrintout(*job, threads), &data);
    if (!print->IsOk()) {
      delete print;
      m_session.Busy().store(0);
      TellUser("No se puede mostrar la vista preliminar: no hay impresora.", this);
      return;
    }
    wxWindow* parent = m_dlgWorkOrder ? m_dlgWorkOrder : this;
    auto* frame = new wxPreviewFrame(print, parent, "Vista preliminar", wxDefaultPosition,
                                     wxSize(800, 900));
    frame->Initialize();
    frame->Show();
  } else {
    wxPrinter printer(&data);
    CWorkOrderPrintout printout(*job, threads);
    CPrintDialogPreview dialogPreview;
    if (!printer.Print(m_dlgWorkOrder ? m_dlgWorkOrder : this, &printout, true) && wxPrinter::GetLastError() == wxPRINTER_ERROR)
      TellUser("No se pudo imprimir la orden de trabajo.", this);
    if (dialogPreview.PreviewAsked()) {
      m_session.Busy().store(0);
      PrintWorkOrder(true);
      return;
    }
  }
  m_session.Busy().store(0);
}

}  // namespace tolv
