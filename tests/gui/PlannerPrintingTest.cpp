// Printing from the planner view goes through the view's printing steps: the planner's printer for
// the view kind is made and prepared (a one-page job), begun with the shop's timers held, and ended
// (the printer gone, the timers free); the page printed between them is still the work order.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/print.h>

#include <memory>
#include <optional>

#include "GuiPump.h"
#include "OneMachineFrame.h"
#include "app/ShopSession.h"
#include "app/gui/PlannerViewPrintout.h"
#include "app/gui/PrintCommands.h"
#include "planner/Appointment.h"
#include "planner/PlannerModel.h"
#include "workorders/gui/PreviewPane.h"

using namespace tolv;
using tolv::testing::SamplePath;

namespace {

// The fabric colour given to the job; the printed page is sampled for this exact colour to show
// that the work order's data block was drawn.
constexpr COLORREF kFabric = MakeRgb(250, 220, 40);

// Packs one pixel of the image into a COLORREF so it can be compared directly with kFabric.
COLORREF PixelOf(const wxImage& image, int x, int y) {
  return MakeRgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Each test gets a frame with one machine whose preview shows m_job, so the print commands have a
// current work order to print.
class PlannerPrinting : public tolv::testing::OneMachineFrame {
 protected:
  void SetUp() override {
    OneMachineFrame::SetUp();
    // The job needs a design, fabric colour, pieces, stitches and machine to fill the work order's
    // data block on the page.
    m_job.LoadDesign(SamplePath("star/Star.DST"));
    m_job.SetFabricColor(kFabric);
    m_job.SetPieces(3);
    m_job.SetStitches(10000);
    m_job.SetMachine(1);
    m_frame->Preview()->ShowJob(&m_job);
  }
  void TearDown() override {
    // The preview was given the address of m_job, so it is cleared before the frame is torn down.
    m_frame->Preview()->ShowJob(nullptr);
    OneMachineFrame::TearDown();
  }
  // Builds the printout from the work order the print source reports as current; if there is none,
  // the test fails and gets null rather than a printout built from nothing.
  std::unique_ptr<CWorkOrderPrintout> Printout() {
    std::optional<WorkOrderPrintJob> job = m_frame->Printing().WorkOrderPrintSource()->CurrentWorkOrder();
    EXPECT_TRUE(job);
    if (!job) return nullptr;
    return m_frame->Printing().MakePrintout(*job, StockThreadLookup(m_frame->Session().Stock()));
  }

  CBCGPAppointmentDemo m_job;
};

}  // namespace

TEST_F(PlannerPrinting, TheStepsRunAroundTheWorkOrdersPageWithThePrinterOfTheViewKind) {
  struct Case {
    const char* name;
    int type;
    int days;
    const char* printer;
  } cases[] = {
      {"day", kPlannerDay, 1, "CBCGPPlannerPrintDay2"},
      {"three days", kPlannerDay, 3, "CBCGPPlannerPrintDual2"},
      {"work week", kPlannerWorkWeek, 5, "CBCGPPlannerPrintWeek2"},
      {"week", kPlannerWeek, 7, "CBCGPPlannerPrintWeek2"},
      {"month", kPlannerMonth, 35, "CBCGPPlannerPrintMonth2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Planner().SetType(c.type);
    // Only the day view takes an interval: for three days it runs from the planner's date to two
    // days later, which gives the dual printer rather than the day printer.
    if (c.type == kPlannerDay) {
      const COleDateTime first = Planner().GetDate();
      Planner().SetDateInterval(first, first + COleDateTimeSpan(c.days - 1, 0, 0, 0));
    }
    std::unique_ptr<CWorkOrderPrintout> printout = Printout();
    ASSERT_TRUE(printout);
    // Fails unless the printout is the planner view's kind, whose steps wrap the work order's
    // page.
    auto* planned = dynamic_cast<CPlannerViewPrintout*>(printout.get());
    ASSERT_NE(planned, nullptr) << "the planner view's steps run around the page";

    // An 850 by 1100 pixel page at 100 pixels per inch for both printer and screen, so no scaling
    // lies between them.
    wxBitmap page(850, 1100, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout->SetDC(&dc);
    printout->SetPPIPrinter(100, 100);
    printout->SetPPIScreen(100, 100);
    printout->SetPageSizePixels(850, 1100);
    printout->SetPaperRectPixels(wxRect(0, 0, 850, 1100));

    // Preparing is the step that makes the planner's printer, and it reports a single page.
    printout->OnPreparePrinting();
    ASSERT_NE(Planner().GetPrinter(), nullptr);
    EXPECT_STREQ(Planner().GetPrinter()->GetClassName(), c.printer);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout->GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(maxPage, 1) << "one page: the work order";

    // Beginning holds the session's busy count while the page is printed.
    printout->OnBeginPrinting();
    EXPECT_EQ(m_frame->Session().Busy(), 1) << "the timers wait while the page is printed";
    EXPECT_EQ(planned->PlannerPrinterClass(), c.printer);
    EXPECT_EQ(Planner().GetPrinter()->Date(), Planner().GetDate()) << "begun on the planner's date";
    ASSERT_TRUE(printout->OnPrintPage(1));
    // Ending removes the planner's printer and releases the busy count, so both go back to how
    // they were before printing.
    printout->OnEndPrinting();
    EXPECT_EQ(Planner().GetPrinter(), nullptr) << "the printer goes when printing ends";
    EXPECT_EQ(m_frame->Session().Busy(), 0);

    // The page is the work order: the fabric swatch of its data block.
    dc.SelectObject(wxNullBitmap);
    // The bitmap was released from the DC just above, so the image holds the finished page.
    EXPECT_EQ(PixelOf(page.ConvertToImage(), 25 + 440, 827), kFabric);
  }
}

TEST_F(PlannerPrinting, ThePreviewCommandRunsTheStepsOfTheMonthView) {
  Planner().SetType(kPlannerMonth);
  // The argument true asks for a preview, which opens a preview frame instead of printing.
  m_frame->Printing().PrintWorkOrder(true);
  wxPreviewFrame* shown = nullptr;
  // The preview frame is found among the top-level windows, skipping any that are already being
  // deleted.
  for (wxWindow* top : wxTopLevelWindows)
    if (auto* frame = dynamic_cast<wxPreviewFrame*>(top); frame && !frame->IsBeingDeleted()) shown = frame;
  ASSERT_NE(shown, nullptr);
  auto* printout = dynamic_cast<CPlannerViewPrintout*>(shown->GetControlBar()->GetPrintPreview()->GetPrintout());
  ASSERT_NE(printout, nullptr);
  // The preview draws its page when it is painted.
  ASSERT_TRUE(tolv::testing::PumpUntil([&] { return !printout->PlannerPrinterClass().empty(); }));
  EXPECT_EQ(printout->PlannerPrinterClass(), "CBCGPPlannerPrintMonth2");
  // Waits for the preview's printing to end, after which the printer is gone and the timers are
  // free.
  EXPECT_TRUE(tolv::testing::PumpUntil([&] { return !printout->IsPrinting(); }));
  EXPECT_EQ(Planner().GetPrinter(), nullptr);
  EXPECT_EQ(m_frame->Session().Busy(), 0);
  shown->Destroy();
  // Destroying a top-level window is deferred, so idle processing is run for the frame to go
  // before teardown.
  wxTheApp->ProcessIdle();
}
