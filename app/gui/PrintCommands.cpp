/*
 * Print and print preview of the work order, from the menus and from the dialog's buttons, all go
 * through PrintWorkOrder. It asks the current source for a job, makes the printouts through
 * MakePrintout, and holds the session's busy flag at 1 while the native print dialog or the
 * preview is set up. The built-in source looks first for the open work-order dialog, then for the
 * preview pane.
 */
#include "app/gui/PrintCommands.h"

#include <wx/print.h>
#include <wx/printdlg.h>

#include <ctime>
#include <optional>

#include "app/CommandIds.h"
#include "app/CompanyData.h"
#include "app/ShopSession.h"
#include "app/gui/PlannerViewPrintout.h"
#include "app/gui/SelfTest.h"
#include "workorders/WorkOrderPrint.h"
#include "workorders/gui/PreviewPane.h"
#include "workorders/gui/PrintDialogPreview.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"
#include "workorders/gui/WorkOrderPrintout.h"

namespace tolv {
namespace {

// The local time of the call, passed to each work order built for printing; localtime_r fills a
// local copy rather than shared static storage.
std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// The work order to print, as the window finds it at each ask.
class CFramePrintSource : public IWorkOrderPrintSource {
 public:
  explicit CFramePrintSource(std::function<std::optional<WorkOrderPrintJob>()> find)
      : m_find(std::move(find)) {}
  std::optional<WorkOrderPrintJob> CurrentWorkOrder() const override { return m_find(); }

 private:
  std::function<std::optional<WorkOrderPrintJob>()> m_find;
};

}  // namespace

ThreadLookup StockThreadLookup(CThreadStock& stock) {
  // The stock is captured by reference, so it must outlive the returned lookup; each colour is
  // matched again on every call.
  return [&stock](COLORREF colour) {
    return ThreadMatch{stock.MatchStockThread(colour), stock.GetNearestThreadName(colour),
                       stock.GetNearestThreadCode(colour)};
  };
}

CPrintCommands::CPrintCommands(wxWindow& window, CShopSession& session, const CCompanyData& company)
    : m_window(window), m_session(session), m_company(company) {
  // The open work order first; without one, the job shown in the preview pane.
  m_pPreviewPrint = std::make_unique<CFramePrintSource>([this]() -> std::optional<WorkOrderPrintJob> {
    // The letterhead is copied from the company data at each ask, so edits made since construction
    // are printed.
    const CCompanyData& c = m_company;
    CompanyLetterhead company{c.m_strCompanyName,  c.m_strCompanyAddress, c.m_strCompanyAddress2,
                              c.m_strCompanyPhone, c.m_strCompanyEmail,   c.m_strCompanyWeb,
                              c.m_strCompanyLogo};
    auto* dialog = dynamic_cast<CWorkOrderDlg*>(OpenDialog());
    // An open dialog without a design yields nothing, rather than falling back to the preview
    // pane.
    if (CWorkOrderBar* order = dialog ? dialog->WorkOrder() : nullptr) {
      if (!order->HasDesign()) return std::nullopt;
      return WorkOrderFromFields(order->Fields(), order->Design(), order->GetMachineMake(), company,
                                 LocalNow());
    }
    CPreviewPane* pane = previewPane ? previewPane() : nullptr;
    if (!pane || !pane->Job()) return std::nullopt;
    return WorkOrderFromJob(*pane->Job(), company, m_session.Records().m_records.Machines(),
                            LocalNow());
  });
}

CPrintCommands::~CPrintCommands() = default;

void CPrintCommands::BindCommands() {
  m_window.Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { PrintWorkOrder(false); }, WxCommandId(cmd::kPrint));
  m_window.Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { PrintWorkOrder(true); },
      WxCommandId(cmd::kPrintPreview));
  // Both commands are enabled by the same test on the current source, asked again at every UI
  // update.
  for (int id : {cmd::kPrint, cmd::kPrintPreview})
    m_window.Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& e) { e.Enable(CanPrintWorkOrder(WorkOrderPrintSource())); },
        WxCommandId(id));
}

