// The preview pane under the planner, print and print preview's enable rule, the printed work
// order drawn on a device context, and the company data dialog, in the real main window.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/print.h>

#include <gtk/gtk.h>

#include <filesystem>

#include "FrameCommands.h"
#include "GuiPump.h"
#include "app/CommandIds.h"
#include "app/CompanyData.h"
#include "app/EmbroideryManagerCore.h"
#include "app/SettingsKeys.h"
#include "app/gui/MainFrame.h"
#include "colours/ThreadChart.h"
#include "planner/Appointment.h"
#include "planner/PlannerModel.h"
#include "planner/gui/CalendarDemoView.h"
#include "platform/FileAccess.h"
#include "Screenshot.h"
#include "support/TempRoot.h"
#include "workorders/gui/CompanyDataDlg.h"
#include "workorders/gui/PreviewPane.h"
#include "workorders/gui/WorkOrderBar.h"
#include "workorders/gui/WorkOrderDlg.h"
#include "workorders/gui/WorkOrderPrintout.h"

using namespace tolv;
namespace cmd = tolv::cmd;
using tolv::testing::KeepArtefact;
using tolv::testing::SamplePath;

namespace {

COLORREF PixelOf(const wxImage& image, int x, int y) {
  return MakeRgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A stock thread far from every colour of the sample star but its first.
constexpr COLORREF kStockGreen = MakeRgb(20, 160, 60);
constexpr COLORREF kFabric = MakeRgb(250, 220, 40);

class WorkOrderWindows : public ::testing::Test {
 protected:
  // The stock chart and the stitch price are written before StartUp so that the app reads them.
  // StartUp gets a copy of m_settings, so later writes must go through m_app.Settings(), as the
  // company-data tests do.
  void SetUp() override {
    wxInitAllImageHandlers();
    const std::string hilos = m_root / "Tolvarine/Hilos";
    ASSERT_TRUE(MakeDirectories(hilos));
    const std::vector<CThreadItem> rows = {
        CThreadItem(kStockGreen, "Verde Bandera", "1049", 0, "RAYON", "RAYON", 0, 0, 0, "-", 0)};
    ASSERT_TRUE(WriteThreadChart(hilos + "/Stock.tdb", "Stock", rows));
    // The stored "100" is read as a price of 0.1. The expected total of 3.00 for 10000 stitches
    // and 3 pieces fits 0.1 per thousand stitches: 10000 × 3 / 1000 × 0.1.
    m_settings.WriteString(keys::kCompany, "Precio Puntada", "100");
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(m_settings), {}, 2026);
    m_frame = new CMainFrame(m_app);
    ASSERT_TRUE(m_frame->IsCreated());
    m_frame->Show();

    m_job.LoadDesign(SamplePath("star/Star.DST"));
    m_job.SetFabricColor(kFabric);
    m_job.SetPieces(3);
    m_job.SetStitches(10000);
    m_job.SetMachine(1);
    m_job.SetClient("Club 100%");
    // The job file is a path under the temporary root; only the printing test points it at the
    // sample.
    m_job.SetJobFile(m_root / "NOP_Star.DST");
  }
  void TearDown() override {
    if (m_frame) m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }

  tolv::testing::TempRoot m_root;
  CMemorySettingsStore m_settings;
  CEmbroideryManagerCore m_app;
  CMainFrame* m_frame = nullptr;
  CBCGPAppointmentDemo m_job;
};

}  // namespace

