// The print commands driven on their own, over a plain frame: enabled only with a work order to
// print, the sheet headed by the company data as it stands at each print, and a set source first.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <memory>
#include <optional>

#include "FrameCommands.h"
#include "app/CommandIds.h"
#include "app/CompanyData.h"
#include "app/ShopSession.h"
#include "app/gui/PrintCommands.h"
#include "planner/Appointment.h"
#include "support/TempRoot.h"
#include "workorders/WorkOrderPrint.h"
#include "workorders/gui/PreviewPane.h"

using namespace tolv;
using namespace tolv::testing;

namespace {

class PrintCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_session = std::make_unique<CShopSession>(std::string(m_root / "Mis Bordados 2026"));
    m_frame = new wxFrame(nullptr, wxID_ANY, "print");
    m_pane = new CPreviewPane(m_frame, [] { return PreviewValues(); });
    m_print = std::make_unique<CPrintCommands>(*m_frame, *m_session, m_company);
    m_print->previewPane = [this] { return m_pane; };
    m_print->BindCommands();
    m_job.SetMachine(1);
    m_job.SetClient("Club 100%");
  }
  void TearDown() override {
    m_pane->ShowJob(nullptr);
    m_print.reset();
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }
  bool Enabled(int id) {
    wxUpdateUIEvent update = UpdateOf(m_frame, id);
    return !update.GetSetEnabled() || update.GetEnabled();
  }

  TempRoot m_root;
  std::unique_ptr<CShopSession> m_session;
  CCompanyData m_company;
  wxFrame* m_frame = nullptr;
  CPreviewPane* m_pane = nullptr;
  std::unique_ptr<CPrintCommands> m_print;
  CBCGPAppointmentDemo m_job;
};

TEST_F(PrintCommandsTest, OnlyAWorkOrderIsPrintedHeadedByTheCompanyAsItStandsNow) {
  for (int id : {cmd::kPrint, cmd::kPrintPreview}) EXPECT_FALSE(Enabled(id)) << id;
  m_print->PrintWorkOrder(false);  // nothing to print: nothing asked, the timers never held
  EXPECT_EQ(m_session->Busy().load(), 0);

  m_pane->ShowJob(&m_job);
  for (int id : {cmd::kPrint, cmd::kPrintPreview}) EXPECT_TRUE(Enabled(id)) << id;
  m_company.m_strCompanyName = "Bordados Sol";
  std::optional<WorkOrderPrintJob> job = m_print->WorkOrderPrintSource()->CurrentWorkOrder();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->sheet.client, "Club 100%");
  EXPECT_EQ(job->sheet.company.name, "Bordados Sol");
  m_company.m_strCompanyName = "Bordados Luna";  // after an OK of "Company data"
  EXPECT_EQ(m_print->WorkOrderPrintSource()->CurrentWorkOrder()->sheet.company.name, "Bordados Luna");

  // A source set (a work-order window that holds none) comes first.
  struct Empty : IWorkOrderPrintSource {
    std::optional<WorkOrderPrintJob> CurrentWorkOrder() const override { return std::nullopt; }
  } empty;
  m_print->SetWorkOrderPrintSource(&empty);
  EXPECT_FALSE(Enabled(cmd::kPrint));
  m_print->SetWorkOrderPrintSource(nullptr);
  EXPECT_TRUE(Enabled(cmd::kPrint));
}

}  // namespace
