#pragma once
// What a press in a file list means besides the toolkit's own selection. A click on a row that
// is already selected still picks it (the toolkit reports only selections that change); a drag
// with either button hands the selected rows over when the button is released; and the context
// menu of a right press waits for the release, so that a right press can begin a drag instead.
#include <wx/listctrl.h>

#include <functional>

namespace tolv {

// An event handler itself, so that its bindings go with it when it is destroyed before the list.
class CListPressTracker : public wxEvtHandler {
 public:
  struct Actions {
    std::function<void(long item)> clickSelected;  // a click on a row that was already selected
    std::function<void()> dragEnded;                // a drag was let go
    std::function<void()> contextMenu;              // none: the menu event goes on as it came
  };

  // Binds its handlers on `list`; every event still gets the list's own handling.
  CListPressTracker(wxListCtrl& list, Actions actions);

  bool Dragging() const { return m_bDragging; }

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnButtonUp(wxMouseEvent& event);
  void OnBeginDrag(wxListEvent& event);
  void OnSelected(wxListEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void EndDrag();

  wxListCtrl& m_list;
  Actions m_actions;
  bool m_bDragging = false;
  long m_pressedItem = -1;       // the row under the last left press
  bool m_pressSelected = false;  // that press changed the selection: its own pick shows it
  bool m_rightHeld = false;      // the right button is down
  bool m_menuWaiting = false;    // a context menu asked for while it was
};

}  // namespace tolv
