#include "ui/ToolkitPointer.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace tolv {

wxCursor MoveCursor() {
  // wx's "sizing" cursor is the X cursor font's sizing glyph under GTK, a box with an arrow at its
  // corner that reads as "resize", and the cursor themes have no cursor of that name to show in
  // its place. The four arrows are the font's (and the themes') "fleur", which GTK's wx gives its
  // diagonal sizing cursors.
  wxCursor fleur(wxCURSOR_SIZENWSE);
  if (fleur.IsOk() && fleur.GetCursor() && gdk_cursor_get_cursor_type(fleur.GetCursor()) == GDK_FLEUR) return fleur;
  return wxCursor(wxCURSOR_SIZING);
}

void LetPointerThrough(wxWindow& window) {
  GtkWidget* widget = window.GetHandle();
  if (!widget) return;
  // An empty input shape, kept by GTK across the window's realizing and showing.
  cairo_region_t* none = cairo_region_create();
  gtk_widget_input_shape_combine_region(widget, none);
  cairo_region_destroy(none);
}

}  // namespace tolv
