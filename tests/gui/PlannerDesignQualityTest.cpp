// "CalidadBordado" in the planner: a job's thumbnail is the fast fitted drawing, which thins a
// design of 1500 records or more only while the option is off. The planner reads the option it
// is handed at each paint, and the thumbnail-size commands that set it show at the next paint.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrameCommands.h"
#include "PlannerWindow.h"
#include "app/CommandIds.h"
#include "app/EmbroideryManagerCore.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WxSettingsStore.h"
#include "designs/DrawingOptions.h"
#include "designs/gui/DesignDrawing.h"
#include "planner/Appointment.h"
#include "planner/JobListBox.h"
#include "planner/PlannerViewDay.h"
#include "planner/gui/CalendarDemoView.h"
#include "platform/Paths.h"
#include "GuiPump.h"
#include "browser/gui/DesignExplorerBar.h"
#include "browser/gui/SimpleDirView.h"
#include "support/DesignFiles.h"
#include "support/JobQueueFiles.h"
#include "workorders/gui/MachinesBar.h"
#include "workorders/gui/SimpleDirViewOPE.h"
#include "support/TempRoot.h"
#include "support/TestDesigns.h"

using namespace tolv;
using tolv::testing::Record;

namespace {

// Stitches up and down 120 units, across 120 units and back: every record is drawn in full, while
// the thinned drawing keeps only every tenth record, all on one line across. The first stitch
// reaches lower, so that line runs inside the picture, not along its edge.
std::vector<Record> Comb(int records) {
  std::vector<Record> out{{0, 0}, {1, 180}};
  for (int i = 2; i < records; ++i) out.push_back({(i / 120) % 2 ? -1 : 1, i % 2 ? 120 : -120});
  return out;
}

wxImage FastThumbnail(CEmbroideryDesign& design, bool quality) {
  DrawSettings settings;
  settings.designQuality = quality;
  return RenderThumbnailImage(design, kThumbnailSize, true, *wxWHITE, settings);
}

// Whether `block` stands somewhere in `image`, pixel for pixel.
bool Shows(const wxImage& image, const wxImage& block) {
  const int w = block.GetWidth(), h = block.GetHeight();
  const unsigned char* img = image.GetData();
  const unsigned char* blk = block.GetData();
  for (int y = 0; y + h <= image.GetHeight(); ++y)
    for (int x = 0; x + w <= image.GetWidth(); ++x) {
      bool same = true;
      for (int by = 0; same && by < h; ++by)
        for (int bx = 0; same && bx < w; ++bx)
          same = std::equal(blk + 3 * (by * w + bx), blk + 3 * (by * w + bx) + 3,
                            img + 3 * ((y + by) * image.GetWidth() + x + bx));
      if (same) return true;
    }
  return false;
}

int Inked(const wxImage& image) {
  const unsigned char* p = image.GetData();
  return static_cast<int>(std::count_if(p, p + 3 * image.GetWidth() * image.GetHeight(),
                                        [](unsigned char c) { return c != 255; }));
}

wxImage PaintPlanner(CBCGPPlannerManagerCtrl2& ctrl) {
  const wxSize size = ctrl.GetClientSize();
  wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y), 24);
  {
    wxMemoryDC dc(bitmap);
    ctrl.PaintOn(dc);
  }
  return bitmap.ConvertToImage();
}

// A job of two hours on the planner's first shown day, holding the comb, its rows in sight.
CBCGPAppointmentDemo* AddCombJob(CPlannerModel& planner, int records) {
  const COleDateTime start = planner.GetDateStart().Midnight() + COleDateTimeSpan(0, 10, 0, 0);
  auto* job = new CBCGPAppointmentDemo(start, start + COleDateTimeSpan(0, 2, 0, 0), "PEINE");
  tolv::testing::FillDesign(job->m_Design, Comb(records));
  // A colour no other part of the planner has, so neither drawing is found where it is not.
  job->m_Design.m_colors[0] = MakeRgb(201, 37, 163);
  job->AddImage(3);
  EXPECT_TRUE(planner.AddAppointment(job));
  if (auto* days = dynamic_cast<CBCGPPlannerViewDay2*>(&planner.CurrentView()))
    days->ScrollToRow(10 * 60 / days->MinutesPerRow() - 1);
  return job;
}

class PlannerDesignQuality : public tolv::testing::PlannerWindowTest {};

}  // namespace

