#include "ui/ListPressTracker.h"

namespace tolv {

CListPressTracker::CListPressTracker(wxListCtrl& list, Actions actions)
    : m_list(list), m_actions(std::move(actions)) {
  m_list.Bind(wxEVT_LEFT_DOWN, &CListPressTracker::OnLeftDown, this);
  m_list.Bind(wxEVT_RIGHT_DOWN, &CListPressTracker::OnRightDown, this);
  m_list.Bind(wxEVT_LEFT_UP, &CListPressTracker::OnButtonUp, this);
  m_list.Bind(wxEVT_RIGHT_UP, &CListPressTracker::OnButtonUp, this);
  m_list.Bind(wxEVT_LIST_BEGIN_DRAG, &CListPressTracker::OnBeginDrag, this);
  m_list.Bind(wxEVT_LIST_BEGIN_RDRAG, &CListPressTracker::OnBeginDrag, this);
  m_list.Bind(wxEVT_LIST_ITEM_SELECTED, &CListPressTracker::OnSelected, this);
  m_list.Bind(wxEVT_CONTEXT_MENU, &CListPressTracker::OnContextMenu, this);
  m_list.Bind(wxEVT_MOUSE_CAPTURE_LOST, &CListPressTracker::OnCaptureLost, this);
}

void CListPressTracker::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  int flags = 0;
  m_pressedItem = m_list.HitTest(event.GetPosition(), flags);
  m_pressSelected = false;
}

void CListPressTracker::OnRightDown(wxMouseEvent& event) {
  event.Skip();
  m_rightHeld = true;
  m_menuWaiting = false;
}

void CListPressTracker::OnSelected(wxListEvent& event) {
  event.Skip();
  m_pressSelected = true;
}

void CListPressTracker::OnContextMenu(wxContextMenuEvent& event) {
  if (!m_actions.contextMenu) {
    event.Skip();
    return;
  }
  // Some toolkits ask for the menu as the right button goes down; it shows when it comes up,
  // unless a drag began meanwhile. The menu key's menu (no position) shows at once.
  if (m_rightHeld && event.GetPosition() != wxDefaultPosition) {
    m_menuWaiting = true;
    return;
  }
  m_actions.contextMenu();
}

void CListPressTracker::OnButtonUp(wxMouseEvent& event) {
  event.Skip();
  const long pressed = m_pressedItem;
  const bool menuWaiting = m_menuWaiting;
  if (event.RightUp()) m_rightHeld = m_menuWaiting = false;
  if (event.LeftUp()) m_pressedItem = -1;
  if (m_bDragging) {
    EndDrag();
    return;
  }
  if (event.RightUp()) {
    if (menuWaiting && m_actions.contextMenu) m_actions.contextMenu();
    return;
  }
  if (pressed < 0 || m_pressSelected) return;
  int flags = 0;
  if (m_list.HitTest(event.GetPosition(), flags) != pressed) return;
  if (m_list.GetItemState(pressed, wxLIST_STATE_SELECTED) && m_actions.clickSelected)
    m_actions.clickSelected(pressed);
}

void CListPressTracker::OnBeginDrag(wxListEvent& event) {
  event.Skip();
  m_bDragging = true;
  m_pressedItem = -1;
  m_menuWaiting = false;
  // The release may come outside the list; a list not on screen cannot hold the pointer.
  if (!m_list.HasCapture() && m_list.IsShownOnScreen()) m_list.CaptureMouse();
}

void CListPressTracker::EndDrag() {
  m_bDragging = false;
  if (m_list.HasCapture()) m_list.ReleaseMouse();
  if (m_actions.dragEnded) m_actions.dragEnded();
}

void CListPressTracker::OnCaptureLost(wxMouseCaptureLostEvent&) { m_bDragging = false; }

}  // namespace tolv
