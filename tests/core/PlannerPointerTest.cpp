// What the pointer meets over a planner job before any press: the cursor says what a press would
// do (the four arrows over the move handle, the resize arrows over an edge), and the job's tip is
// offered over its tool rectangles, which keep off the grips its edges are pulled by.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "planner/Appointment.h"
#include "planner/PlannerModel.h"
#include "planner/PlannerViewDay.h"
#include "support/RecordingPlannerCanvas.h"

using namespace tolv;
using tolv::testing::RecordingPlannerCanvas;

namespace {

COleDateTime D(int d, int h = 0, int min = 0) { return COleDateTime(2026, 3, d, h, min, 0); }
constexpr const char* kLong =
    "UNA DESCRIPCION MUCHO MAS LARGA DE LO QUE CABE EN EL TRABAJO DIBUJADO, CON EL CLIENTE, LA PRENDA, "
    "EL LUGAR DEL BORDADO Y LAS INDICACIONES DEL TURNO";

struct Host : IPlannerHost {
  bool HasWindow() const override { return true; }
};

class PlannerPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_model = std::make_unique<CPlannerModel>(&m_host);
    CPlannerModel::ResetFirstDayOfWeek(1);
    m_model->SetClientRect({0, 0, 716, 1000});
    m_model->SetDate(D(4));
  }
  CBCGPAppointmentDemo* Add(const COleDateTime& start, const COleDateTime& finish,
                            const std::string& text = kLong) {
    auto* job = new CBCGPAppointmentDemo(start, finish, text);
    job->AddImage(3);
    EXPECT_TRUE(m_model->AddAppointment(job));
    return job;
  }
  // Drawing finds where each job's text starts and whether it is cut off.
  void Draw() {
    RecordingPlannerCanvas canvas;
    m_model->Draw(canvas);
  }
  // The first point (scanning rows) where `pick` holds.
  template <class Pick>
  std::optional<POINT> Find(Pick pick) const {
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 700; ++x)
        if (pick(POINT{x, y})) return POINT{x, y};
    return std::nullopt;
  }
  PlannerCursor CursorAt(POINT p) const { return m_model->CurrentView().OnSetCursor(p); }

  Host m_host;
  std::unique_ptr<CPlannerModel> m_model;
};

}  // namespace

TEST_F(PlannerPointerTest, TheCursorSaysWhatAPressWouldDo) {
  CBCGPAppointmentDemo* timed = Add(D(4, 9), D(4, 10));
  Draw();
  struct Case {
    int hit;
    PlannerCursor cursor;
  };
  const Case day[] = {
      {kHitMoveHandle, PlannerCursor::kMove},
      {kHitAppointment, PlannerCursor::kDefault},
      {kHitTopEdge, PlannerCursor::kResizeVertical},
      {kHitBottomEdge, PlannerCursor::kResizeVertical},
      {kHitClient, PlannerCursor::kDefault},
  };
  auto check = [&](const Case& c) {
    SCOPED_TRACE(c.hit);
    const auto at = Find([&](POINT p) { return m_model->HitTest(p) == c.hit; });
    ASSERT_TRUE(at);
    EXPECT_EQ(CursorAt(*at), c.cursor);
  };
  for (const Case& c : day) check(c);
  // A planner that may not change moves and resizes nothing: no cursor promises it.
  m_model->SetReadOnly(true);
  const auto handle = Find([&](POINT p) { return m_model->HitTest(p) == kHitMoveHandle; });
  ASSERT_TRUE(handle);
  EXPECT_EQ(CursorAt(*handle), PlannerCursor::kDefault);
  m_model->SetReadOnly(false);

  // In the month view a job lies along its day's row: its ends resize it sideways, and its move
  // handle shows the four arrows there too.
  m_model->RemoveAppointment(timed);
  m_model->SetType(kPlannerMonth);
  Add(D(4, 9), D(4, 10), "A");
  Draw();
  const Case month[] = {
      {kHitMoveHandle, PlannerCursor::kMove},
      {kHitLeftEdge, PlannerCursor::kResizeHorizontal},
      {kHitRightEdge, PlannerCursor::kResizeHorizontal},
  };
  for (const Case& c : month) check(c);
}

