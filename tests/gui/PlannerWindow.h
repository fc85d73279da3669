#pragma once
// A planner control alone in a shown frame, with the keys, clicks and paints a window test gives
// it, the events going through the control's own handlers. The real pointer is parked away from
// the frame, so that only the pointer events the test gives reach the control.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <string>

#include "ToolkitPointer.h"
#include "planner/gui/PlannerManagerCtrl.h"

namespace tolv::testing {

class PlannerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "planner", wxDefaultPosition, wxSize(900, 700));
    m_ctrl = new CBCGPPlannerManagerCtrl2;
    ASSERT_TRUE(m_ctrl->Create(m_frame));
    m_ctrl->SetSize(m_frame->GetClientSize());
    m_frame->Show();
    CPlannerModel::ResetFirstDayOfWeek(1);
    ParkRealPointer();
  }
  void TearDown() override {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }
  CPlannerModel& Planner() { return m_ctrl->Planner(); }
  wxImage Paint() {
    wxSize size = m_ctrl->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
      wxMemoryDC dc(bitmap);
      m_ctrl->PaintOn(dc);
    }
    return bitmap.ConvertToImage();
  }
  void Key(int code, bool shift = false) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.m_shiftDown = shift;
    key.SetEventObject(m_ctrl);
    m_ctrl->ProcessWindowEvent(key);
  }
  // The left button at a point: pressed, moved with it down, or released.
  void Mouse(wxEventType type, POINT p, bool shift = false) {
    wxMouseEvent e(type);
    e.m_x = p.x;
    e.m_y = p.y;
    e.m_leftDown = type != wxEVT_LEFT_UP;
    e.m_shiftDown = shift;
    e.SetEventObject(m_ctrl);
    m_ctrl->ProcessWindowEvent(e);
  }
  // The pointer moved to a point with no button down.
  void Hover(POINT p) {
    wxMouseEvent move(wxEVT_MOTION);
    move.SetEventObject(m_ctrl);
    move.m_x = p.x;
    move.m_y = p.y;
    m_ctrl->ProcessWindowEvent(move);
  }
  void Click(POINT p, bool shift = false) {
    Mouse(wxEVT_LEFT_DOWN, p, shift);
    Mouse(wxEVT_LEFT_UP, p, shift);
  }

  wxFrame* m_frame = nullptr;
  CBCGPPlannerManagerCtrl2* m_ctrl = nullptr;
};

}  // namespace tolv::testing