// The pane is the splitter's second window, and ShowJob hands it the fixture's job.
TEST_F(WorkOrderWindows, ThePreviewPaneShowsTheJobsChartAndCosts) {
  CPreviewPane* pane = m_frame->Preview();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(static_cast<wxWindow*>(pane), m_frame->Splitter()->GetWindow2());
  pane->ShowJob(&m_job);
  ASSERT_NE(pane->Job(), nullptr);

  // The pane reads the shop's prices and stock.
  const PreviewValues values = pane->Values();
  EXPECT_DOUBLE_EQ(values.stitchPrice, 0.1);
  EXPECT_EQ(values.currentMachine, "1");
  ASSERT_TRUE(values.threads);
  // The single thread written to Stock.tdb is the match returned for black.
  EXPECT_EQ(values.threads(MakeRgb(0, 0, 0)).name, "Verde Bandera");
  bool total = false;
  for (const PreviewText& t : PreviewJobTexts(*pane->Job(), values))
    total |= t.text == "Precio Total: 3.00 US$";
  EXPECT_TRUE(total);

  // Rendering is only checked once the pane is on screen.
  ASSERT_TRUE(tolv::testing::PumpUntil([&] { return pane->IsShownOnScreen(); }));
  wxBitmap bitmap(500, 280, 24);
  {
    wxMemoryDC dc(bitmap);
    pane->Render(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  KeepArtefact(image, "preview-pane.png");
  // The fabric square around the design, and the first spool's body in the stock's thread.
  EXPECT_EQ(PixelOf(image, 1, 33), kFabric);
  EXPECT_EQ(PixelOf(image, 84, 70), kStockGreen);
  // The job's design is drawn on the fabric.
  int design = 0;
  // Counts the pixels that are not fabric in the 63 × 63 square at x 5–67, y 36–98; more than 100
  // means the design was drawn over the fabric.
  for (int y = 36; y < 99; ++y)
    for (int x = 5; x < 68; ++x) design += PixelOf(image, x, y) != kFabric;
  EXPECT_GT(design, 100);

  // With no job (none or several selected) only the band is left.
  pane->ShowJob(nullptr);
  {
    wxMemoryDC dc(bitmap);
    pane->Render(dc);
  }
  // With no job, the spool position falls back to white.
  EXPECT_EQ(PixelOf(bitmap.ConvertToImage(), 84, 70), MakeRgb(255, 255, 255));
}

TEST_F(WorkOrderWindows, PrintAndPreviewAreEnabledOnlyWithAWorkOrder) {
  for (int id : {cmd::kPrint, cmd::kPrintPreview}) {
    wxUpdateUIEvent update = tolv::testing::UpdateOf(m_frame, id);
    // GetSetEnabled shows that an update handler answered; GetEnabled being false shows that the
    // answer was to disable.
    EXPECT_TRUE(update.GetSetEnabled() && !update.GetEnabled()) << id;
  }
  m_frame->Preview()->ShowJob(&m_job);
  for (int id : {cmd::kPrint, cmd::kPrintPreview})
    EXPECT_TRUE(tolv::testing::UpdateOf(m_frame, id).GetEnabled()) << id;

  // A work-order window that holds no work order disables them again.
  struct Empty : IWorkOrderPrintSource {
    std::optional<WorkOrderPrintJob> CurrentWorkOrder() const override { return std::nullopt; }
  } empty;
  m_frame->Printing().SetWorkOrderPrintSource(&empty);
  EXPECT_FALSE(tolv::testing::UpdateOf(m_frame, cmd::kPrint).GetEnabled());
  // With the source cleared and the pane emptied, nothing is left to print.
  m_frame->Printing().SetWorkOrderPrintSource(nullptr);
  m_frame->Preview()->ShowJob(nullptr);
  EXPECT_FALSE(tolv::testing::UpdateOf(m_frame, cmd::kPrintPreview).GetEnabled());
}

TEST_F(WorkOrderWindows, ThePrintedWorkOrderDrawsOnADeviceContext) {
  m_frame->Preview()->ShowJob(&m_job);
  std::optional<WorkOrderPrintJob> job = m_frame->Printing().WorkOrderPrintSource()->CurrentWorkOrder();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->sheet.client, "Club 100%");
  EXPECT_EQ(job->sheet.machineIndex, 0);
  // The printed hoop and the job file are overridden so the page draws the sample design in a
  // known hoop.
  job->sheet.printedHoop = HoopChoice{8, 1, 1500, 1500};
  job->jobFile = SamplePath("star/Star.DST");

  // A letter page at 100 dots per inch, as a printer of that resolution would take it.
  wxBitmap page(850, 1100, 24);
  wxMemoryDC dc(page);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  // Every colour is matched to the same thread, so the data block's thread names are the same for
  // each colour.
  CWorkOrderPrintout printout(*job, [](COLORREF c) { return ThreadMatch{c, "Rojo", "1147"}; });
  printout.SetDC(&dc);
  printout.SetPPIPrinter(100, 100);
  printout.SetPPIScreen(100, 100);
  printout.SetPageSizePixels(850, 1100);
  printout.SetPaperRectPixels(wxRect(0, 0, 850, 1100));
  ASSERT_TRUE(printout.OnPrintPage(1));
  // The bitmap is deselected from the DC so that its pixels can be read.
  dc.SelectObject(wxNullBitmap);
  const wxImage image = page.ConvertToImage();
  KeepArtefact(image, "work-order-dc.png");
  // The fabric swatch of the data block, and the design inside the hoop.
  EXPECT_EQ(PixelOf(image, 25 + 440, 827), kFabric);
  int design = 0;
  // Samples every second pixel of the hoop area, x 235–814 and y 160–739, and counts only the
  // pixels whose channels differ. White, black and the greys of lines and text are not counted, so
  // more than 500 means the coloured design was drawn.
  for (int y = 160; y < 740; y += 2)
    for (int x = 235; x < 815; x += 2) {
      COLORREF c = PixelOf(image, x, y);
      design += RedOf(c) != GreenOf(c) || GreenOf(c) != BlueOf(c);
    }
  EXPECT_GT(design, 500);
  int outside = 0;
  // The strip from x 830 to 849 must stay white: nothing is drawn in the page's right margin.
  for (int y = 0; y < 1100; y += 2)
    for (int x = 830; x < 850; ++x) outside += PixelOf(image, x, y) != MakeRgb(255, 255, 255);
  EXPECT_EQ(outside, 0);
}

// PrintWorkOrder runs the toolkit's print dialog modally. The timer fires every 50 ms inside that
// loop, finds a visible GtkPrintUnixDialog and answers it with GTK_RESPONSE_APPLY, the GTK print
// dialog's preview response. The pressed flag keeps it from answering twice.
TEST_F(WorkOrderWindows, ThePrintDialogsPreviewOpensTheProgramsOwnPreviewWindow) {
  m_frame->Preview()->ShowJob(&m_job);
  // The toolkit's print dialog is up inside the print command: its Preview button is pressed.
  bool pressed = false;
  wxTimer press;
  press.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    const GType printDialog = g_type_from_name("GtkPrintUnixDialog");
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
      if (printDialog && G_TYPE_CHECK_INSTANCE_TYPE(w->data, printDialog) &&
          gtk_widget_get_visible(GTK_WIDGET(w->data)) && !pressed) {
        pressed = true;
        gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_APPLY);
      }
    // gtk_window_list_toplevels returns a new list that the caller frees; the windows themselves
    // are left alone.
    g_list_free(windows);
  });
  press.Start(50);
  m_frame->Printing().PrintWorkOrder(false);
  press.Stop();
  ASSERT_TRUE(pressed);
  // Any preview frame that is already being deleted is skipped, so only a live window is checked.
  wxPreviewFrame* shown = nullptr;
  for (wxWindow* top : wxTopLevelWindows)
    if (auto* frame = dynamic_cast<wxPreviewFrame*>(top); frame && !frame->IsBeingDeleted()) shown = frame;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetTitle(), "Vista preliminar");
  EXPECT_TRUE(shown->IsShown());
  bool canvas = false;
  for (wxWindow* child : shown->GetChildren()) canvas |= dynamic_cast<wxPreviewCanvas*>(child) != nullptr;
  EXPECT_TRUE(canvas);  // the page of the work order is drawn in it
  // The preview frame is destroyed here, and ProcessIdle carries that out before TearDown.
  shown->Destroy();
  wxTheApp->ProcessIdle();
}