const IWorkOrderPrintSource* CPrintCommands::WorkOrderPrintSource() const {
  // A source set from outside wins; the built-in source is used only while none is set.
  return m_pPrintSource ? m_pPrintSource : m_pPreviewPrint.get();
}

void CPrintCommands::BindWorkOrderPrintButtons(wxWindow* dialog) {
  dialog->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { PrintWorkOrder(false); }, WxCommandId(cmd::kPrint));
  dialog->Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { PrintWorkOrder(true); },
      WxCommandId(cmd::kPrintPreview));
}

std::unique_ptr<CWorkOrderPrintout> CPrintCommands::MakePrintout(const WorkOrderPrintJob& job,
                                                         const ThreadLookup& threads) const {
  // While a planner view exists, its printing steps wrap the page; otherwise the plain printout is
  // used.
  if (CBCGPPlannerManagerView2* view = plannerView ? plannerView() : nullptr)
    return std::make_unique<CPlannerViewPrintout>(job, threads, *view);
  return std::make_unique<CWorkOrderPrintout>(job, threads);
}

void CPrintCommands::PrintWorkOrder(bool preview) {
  const IWorkOrderPrintSource* source = WorkOrderPrintSource();
  std::optional<WorkOrderPrintJob> job = source ? source->CurrentWorkOrder() : std::nullopt;
  // Without a job nothing happens, and the busy flag is left untouched.
  if (!job) return;
  // The timers wait while a page is prepared and printed.
  m_session.Busy().store(1);
  ThreadLookup threads = StockThreadLookup(m_session.Stock());
  wxPrintDialogData data;
  // One page only: the range is fixed at 1 to 1, and the selection and page-number choices are
  // turned off.
  data.SetMinPage(1);
  data.SetMaxPage(1);
  data.SetFromPage(1);
  data.SetToPage(1);
  data.EnableSelection(false);
  data.EnablePageNumbers(false);
  // The open work-order dialog, when there is one, parents the print windows.
  wxWindow* parent = OpenDialog() ? OpenDialog() : &m_window;
  if (preview) {
    // The preview takes two printouts, one to draw and one for printing from the preview window;
    // wxPrintPreview owns both.
    auto* print = new wxPrintPreview(MakePrintout(*job, threads).release(), MakePrintout(*job, threads).release(), &data);
    // Deleting the failed preview frees both printouts; the busy flag drops before the user is
    // told there is no printer.
    if (!print->IsOk()) {
      delete print;
      m_session.Busy().store(0);
      TellUser("No se puede mostrar la vista preliminar: no hay impresora.", &m_window);
      return;
    }
    auto* frame = new wxPreviewFrame(print, parent, "Vista preliminar", wxDefaultPosition,
                                     wxSize(800, 900));
    frame->Initialize();
    frame->Show();
  } else {
    wxPrinter printer(&data);
    std::unique_ptr<CWorkOrderPrintout> printout = MakePrintout(*job, threads);
    // Lives across the native print dialog, so a preview asked for from that dialog is seen once
    // it closes.
    CPrintDialogPreview dialogPreview;
    const std::string& logoLeftOut = printout->LogoLeftOut();
    // Print also returns false when cancelled; only a printer error is reported, otherwise the
    // printout's logo notice, if any, is shown.
    if (!printer.Print(parent, printout.get(), true) && wxPrinter::GetLastError() == wxPRINTER_ERROR)
      TellUser("No se pudo imprimir la orden de trabajo.", &m_window);
    else if (!logoLeftOut.empty())
      TellUser(logoLeftOut, &m_window);
    // The flag is cleared before the preview run, which sets it again itself.
    if (dialogPreview.PreviewAsked()) {
      m_session.Busy().store(0);
      PrintWorkOrder(true);
      return;
    }
  }
  m_session.Busy().store(0);
}

}  // namespace tolv