TEST_F(PlannerDesignQuality, EachViewThinsALargeDesignOnlyWhileTheOptionIsOff) {
  struct Case {
    int type;
    const char* name;
  } cases[] = {{kPlannerDay, "day"}, {kPlannerWorkWeek, "work week"}, {kPlannerWeek, "week"}, {kPlannerMonth, "month"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Planner().RemoveAllAppointments(false);
    Planner().SetType(c.type, false);
    Planner().SetDate(COleDateTime(2026, 3, 4, 0, 0, 0));
    Planner().SetTimeScale(1);
    CBCGPAppointmentDemo* job = AddCombJob(Planner(), 1500);
    const wxImage full = FastThumbnail(job->m_Design, true), thinned = FastThumbnail(job->m_Design, false);
    // The two drawings tell apart, and neither is a blank square found anywhere.
    ASSERT_FALSE(Shows(full, thinned));
    ASSERT_GT(Inked(thinned), 0);

    // Handed no options, the planner draws as with the option off.
    m_ctrl->SetDrawingOptions(nullptr);
    wxImage painted = PaintPlanner(*m_ctrl);
    EXPECT_TRUE(Shows(painted, thinned));
    EXPECT_FALSE(Shows(painted, full));

    // The option turned on, then off again: each next paint draws as it stands.
    CDrawingOptions options;
    options.m_bDesignQuality = 1;
    m_ctrl->SetDrawingOptions(&options);
    painted = PaintPlanner(*m_ctrl);
    EXPECT_TRUE(Shows(painted, full));
    EXPECT_FALSE(Shows(painted, thinned));
    options.m_bDesignQuality = 0;
    painted = PaintPlanner(*m_ctrl);
    EXPECT_TRUE(Shows(painted, thinned));
    EXPECT_FALSE(Shows(painted, full));
    m_ctrl->SetDrawingOptions(nullptr);
  }
}

TEST_F(PlannerDesignQuality, ADesignBelow1500RecordsIsDrawnWholeEitherWay) {
  Planner().SetDate(COleDateTime(2026, 3, 4, 0, 0, 0));
  Planner().SetTimeScale(1);
  CBCGPAppointmentDemo* job = AddCombJob(Planner(), 1499);
  const wxImage full = FastThumbnail(job->m_Design, true);
  CDrawingOptions options;
  m_ctrl->SetDrawingOptions(&options);
  for (int quality : {0, 1}) {
    options.m_bDesignQuality = quality;
    EXPECT_TRUE(Shows(PaintPlanner(*m_ctrl), full)) << quality;
  }
}

namespace {

// The comb as a DST file, as the browsers and queues read it.
std::vector<uint8_t> CombDst(int records) {
  CEmbroideryDesign design;
  tolv::testing::FillDesign(design, Comb(records));
  return design.WriteDst();
}

// Pixels of a list thumbnail in neither the white of the list nor the fabric colour: a whole comb
// fills its square with stitches, a thinned one draws a single edge.
int InkOf(const wxBitmap& thumbnail, COLORREF fabric) {
  const wxImage image = thumbnail.ConvertToImage();
  int ink = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const COLORREF c = MakeRgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
      if (c != 0xFFFFFF && c != fabric) ++ink;
    }
  return ink;
}

class MainFrameDesignQuality : public ::testing::Test {
 protected:
  void SetUp() override {
    m_app.StartUp(std::make_unique<CMemorySettingsStore>(), {}, 2026);
    // The comb in machine 1's queue and in the browser's folder: their fills set the option from
    // the thumbnail size.
    m_job = tolv::testing::QueueJob(1, 2026, 3, 2, 9, 0, "peine.dst");
    const std::string queue = JoinPath(m_app.m_strMachinesDir, "1");
    tolv::testing::WriteQueueFiles(queue, {});
    tolv::testing::WriteBytes(JoinPath(queue, BuildJobFileName(m_job)), CombDst(1500));
    const std::string designs = m_root / "MERLOW/FLORES";
    tolv::testing::WriteQueueFiles(designs, {});
    tolv::testing::WriteBytes(JoinPath(designs, "PEINE.DST"), CombDst(1500));
    m_frame = new CMainFrame(m_app);
    m_frame->Records().LoadMachines();
    m_frame->SetSize(1200, 800);
    m_frame->Show();
  }
  void TearDown() override {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
    m_app.ShutDown();
  }
  // The first thumbnail of a list, once drawn.
  template <typename View>
  wxBitmap FirstThumbnail(View& view) {
    EXPECT_TRUE(tolv::testing::PumpUntil([&] { return view.ThumbnailsPending() == 0; }));
    if (view.List().GetItemCount() < 1 || !view.List().Images()) return {};
    return view.List().Images()->GetBitmap(0);
  }

  tolv::testing::TempRoot m_root;
  CEmbroideryManagerCore m_app;
  JobNameFields m_job;
  CMainFrame* m_frame = nullptr;
};

}  // namespace

// The thumbnail-size commands set the option; the planner's next paint draws its job thumbnails
// as it stands, while the browser's and the queue's own thumbnails, drawn whole, never thin out.
TEST_F(MainFrameDesignQuality, TheThumbnailSizeCommandsReachEveryViewOfADesign) {
  CBCGPCalendarDemoView* view = m_frame->CalendarView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tolv::testing::SendCommand(m_frame, cmd::kViewDay));
  CBCGPAppointmentDemo* job = AddCombJob(view->Planner(), 1500);
  const wxImage full = FastThumbnail(job->m_Design, true), thinned = FastThumbnail(job->m_Design, false);
  ASSERT_EQ(m_app.m_bDesignQuality, 0);
  EXPECT_TRUE(Shows(PaintPlanner(view->PlannerCtrl()), thinned));

  CSimpleDirView& browser = m_frame->ExplorerBar()->DirView();
  CSimpleDirViewOPE& queue = *m_frame->MachinesBar()->ViewAt(0);
  const COLORREF fabric = m_job.fabric;
  struct Step {
    int command, size, quality;
  } steps[] = {{cmd::kIconSize64, 64, 1}, {cmd::kIconSize32, 32, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.size);
    ASSERT_TRUE(tolv::testing::SendCommand(m_frame, step.command));
    EXPECT_EQ(m_app.m_bDesignQuality, step.quality);
    const wxImage painted = PaintPlanner(view->PlannerCtrl());
    EXPECT_EQ(Shows(painted, full), step.quality == 1);
    EXPECT_EQ(Shows(painted, thinned), step.quality == 0);
    for (const wxBitmap& thumbnail : {FirstThumbnail(browser), FirstThumbnail(queue)}) {
      ASSERT_TRUE(thumbnail.IsOk());
      ASSERT_EQ(thumbnail.GetWidth(), step.size);
      EXPECT_GT(InkOf(thumbnail, fabric), 4 * step.size);  // a thinned comb inks one line
    }
  }
}