// The stored "125" is shown as "0.125". Confirming without any change must write back 125 and keep
// the avatar at 3, and the frame's company and route state must follow.
TEST_F(WorkOrderWindows, CompanyDataConfirmedUnchangedStoresWhatWasThere) {
  m_app.Settings().WriteString(keys::kCompany, "Precio Puntada", "125");
  m_app.Settings().WriteString(keys::kCompany, "Avatar", "3");
  const CompanyValues before = ReadCompanyValues(m_app.Settings());
  // The dialog is modal: its OK is pressed from inside its own loop.
  bool pressed = false;
  // SendCommand opens the dialog modally; the queued call runs inside that loop and presses OK.
  m_frame->CallAfter([&] {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<CCompanyDataDlg*>(window)) {
        EXPECT_EQ(dialog->StitchPriceCtrl()->GetValue(), "0.125");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog->ProcessWindowEvent(ok);
        pressed = true;
      }
  });
  tolv::testing::SendCommand(m_frame, cmd::kCompanyData);
  ASSERT_TRUE(pressed);
  const CompanyValues after = ReadCompanyValues(m_app.Settings());
  EXPECT_EQ(after.stitchPrice, 125u);
  EXPECT_EQ(after.threadCost, before.threadCost);
  EXPECT_EQ(after.name, before.name);
  EXPECT_EQ(after.avatar, 3);
  EXPECT_DOUBLE_EQ(m_frame->Company().m_dStitchPrice, 0.125);
  EXPECT_EQ(m_frame->Session().Route().m_nAvatar, 3);
}

