// What a press in a file list means besides the selection: a click on the row already selected,
// a drag with either button let go, and a right press's menu held back until its release.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <string>
#include <vector>

#include "ui/ListPressTracker.h"

using namespace tolv;

namespace {

// Each step is replayed by Run as one synthetic event. kSelect stands for the toolkit selecting
// the pressed row. kMenu carries the row's screen point, while kMenuKey carries no position, as
// the keyboard's menu key does.
enum class Step { kLeftDown, kLeftUp, kRightDown, kRightUp, kBeginDrag, kBeginRDrag, kMenu, kMenuKey, kSelect };

// One scenario: the selection is reset to `selected`, the steps are replayed in order, and the
// tracker's action log must equal `done`.
struct Case {
  const char* name;
  long selected;  // the row selected before the press
  // Each pair is a step and the row it is aimed at.
  std::vector<std::pair<Step, long>> steps;
  std::vector<std::string> done;  // what the tracker did, in order
};

// A shown frame holds a three-row report list, with a tracker whose three actions append "click
// N", "drop" and "menu" to m_done.
class ListPress : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(300, 300));
    m_list = new wxListCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    m_list->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 200);
    for (long i = 0; i < 3; ++i) m_list->InsertItem(i, "fila " + std::to_string(i));
    m_frame->Show();
    // The tracker is made after the rows exist and the frame is shown. It is reset in TearDown
    // before the frame is destroyed, so it never outlives the list it watches.
    m_tracker = std::make_unique<CListPressTracker>(
        *m_list, CListPressTracker::Actions{[this](long item) { m_done.push_back("click " + std::to_string(item)); },
                                            [this] { m_done.push_back("drop"); },
                                            [this] { m_done.push_back("menu"); }});
  }
  void TearDown() override {
    m_tracker.reset();
    m_frame->Destroy();
    // Destroy on a frame deletes it at idle time, so this lets the deletion happen before the next
    // test builds its own frame.
    wxTheApp->ProcessIdle();
  }

  // Scans down the client area at x = 20 in 2-pixel steps and returns the first point whose hit
  // test lands on `item`. It returns {-1, -1} when no point hits the row.
  wxPoint PointOn(long item) {
    for (int y = 0; y < m_list->GetClientSize().y; y += 2) {
      int flags = 0;
      if (m_list->HitTest(wxPoint(20, y), flags) == item) return {20, y};
    }
    return {-1, -1};
  }
  // Mouse steps go through the list's own handler at a point on the row. Drags arrive as list
  // events carrying the row index. Menus arrive as context-menu events.
  void Run(Step step, long item) {
    wxEventType mouse = wxEVT_NULL;
    if (step == Step::kLeftDown) mouse = wxEVT_LEFT_DOWN;
    if (step == Step::kLeftUp) mouse = wxEVT_LEFT_UP;
    if (step == Step::kRightDown) mouse = wxEVT_RIGHT_DOWN;
    if (step == Step::kRightUp) mouse = wxEVT_RIGHT_UP;
    if (mouse != wxEVT_NULL) {
      wxMouseEvent event(mouse);
      event.SetPosition(PointOn(item));
      event.SetEventObject(m_list);
      m_list->GetEventHandler()->ProcessEvent(event);
    } else if (step == Step::kBeginDrag || step == Step::kBeginRDrag) {
      wxListEvent event(step == Step::kBeginDrag ? wxEventType(wxEVT_LIST_BEGIN_DRAG) : wxEventType(wxEVT_LIST_BEGIN_RDRAG),
                        m_list->GetId());
      event.SetEventObject(m_list);
      event.m_itemIndex = item;
      m_list->GetEventHandler()->ProcessEvent(event);
    } else if (step == Step::kMenu || step == Step::kMenuKey) {
      // For kMenu the position is converted to screen coordinates, because context-menu events
      // carry screen positions.
      wxContextMenuEvent event(wxEVT_CONTEXT_MENU, m_list->GetId(),
                               step == Step::kMenu ? m_list->ClientToScreen(PointOn(item)) : wxDefaultPosition);
      event.SetEventObject(m_list);
      m_list->GetEventHandler()->ProcessEvent(event);
    } else {  // the toolkit selects the row the press is on
      wxListEvent event(wxEVT_LIST_ITEM_SELECTED, m_list->GetId());
      event.SetEventObject(m_list);
      event.m_itemIndex = item;
      // The row is marked selected before the event is sent, so a handler that reads the selection
      // already sees the new row.
      m_list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      m_list->GetEventHandler()->ProcessEvent(event);
    }
  }

  wxFrame* m_frame = nullptr;
  wxListCtrl* m_list = nullptr;
  std::unique_ptr<CListPressTracker> m_tracker;
  std::vector<std::string> m_done;
};

}  // namespace

TEST_F(ListPress, ClicksDragsAndMenus) {
  using S = Step;
  const Case cases[] = {
      {"a click on the selected row", 1, {{S::kLeftDown, 1}, {S::kLeftUp, 1}}, {"click 1"}},
      {"a click that selects: its own pick shows it", 0, {{S::kLeftDown, 2}, {S::kSelect, 2}, {S::kLeftUp, 2}}, {}},
      {"a press let go on another row", 1, {{S::kLeftDown, 1}, {S::kLeftUp, 0}}, {}},
      {"a click on a row not selected", 1, {{S::kLeftDown, 2}, {S::kLeftUp, 2}}, {}},
      {"a left drag", 1, {{S::kLeftDown, 1}, {S::kBeginDrag, 1}, {S::kLeftUp, 2}, {S::kLeftUp, 2}}, {"drop"}},
      {"a right drag: no menu", 1,
       {{S::kRightDown, 1}, {S::kMenu, 1}, {S::kBeginRDrag, 1}, {S::kRightUp, 0}}, {"drop"}},
      {"a right click: the menu on release", 1, {{S::kRightDown, 1}, {S::kMenu, 1}, {S::kRightUp, 1}}, {"menu"}},
      {"the menu key", 1, {{S::kMenuKey, 1}}, {"menu"}},
      {"the menu key after a right press whose release went elsewhere", 1, {{S::kRightDown, 1}, {S::kMenuKey, 1}},
       {"menu"}},
      {"a right release without its press", 1, {{S::kRightUp, 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row is cleared before the case's row is selected, so each case starts from its own
    // selection whatever the one before left.
    for (long i = 0; i < m_list->GetItemCount(); ++i) m_list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    m_list->SetItemState(c.selected, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_done.clear();
    for (const auto& [step, item] : c.steps) Run(step, item);
    EXPECT_EQ(m_done, c.done);
    // After every case, no drag may be left running and the mouse capture must be released, or
    // later cases would start mid-gesture.
    EXPECT_FALSE(m_tracker->Dragging());
    EXPECT_FALSE(m_list->HasCapture());
  }
}