// Over every pixel of a job drawn whole the tip is offered exactly where a press would take the
// job (its body and move handle), never where it would pull an edge: in the day view over a timed
// job, selected (grown with its tabs) or not, and over a long job in the band; in the month view
// over a job lying along its row.
TEST_F(PlannerPointerTest, TheTipIsOfferedOverTheJobsBodyNeverOverItsGrips) {
  struct Case {
    const char* name;
    int type;
    COleDateTime start, finish;
    bool selected;
  };
  const Case cases[] = {
      {"a timed job", kPlannerDay, D(4, 9), D(4, 11), false},
      {"a timed job selected", kPlannerDay, D(4, 9), D(4, 11), true},
      {"a long job in the band", kPlannerDay, D(4, 9), D(5, 11), false},
      {"a long job in the band selected", kPlannerDay, D(4, 9), D(5, 11), true},
      {"a job along a month row", kPlannerMonth, D(4, 9), D(4, 11), false},
      {"a long job along a month row", kPlannerMonth, D(4, 9), D(5, 11), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_model->RemoveAllAppointments(false);
    m_model->SetType(c.type);
    m_model->SetDate(D(4));
    if (c.type == kPlannerDay) m_model->SetDateInterval(D(4), D(5));
    CBCGPAppointmentDemo* job = Add(c.start, c.finish);
    if (c.selected) m_model->SelectAppointment(job, true, false);
    Draw();
    int body = 0, grips = 0;
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 700; ++x) {
        const POINT p{x, y};
        if (m_model->GetAppointmentFromPoint(p) != job) continue;
        const int hit = m_model->HitTest(p);
        const bool pressTakesIt = hit == kHitAppointment || hit == kHitMoveHandle;
        (pressTakesIt ? body : grips) += 1;
        ASSERT_EQ(!m_model->ToolTipAt(p, true).empty(), pressTakesIt) << x << "," << y << " hit " << hit;
      }
    EXPECT_GT(body, 0);
    EXPECT_GT(grips, 0);
  }
}

TEST_F(PlannerPointerTest, AToolIsTheDrawnOutlineLessItsGrips) {
  CBCGPAppointmentDemo* job = Add(D(4, 9), D(4, 9, 30));
  CBCGPAppointmentDemo* whole = Add(D(4, 13), D(4, 14), "A");
  Draw();
  const CBCGPPlannerView2& view = m_model->CurrentView();
  const RECT r = job->GetRect();
  ASSERT_FALSE(r.IsEmpty());
  // Upright in its column, the job loses its grips' 4 pixels at top and bottom.
  EXPECT_EQ(job->ToolRects(view, false), (std::vector<RECT>{{r.left, r.top + 4, r.right, r.bottom - 4}}));
  // Selected, it is drawn (and grabbed) 5 pixels taller each way: its tool grows with it.
  m_model->SelectAppointment(job, true, false);
  Draw();
  EXPECT_EQ(job->ToolRects(view, false), (std::vector<RECT>{{r.left, r.top - 1, r.right, r.bottom + 1}}));
  // A job whose text fits offers no tip, unless every job does.
  ASSERT_FALSE(whole->IsCutOff());
  EXPECT_TRUE(whole->ToolRects(view, false).empty());
  EXPECT_EQ(whole->ToolRects(view, true).size(), 1u);
  const RECT w = whole->GetRect();
  EXPECT_TRUE(m_model->ToolTipAt({w.right - 20, (w.top + w.bottom) / 2}, false).empty());
  EXPECT_EQ(m_model->ToolTipAt({w.right - 20, (w.top + w.bottom) / 2}, true), whole->GetDisplayText());
  // Tooltips switched off offer none.
  m_model->EnableToolTips(false);
  EXPECT_TRUE(m_model->ToolTipAt({r.right - 20, (r.top + r.bottom) / 2}, true).empty());
}