TEST_F(WorkOrderWindows, CompanyDialogChecksWhatIsTypedAndWritesWifi) {
  int gatewaySet = -1;
  CCompanyDataDlg dialog(m_frame, CompanyValues{}, 1, [&](int g) { gatewaySet = g; });
  // With default company values, the stitch price field shows 0.10.
  EXPECT_EQ(dialog.StitchPriceCtrl()->GetValue(), "0.10");
  dialog.StitchPriceCtrl()->SetValue("cero");
  // Text that is not a number is refused with StitchPriceMessage. "0.29" is accepted and kept as
  // 290 thousandths.
  EXPECT_EQ(dialog.TakeValues(), StitchPriceMessage());
  dialog.StitchPriceCtrl()->SetValue("0.29");
  EXPECT_EQ(dialog.TakeValues(), "");
  EXPECT_EQ(dialog.Values().stitchPrice, 290u);

  // ChangeValue sends no text event; the cost label is worked out when the cone size is selected.
  // The label's 0.0030 is kept as 3 ten-thousandths.
  dialog.ConePriceCtrl()->ChangeValue("7");
  dialog.SelectConeSize(3);
  EXPECT_EQ(dialog.ThreadCostCtrl()->GetLabel(), "Costo hilo: 0.0030 BsF/m");
  EXPECT_EQ(dialog.Values().threadCost, 3u);

  dialog.GatewayCtrl()->SetSelection(0);
  // SetSelection alone sends no event, so the choice event is sent by hand; the gateway callback
  // then gets 0.
  wxCommandEvent choice(wxEVT_CHOICE, 1130);
  choice.SetInt(0);
  dialog.GatewayCtrl()->ProcessWindowEvent(choice);
  EXPECT_EQ(gatewaySet, 0);
  dialog.Field(238)->SetValue("Taller 5G");
  dialog.Field(197)->SetValue("clave");
  const std::string path = m_root / "wifi.txt";
  EXPECT_EQ(dialog.SaveWifiTo(path), kWifiSavedMessage);
  std::string text;
  ASSERT_TRUE(ReadFileText(path, text));
  // Three CRLF-ended lines: the network name, the key, and an address that was not typed here.
  EXPECT_EQ(text, "Taller 5G\r\nclave\r\n192.168.0.1\r\n");
  // A path whose folders do not exist gives a message beginning "Error saving: ".
  EXPECT_EQ(dialog.SaveWifiTo(m_root / "no/such/folder/wifi.txt").rfind("Error saving: ", 0), 0u);
}

