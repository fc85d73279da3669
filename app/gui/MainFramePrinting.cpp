// The main window's company data, the values the preview pane prices a job with, and the
// printing commands made over the window.
#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/SettingsKeys.h"
#include "app/gui/MainFrame.h"
#include "app/gui/SelfTest.h"
#include "planner/Appointment.h"
#include "planner/PlannerModel.h"
#include "planner/gui/CalendarDemoView.h"
#include "workorders/gui/CompanyDataDlg.h"
#include "workorders/gui/PreviewPane.h"

namespace tolv {

// The print hooks are lambdas, so each call reads the dialog, preview and view of that moment,
// null when none exists.
void CMainFrame::BindWorkOrderCommands() {
  m_print.workOrderDialog = [this] { return m_dlgWorkOrder; };
  m_print.previewPane = [this] { return Preview(); };
  m_print.plannerView = [this]() -> CBCGPPlannerManagerView2* { return CalendarView(); };
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnCompanyData(); }, WxCommandId(cmd::kCompanyData));
  m_print.BindCommands();
}

// Null unless exactly one appointment is selected and it is a CBCGPAppointmentDemo.
const CBCGPAppointmentDemo* CMainFrame::SelectedPlannerJob() const {
  CBCGPCalendarDemoView* view = CalendarView();
  if (!view || view->Planner().GetSelectedCount() != 1) return nullptr;
  return dynamic_cast<const CBCGPAppointmentDemo*>(view->Planner().GetSelected().front());
}

// A fresh snapshot at each call, so the preview prices with the company values and stock in force
// when it asks.
PreviewValues CMainFrame::PreviewValuesNow() {
  PreviewValues values;
  values.machineLabel = m_session.Records().m_strMachineLabel;
  values.currentMachine = m_session.Records().m_strCurrentMachine;
  values.stitchPrice = m_company.m_dStitchPrice;
  values.threadCost = m_company.m_dThreadCost;
  values.threads = StockThreadLookup(m_session.Stock());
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
  // The new values take effect in memory before the save, so a failed save leaves them applied for
  // this run and only tells the user.
  m_company.Apply(dialog.Values());
  m_session.Route().m_nAvatar = m_company.m_nAvatar;
  if (!WriteCompanyValues(m_app.Settings(), dialog.Values()))
    TellUser("Los datos de la empresa no se pudieron guardar.", this);
  if (m_wndPreviewPane) m_wndPreviewPane->Refresh();  // its costs follow the new prices
}

}  // namespace tolv
