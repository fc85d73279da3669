// The planner's canvas over a wx device context: clips nest, a clipped text gives the enclosing
// clip back, and clips left pushed are gone with the canvas.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "planner/gui/DcPlannerCanvas.h"

using namespace tolv;

namespace {

constexpr COLORREF kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

class DcPlannerCanvasTest : public ::testing::Test {
 protected:
  DcPlannerCanvasTest() : m_bitmap(100, 100, 24), m_dc(m_bitmap) {
    m_dc.SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)));
    m_dc.SetBackground(*wxWHITE_BRUSH);
    m_dc.Clear();
  }
  // The colour at a point as 0x00BBGGRR.
  COLORREF At(int x, int y) {
    m_dc.SelectObject(wxNullBitmap);
    const wxImage img = m_bitmap.ConvertToImage();
    m_dc.SelectObject(m_bitmap);
    return static_cast<COLORREF>(img.GetRed(x, y) | img.GetGreen(x, y) << 8 | img.GetBlue(x, y) << 16);
  }

  CPlannerBitmapCache m_cache;
  wxBitmap m_bitmap;
  wxMemoryDC m_dc;
};

}  // namespace

TEST_F(DcPlannerCanvasTest, ClipsNestAndComeOffInTurn) {
  {
    CDcPlannerCanvas canvas(m_dc, m_cache);
    canvas.PushClip({10, 10, 50, 50});
    canvas.PushClip({30, 30, 80, 80});
    canvas.FillRect({0, 0, 100, 100}, kRed);  // only where both clips meet
    canvas.PopClip();
    canvas.FillRect({0, 0, 100, 25}, kGreen);  // the first clip again
    canvas.PopClip();
    canvas.FillRect({0, 90, 100, 100}, kBlue);  // no clip left
  }
  struct Case {
    int x, y;
    COLORREF colour;
  } cases[] = {{40, 40, kRed}, {60, 60, kWhite}, {20, 40, kWhite}, {20, 20, kGreen}, {5, 20, kWhite}, {5, 95, kBlue}};
  for (const Case& c : cases) EXPECT_EQ(At(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(DcPlannerCanvasTest, AnOverflowingTextKeepsTheClipAroundIt) {
  {
    CDcPlannerCanvas canvas(m_dc, m_cache);
    canvas.PushClip({20, 20, 60, 60});
    // Too wide for its box: the text clips itself, then the enclosing clip must hold again.
    canvas.DrawText({20, 20, 30, 40}, "WWWWWWWWWW", 0x000000, TextAlign::kLeft);
    canvas.DrawLargeText({20, 40, 30, 60}, "88", 0x000000, TextAlign::kLeft);
    canvas.FillRect({0, 0, 100, 100}, kRed);
    canvas.PopClip();
  }
  EXPECT_EQ(At(40, 40), kRed);
  EXPECT_EQ(At(10, 10), kWhite);
  EXPECT_EQ(At(70, 70), kWhite);
}

TEST_F(DcPlannerCanvasTest, ClipsLeftPushedGoWithTheCanvas) {
  {
    CDcPlannerCanvas canvas(m_dc, m_cache);
    canvas.PushClip({0, 0, 10, 10});
    canvas.PushClip({0, 0, 0, 0});  // an empty clip draws nothing, and is no error
    canvas.FillRect({0, 0, 100, 100}, kRed);
  }
  {
    CDcPlannerCanvas after(m_dc, m_cache);
    after.FillRect({50, 50, 100, 100}, kGreen);
  }
  EXPECT_EQ(At(5, 5), kWhite);
  EXPECT_EQ(At(70, 70), kGreen);
}