// While the work-order dialog is open, its order is the one to print; once it closes, the
// preview's planner job is again.
TEST_F(WorkOrderWindows, TheOpenWorkOrderIsTheOneToPrint) {
  const std::string design = SamplePath("star/Star.DST");
  m_frame->Session().Design().m_strCurrentDesign = design;
  m_frame->Preview()->ShowJob(&m_job);  // the open work order goes before the planner's job
  bool seen = false;
  // The send command opens the work-order dialog modally. This queued call runs inside it, and
  // pane.OnExit closes it so that SendCommand returns.
  wxTheApp->CallAfter([&] {
    auto* dialog = dynamic_cast<CWorkOrderDlg*>(m_frame->WorkOrderDialog());
    ASSERT_NE(dialog, nullptr);
    seen = true;
    EXPECT_TRUE(tolv::testing::UpdateOf(m_frame, cmd::kPrint).GetEnabled());
    std::optional<WorkOrderPrintJob> job = m_frame->Printing().WorkOrderPrintSource()->CurrentWorkOrder();
    ASSERT_TRUE(job);
    CWorkOrderBar& pane = *dialog->WorkOrder();
    EXPECT_EQ(job->jobFile, design);
    EXPECT_EQ(job->sheet.stitches, static_cast<int>(pane.Design().GetStitchCount()));
    EXPECT_EQ(job->sheet.pieces, pane.Pieces());
    ASSERT_NE(pane.SelectedMachine(), nullptr);
    // machineIndex counts from zero, so machine 1 is index 0.
    EXPECT_EQ(job->sheet.machineIndex + 1, pane.SelectedMachine()->number);
    EXPECT_EQ(job->sheet.heads, pane.SelectedMachine()->heads);
    pane.OnExit();
  });
  tolv::testing::SendCommand(m_frame, cmd::kSendToEmbroidery);
  EXPECT_TRUE(seen);
  // Closed: the planner's job is the one again.
  std::optional<WorkOrderPrintJob> job = m_frame->Printing().WorkOrderPrintSource()->CurrentWorkOrder();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->sheet.client, "Club 100%");
}

// The pane starts empty and, like Print, follows what is selected in the planner.
TEST_F(WorkOrderWindows, ThePreviewFollowsThePlannersSelection) {
  CBCGPCalendarDemoView* view = m_frame->CalendarView();
  ASSERT_NE(view, nullptr);
  CPlannerModel& planner = view->Planner();
  const COleDateTime start = planner.GetDateStart() + COleDateTimeSpan(0, 9, 0, 0);
  for (const char* path : {"star/Star.DST", "shamrockin/shamrockin.dst"}) {
    auto* job = new CBCGPAppointmentDemo(start, start + COleDateTimeSpan(0, 1, 0, 0), path);
    job->LoadDesign(SamplePath(path));
    job->SetJobFile(SamplePath(path));
    job->SetPieces(2);
    ASSERT_TRUE(planner.AddAppointment(job));
  }
  ASSERT_EQ(planner.GetQueryedAppointments().size(), 2u);
  CPreviewPane* pane = m_frame->Preview();
  EXPECT_EQ(pane->Job(), nullptr);
  EXPECT_FALSE(tolv::testing::UpdateOf(m_frame, cmd::kPrint).GetEnabled());

  CBCGPAppointment2* first = planner.GetQueryedAppointments()[0];
  // Selecting a single appointment shows its job and enables Print.
  planner.SelectAppointment(first, true);
  ASSERT_NE(pane->Job(), nullptr);
  EXPECT_EQ(pane->Job()->jobFile, first->GetJobFile());
  EXPECT_TRUE(tolv::testing::UpdateOf(m_frame, cmd::kPrint).GetEnabled());

  // Two selected, or none: only the band, and nothing to print.
  planner.SelectAppointment(planner.GetQueryedAppointments()[1], true);
  EXPECT_EQ(pane->Job(), nullptr);
  EXPECT_FALSE(tolv::testing::UpdateOf(m_frame, cmd::kPrintPreview).GetEnabled());
  planner.ClearSelection();
  EXPECT_EQ(pane->Job(), nullptr);
}
