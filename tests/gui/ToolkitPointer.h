#pragma once
// The pointer as the toolkit underneath wx sees it: the cursor shape a window shows. The window
// tests share one virtual display and its one real pointer: a test that gives pointer events of
// its own first parks the real pointer in the screen's far corner, away from the windows tests
// open, so that no event of the real pointer reaches its window between those it gives.
#include <gtk/gtk.h>
#include <wx/window.h>

#include <optional>

namespace tolv::testing {

// The X cursor-font shape of the cursor set on the window (GDK_CURSOR_IS_PIXMAP for one drawn from
// a picture or named by the cursor theme); none when the window shows its parent's cursor.
inline std::optional<GdkCursorType> CursorShapeOf(const wxWindow& window) {
  GdkCursor* cursor = gdk_window_get_cursor(window.GTKGetDrawingWindow());
  if (!cursor) return std::nullopt;
  return gdk_cursor_get_cursor_type(cursor);
}

// The display's one pointer.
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

}  // namespace tolv::testing
