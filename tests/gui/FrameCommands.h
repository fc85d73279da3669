#pragma once
// Sends a menu command, or asks for its menu state, as the main window's menus would.
#include <wx/event.h>
#include <wx/window.h>

#include "app/CommandIds.h"

namespace tolv::testing {

inline bool SendCommand(wxWindow* frame, int id) {
  wxCommandEvent event(wxEVT_MENU, WxCommandId(id));
  event.SetEventObject(frame);
  return frame->ProcessWindowEvent(event);
}

inline wxUpdateUIEvent UpdateOf(wxWindow* frame, int id) {
  wxUpdateUIEvent event(WxCommandId(id));
  event.SetEventObject(frame);
  frame->ProcessWindowEvent(event);
  return event;
}

}  // namespace tolv::testing
