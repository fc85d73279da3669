#include <gtest/gtest.h>
#include <wx/frame.h>

TEST(GuiSmoke, FrameOpensAndCloses) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Tolvarine");
  frame->Show();
  EXPECT_EQ(frame->GetTitle(), "Tolvarine");
  frame->Destroy();
}
