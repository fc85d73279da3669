#pragma once
// The pointer as the toolkit underneath wx sees it: the cursor shape a window shows, whether a
// window takes the pointer at all, and pointer events queued on a window and carried to its
// handlers by GTK as the display's own are. The window tests share one virtual display and its
// one real pointer: a test that gives pointer events of its own first parks the real pointer in
// the screen's far corner, away from the windows tests open, so that no event of the real pointer
// reaches its window between those it gives.
#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/window.h>
#include <X11/extensions/shape.h>

#include <optional>

#include "platform/Rect.h"

namespace tolv::testing {

// The X cursor-font shape of the cursor set on the window (GDK_CURSOR_IS_PIXMAP for one drawn from
// a picture or named by the cursor theme); none when the window shows its parent's cursor.
inline std::optional<GdkCursorType> CursorShapeOf(const wxWindow& window) {
  GdkCursor* cursor = gdk_window_get_cursor(window.GTKGetDrawingWindow());
  if (!cursor) return std::nullopt;
  return gdk_cursor_get_cursor_type(cursor);
}

// Whether the display gives the window pointer events anywhere in it (its input shape is not
// empty).
inline bool TakesPointer(const wxWindow& window) {
  GdkWindow* gdk = gtk_widget_get_window(window.GetHandle());
  if (!gdk) return false;
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(gdk));
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(display, GDK_WINDOW_XID(gdk), ShapeInput, &count, &ordering);
  if (rects) XFree(rects);
  return count > 0;
}

// The display's one pointer, which the events given here claim to come from.
inline GdkDevice* RealPointer() {
  return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
}

// Moves the real pointer to the screen's far corner, where no test opens a window.
inline void ParkRealPointer() {
  GdkScreen* screen = gdk_screen_get_default();
  GdkDisplay* display = gdk_display_get_default();
  GdkRectangle area;
  gdk_monitor_get_geometry(gdk_display_get_monitor(display, 0), &area);
  gdk_device_warp(RealPointer(), screen, area.x + area.width - 1, area.y + area.height - 1);
  // The crossing events of the move are handled now, before the test gives its own.
  gdk_display_sync(display);
  while (gtk_events_pending()) gtk_main_iteration_do(false);
}

// Queues a pointer event of `type` (GDK_MOTION_NOTIFY, GDK_BUTTON_PRESS and GDK_BUTTON_RELEASE of
// the left button, GDK_ENTER_NOTIFY, GDK_LEAVE_NOTIFY) at the window's client point `p`; the event
// loop delivers it.
inline void PutPointerEvent(wxWindow& window, GdkEventType type, POINT p) {
  GdkWindow* gdk = window.GTKGetDrawingWindow();
  int rootX = 0, rootY = 0;
  gdk_window_get_root_coords(gdk, p.x, p.y, &rootX, &rootY);
  GdkEvent* event = gdk_event_new(type);
  gdk_event_set_device(event, RealPointer());
  auto place = [&](auto& at) {
    at.window = GDK_WINDOW(g_object_ref(gdk));
    at.time = static_cast<guint32>(g_get_monotonic_time() / 1000);
    at.x = p.x, at.y = p.y;
    at.x_root = rootX, at.y_root = rootY;
  };
  switch (type) {
    case GDK_MOTION_NOTIFY: place(event->motion); break;
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      place(event->button);
      event->button.button = 1;
      event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
      break;
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
      place(event->crossing);
      event->crossing.mode = GDK_CROSSING_NORMAL;
      event->crossing.detail = GDK_NOTIFY_ANCESTOR;
      break;
    default: ADD_FAILURE() << "no pointer event of type " << type; break;
  }
  gdk_display_put_event(gdk_window_get_display(gdk), event);
  gdk_event_free(event);
  // GDK holds a motion back until the window's next frame, as it does the display's own.
  if (GdkFrameClock* clock = gdk_window_get_frame_clock(gdk))
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_FLUSH_EVENTS);
}

}  // namespace tolv::testing

// Xlib's names for its own values would stand for them in every file that includes this one.
#undef Status
#undef None
#undef Bool
#undef True
#undef False
#undef Success
#undef Always
